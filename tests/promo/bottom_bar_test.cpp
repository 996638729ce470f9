/*
 * Checks the bar that btnBar opens in Yes or No, with its rating, quit and link page, and the bar
 * that Eight Modes builds with addBottomBar(). The first two tests play the game on its full
 * stage; the last puts a bar on a bare node of another size, because its layout has to follow its
 * parent.
 */
#include "games/eightmode/bottom_bar.h"

#include <set>

#include "app/settings.h"
#include "runtime/text.h"
#include "tests/promo/promo_player.h"

namespace brivomar {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;
using testing::StartsWith;

using BottomBar = PromoPlayer;

TEST_F(BottomBar, YesOrNoRatesAndQuitsWithoutLeavingItsMenu) {
    openGame(1);
    tap("btnBar");
    const double top = box("Meny.btn1").y;
    EXPECT_EQ(box("Meny.btn3"), Rect(322, top, 160, 800 - top));
    EXPECT_EQ(box("btn_quit").centre(), box("Meny.btn3").centre());
    EXPECT_EQ(box("btnOur").bottom(), top - 1);
    EXPECT_EQ(box("Meny.bc").bottom(), 798);
    EXPECT_THAT(layoutFaults(), IsEmpty());

    tap("btnOur");
    tap("btn_rate");
    EXPECT_THAT(opened(), ElementsAre("market://details?id=com.example.brivomar.yesno"));

    // Earlier steps may have stopped sounds already, so the quit is measured as one more than this
    // count.
    const int stops = driver().device().soundStops;
    wait(TouchGuard::kWait);  // The quit came up where MORE was tapped.
    // A press without a release is enough: quitting acts on the touch going down. It ends at the
    // game's menu, and the app stays open.
    press("btn_quit");
    EXPECT_EQ(driver().device().soundStops, stops + 1);
    EXPECT_FALSE(shows("Meny") || exited());
    EXPECT_EQ(screen(), "menu");
}

TEST_F(BottomBar, YesOrNoOpensAPageOfTwentyThreeLinks) {
    openGame(1);
    EXPECT_EQ(state("mcMore"), 1);
    tap("btnBar");
    tap("btn_more");
    wait(TouchGuard::kWait);  // The link to the site comes up where MORE GAMES was.
    EXPECT_EQ(state("mcMore"), 2);
    EXPECT_FALSE(shows("Meny"));
    EXPECT_THAT(layoutFaults(), IsEmpty());

    for (int link = 1; link <= 22; ++link) press(numbered("btnLink", link));
    press("btnSite");
    const Texts addresses = opened();
    // The set drops duplicates, so 23 entries from 22 links and the site prove that no two lead to
    // the same address.
    EXPECT_THAT(std::set(addresses.begin(), addresses.end()), SizeIs(23));
    EXPECT_THAT(addresses, Contains(StartsWith("https://ios.")).Times(6));
    EXPECT_EQ(addresses.back(), "https://www.example.com/m");
    EXPECT_THAT(sounds(), IsEmpty());

    // Unlike the links, closing waits for the release, so the page is still in state 2 here.
    press("mcMore.btnClose");
    EXPECT_EQ(state("mcMore"), 2);
    release("mcMore.btnClose");
    EXPECT_EQ(state("mcMore"), 1);
}

TEST_F(BottomBar, EightModesRatesTheWholeAppAndFitsAnyWidth) {
    start();
    const Settings settings = makeSettings("");
    auto& narrow = driver().stage().root().add<Node>("", Rect{0, 0, 320, 600});
    eightmode::addBottomBar(narrow, settings, Color{});
    // The third button starts 2 past two thirds of the width: 320 * 2 / 3 + 2 = 215.33, just as a
    // width of 480 gives the 322 above.
    EXPECT_NEAR(box("Meny.btn3").x, 215.33, 0.01);
    EXPECT_EQ(box("Meny.btn3").bottom(), 600);

    tap("btn_more");
    tap("btn_rate");
    EXPECT_THAT(opened(), ElementsAre(kStorePage));
    tap("btn_quit");
    EXPECT_FALSE(shows("Meny"));
}

}  // namespace
}  // namespace brivomar
