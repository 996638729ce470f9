/*
 * Plays a timed game in which each word is judged right or wrong, and checks its levels, points,
 * bonus, tries and stored records. A level is won by its number plus two right judgements within
 * twenty seconds. The fixture reads the word from the screen and picks the button, so a caller
 * only says whether the judgement is to be right. beginWith() has to wait out the get-ready time
 * before judge() or winLevel() can play, and after a win the bonus has to run off before the next
 * level.
 */
#include <map>

#include "runtime/text.h"
#include "tests/support/player.h"

namespace brivomar {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// From the tap on a start button until a word can be judged; one millisecond earlier the buttons
// are still hidden.
constexpr Millis kGetReady = 1300ms;
/// The drain and the flight of five hearts.
constexpr Millis kLongestBonus = 2s;

class LevelJudge : public Player {
protected:
    void beginWith(std::string_view button) {
        tap(button);
        wait(kGetReady);
    }
    void play() {
        openGame(5);
        beginWith("btnStart");
    }
    /// Answers the right spelling of the word that was judged.
    std::string judge(bool rightly) {
        // Read first, since the answer changes the word on screen. A misspelt word judged rightly
        // gives false == true, so btnWrong is tapped.
        const std::string word = text("mcWord.tf_word");
        tap(isRightSpelling(word) == rightly ? "btnCorrect" : "btnWrong");
        return rightSpellingOf(word);
    }
    void winLevel() {
        // The counter is read once, because it falls with each right answer while the loop runs.
        for (auto left = number("tf_limit"); left > 0; --left) judge(true);
    }
    void winAndGoOn() {
        winLevel();
        wait(kLongestBonus);
        beginWith("btnNext");
    }
    void giveUp() {
        tap("btnExit");
        tap("leader.btnClose2");
    }
    int hearts() {
        int count = 0;
        for (int index = 0; index < 5; ++index) count += shows(numbered("l", index)) ? 1 : 0;
        return count;
    }
    long adverts() {
        const Texts lines = traces();
        return std::count(lines.begin(), lines.end(), "advert hook");
    }
};

TEST_F(LevelJudge, TheMenuWritesTheStoreAndOpensAndClosesTheRules) {
    openGame(5);
    EXPECT_EQ(stored("omblecrest"), nlohmann::json::parse(R"(
        {"nick": "GUEST", "best": 0, "score": 0, "progress1": [0], "g1": 0, "consent": 0})"));
    EXPECT_FALSE(shows("btnSubmit"));
    EXPECT_THAT(layoutFaults(), IsEmpty());
    sounds();

    tap("btnHow");
    EXPECT_EQ(state("how"), 2);
    EXPECT_FALSE(pressable("btnStart"));
    EXPECT_THAT(layoutFaults(), IsEmpty());
    press("how.btnExit");
    EXPECT_EQ(state("how"), 1);
    EXPECT_THAT(sounds(), ElementsAre("clickSound", "clickSound"));
}

TEST_F(LevelJudge, ALevelOpensAfterGetReadyAndEndsWhenItsTwentySecondsAreUp) {
    openGame(5);
    tap("btnStart");
    wait(kGetReady - 1ms);
    EXPECT_EQ(state("mcInfo"), 3);
    EXPECT_FALSE(shows("btnCorrect"));
    wait(1ms);
    EXPECT_EQ(state("mcInfo"), 1);
    const double full = box("scaler").width;

    wait(10s);
    judge(true);
    // Half of the twenty seconds is gone, and the answer has not refilled the bar.
    EXPECT_NEAR(box("scaler").width, full / 2, 1);
    wait(10s - 1ms);
    EXPECT_EQ(screen(), "game");
    wait(1ms);
    EXPECT_EQ(screen(), "over");
    EXPECT_EQ(number("tf_score"), 50);
}

TEST_F(LevelJudge, MistakesCostPointsAndHeartsAndAreAllListed) {
    useBank("leveljudge.txt", "necessary neccessary\n");
    play();
    judge(true);
    sounds();
    // Each mistake takes 15 from the 50 won; the last finds 5 points and stops at zero.
    for (const int score : {35, 20, 5, 0}) {
        judge(false);
        EXPECT_EQ(number("tf_score"), score);
    }
    EXPECT_EQ(state("mcTick"), 3);
    EXPECT_EQ(number("tf_limit"), 2);
    wait(199ms);
    // The last heart lost is still sliding off. Earlier ones may be gone: an answer waits for a
    // new word to take a tap, which outlasts a slide.
    EXPECT_NEAR(box("l1").x, 450, 25);
    wait(1ms);
    EXPECT_EQ(hearts(), 1);

    sounds();
    judge(false);
    EXPECT_THAT(sounds(), ElementsAre("wrongSound", "endSound"));
    tap("leader.btnClose2");
    tap("btnMistakes");
    EXPECT_EQ(text("mcProgress.tf_words"), joinLines(Texts(5, "NECESSARY")));
}

TEST_F(LevelJudge, HalfOfTheWordsAreRightAndBothWrongFormsComeUp) {
    useBank("leveljudge.txt", "necessary neccessary necesary\n");
    openGame(5);
    std::map<std::string, int> seen;
    beginWith("btnStart");
    // Levels 1 to 18 ask for 3 to 20 words, 207 in all. About 104 should be right and about 52 of
    // each wrong form. The margins are some three standard deviations (7.2 and 6.2), so chance
    // alone rarely fails the test.
    while (number("tf_level") <= 18) {
        for (auto left = number("tf_limit"); left > 0; --left) {
            const std::string word = text("tf_word");
            ++seen[word];
            tap(word == "NECESSARY" ? "btnCorrect" : "btnWrong");
        }
        wait(kLongestBonus);
        beginWith("btnNext");
    }
    EXPECT_NEAR(seen["NECESSARY"], 104, 22);
    EXPECT_NEAR(seen["NECCESSARY"], 52, 19);
    EXPECT_NEAR(seen["NECESARY"], 52, 19);
}

TEST_F(LevelJudge, TheBonusIsSixtyStepsOfTheTimeLeftAndAHundredAHeart) {
    struct Level {
        Millis left;
        int mistakes;
        int step;
    };
    play();
    int level = 1;
    // The step is half the seconds left, rounded up: 6s gives 3, 6001ms gives 4, 15s gives 8, and
    // 1ms still gives 1.
    for (const Level& each : {Level{20s, 0, 10}, Level{6s, 1, 3}, Level{6001ms, 0, 4},
                              Level{15s, 4, 8}, Level{1ms, 2, 1}}) {
        SCOPED_TRACE(level);
        EXPECT_EQ(number("tf_level"), level);
        EXPECT_EQ(number("tf_limit"), level + 2);
        EXPECT_EQ(hearts(), 5);
        // At level 4 with four mistakes this adds 6 * 50 - 4 * 15 = 240. The bonus then brings 60
        // * 8 for the time and 100 for the one heart kept.
        const auto won = number("tf_score") + (level + 2) * 50 - each.mistakes * 15;
        const int kept = 5 - each.mistakes;

        // Each answer waits for the next word to take a tap, so the last comes at the moment.
        const Millis begun = driver().stage().now();
        for (int mistake = 0; mistake < each.mistakes; ++mistake) judge(false);
        for (auto left = number("tf_limit"); left > 1; --left) judge(true);
        // Counted from the level's start on the stage's clock, so the time the earlier answers
        // took is included. With 15s to be left, the last answer falls 5s into the level.
        wait(begun + 20s - each.left - driver().stage().now());
        judge(true);
        EXPECT_EQ(hearts(), kept) << "hearts that were still sliding are gone";
        EXPECT_EQ(text("tf_word"), "");
        EXPECT_FALSE(shows("btnCorrect"));
        EXPECT_EQ(state("scaler"), 2);
        EXPECT_THAT(sounds(), Contains("completeSound"));

        wait(1s);
        EXPECT_EQ(number("tf_score"), won + 60 * each.step);
        EXPECT_FALSE(shows("btnNext"));
        wait(kept * 200ms);
        EXPECT_EQ(number("tf_score"), won + 60 * each.step + 100 * kept);
        EXPECT_EQ(sounds(), Texts(kept, "Collect"));
        EXPECT_EQ(hearts(), 0);
        EXPECT_THAT(layoutFaults(), IsEmpty());
        beginWith("btnNext");
        ++level;
    }
}

TEST_F(LevelJudge, AWonLevelCanBePostedOnceAndTheRunGoesOn) {
    seedStore("omblecrest", R"({"nick": "ANN", "score": 10, "best": 0})");
    openGame(5);
    tap("btnSubmit");  // Leaves the board in the mode of totals.
    tap("leader.btnClose2");
    beginWith("btnStart");
    winLevel();
    wait(kLongestBonus);

    press("mcInfo.btnSubmit");
    EXPECT_FALSE(shows("leader"));
    release("mcInfo.btnSubmit");
    tap("leader.btnSubmit");
    // Three words, the full time and five hearts make 150 + 600 + 500. The mode is 1 although the
    // board was last used for totals.
    EXPECT_THAT(network().requests.back().form.value_or(""),
                HasSubstr("score=1250&gameid=202&gameMode=1"));
    tap("leader.btnClose2");
    EXPECT_FALSE(shows("mcInfo.btnSubmit"));
    EXPECT_EQ(stored("omblecrest")["score"], 10);
    EXPECT_EQ(stored("omblecrest")["best"], 0);

    beginWith("btnNext");
    winLevel();
    wait(kLongestBonus);
    EXPECT_TRUE(pressable("mcInfo.btnSubmit"));
}

TEST_F(LevelJudge, ThreeTriesReplayTheLevelAndEveryEndIsBookedWhole) {
    play();
    // The score is already zero, so this costs a heart but no points, and the level brings 150 +
    // 600 + 400 = 1150.
    judge(false);
    winAndGoOn();
    for (const char* label : {"TRY AGAIN (3)", "TRY AGAIN (2)", "TRY AGAIN (1)"}) {
        judge(true);
        giveUp();
        EXPECT_EQ(text("btnTry.tf_button"), label);
        beginWith("btnTry");
        EXPECT_EQ(number("tf_level"), 2);
        EXPECT_EQ(number("tf_score"), 1150);
    }
    const std::string missed = judge(false);
    giveUp();
    // Each end is booked with the score of the whole run: three times 1150 + 50, then 1150 - 15,
    // which sum to 4735.
    EXPECT_EQ(stored("omblecrest")["progress1"], nlohmann::json({0, 1200, 1200, 1200, 1135}));
    EXPECT_EQ(stored("omblecrest")["g1"], 1200);
    EXPECT_EQ(text("tf_overall"), "OVERALL: 4735");
    EXPECT_EQ(stored("brivomarsss")["score"], 4735);
    EXPECT_THAT(layoutFaults(), IsEmpty());
    tap("btnMistakes");
    // Only the mistake of the last try is listed, not the one made in level 1.
    EXPECT_EQ(text("tf_words"), missed);
    tap("mcProgress.btnQuit");
    tap("btnP");
    EXPECT_EQ(text("tf_played"), "4x");
    tap("mcProgress.btnQuit");

    sounds();
    tap("btnTry");
    EXPECT_EQ(screen(), "over");
    EXPECT_EQ(alpha("btnTry"), 0.5);
    EXPECT_THAT(sounds(), IsEmpty());

    wait(TouchGuard::kWait);  // The history's quit uncovered PLAY AGAIN where it was just tapped.
    tap("btnAgain");
    EXPECT_EQ(number("tf_level"), 1);
    EXPECT_EQ(number("tf_score"), 0);
    giveUp();
    EXPECT_EQ(text("tf_button"), "TRY AGAIN (3)");
    wait(TouchGuard::kWait);  // The form uncovered this exit where the play screen's was tapped.
    tap("btnExit");
    EXPECT_EQ(screen(), "menu");
}

TEST_F(LevelJudge, LeavingDuringGetReadyOrTheBonusKeepsThePointsSoFarAndRunsNothingOn) {
    openGame(5);
    tap("btnStart");
    // The first pass leaves during the get-ready time. The others leave at 500ms, while the time
    // drains, and at 1300ms, when the drain's second is over and the hearts are being paid.
    for (const Millis intoBonus : {0ms, 500ms, 1300ms}) {
        if (intoBonus > 0ms) {
            beginWith("btnTry");
            EXPECT_EQ(number("tf_score"), 0) << "a try forfeits the bonus";
            winLevel();
            wait(intoBonus);
        }
        const auto score = number("tf_score");
        giveUp();
        sounds();
        // Longer than a level and its bonus, so a timer left running would show itself.
        wait(40s);
        EXPECT_EQ(number("tf_score"), score);
        EXPECT_EQ(stored("omblecrest")["progress1"].back(), score);
        EXPECT_THAT(sounds(), IsEmpty());
        EXPECT_FALSE(shows("leader"));
    }
}

TEST_F(LevelJudge, AWinCallsTheAdvertHookOnlyWhenItsCountdownHasRunOut) {
    play();
    // A pause follows the win it is listed with, so the 30s decide what the second win does. The
    // calls are running totals: the third win adds none, because 72s are not enough for the
    // countdown after the first call.
    for (const auto& [pause, calls] : {std::pair{30s, 0}, {72s, 1}, {5s, 1}, {0s, 2}}) {
        winLevel();
        EXPECT_EQ(adverts(), calls);
        wait(kLongestBonus + pause);
        beginWith("btnNext");
    }
}

}  // namespace
}  // namespace brivomar
