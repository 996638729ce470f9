/*
 * Plays a game in which each word is judged before a time bar runs out, and checks levels, points,
 * lives and the saved game. A finished level stores the next level and the score; openSaved()
 * seeds such a record and resume() enters it. answer() reads the word on screen, so the run-up has
 * to be over before it is called. Many of the waits are for TouchGuard, which for a short while
 * ignores taps on what has just come up under the finger.
 */
#include "runtime/text.h"
#include "tests/support/player.h"

namespace brivomar {
namespace {

using nlohmann::json;
using testing::ElementsAre;
using testing::IsEmpty;

// From the start of a level until its first word; an answer tapped before that is ignored.
constexpr Millis kRunUp = 1500ms;

class TimeBar : public Player {
protected:
    void openSaved(std::int64_t level, std::int64_t points) {
        seedStore("gravolet",
                  json{{"nick", "ANN"}, {"consent", 1}, {"lastlevel", level}, {"lastscore", points}}
                      .dump());
        openGame(7);
    }

    /// From the menu to the first word of the saved game.
    void resume() {
        tap("btnContinue");
        wait(TouchGuard::kWait);
        tap("mcSaved.btnContinue");
        wait(kRunUp);
    }

    // btn1 accepts the word and btn0 rejects it, so a misspelt word answered rightly gives false
    // == true and taps btn0.
    void answer(bool right) { tap(isRightSpelling(text("tf_word")) == right ? "btn1" : "btn0"); }

    void winWords(int count) {
        for (int word = 0; word < count; ++word) answer(true);
    }

    std::int64_t score() { return number("tf_score"); }

    std::vector<std::int64_t> savedGame() const {
        const json store = stored("gravolet");
        return {store["lastlevel"].get<std::int64_t>(), store["lastscore"].get<std::int64_t>()};
    }
};

TEST_F(TimeBar, ACompletedLevelIsSavedAndContinuedAfterARestart) {
    openGame(7);
    EXPECT_FALSE(pressable("btnContinue"));
    tap("btnStart");
    wait(TouchGuard::kWait);  // The how-to takes a tap anywhere, and came up under this one.
    tapAt({240, 300});
    EXPECT_EQ(text("game59.tf_level"), "LEVEL 1");
    wait(kRunUp - 1ms);
    tap("btn1");
    EXPECT_EQ(text("tf_word"), "GET READY");
    EXPECT_FALSE(shows("tff"));
    EXPECT_THAT(sounds(), IsEmpty());

    wait(1ms);
    Texts shown;
    for (int word = 1; word <= 8; ++word) {
        EXPECT_EQ(text("tf_count"), std::to_string(word) + "/8");
        shown.push_back(rightSpellingOf(text("tf_word")));
        wait(2s);
        answer(true);
    }
    // Each word uses 2s of the 6.9s that level 1 allows, which leaves 71.01 percent, cut to 71.
    // The finished level adds 300.
    constexpr int kScore = 8 * 71 + 300;
    EXPECT_EQ(text("mcLevel.tf_level"), "LEVEL 1 COMPLETE");
    EXPECT_EQ(sounds().back(), "Ding");
    EXPECT_THAT(savedGame(), ElementsAre(2, kScore));
    EXPECT_THAT(layoutFaults(), IsEmpty());
    EXPECT_TRUE(pressable("game59.btnOver"));
    tap("mcLevel.btnReview");
    EXPECT_EQ(text("mcWords.tf_words"), joinLines(shown));
    tap("mcWords.btnOver");
    tap("mcLevel.btnNext");
    EXPECT_EQ(text("game59.tf_level"), "LEVEL 2");

    // The restart shows that the level comes from the store and not from memory.
    restart();
    openGame(7);
    resume();
    EXPECT_EQ(text("game59.tf_level"), "LEVEL 2");
    EXPECT_EQ(score(), kScore);
}

TEST_F(TimeBar, PointsAreTheWholePercentOfTheBarThatIsLeft) {
    openSaved(20, 1000);
    resume();
    // Level 20 allows 5s a word, so 2.1s leaves 58 percent, and 4.999s leaves a fraction of one
    // percent, which pays nothing.
    for (const auto& [delay, points] : {std::pair{0ms, 100}, {2100ms, 58}, {4999ms, 0}}) {
        const std::int64_t before = score();
        wait(delay);
        answer(true);
        EXPECT_EQ(score() - before, points);
        EXPECT_EQ(soundsWithVolumes(), (std::vector<SoundPlayed>{{"ComboSound", 3}}));
    }
    EXPECT_EQ(state("mcTick"), 2);
    wait(frames(15));
    EXPECT_EQ(state("mcTick"), 1);
}

TEST_F(TimeBar, TimeAndLivesFollowTheStoredLevelWhateverItIs) {
    struct Case {
        std::int64_t level;
        Millis time;
        int lives;
    };
    // The time is 7s less 100ms a level, so level 30 has 4s. It does not fall below 1.6s, and a
    // level below 1 is timed as level 1. Level 54 and one far beyond it have a single life.
    for (const Case& each : {Case{-5, 6900ms, 3},
                             {30, 4000ms, 3},
                             {53, 1700ms, 3},
                             {54, 1600ms, 1},
                             {std::int64_t{1} << 53, 1600ms, 1}}) {
        SCOPED_TRACE(each.level);
        openSaved(each.level, 500);
        tap("btnStart");
        wait(TouchGuard::kWait);
        tapAt({240, 300});
        wait(TouchGuard::kWait);
        tap("mcSaved.btnContinue");
        // No word is answered, so the level fails exactly when the last life's bar is empty: at
        // level 53, 3 * 1.7s = 5.1s after the run-up.
        wait(kRunUp + each.time * each.lives - 1ms);
        EXPECT_FALSE(shows("mcFail"));
        wait(1ms);
        EXPECT_TRUE(shows("mcFail"));
        restart();
    }
}

TEST_F(TimeBar, AnEmptyLastBarCostsItsLifeBeforeTheBonusIsCounted) {
    openSaved(10, 7);
    resume();
    answer(false);
    // A miss costs 10, but the 7 points saved can only fall to zero.
    EXPECT_EQ(score(), 0);
    winWords(6);
    const auto won = score();
    // Level 10 allows 6s a word, so this empties the bar of the last word. The 10 points come off,
    // then 200 are added and level 11 is saved.
    wait(6s);
    EXPECT_THAT(savedGame(), ElementsAre(11, won - 10 + 200));
}

TEST_F(TimeBar, AFailedLevelIsRepeatedFromItsStartAndLeavesTheSavedGame) {
    openSaved(4, 900);
    resume();
    winWords(5);
    const auto won = score();
    for (int miss = 0; miss < 3; ++miss) answer(false);
    EXPECT_EQ(text("mcFail.tf_level"), "LEVEL 4 FAILED");
    EXPECT_EQ(sounds().back(), "endSound");
    // The level is over, so neither button may score or make a sound.
    tap("btn1");
    tap("btn0");
    wait(20s);
    EXPECT_THAT(sounds(), IsEmpty());
    EXPECT_EQ(score(), won - 3 * 10);

    tap("mcFail.btnNext");
    EXPECT_EQ(text("game59.tf_level"), "LEVEL 4");
    // The repeat starts from the saved 900, so what the failed try won and lost is dropped.
    EXPECT_EQ(score(), 900);
    EXPECT_TRUE(shows("mcLives.l2"));
    EXPECT_THAT(savedGame(), ElementsAre(4, 900));
}

TEST_F(TimeBar, OnlyADeliberateTouchOnThePromptErasesTheSavedGame) {
    openSaved(4, 900);
    tap("btnContinue");
    // Kept as a point, because the tests below also touch this spot while the how-to is up.
    const Point erase = box("mcSaved.btnNew").centre();
    wait(TouchGuard::kWait);
    tap("mcSaved.btnMenu");
    tap("btnStart");
    wait(TouchGuard::kWait);  // The how-to's exit comes up where the prompt's was.
    press("btnExit");
    EXPECT_EQ(screen(), "howto");
    release("btnExit");

    // A double tap on the how-to's card, where the prompt's New then lies, or a touch that
    // begins on the how-to and lifts on the prompt, leaves the saved game as it is.
    for (const Millis gap : {60ms, 150ms, TouchGuard::kWait - 1ms}) {
        SCOPED_TRACE(gap.count());
        tap("btnStart");
        wait(TouchGuard::kWait);
        tapAt(erase);
        EXPECT_EQ(screen(), "game");
        wait(gap);
        // The how-to is already gone, so this tap lands on New, but within the guard's time.
        tapAt(erase);
        EXPECT_THAT(savedGame(), ElementsAre(4, 900));
        EXPECT_TRUE(shows("mcSaved.btnNew"));
        wait(TouchGuard::kWait);
        tap("mcSaved.btnMenu");
    }
    tap("btnStart");
    wait(TouchGuard::kWait);
    driver().stage().pointerDown(erase);
    wait(TouchGuard::kWait);
    driver().stage().pointerUp(erase);
    EXPECT_THAT(savedGame(), ElementsAre(4, 900));

    wait(TouchGuard::kWait);
    // The guard has run out by now, and New erases on the press alone, leaving level 1 and no
    // points.
    driver().stage().pointerDown(erase);
    EXPECT_THAT(savedGame(), ElementsAre(1, 0));
    driver().stage().pointerUp(erase);
    wait(500ms);
    tap("btnOver");
    EXPECT_EQ(number("leader.score"), 0);
    tap("leader.btnClose2");
    EXPECT_EQ(screen(), "menu");
    EXPECT_FALSE(pressable("btnContinue"));
    EXPECT_EQ(driver().stage().nextWake(), std::nullopt);
}

TEST_F(TimeBar, PracticeWaitsForRightAnswersAndTouchesNoRecord) {
    openSaved(4, 900);
    tap("btnPractice");
    const std::string first = text("tf_word");
    for (int miss = 0; miss < 4; ++miss) answer(false);
    wait(30s);
    EXPECT_EQ(text("tf_word"), first);
    EXPECT_EQ(text("tf_count"), "1/15");
    EXPECT_FALSE(shows("mcLives") || shows("tf_score"));

    winWords(15);
    EXPECT_EQ(text("mcFail.tf_level"), "PRACTICE OVER");
    EXPECT_FALSE(shows("mcFail.btnOver") || shows("mcFail.cc"));
    tap("mcFail.btnNext");
    winWords(15);
    tap("game59.btnOver");
    EXPECT_EQ(screen(), "menu");
    EXPECT_THAT(savedGame(), ElementsAre(4, 900));

    resume();
    tap("btnOver");
    tap("leader.btnSubmit");
    // No word was answered after resuming, so the saved 900 is posted, and practice has added
    // nothing to it.
    EXPECT_EQ(network().requests.at(0).form, "nickname=ANN&score=900&gameid=268&gameMode=1");
    EXPECT_EQ(stored("brivomarsss")["score"], 0);
}

TEST_F(TimeBar, TheLightSwitchIsKeptAndAStrangeValueReadsAsDark) {
    seedStore("gravolet", R"({"bcc": 7})");
    openGame(7);
    EXPECT_EQ(state("bbg"), 2);
    tap("btnL");
    EXPECT_EQ(state("btnL"), 1);

    restart();
    openGame(7);
    tap("btnPractice");
    EXPECT_EQ(state("bbg"), 1);
}

}  // namespace
}  // namespace brivomar
