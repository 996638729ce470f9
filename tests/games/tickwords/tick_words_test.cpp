/*
 * Plays a game of ten rounds with four word tiles each, and checks what each phase of a round
 * accepts: the intro, the ticking, the judging and the bonus. The fixture adds only the start and
 * the stored record, while playing a round and its timings come from TickPlayer. A scored game
 * opens in the round intro, so a test that ticks tiles itself first waits for kRoundIntro.
 */
#include "tests/support/tick_player.h"

namespace brivomar {
namespace {

using nlohmann::json;
using testing::ElementsAre;
using testing::IsEmpty;

class TickWords : public TickPlayer {
protected:
    void startGame() {
        openGame(4);
        tap("btnStart");
    }
    json records() const { return stored("harluvex"); }
};

TEST_F(TickWords, APerfectGameScores2700AndIsBooked) {
    startGame();
    playRounds(9);
    playRound();
    EXPECT_EQ(text("tf_round"), "10/10");
    EXPECT_EQ(state("info"), 5);
    EXPECT_EQ(text("btnCheck.tf_info"), "SUBMIT SCORE");
    wait(300ms);
    // Ten rounds at 100 for the tiles and 45 for the clock make 1450. Lives then pay 250 each, and
    // two have been paid so far; all five bring 2700.
    EXPECT_EQ(text("tf_score"), "SCORE: 1950");
    EXPECT_TRUE(shows("mcLives.l2"));
    EXPECT_FALSE(shows("mcLives.l3"));
    wait(5s);
    tap("btnCheck");

    EXPECT_EQ(screen(), "over");
    EXPECT_EQ(number("leader.score"), 2700);
    EXPECT_EQ(records()["g1"], 2700);
    EXPECT_EQ(records()["progress1"], json({0, 2700}));
    EXPECT_EQ(stored("brivomarsss")["score"], 2700);

    tap("leader.btnClose2");
    EXPECT_EQ(text("tf_overall"), "OVERALL: 2700");
    tap("btnAgain");
    EXPECT_EQ(text("tf_round"), "1/10");
    EXPECT_EQ(text("tf_score"), "SCORE: 0");
    EXPECT_TRUE(shows("mcLives.l4"));
}

TEST_F(TickWords, ARoundTakesEachPressOnlyInItsPhase) {
    startGame();
    tap("btnCheck");
    EXPECT_EQ(state("info"), 6);
    EXPECT_FALSE(shows("b1"));
    wait(kRoundIntro + 15s);
    tap("b1");
    EXPECT_EQ(state("b1.check"), 2);
    tap("b1");
    tickTiles();

    tap("btnCheck");
    sounds();
    wait(500ms);
    // Judging has begun, so neither this tap nor the second check may change the outcome.
    tap("b4");
    tap("btnCheck");
    EXPECT_EQ(text("btnCheck.tf_info"), "CHECKING");
    EXPECT_EQ(state("b2.bonus"), 1);
    EXPECT_FALSE(shows("b3.bonus"));
    wait(500ms);
    EXPECT_THAT(sounds(), ElementsAre("right", "right", "right", "right"));
    EXPECT_EQ(text("btnCheck.tf_info"), "ADDING BONUS");
    EXPECT_EQ(state("info"), 2);
    // Fifteen of the 45 seconds are gone, and the 30 left are paid at one point every 5ms.
    wait(30 * 5ms);
    EXPECT_EQ(text("tf_score"), "SCORE: 130");
    EXPECT_EQ(text("btnCheck.tf_info"), "NEXT");
}

TEST_F(TickWords, TheClockJudgesTheTilesAsTheyStandAndPaysNoBonus) {
    startGame();
    wait(kRoundIntro);
    tickTiles();
    // Check is never pressed, so the clock runs out and judges. Four right tiles pay 25 each, and
    // no seconds are left to pay.
    wait(45s + kJudging);
    EXPECT_EQ(text("tf_score"), "SCORE: 100");
    EXPECT_EQ(state("info"), 3);
}

TEST_F(TickWords, MistakesCostOneLifeARoundUntilTheGameEnds) {
    startGame();
    playRound(2);
    // Two tiles at 25 each; a round with mistakes pays no time bonus.
    EXPECT_EQ(text("tf_score"), "SCORE: 50");
    EXPECT_EQ(state("b2.bonus"), 2);
    EXPECT_TRUE(shows("mcLives.l3"));
    EXPECT_FALSE(shows("mcLives.l4"));

    tap("btnCorrect");
    for (const std::string tile : {"b1", "b2", "b3", "b4"}) {
        EXPECT_TRUE(isRightSpelling(text(tile + ".tf_word")));
        EXPECT_FALSE(shows(tile + ".bonus"));
    }
    EXPECT_FALSE(shows("btnCorrect"));

    tap("btnCheck");
    // Three rounds with four mistakes each cost three lives, not twelve, which leaves one.
    playRounds(3, 4);
    EXPECT_EQ(state("mcLives.l0"), 2);
    playRound(4);
    EXPECT_EQ(state("info"), 4);
    tap("btnCheck");
    EXPECT_EQ(number("leader.score"), 50);
}

TEST_F(TickWords, ExtraLivesArePaidLikeAnyOther) {
    seedStore("harluvex", R"({"nick": "ANN", "extraLives": 2})");
    startGame();
    EXPECT_EQ(text("tf_extralives"), "+2");
    playRounds(9);
    playRound();
    wait(5s);
    // The two extra lives add 2 * 250 to the 2700 of a perfect game.
    EXPECT_EQ(text("tf_score"), "SCORE: 3200");
}

TEST_F(TickWords, LeavingDuringTheJudgingKeepsOnlyThePointsAlreadyPaid) {
    startGame();
    wait(kRoundIntro);
    tickTiles();
    tap("btnCheck");
    wait(500ms);
    press("btnExit");
    sounds();
    wait(60s);
    EXPECT_THAT(sounds(), IsEmpty());
    // At 250ms a tile, two had been paid when the exit was pressed.
    EXPECT_EQ(records()["score"], 50);
}

TEST_F(TickWords, PracticeHasNoIntroClockOrLivesAndBooksNothing) {
    openGame(4);
    const json before = records();
    tap("btnPractice");
    EXPECT_TRUE(shows("b1"));
    EXPECT_EQ(text("tf_score"), "PRACTICE");
    EXPECT_FALSE(shows("mcLives") || shows("tf_limit"));
    wait(60s);
    // Nine rounds with a mistake would use up the five lives of a scored game.
    playRounds(9, 1);
    playRound();
    EXPECT_EQ(text("btnCheck.tf_info"), "END PRACTICE");
    tap("btnCheck");
    EXPECT_EQ(screen(), "menu");
    EXPECT_EQ(records(), before);
    EXPECT_EQ(stored("brivomarsss")["score"], 0);
}

TEST_F(TickWords, TheExtraPanelShowsItsThreePages) {
    openGame(4);
    tap("btnHow");
    EXPECT_EQ(state("extra"), 2);
    wait(TouchGuard::kWait);  // A page's exit comes up where the button that opened it was.
    // The exit acts on the press. The finger then lifts over the menu's start button, which must
    // not start a game.
    press("extra.btnExit");
    EXPECT_EQ(state("extra"), 1);
    release("btnStart");

    tap("btnProgress");
    EXPECT_EQ(state("extra"), 3);
    wait(TouchGuard::kWait);
    tap("extra.btnExit");

    tap("btnSpell");
    EXPECT_EQ(state("extra"), 4);
    wait(TouchGuard::kWait);
    tap("btnLink7");
    EXPECT_THAT(opened(), ElementsAre(testing::HasSubstr("lammerjay")));
}

}  // namespace
}  // namespace brivomar
