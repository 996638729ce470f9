/*
 * Times the way from the menu into each game, and into a game's history at three lengths, and
 * hands the figures with their limits to the report. Each attempt runs in a new driver on a new
 * data folder whose store is written beforehand, so no attempt starts from the app or the files of
 * another. A screen that does not come up throws, which ends the measurement instead of reporting
 * a time.
 */
#include <algorithm>
#include <array>
#include <fstream>

#include "runtime/text.h"
#include "tools/bench/bench.h"
#include "tools/driver/driver.h"
#include "tools/driver/scratch_dir.h"

namespace brivomar::bench {
namespace {

/// The graph is drawn as a line, as a band with dots, and as a band alone.
constexpr std::array kHistoryLengths{120, 1000, 10'000};
constexpr Duration kLongestHistoryOpening{50};

struct Opening {
    /// With the first frame; and any frame after that.
    Duration first = Duration::max();
    Duration frame = Duration::max();
};

/// Times `open` in an app that has only just reached its menu.
Opening timeFromMenu(Surface& surface, const std::string& firstGamesStore,
                     const std::function<void(Driver&)>& open) {
    Opening shortest;
    for (int tries = 0; tries < kTries; ++tries) {
        const ScratchDir folder;
        // The stream is a temporary, so the file is closed at the end of this statement, before
        // the driver starts the app on that folder.
        std::ofstream(folder.path() / "corvinels.json") << firstGamesStore;
        Driver driver({.dataDir = folder.path()});
        const auto draw = [&] { driver.draw(surface.buffer); };
        driver.wait(2s);
        draw();
        const Duration opening = timeOf([&] { open(driver); });
        // The opening counts together with the first frame after it, while later frames are timed
        // alone; the two minima may come from different tries.
        shortest.first = std::min(shortest.first, opening + timeOf(draw));
        for (int again = 0; again < kTries; ++again) {
            shortest.frame = std::min(shortest.frame, timeOf(draw));
        }
    }
    return shortest;
}

void openGame(Driver& driver, int game) {
    driver.tap(numbered("g", game));
    driver.wait(50ms);
    if (driver.app().moduleName().empty()) throw std::runtime_error("a game did not open");
}

std::string storeWithHistory(int games) {
    Random random(1);
    std::string store = R"({"nick": "ANN", "g": 20000, "progress2": [0)";
    // The list already holds a 0, so each entry can bring its own comma: 120 games give 121
    // entries, and `measureHistory` then expects the text `120x`.
    for (int game = 0; game < games; ++game) store += numbered(",", random.below(20'000));
    return store + "]}";
}

void measureHistory(int games, Surface& surface, Report& report) {
    const Opening opening = timeFromMenu(surface, storeWithHistory(games), [games](Driver& driver) {
        openGame(driver, 1);
        driver.tap("btnProgress");
        if (driver.object("tf_played").node->shownText() != std::to_string(games) + 'x') {
            throw std::runtime_error("the history did not open");
        }
    });
    report.add(numbered("opening a game and its history of ", games), opening.first,
               kLongestHistoryOpening);
    report.add("a frame of that history", opening.frame, kLongestFrame);
}

}  // namespace

void measureOpening(Surface& surface, Report& report) {
    std::pair<Duration, int> slowest;
    for (int game = 1; game <= kGames; ++game) {
        const auto open = [game](Driver& driver) { openGame(driver, game); };
        // Pairs compare by time first and then by number, so of two equally slow games the later
        // is named.
        slowest = std::max(slowest, {timeFromMenu(surface, "{}", open).first, game});
    }
    report.add(numbered("slowest first opening of a game (g", slowest.second) + ')', slowest.first,
               kOneFrame);
    for (const int games : kHistoryLengths) measureHistory(games, surface, report);
}

}  // namespace brivomar::bench
