/*
 * Follows the apps overlay from the tap that opens it, through the list request and the icon
 * requests, to the tap on a tile or the close. A tab choice is stored at once and picks the list
 * to ask for. Tests stop at each stage of loading by holding back settle(), or by delivering one
 * reply by hand, and step the clock in milliseconds around the closing delay.
 */
#include "tests/promo/promo_player.h"
#include "tests/support/test_server.h"

namespace brivomar {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::MatchesRegex;
using testing::SizeIs;

constexpr const char* kTile = "PhotoHolder___loading";

using Overlay = PromoPlayer;

TEST_F(Overlay, ShowsTheServersAppsFourToARowAndRemembersTheTab) {
    const TestServer server;
    useServer(server.address());
    start();
    tap("btnMore");
    EXPECT_TRUE(shows("OurGames.hholders___loading.mcLoading"));
    // The tab is stored before any reply has come.
    EXPECT_EQ(stored("typ")["typ"], "android");
    settle();

    const auto tiles = all(kTile);
    ASSERT_THAT(tiles, SizeIs(8));
    // Columns are 103 apart, so tile 3 sits at 3 * 103 = 309. Tile 5 is column 1 of the second
    // row, which begins 15 below the first.
    EXPECT_EQ(tiles[3].node->box().origin(), Point(309, 0));
    EXPECT_EQ(tiles[5].node->box().origin(), Point(103, tiles[3].node->box().height + 15));
    EXPECT_THAT(all("image"), SizeIs(8));
    EXPECT_EQ(box("bc.image").width, 60);
    EXPECT_FALSE(shows("mcLoading") || shows("bc.bc"));
    EXPECT_THAT((std::array{state("b1"), state("b2"), state("btnGet")}), ElementsAre(2, 1, 1));
    EXPECT_THAT(layoutFaults(), IsEmpty());
    press("btnGet");
    EXPECT_THAT(newlyOpened(), ElementsAre("market://details?id=com.example.kestrune"));

    // Tapping the other tab clears the old tiles at once, before its list arrives. The restart
    // below comes before that reply, so the choice alone must survive.
    press("b2");
    EXPECT_TRUE(shows("mcLoading"));
    EXPECT_THAT(all(kTile), IsEmpty());

    restart();
    tap("btnMore");
    settle();
    EXPECT_THAT((std::array{state("b1"), state("b2"), state("btnGet")}), ElementsAre(1, 2, 2));
    tap(kTile);
    EXPECT_THAT(newlyOpened(), ElementsAre("market://details?id=com.example.kestrune.plus"));
}

TEST_F(Overlay, AFailedListRestsInItsLoadingLookUntilItIsAskedForAgain) {
    start();
    tap("btnMore");
    settle();
    wait(1s);
    EXPECT_EQ(state("mcLoading"), 1);
    // With no wake-up planned, the overlay neither retries by itself nor keeps the stage busy.
    EXPECT_EQ(driver().stage().nextWake(), std::nullopt);

    answerAllWith("cant=0");
    tap("OurGames.btnMore");
    settle();
    EXPECT_FALSE(shows("mcLoading"));
    tap("b1");

    const auto& requests = network().requests;
    ASSERT_THAT(requests, SizeIs(3));
    EXPECT_THAT(requests[0].address,
                MatchesRegex(R"(.*/promo/loadAndroidMore\.php\?c=[0-9]{1,2}\.[0-9]+&typ=android)"));
    // The number after c= differs between requests, so asking again for the same list uses a new
    // address.
    EXPECT_NE(requests[0].address, requests[1].address);
}

TEST_F(Overlay, ClosesAQuarterSecondAfterAReleaseOnceItIsArmed) {
    start();
    for (const char* button : {"btnClose", "btnClose2"}) {
        tap("btnMore");
        // The buttons are armed 500 ms after opening, so a tap at 499 ms must be lost; the tap on
        // the overlay's own btnMore shows that it is still open.
        wait(499ms);
        tap(button);
        wait(1s);
        tap("OurGames.btnMore");
        press(button);
        // Holding the button for a second closes nothing: the 250 ms run from the release, so it
        // is open at 249 and gone at 250.
        wait(1s);
        release(button);
        wait(249ms);
        EXPECT_TRUE(shows("OurGames")) << button;
        wait(1ms);
        EXPECT_FALSE(shows("OurGames")) << button;
    }
}

TEST_F(Overlay, BackClosesItAtOnceAndItsDelaySparesTheNextOne) {
    start();
    tap("btnMore");
    EXPECT_FALSE(pressable("g1"));
    wait(500ms);
    tap("btnClose");
    key(Key::Back);
    EXPECT_FALSE(shows("OurGames") || exited());

    tap("btnMore");
    // Outlasts the 250 ms left over from the first overlay, which must not close this one.
    wait(1s);
    EXPECT_TRUE(shows("OurGames"));
}

TEST_F(Overlay, TilesWorkBeforeTheirIconsComeAndClosingLoadsNoMoreOfThem) {
    std::string list = "cant=30";
    for (int app = 0; app < 30; ++app) {
        const std::string n = std::to_string(app);
        list.append("&image" + n).append("=http://icons.example/i&link" + n).append("=app" + n);
    }
    answerAllWith(list);
    start();
    tap("btnMore");
    // Delivers the list reply alone; the icon requests it starts stay open, and there are fewer
    // than 10 of them for 30 tiles.
    driver().stage().deliver(network().takeOutcomes().at(0));
    const std::size_t started = network().requests.size();
    EXPECT_LT(started, 10);
    EXPECT_TRUE(shows("bc.bc"));
    EXPECT_TRUE(pressable("btnMore")) << "tiles beyond the panel must not cover its buttons";
    tapAt(all(kTile).at(1).node->boxOnStage().centre());
    EXPECT_THAT(opened(), ElementsAre("market://details?id=app1"));

    key(Key::Back);
    // Finishes the icons already under way; with the overlay closed, their ends must not start the
    // next ones.
    settle();
    EXPECT_THAT(network().requests, SizeIs(started));
}

}  // namespace
}  // namespace brivomar
