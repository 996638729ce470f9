/*
 * Checks the two modes in which a player judges a shown word with YES or NO: mode 6, where a right
 * NO leads on to picking the right spelling, and mode 7, which goes straight to the next word. The
 * fixture reads the word to know the right answer, and playOnTo() builds up a score and stops at a
 * word of the wanted kind, so that a test can then err on it and measure the cost.
 */
#include "tests/games/eightmode/eight_mode_player.h"

namespace brivomar {
namespace {

class EightModesJudging : public EightModes {
protected:
    void startJudging(int mode) {
        startMode(mode);
        wait(frames(35));
    }

    bool spelledRight() { return isRightSpelling(text("mcGuess.tf_word")); }

    void answerRightly() {
        tap(spelledRight() ? "btnYes" : "btnNo");
        if (!shows("word1")) return;
        wait(TouchGuard::kWait);  // The spellings come up where YES and NO were.
        // Asked again because the game's clock may run out during the wait, which leaves nothing
        // to pick.
        if (shows("word1")) tap(options(true).front());
    }

    /// Answers rightly until there are points to lose and a word of that kind shows. Gives the
    /// score then.
    std::int64_t playOnTo(bool wanted) {
        answerRightly();
        answerRightly();
        while (spelledRight() != wanted) answerRightly();
        return number("tf_score");
    }
};

TEST_F(EightModesJudging, JudgeAndFixPaysTheNoAndThePickAndEndsWithItsClock) {
    startJudging(6);
    const Millis end = driver().stage().now() + 75s;
    const auto before = playOnTo(false);
    EXPECT_FALSE(shows("word1"));
    wait(4s);
    tap("btnNo");
    EXPECT_EQ(number("tf_score"), before + 60);
    EXPECT_EQ(state("help"), 2);

    tap("word1");
    // Repeating the pick must cost no second life: l4 is gone but l3 stays.
    tap("word1");
    EXPECT_EQ(state("mcTick"), 3);
    EXPECT_TRUE(shows("l3"));
    EXPECT_FALSE(shows("l4"));
    wait(2s);
    tap(options(true).front());
    EXPECT_EQ(number("tf_score"), before + 60 + 65);

    // A pass takes at most a second plus the guard's wait, so none starts that could cross the
    // end, and the score read below is final.
    while (driver().stage().now() + 1s + TouchGuard::kWait < end) {
        wait(1s);
        answerRightly();
    }
    const auto score = number("tf_score");
    wait(end - driver().stage().now());
    expectBooked(6, static_cast<int>(score));
}

TEST_F(EightModesJudging, QuickJudgeNeverPicksAndTicksThroughItsLastSeconds) {
    startJudging(7);
    for (int word = 0; word < 11; ++word) {
        wait(5s);
        tap(spelledRight() ? "btnYes" : "btnNo");
        EXPECT_FALSE(shows("word1"));
    }
    wait(5s);
    EXPECT_THAT(sounds(), testing::Contains("secondSound").Times(6));
    expectBooked(7, 11 * 50);
    // Eleven answered words and the one on show when the minute ended.
    EXPECT_EQ(reviewedWords(), 12U);
}

TEST_F(EightModesJudging, AWrongYesCostsLessThanAWrongNoWhichOnlyQuickJudgeMarks) {
    for (const int mode : {6, 7}) {
        SCOPED_TRACE(mode);
        startJudging(mode);
        auto score = playOnTo(false);
        tap("btnYes");
        EXPECT_EQ(number("tf_score"), score - 20);
        EXPECT_EQ(state("mcTick2"), 3);

        score = playOnTo(true);
        tap("btnNo");
        EXPECT_EQ(number("tf_score"), score - 50);
        EXPECT_EQ(state("mcTick2"), mode == 7 ? 3 : 1);

        // Two mistakes leave three lives, and three unanswered words of ten seconds each use them
        // up without taking points.
        wait(3 * 10s);
        expectBooked(mode, static_cast<int>(score) - 50);
        tap("leader.btnClose2");
        tap("btnMenu");
    }
}

}  // namespace
}  // namespace brivomar
