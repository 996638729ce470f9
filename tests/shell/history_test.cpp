/*
 * Seeds a game's stored history, opens its graph and checks what is drawn: the places of the dots,
 * the colour of the line and the captions. The fixture writes the store before the game opens,
 * then turns the dots into offsets from the graph's lower left corner, so expected points do not
 * depend on where the graph stands. The last test also checks that the open graph takes a tap
 * meant for the menu beneath.
 */
#include "tests/support/player.h"

namespace brivomar {
namespace {

using testing::ElementsAre;

class History : public Player {
protected:
    /// Opens game 1's graph of `history`, and answers its points from the lower left corner.
    std::vector<Point> graphOf(const nlohmann::json& history) {
        seedStore("corvinels", nlohmann::json{{"g", 80}, {"progress2", history}}.dump());
        openGame(1);
        tap("btnProgress");
        const Rect graph = box("graph1");
        std::vector<Point> points;
        // y grows downwards on the stage, so a dot above the graph's lower edge gets a negative y.
        for (const StageObject& each : listObjects(driver().stage())) {
            if (!each.path.ends_with("mcPoint")) continue;
            points.push_back(each.node->boxOnStage().centre() - Point{graph.x, graph.bottom()});
        }
        return points;
    }
};

TEST_F(History, TheLargestScoreSetsTheScaleAndTheNewestStandsAtTheRight) {
    const struct {
        const char* history;
        const char* played;
        std::vector<Point> points;
    } cases[]{
        {"[0]", "0x", {{0, 0}}},
        {"[0,80,20]", "2x", {{0, 0}, {195, -220}, {390, -55}}},
        {"[0,0,0]", "2x", {{0, 0}, {195, 0}, {390, 0}}},
        {"[]", "0x", {{0, 0}}},
        {R"([0,"x"])", "0x", {{0, 0}}},
    };
    // In [0,80,20] the three dots share a width of 390, hence steps of 195. The 80 stands at the
    // full height of 220 and the 20 at a quarter of it, 55. The caption counts one game fewer than
    // there are entries: three read "2x".
    for (const auto& each : cases) {
        SCOPED_TRACE(each.history);
        EXPECT_EQ(graphOf(nlohmann::json::parse(each.history)), each.points);
        EXPECT_EQ(text("tf_played"), each.played);
        EXPECT_EQ(text("tf_best"), "80");
        // The next pass starts with a tap on the launcher's g1, so this key has to lead back
        // there.
        key(Key::Back);
    }
}

TEST_F(History, EachGameDrawsItsLineInItsOwnColour) {
    // Games 5 and 8 show a graph only after a game.
    const struct {
        int game;
        const char* store;
        const char* history;
        const char* opener;
        Color line;
    } cases[]{
        {1, "corvinels", "progress2", "btnProgress", Color::hex(0xFFFFFF)},
        {2, "halbrechtspro", "progress1", "p1", Color::hex(0xFFFFFF)},
        {3, "nodwyre", "progress1", "p1", Color::hex(0x009999)},
        {4, "harluvex", "progress1", "btnProgress", Color::hex(0x99CC00)},
        {6, "fennimax", "progress1", "btnProgress", Color::hex(0x99CC00)},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.game);
        // The line climbs to the top, where it runs level to the newest score. The other keys keep
        // the first run from writing the history afresh.
        seedStore(each.store,
                  nlohmann::json{{each.history, {0, 5, 5}}, {"g1", 5}, {"nick", "GUEST"}}.dump());
        openGame(each.game);
        tap(each.opener);
        const Rect graph = box("graph1");
        // The entries 0, 5, 5 stand at none, half and all of the width, so three quarters lies on
        // the level stretch between the last two.
        EXPECT_EQ(colorAt({graph.x + graph.width * 0.75, graph.y}), each.line);
        restart();
    }
}

TEST_F(History, EveryGameKeepsItsDotWhereTheLineBecomesABand) {
    EXPECT_THAT(graphOf(Numbers(500, 5)), testing::SizeIs(500));
}

TEST_F(History, AVeryLongOneOpensCoversItsScreenAndClosesOnRelease) {
    // Of 10001 entries the newest alone keeps a dot, at the right end and full height.
    EXPECT_THAT(graphOf(Numbers(10001, 5)), ElementsAre(Point{390, -220}));
    EXPECT_EQ(text("tf_played"), "10000x");
    tap("btn2");
    EXPECT_EQ(screen(), "menu");

    press("mcProgress.btnQuit");
    EXPECT_TRUE(shows("mcProgress"));
    release("mcProgress.btnQuit");
    EXPECT_FALSE(shows("mcProgress"));
    // Nothing has emptied the sound log earlier in this test, so this is all that was heard since
    // the app started.
    EXPECT_THAT(sounds(), ElementsAre("clickSound"));
}

}  // namespace
}  // namespace brivomar
