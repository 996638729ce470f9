#include <algorithm>

#include "tests/support/player.h"

namespace brivomar {
namespace {

using AdvertHook = Player;

TEST_F(AdvertHook, RestsThirtySecondsThenSeventyAndSkipsTheBoardOfTotals) {
    seedStore("corvinels", R"({"score":5})");
    const auto calls = [this] {
        const Texts lines = traces();
        return std::count(lines.begin(), lines.end(), "advert hook");
    };
    const auto closeABoardOnOverAfter = [this](Millis time) {
        wait(time);
        tap(screen() == "menu" ? "btn2" : "btnAgain");
        tap("btnMenu");
        tap("btnClose2");
    };
    openGame(1);
    closeABoardOnOverAfter(29s);
    EXPECT_EQ(calls(), 0);
    closeABoardOnOverAfter(1s);
    EXPECT_EQ(calls(), 1);
    closeABoardOnOverAfter(69s);
    wait(1s);
    tap("btnSubmit");
    tap("btnClose2");
    EXPECT_EQ(calls(), 1);
    // Not at once: the next form's close would come up where this one's was just tapped.
    closeABoardOnOverAfter(TouchGuard::kWait);
    EXPECT_EQ(calls(), 2);
}

}  // namespace
}  // namespace brivomar
