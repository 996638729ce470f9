/*
 * Plays a game against two clocks, 75 seconds for the whole and a counter that falls from 500 for
 * each word, and checks points, hearts, records and practice. A right spelling is settled with
 * YES; a misspelling needs NO and then the right spelling from a choice, and winWord() handles
 * both. The bank decides which kind comes up, so playUntil() wins words until the wanted kind is
 * shown. That changes the score, which tests therefore read afterwards.
 */
#include <set>

#include "runtime/text.h"
#include "tests/support/player.h"

namespace brivomar {
namespace {

using nlohmann::json;
using testing::ElementsAre;
using testing::IsEmpty;

class YesNo : public Player {
protected:
    void begin(std::string_view button = "btn2") {
        openGame(1);
        tap(button);
        wait(frames(35));
        sounds();
    }

    std::string guess() { return text("mcGuess.tf_word"); }
    std::int64_t score() { return number("tf_score"); }
    // NO for a right spelling and YES for a misspelling, so it is a miss either way.
    void judgeWrongly() { tap(isRightSpelling(guess()) ? "btnNo" : "btnYes"); }

    std::string option(bool right) {
        // Passes over spellings that are already dead. The loop has no upper bound, so call it
        // only while a spelling of the wanted kind can still be pressed.
        for (int slot = 1;; ++slot) {
            std::string name = numbered("word", slot);
            if (isRightSpelling(text(name + ".tf")) == right && pressable(name)) return name;
        }
    }

    void winWord() {
        const bool right = isRightSpelling(guess());
        tap(right ? "btnYes" : "btnNo");
        if (right) return;
        wait(TouchGuard::kWait);  // The spellings come up where YES and NO were.
        tap(option(true));
    }

    /// Wins words until one is spelled as wanted.
    void playUntil(bool right) {
        while (isRightSpelling(guess()) != right) winWord();
    }

    int hearts() {
        int count = 0;
        while (shows(numbered("l", count))) ++count;
        return count;
    }
};

TEST_F(YesNo, NothingCountsBeforeTheFirstWord) {
    openGame(1);
    press("btn3");
    EXPECT_EQ(screen(), "menu");
    release("btn3");
    EXPECT_THAT(sounds(), ElementsAre("clickSound"));
    // The start takes 35 frames, and both clocks stand still until it is over.
    wait(frames(35) - 1ms);
    EXPECT_FALSE(shows("btnYes"));
    EXPECT_EQ(number("tf_word"), 75);
    EXPECT_EQ(number("tf_count"), 500);
    wait(1ms);
    EXPECT_TRUE(pressable("btnYes"));
    EXPECT_FALSE(shows("word1"));
}

TEST_F(YesNo, ARightAnswerIsWorthTheCounter) {
    begin();
    playUntil(true);
    auto before = score();
    wait(3700ms);
    tap("btnYes");
    // The counter loses one point every 100ms, so 3.7s cost 37.
    EXPECT_EQ(score(), before + 463);
    EXPECT_EQ(number("tf_count"), 500);

    playUntil(false);
    before = score();
    const std::string misspelling = guess();
    wait(1s);
    tap("btnNo");
    // NO pays nothing by itself; the points wait for the right spelling.
    EXPECT_EQ(score(), before);
    EXPECT_EQ(state("help"), 2);
    EXPECT_FALSE(shows("btnNo"));
    EXPECT_EQ(text("word1.tf"), misspelling);

    tap("word1");
    tap("word1");  // Dead by now, so it costs nothing more.
    EXPECT_EQ(alpha("word1"), 0.2);
    EXPECT_EQ(hearts(), 5);
    wait(2s);
    tap(option(true));
    // The 10 and the 20 are the 1s and the 2s waited.
    EXPECT_EQ(score(), before + 500 - 10 + 25 - 20);
    EXPECT_EQ(state("help"), 1);
}

TEST_F(YesNo, APenaltyThatLeavesLessThanFiftyLeavesNothing) {
    for (const auto& [points, left] : {std::pair{100, 50}, std::pair{99, 0}}) {
        begin();
        if (!isRightSpelling(guess())) tap("btnNo");
        // Lets the counter fall to the wanted points from wherever it stands. The miss that
        // follows costs 50: 100 leaves 50, but 99 would leave 49, which drops to 0.
        wait(100ms * (number("tf_count") - points));
        tap(shows("btnYes") ? "btnYes" : option(true));
        ASSERT_EQ(score(), points);
        judgeWrongly();
        EXPECT_EQ(score(), left);
        key(Key::Back);
    }
}

TEST_F(YesNo, TheSixthMissEndsTheGameAndTheReviewListsTheWords) {
    begin();
    Texts missed{rightSpellingOf(guess())};
    // The counter runs out after 500 * 100ms, which is a miss of its own, while the game's 75s are
    // not over yet.
    wait(50s);
    EXPECT_THAT(sounds(), ElementsAre("wrong"));
    for (int left = 5; left > 0; --left) {
        EXPECT_EQ(hearts(), left);
        missed.push_back(rightSpellingOf(guess()));
        judgeWrongly();
    }
    EXPECT_EQ(screen(), "over");
    EXPECT_THAT(sounds(), ElementsAre("wrong", "wrong", "wrong", "wrong", "wrong", "endSound"));
    EXPECT_EQ(stored("corvinels")["progress2"], json::parse("[0,0]"));
    EXPECT_FALSE(shows("mcRecord2"));

    tap("btnClose2");
    tap("btnR");
    EXPECT_EQ(text("tf_words"), joinLines(missed));
}

TEST_F(YesNo, TheClockEndsTheGameAndOnlyABetterScoreIsARecord) {
    seedStore("corvinels", R"({"score":7,"g":499,"progress2":[0,7]})");
    begin();
    // Fixed before playing, because winWord() may spend a guard wait and the game must still end
    // at 75s to the millisecond.
    const Millis end = driver().stage().now() + 75s;
    winWord();
    // One second short of the 50s at which the counter would cost a miss and put a word in the
    // review.
    wait(49s);
    winWord();
    const auto total = score();
    wait(end - driver().stage().now() - 1ms);
    EXPECT_EQ(screen(), "game");
    wait(1ms);
    EXPECT_EQ(number("leader.score"), total);
    tap("btnClose2");
    EXPECT_TRUE(shows("mcRecord2"));
    EXPECT_EQ(text("tf_total"), "OVERALL: " + std::to_string(total + 7));
    EXPECT_EQ(stored("corvinels")["g"], total);
    EXPECT_EQ(stored("brivomarsss")["score"], total);
    tap("btnR");
    EXPECT_EQ(text("tf_words"), "NO MISTAKES MADE!");
    tap("mcProgress.btnQuit");

    tap("btnAgain");
    EXPECT_EQ(screen(), "game");
    tap("btnMenu");
    EXPECT_FALSE(shows("mcRecord2"));
    // The replay that was left at once is booked as 0.
    EXPECT_EQ(stored("corvinels")["progress2"], json({0, 7, total, 0}));
}

TEST_F(YesNo, PracticeHasNoClockLosesNothingAndWalksTheWholeBank) {
    begin("btnPractice");
    const json before = stored("corvinels");
    wait(100s);
    EXPECT_THAT(sounds(), IsEmpty());
    EXPECT_FALSE(shows("tf_score") || shows("tf_count") || shows("l0"));

    std::set<std::string> seen;
    for (int word = 0; word < 318; ++word) {
        seen.insert(rightSpellingOf(guess()));
        judgeWrongly();
    }
    // No word came twice in 318, and the win that follows shows that practice goes on after them.
    EXPECT_EQ(seen.size(), 318);
    winWord();
    tap("btnMenu");
    EXPECT_EQ(screen(), "menu");
    EXPECT_EQ(stored("corvinels"), before);
    EXPECT_EQ(stored("brivomarsss")["score"], 0);
}

TEST_F(YesNo, TheTotalButtonStaysAndOnlyItsArmingChanges) {
    openGame(1);
    EXPECT_TRUE(shows("btnSubmit"));
    // With a total of zero the button is visible but dead. The 480 seeded below arms it until the
    // total has been posted.
    EXPECT_FALSE(pressable("btnSubmit"));
    EXPECT_FALSE(shows("mcInfo"));
    tap("btnQuit");

    seedStore("corvinels", R"({"score":480})");
    openGame(1);
    EXPECT_EQ(state("mcInfo"), 1);
    tap("btnSubmit");
    tap("leader.btnSubmit");
    tap("btnClose2");
    EXPECT_EQ(state("mcInfo"), 2);
    EXPECT_FALSE(pressable("btnSubmit"));
    tap("btnRes");
    EXPECT_THAT(network().requests.back().address, testing::EndsWith("gameid=240&mod=100"));
}

}  // namespace
}  // namespace brivomar
