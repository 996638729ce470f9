/*
 * Records a random tour of the app as commands, replays it several times in a driver with the same
 * seed, and reports the slowest frame and the slowest touch. Recording settles which steps are
 * timed; each replay then lowers the two durations kept in those steps, so they end as the
 * shortest of all replays. A plain fill of the same surface is timed after each replay, and the
 * slowest frame is also reported as a multiple of it.
 */
#include <algorithm>
#include <set>

#include "tools/bench/bench.h"
#include "tools/driver/protocol.h"
#include "tools/driver/scratch_dir.h"
#include "tools/random_player/tour.h"

namespace brivomar::bench {
namespace {

constexpr double kMostFills = 25;
/// How often the same control is timed in the same place, and how often a place after a wait.
constexpr int kTouchSamples = 2;
constexpr int kWaitSamples = 30;

struct Step {
    std::string command;
    bool timed = false;
    /// Where it leads.
    std::string place;
    /// The command and the frame that answers it; and that frame by itself, drawn again.
    Duration answer = Duration::max();
    Duration frame = Duration::max();
};

bool isTouch(const Step& step) {
    return step.command.starts_with("tap ");
}

std::vector<Step> recordTour() {
    std::vector<Step> steps;
    std::map<std::string, int> samples;
    Session session(kTourSeed, [&](const std::string& command) {
        // When a command comes in, the view is taken to show where the one before it led, so each
        // place is filled in one step late.
        const std::string& here = session.view().place;
        if (!steps.empty()) steps.back().place = here;
        steps.push_back({command});
    });
    tour(session, [] {});
    // No later command tells where the last one led.
    steps.pop_back();

    std::string from;
    for (Step& step : steps) {
        // A touch is counted by where it starts, its command and where it leads, other commands by
        // where they lead alone. The third equal tap between the same two places is not timed, nor
        // is the 31st other command that leads to one place.
        step.timed = isTouch(step) ? ++samples[from + step.command + step.place] <= kTouchSamples
                                   : ++samples[step.place] <= kWaitSamples;
        from = step.place;
    }
    return steps;
}

void replay(std::vector<Step>& steps, Surface& surface) {
    const ScratchDir folder;
    Driver driver({.dataDir = folder.path(), .seed = kTourSeed});
    const auto draw = [&] { driver.draw(surface.buffer); };
    for (Step& step : steps) {
        const Duration carryOut = timeOf([&] { answerCommand(driver, step.command); });
        // Untimed steps are carried out all the same, since later ones build on the state they
        // leave.
        if (!step.timed) continue;
        step.answer = std::min(step.answer, carryOut + timeOf(draw));
        step.frame = std::min(step.frame, timeOf(draw));
    }
}

Duration timeOfFill(Surface& surface) {
    Duration shortest = Duration::max();
    for (std::uint32_t tries = 0; tries < 100; ++tries) {
        shortest = std::min(shortest, timeOf([&] {
                                std::fill(surface.pixels.begin(), surface.pixels.end(),
                                          0xFF1F2A00 + tries);
                            }));
    }
    return shortest;
}

}  // namespace

void measureFramesAndTouches(Surface& surface, Report& report) {
    std::vector<Step> steps = recordTour();
    Duration fill = Duration::max();
    for (int tries = 0; tries < kTries; ++tries) {
        replay(steps, surface);
        fill = std::min(fill, timeOfFill(surface));
    }
    // Untimed steps still hold the largest duration and would otherwise sort to the front as the
    // slowest.
    std::erase_if(steps, [](const Step& step) { return !step.timed; });

    std::set<std::string> places;
    for (const Step& step : steps) places.insert(step.place);
    std::sort(steps.begin(), steps.end(),
              [](const Step& a, const Step& b) { return a.frame > b.frame; });
    std::printf("timed %zu frames on %zu screens and panels: median %.2f ms; plain fill %.2f ms\n",
                steps.size(), places.size(), steps[steps.size() / 2].frame.count(), fill.count());
    // Refers into `steps`, so both reports on it must be made before the next erasure moves the
    // elements.
    const Step& slowest = steps.front();
    report.add("slowest frame at 1080 x 1800 (" + slowest.place + ')', slowest.frame,
               kLongestFrame);
    report.add("the same in plain fills", slowest.frame / fill, kMostFills, "times");

    std::erase_if(steps, [](const Step& step) { return !isTouch(step); });
    const Step& latest =
        *std::max_element(steps.begin(), steps.end(),
                          [](const Step& a, const Step& b) { return a.answer < b.answer; });
    report.add("slowest touch with its frame (" + latest.command + ", to " + latest.place + ')',
               latest.answer, kOneFrame);
}

}  // namespace brivomar::bench
