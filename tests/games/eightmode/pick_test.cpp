#include "tests/games/eightmode/eight_mode_player.h"

namespace brivomar {
namespace {

TEST_F(EightModes, EachPickModePaysItsCounterForFifteenQuestions) {
    struct Case {
        int mode;
        /// What an answer after three seconds earns.
        int points;
        std::size_t reviewed;
    };
    for (const Case& pick : {Case{1, 95, 60}, {2, 95, 60}, {3, 88, 30}, {4, 80, 15}}) {
        SCOPED_TRACE(pick.mode);
        startMode(pick.mode);
        EXPECT_FALSE(shows("word1"));
        wait(kQuizIntro);
        for (int question = 1; question <= 15; ++question) {
            ASSERT_EQ(text("tf_word"), std::to_string(question) + "/15");
            EXPECT_EQ(shows("word3"), pick.mode <= 2);
            wait(3s);
            pickAnswer();
        }
        expectBooked(pick.mode, 15 * pick.points);
        EXPECT_EQ(reviewedWords(), pick.reviewed);
        tap("btnMenu");
    }
    EXPECT_EQ(text("btnType3.tf_b"), "YOUR BEST: 1320");
    EXPECT_EQ(text("tf_overall"), "OVERALL: 5370");
    EXPECT_EQ(stored("brivomarsss")["score"], 5370);
}

TEST_F(EightModes, AWrongPickCostsOnceAndExtraLivesGoFirst) {
    seedStore("halbrechtspro", R"({"newLives": 0, "e2": 1})");
    startMode(2);
    wait(kQuizIntro);
    EXPECT_EQ(text("tf_extralives"), "+1");
    const std::string wrong = options(false).front();
    tap(wrong);
    tap(wrong);
    EXPECT_DOUBLE_EQ(alpha(wrong), 0.2);
    EXPECT_EQ(number("tf_score"), 0);
    EXPECT_TRUE(shows("l4"));

    pickAnswer();
    // Each question relabels the option under the finger, which waits for the taps to rest.
    wait(TouchGuard::kWait);
    for (const std::string& option : options(false)) tap(option);
    pickAnswer();
    wait(TouchGuard::kWait);
    tap(options(false).front());
    EXPECT_EQ(state("l0"), 2);
    tap(options(false).back());
    expectBooked(2, 200 - 50);
}

TEST_F(EightModes, ATimeOutCostsALifeButNoPointsAndAlsoEndsTheLastQuestion) {
    constexpr Millis kTimeOut = 90 * 150ms;
    startMode(4);
    wait(kQuizIntro);
    // Each answer relabels the options, so a quick player waits for the taps to rest between them,
    // which takes two steps of 150 ms off each counter.
    for (int question = 1; question <= 13; ++question) {
        wait(TouchGuard::kWait);
        pickAnswer();
    }
    wait(kTimeOut);
    EXPECT_EQ(text("tf_word"), "15/15");
    EXPECT_FALSE(shows("l4"));
    wait(kTimeOut);
    expectBooked(4, 13 * 98);
}

}  // namespace
}  // namespace brivomar
