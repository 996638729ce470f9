/*
 * Checks mode 5, which shows a word, hides it on READY and asks for one of its letters. The tests
 * go through askedLetter(), which reads the word before tapping READY, since the text is blank
 * afterwards. They cover a full game, the short lock after a wrong letter, and a time-out that
 * falls into that lock.
 */
#include "tests/games/eightmode/eight_mode_player.h"

namespace brivomar {
namespace {

TEST_F(EightModes, NameTheLetterAsksFifteenWordsOfGrowingLength) {
    startMode(5);
    EXPECT_FALSE(shows("mcReady") || shows("mcLetters"));
    tap("btnHint");
    wait(kQuizIntro);
    for (std::size_t word = 0; word < 15; ++word) {
        // Integer division gives three words to each length: words 0 to 2 have 4 letters, words 12
        // to 14 have 8.
        EXPECT_EQ(text("tf_word").size(), 4 + word / 3);
        wait(1s);
        const char letter = askedLetter();
        EXPECT_EQ(text("tf_word"), "");
        wait(1s);
        tapLetter(letter);
        wait(kAfterRightLetter);
    }
    expectBooked(5, 15 * 140);
    EXPECT_EQ(reviewedWords(), 15U);
}

TEST_F(EightModes, NoKeyOrHintCountsWhileAWrongLetterShows) {
    startMode(5);
    wait(kQuizIntro);
    const char letter = askedLetter();
    tapLetterOtherThan(letter);
    tapLetter(letter);
    tap("btnHint");
    EXPECT_EQ(number("tf_score"), 0);
    EXPECT_TRUE(shows("inter.l1"));
    EXPECT_FALSE(shows("inter.l2"));

    wait(1s);
    tap("btnHint");
    EXPECT_EQ(text("tf_word"), std::string(1, letter));
    EXPECT_EQ(number("tf_score"), 150);
    EXPECT_FALSE(shows("btnHint")) << "a hint must never take the last life";

    wait(kAfterRightLetter);
    tapLetterOtherThan(askedLetter());
    // Three lives went on a wrong letter, the hint and this wrong letter, which also took 5 from
    // the 150.
    expectBooked(5, 145);
}

TEST_F(EightModes, AWrongLetterJustBeforeATimeOutDoesNotWipeTheNextWord) {
    startMode(5);
    // Stops 100 ms short of the 15-second limit, so the time-out strikes while the wrong letter
    // still shows.
    wait(kQuizIntro + 14900ms);
    tapLetterOtherThan(askedLetter());
    wait(1s);
    EXPECT_EQ(text("inter.tf_count"), "2/15");
    EXPECT_EQ(text("tf_word").size(), 4U);
    EXPECT_EQ(state("inter.l0"), 2);

    wait(15s);
    EXPECT_EQ(reviewedWords(), 2U);
    tap("btnAgain");
    wait(kQuizIntro + 15s);
    EXPECT_EQ(text("inter.tf_count"), "2/15") << "a lost game must leave nothing to the next";
}

}  // namespace
}  // namespace brivomar
