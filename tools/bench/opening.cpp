#include <algorithm>
#include <fstream>

#include "runtime/text.h"
#include "tools/bench/bench.h"
#include "tools/driver/driver.h"
#include "tools/driver/scratch_dir.h"

namespace brivomar::bench {
namespace {

constexpr int kLongHistory = 10'000;
constexpr Duration kLongestHistoryOpening{50};

/// How long `open` and the frame after it take, in an app that has only just reached its menu.
Duration timeFromMenu(Surface& surface, const std::string& firstGamesStore,
                      const std::function<void(Driver&)>& open) {
    Duration shortest = Duration::max();
    for (int tries = 0; tries < kTries; ++tries) {
        const ScratchDir folder;
        std::ofstream(folder.path() / "corvinels.json") << firstGamesStore;
        Driver driver({.dataDir = folder.path()});
        driver.wait(2s);
        driver.draw(surface.buffer);
        shortest = std::min(shortest, timeOf([&] {
                                open(driver);
                                driver.draw(surface.buffer);
                            }));
    }
    return shortest;
}

void openGame(Driver& driver, int game) {
    driver.tap(numbered("g", game));
    driver.wait(50ms);
    if (driver.app().moduleName().empty()) throw std::runtime_error("a game did not open");
}

std::string storeWithLongHistory() {
    Random random(1);
    std::string store = R"({"nick": "ANN", "g": 20000, "progress2": [0)";
    for (int game = 0; game < kLongHistory; ++game) store += numbered(",", random.below(20'000));
    return store + "]}";
}

}  // namespace

void measureOpening(Surface& surface, Report& report) {
    std::pair<Duration, int> slowest;
    for (int game = 1; game <= kGames; ++game) {
        const auto open = [game](Driver& driver) { openGame(driver, game); };
        slowest = std::max(slowest, {timeFromMenu(surface, "{}", open), game});
    }
    report.add(numbered("slowest first opening of a game (g", slowest.second) + ')', slowest.first,
               kOneFrame);

    const auto openHistory = [](Driver& driver) {
        openGame(driver, 1);
        driver.tap("btnProgress");
        if (driver.object("tf_played").node->shownText() != std::to_string(kLongHistory) + 'x') {
            throw std::runtime_error("the history did not open");
        }
    };
    report.add("opening a game and its history of " + std::to_string(kLongHistory),
               timeFromMenu(surface, storeWithLongHistory(), openHistory), kLongestHistoryOpening);
}

}  // namespace brivomar::bench
