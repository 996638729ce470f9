/*
 * Checks the list of latest scores that PLAYERS opens on a game's board, with scores posted to a
 * TestServer beforehand. Games differ in which parts of a row can be tapped and in the store their
 * links lead to, so Yes or No has a test of its own and the other two share a loop.
 */
#include "tests/promo/promo_player.h"
#include "tests/support/test_server.h"

namespace brivomar {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

using LatestScores = PromoPlayer;

TEST_F(LatestScores, YesOrNoListsThemOnItsBoardAndOnlyPictureAndButtonOpenALink) {
    TestServer server;
    server.post("Ann", 70, 240, 2);
    server.post("McBob", 1234567, 202, 1);
    useServer(server.address());
    openGame(1);
    tap("btnRes");
    tap("btnPlayers");
    EXPECT_EQ(state("leader"), 3);
    EXPECT_TRUE(shows("leader.hholder.mcLoading"));
    settle();

    const auto rows = all("PhotoHolder");
    ASSERT_THAT(rows, SizeIs(2));
    EXPECT_EQ(rows[1].node->box().origin(), Point(0, rows[0].node->box().height + 5));
    // McBob posted last and comes first, and his score went in under other numbers than Ann's, so
    // the list is not held to one of them.
    EXPECT_EQ(all("tf")[0].node->shownText(), "McBob");
    EXPECT_EQ(all("tfd")[0].node->shownText(), "scored 1234567 points!");
    EXPECT_THAT(all("image"), SizeIs(2));
    EXPECT_FALSE(shows("mcLoading"));
    EXPECT_THAT(layoutFaults(), IsEmpty());

    // The name opens nothing, so three presses give two addresses.
    for (const char* part : {"tf", "PhotoHolder.bc", "btnGet"}) press(part);
    const std::string page =
        "https://store.example.com/store/apps/details?id=com.example.cobrandel";
    EXPECT_THAT(opened(), ElementsAre(page, page));

    press("hholder.btnClose");
    EXPECT_FALSE(shows("leader"));
}

TEST_F(LatestScores, TickTheWordsAndLevelJudgeOpenTheirOwnStoreFromTheWholeRow) {
    TestServer server;
    server.post("Ann", 70, 240, 2);
    useServer(server.address());
    for (const auto& [game, link] : {std::pair{4, "amzn://apps/android?p=com.example.cobrandel"},
                                     std::pair{5, "market://details?id=com.example.cobrandel"}}) {
        openGame(game);
        tap("btnRes");
        wait(TouchGuard::kWait);  // PLAYERS comes up where SCORES was.
        tap("btnPlayers");
        settle();
        // Here the name is part of the link as well, so it and the button each open the same
        // address.
        tap("tf");
        tap("btnGet");
        EXPECT_THAT(newlyOpened(), ElementsAre(link, link));
        // Returns to the menu, from which the next game can be opened.
        key(Key::Back);
    }
}

}  // namespace
}  // namespace brivomar
