#include "app/settings.h"
#include "leaderboard/board_host.h"
#include "tests/promo/promo_player.h"
#include "tests/support/test_server.h"

namespace brivomar {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

class BareHost : public BoardHost {
public:
    BareHost(Node& parent, const Settings& settings, const BoardVariant& board)
        : BoardHost(parent, settings, board, {"bare", {}}, Color{}) {}

    std::string boardTitle() const override { return ""; }

private:
    void boardClosed() override {}
};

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
    EXPECT_EQ(all("tf")[0].node->shownText(), "McBob");
    EXPECT_EQ(all("tfd")[0].node->shownText(), "scored 1234567 points!");
    EXPECT_THAT(all("image"), SizeIs(2));
    EXPECT_FALSE(shows("mcLoading"));
    EXPECT_THAT(layoutFaults(), IsEmpty());

    for (const char* part : {"tf", "PhotoHolder.bc", "btnGet"}) press(part);
    const std::string page =
        "https://store.example.com/store/apps/details?id=com.example.cobrandel";
    EXPECT_THAT(opened(), ElementsAre(page, page));

    press("hholder.btnClose");
    EXPECT_FALSE(shows("leader"));
}

TEST_F(LatestScores, TheOtherBoardsOpenTheirOwnStoreFromTheWholeRow) {
    TestServer server;
    server.post("Ann", 70, 240, 2);
    useServer(server.address());
    start();
    const Settings settings = makeSettings(server.address());
    for (const auto& [board, link] :
         {std::pair{boards::kTickWords, "amzn://apps/android?p=com.example.cobrandel"},
          std::pair{boards::kLevelJudge, "market://details?id=com.example.cobrandel"}}) {
        auto& host = driver().stage().root().add<BareHost>(settings, board);
        host.showTables();
        tap("btnPlayers");
        settle();
        tap("tf");
        tap("btnGet");
        EXPECT_THAT(newlyOpened(), ElementsAre(link, link));
        host.remove();
        wait(0ms);
    }
}

}  // namespace
}  // namespace brivomar
