#include <malloc.h>

#include <fstream>

#include "runtime/text.h"
#include "tools/bench/bench.h"
#include "tools/random_player/random_player.h"

namespace brivomar::bench {
namespace {

constexpr double kMostMegabytes = 32;
constexpr int kActions = 10'000;
constexpr int kLoads = 1000;
/// The allocator counts the freed blocks that it keeps at hand as used, and their number wavers.
/// A leak of the smallest block there is, once a load, would come to twice this.
constexpr double kHeapNoiseKilobytes = 16;

double peakResidentMegabytes() {
    std::ifstream status("/proc/self/status");
    for (std::string word; status >> word && word != "VmHWM:";) continue;
    double kilobytes = 0;
    if (!(status >> kilobytes)) throw std::runtime_error("cannot read the resident size");
    return kilobytes / 1024;
}

double heapKilobytes() {
    const auto heap = ::mallinfo2();
    return static_cast<double>(heap.uordblks + heap.hblkhd) / 1024;
}

void play(Surface& surface) {
    Session session(1, [](const std::string&) {});
    RandomPlayer player(session, 1, RandomPlayer::Luck::Good);
    for (int done = 0; done < kActions; ++done) {
        player.act();
        if (session.driver().stage().needsDraw()) session.driver().draw(surface.buffer);
    }
}

void loadAndUnload(Session& session, Surface& surface) {
    for (int load = 0; load < kLoads; ++load) {
        session.run(numbered("tap g", 1 + load % kGames));
        session.wait(50ms);
        session.driver().draw(surface.buffer);
        session.run("key back");
    }
}

}  // namespace

void measureMemory(Surface& surface, Report& report) {
    play(surface);
    report.add("resident in play, with the display's pixels", peakResidentMegabytes(),
               kMostMegabytes, "MB");

    Session session(1, [](const std::string&) {});
    session.wait(2s);
    loadAndUnload(session, surface);  // Fills the caches.
    const double before = heapKilobytes();
    loadAndUnload(session, surface);
    report.add("heap growth over " + std::to_string(kLoads) + " loads and unloads",
               heapKilobytes() - before, kHeapNoiseKilobytes, "KB");
}

}  // namespace brivomar::bench
