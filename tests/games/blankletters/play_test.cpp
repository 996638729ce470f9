/*
 * Plays the missing-letter game through its buttons and checks score, lives, clock, marker, sounds
 * and stored records. Each test opens the game, starts a level, reads the hidden word with
 * blankWord() and then fills it or misses on purpose, with waits that step over the pauses between
 * words. The expected scores rest on what a word pays: 10 for each letter asked for and a point
 * for each second left on a 90-second clock. A bare call to sounds() drops what was heard so far,
 * so it has to come before the step whose sounds are checked.
 */
#include <algorithm>

#include "tests/games/blankletters/blank_letters_player.h"
#include "ui/theme.h"

namespace brivomar {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Plays all five levels in one session, so that the stored total can be compared with their sum.
// At level 2 a word answered after two seconds pays 2 * 10 + 88 = 108; ten of them make 1080, and
// the bonus of 100 gives 1180.
TEST_F(BlankLetters, APerfectGameAtEachLevelEarnsItsPointsAndTheBonus) {
    openGame(3);
    std::int64_t total = 0;
    for (int level = 1; level <= 5; ++level) {
        SCOPED_TRACE(level);
        startLevel(level);
        std::int64_t score = 0;
        std::size_t lastLength = 0;
        bool leftToRight = true;
        for (int round = 1; round <= kWords; ++round) {
            ASSERT_EQ(text("tf_round"), std::to_string(round) + "/10");
            wait(2s);
            const std::string word = blankWord();
            EXPECT_GE(word.size(), lastLength);
            lastLength = word.size();
            const auto asked = fill(word);
            EXPECT_EQ(asked.size(), level <= 3 ? static_cast<std::size_t>(level) : word.size());
            // One word asked out of order turns this false for the rest of the level. Levels 1 to
            // 4 must keep the order in all ten words, while level 5 must break it at least once.
            leftToRight = leftToRight && std::is_sorted(asked.begin(), asked.end());
            score += 10 * std::ssize(asked) + 88;
            EXPECT_EQ(number("tf_score"), score);
            wait(kWordDone + kPause);
        }
        EXPECT_EQ(leftToRight, level < 5);
        EXPECT_TRUE(shows("noMistakes"));
        tap("leader.btnClose2");

        score += 100;
        total += score;
        EXPECT_EQ(number("tf_score"), score);
        EXPECT_EQ(records()[numbered("progress", level)], nlohmann::json({0, score}));
        tap("btnExit2");
        EXPECT_EQ(text(numbered("btn", level) + ".best.tf_best"),
                  numbered("YOUR BEST: ", static_cast<int>(score)));
    }
    EXPECT_EQ(records()["total"], total);
    wait(TouchGuard::kWait);  // The menu came up where the exit was tapped.
    tap("btnSubmit");
    EXPECT_TRUE(shows("noMistakes"));
}

TEST_F(BlankLetters, AWrongLetterOrATimeOutCostsALifeAndTheBonus) {
    openGame(3);
    startLevel(2);
    const std::string word = blankWord();
    tapLetter(word[marked()]);
    const std::size_t asked = marked();
    sounds();
    EXPECT_EQ(state("high.mcCross"), 1);
    miss(word);
    EXPECT_THAT(sounds(), ElementsAre("wrong"));
    EXPECT_EQ(state("high.mcCross"), 3);  // a cross, not only a red marker
    EXPECT_EQ(number("tf_score"), 0);
    EXPECT_EQ(marked(), asked);
    EXPECT_FALSE(shows("l4"));
    fill(word);
    // Covers three spans: the finished word, the pause, and the whole clock of the second word,
    // which is left unanswered.
    wait(kWordDone + kPause + 90s);
    EXPECT_EQ(screen(), "nextWord");
    wait(kPause);
    EXPECT_EQ(text("tf_round"), "3/10");
    EXPECT_FALSE(shows("l3"));

    finish();
    EXPECT_FALSE(shows("noMistakes"));
    // The first word comes to 100 and not 110, because the score stood at 0 after the miss and the
    // second letter then added 10 and the clock 90. The time-out takes 25 and the other eight
    // words pay 110 each, which makes 955 without the bonus.
    EXPECT_EQ(records()["g2"], 100 - 25 + 8 * 110);
}

// Needs a level with several blanks, so that a right letter 100 ms after the miss has a next blank
// to move the marker to. The last check comes 250 ms after the miss, to catch a late end of the
// old flash that would disturb the new marker.
TEST_F(BlankLetters, AWrongLettersFlashEndsWhenTheMarkerMovesOn) {
    openGame(3);
    startLevel(3);
    const std::string word = blankWord();
    // Its top, above the blank's line.
    const auto markerColor = [this] {
        const Rect high = box("high");
        return colorAt({high.centre().x, high.y + 4});
    };
    EXPECT_EQ(markerColor(), kGold);
    miss(word);
    EXPECT_EQ(markerColor(), kWrong);
    wait(100ms);
    tapLetter(word.at(marked()));
    EXPECT_EQ(markerColor(), kGold);
    EXPECT_EQ(state("high.mcCross"), 1);
    wait(150ms);
    EXPECT_EQ(markerColor(), kGold);
}

TEST_F(BlankLetters, TheLastLifeEndsTheGameAtOnce) {
    openGame(3);
    for (const bool byTimeOut : {false, true}) {
        startLevel(1);
        const std::string word = blankWord();
        for (int life = 0; life < 4; ++life) miss(word);
        // Four misses on one word leave l0 of the five lives, and state 2 sets it apart as the
        // last.
        EXPECT_EQ(state("l0"), 2);
        byTimeOut ? wait(90s) : miss(word);
        EXPECT_EQ(screen(), "over");
        tap("leader.btnClose2");
        tap("btnWords");
        EXPECT_THAT(text("tf_words"), testing::StartsWith(word));
        tap("mcBest.btnExit");
        tap("btnExit2");
    }
    // Both games are booked although they end at 0: the list holds its leading 0 and one entry for
    // each game.
    EXPECT_EQ(records()["progress1"], nlohmann::json({0, 0, 0}));
}

TEST_F(BlankLetters, AFinishedWordStopsItsClockAndItsPad) {
    openGame(3);
    startLevel(1);
    // Leaves less than a second on the clock, so a clock that kept running would soon expire
    // behind the finished word.
    wait(89900ms - TouchGuard::kWait);
    sounds();
    fill(blankWord());
    tapLetter('Q');
    wait(kWordDone - 10ms);
    EXPECT_THAT(soundsWithVolumes(),
                ElementsAre(SoundPlayed{"clickSound", 1}, SoundPlayed{"right", 3}));
    tap("btnExit");
    // Gives the next word, already due when the player left, time to show up wrongly in place of
    // "over".
    wait(2s);
    EXPECT_EQ(screen(), "over");
    // The single letter pays 10 and the begun last second still counts as 1.
    EXPECT_EQ(records()["total"], 11);
}

TEST_F(BlankLetters, TheMarkerNumbersEveryLetterOfTheLongestWord) {
    std::string bank;
    // One row for each round, all alike, so the draw can give no other word.
    for (int row = 0; row < kWords; ++row) bank += "correspondence\n";
    useBank("blankletters.txt", bank);
    openGame(3);
    startLevel(5);
    const std::string word = blankWord();
    EXPECT_THAT(layoutFaults(), IsEmpty());
    for (std::size_t gap = 0; gap < word.size(); ++gap) {
        // Level 5 shuffles the blanks, so the expected number comes from marked() and not from the
        // loop. The first letter, index 0, needs frame 2 and number 1; the fourteenth, index 13,
        // needs frame 15 and number 14.
        EXPECT_EQ(state("high.count"), marked() + 2);
        EXPECT_EQ(number("high.count"), marked() + 1);
        tapLetter(word.at(marked()));
    }
    EXPECT_EQ(text("tf_word"), "CORRESPONDENCE");
}

TEST_F(BlankLetters, PracticeHasNoClockOrLivesAndBooksNothing) {
    openGame(3);
    const auto before = records();
    tap("btnSwitch");
    EXPECT_FALSE(shows("btnRes1"));
    EXPECT_EQ(text("btn1.best.tf_best"), "PRACTICE MODE");
    startLevel(3);
    EXPECT_FALSE(shows("tf_score") || shows("tf_current") || shows("l0"));
    const std::string word = blankWord();
    // Outlasts the 90 seconds of a real word, and the six misses that follow are one more than
    // five lives would bear.
    wait(100s);
    for (int attempt = 0; attempt < 6; ++attempt) miss(word);
    fill(word);
    wait(kWordDone + kPause);
    finish();

    EXPECT_EQ(text("tf_score"), "-");
    EXPECT_FALSE(shows("leader") || pressable("btnProgress"));
    wait(TouchGuard::kWait);
    tap("btnAgain");
    wait(kPause);
    EXPECT_EQ(state("btnTap"), 2);
    tap("btnExit");
    wait(TouchGuard::kWait);
    tap("btnExit2");
    EXPECT_EQ(state("btnSwitch"), 1);
    EXPECT_EQ(records(), before);
}

TEST_F(BlankLetters, ANewBestLoopsUntilAPageOpensAndTheLevelOutlastsTheTotalsBoard) {
    openGame(3);
    startLevel(2);
    fill(blankWord());
    tap("btnExit");
    tap("leader.btnClose2");
    // Samples the badge for four seconds: it has to stay within 2 to 80 and not run on to 81,
    // where it rests once the page is open.
    for (int step = 0; step < 200; ++step) {
        EXPECT_THAT(state("mcBest"), testing::AllOf(testing::Ge(2), testing::Le(80)));
        wait(20ms);
    }
    tap("btnRes100");
    tap("leader.btnClose");
    tap("btnProgress");
    wait(1s);
    EXPECT_EQ(state("mcBest"), 81);
    EXPECT_EQ(number("mcBest.tf_best"), 110);
    tap("mcBest.btnExit");
    wait(1s);
    EXPECT_EQ(state("mcBest"), 1);

    tap("btnRes100");
    tap("leader.btnClose");
    tap("btnAgain");
    wait(kPause);
    fill(blankWord());
    tap("btnExit");
    // The second game only equals the best of 110, so it joins the list but leaves the badge at 1.
    EXPECT_EQ(records()["progress2"], nlohmann::json({0, 110, 110}));
    EXPECT_EQ(state("mcBest"), 1);
}

}  // namespace
}  // namespace brivomar
