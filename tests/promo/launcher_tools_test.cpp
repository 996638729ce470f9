/*
 * Checks the launcher's buttons for sharing, rating and the linked game, together with the layout
 * of their row. Tests set the device's sharesVia to choose how a message leaves the app, then read
 * back what was shared or opened.
 */
#include "tests/promo/promo_player.h"

namespace brivomar {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class LauncherTools : public PromoPlayer {
protected:
    void startWithAScore() {
        seedStore("brivomarsss", R"({"nick":"ANN","score":1234567,"best":0,"rated":0})");
        start();
    }

    static MessageShared invitation(const std::string& score) {
        return {"Will you beat my score in Brivomar?",
                "I just scored " + score +
                    " points in Brivomar! Can you beat my score? Download: " + kStorePage};
    }
};

TEST_F(LauncherTools, TheMenuAndTheSubmitFormShareTheOverallScore) {
    startWithAScore();
    press("btnShare");
    tap("btnSubmit");
    press("leader.btnShare");
    EXPECT_THAT(shared(), ElementsAre(invitation("1234567"), invitation("1234567")));
    EXPECT_FALSE(shows("notice"));

    // Leaves the submit form; the board opened through SCORES then offers neither sharing nor the
    // players list.
    key(Key::Back);
    tap("btnRes");
    EXPECT_FALSE(shows("leader.btnShare") || shows("btnPlayers"));
}

TEST_F(LauncherTools, AMessageThatWentToTheClipboardIsBrieflyAnnounced) {
    start();
    driver().device().sharesVia = SharedVia::Clipboard;
    tap("btnShare");
    EXPECT_THAT(shared(), ElementsAre(invitation("0")));
    EXPECT_TRUE(shows("notice"));
    // The notice must not take touches from the buttons while it is up.
    EXPECT_TRUE(pressable("g7"));
    wait(3s);
    EXPECT_FALSE(shows("notice"));

    // A message that went nowhere must not be announced as copied.
    driver().device().sharesVia = SharedVia::Nothing;
    tap("btnShare");
    EXPECT_FALSE(shows("notice"));
}

TEST_F(LauncherTools, RatingIsOfferedOnceAndTheRowClosesUpAfterIt) {
    startWithAScore();
    EXPECT_THAT(layoutFaults(), IsEmpty());
    const double rowEnd = box("btnRate").right();
    tap("btnRate");
    EXPECT_FALSE(shows("btnRate"));
    // With the rating button gone, btnBest moves up so that the row still ends at the same right
    // edge.
    EXPECT_DOUBLE_EQ(box("btnBest").right(), rowEnd);
    press("btnBest");
    EXPECT_THAT(opened(), ElementsAre(kStorePage, "market://details?id=com.example.kestrune"));

    restart();
    EXPECT_FALSE(shows("btnRate"));
}

}  // namespace
}  // namespace brivomar
