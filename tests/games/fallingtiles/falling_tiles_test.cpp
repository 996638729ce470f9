/*
 * Plays the game of stacked tiles, each with a right and a wrong spelling side by side, where the
 * player taps the right half of the lowest tile. The fixture finds that tile by its position on
 * screen, answers it and waits for the stack to slide down, because taps during the slide are
 * ignored. Mode 1 is a race through thirty tiles, mode 2 runs for thirty seconds, and mode 3
 * starts with thirty and earns more. The clock starts with the first tap, so the expected times
 * are counted from there, at 200 ms an answer.
 */
#include <set>

#include "runtime/text.h"
#include "tests/support/player.h"

namespace brivomar {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// Time the stack takes to move down one place; the next answer counts after it.
constexpr Millis kSlide = 200ms;
constexpr const char* kStore = "yurtamblessssS";

class FallingTiles : public Player {
protected:
    void play(int mode) {
        openGame(8);
        tap(numbered("btn", mode));
        wait(TouchGuard::kWait);  // The tiles come up where the mode was chosen.
        // Drops the sounds of the menu, so that a test hears just those of the game.
        sounds();
    }
    /// The tiles that show, the lowest first.
    Texts tiles() {
        Texts names{"b1", "b2", "b3", "b4", "b5"};
        std::erase_if(names, [this](const auto& name) { return !shows(name); });
        // The names say nothing about the order, since an answered tile goes back to the top and
        // is used again. A larger y is lower on the screen.
        std::sort(names.begin(), names.end(),
                  [this](const auto& a, const auto& b) { return box(a).y > box(b).y; });
        return names;
    }
    /// The half of the lowest tile that is spelled right, or the other.
    std::string half(bool right) {
        // Needs at least one tile on show, as front() of an empty list is undefined.
        const std::string tile = tiles().front();
        // Testing the first half is enough: if it is not the wanted kind, the second one is.
        return tile + (isRightSpelling(text(tile + ".bc1.tf_word")) == right ? ".bc1" : ".bc2");
    }
    void answer(bool rightly, int count = 1) {
        for (int done = 0; done < count; ++done) {
            tap(half(rightly));
            wait(kSlide);
        }
    }
};

TEST_F(FallingTiles, NothingRunsUntilTheFirstTapWhichMayGoThroughTheInstructions) {
    play(3);
    wait(60s);
    EXPECT_EQ(state("help.extra"), 3);
    EXPECT_EQ(number("tf_limit"), 30);
    EXPECT_GE(box("b1").y, kStage.height / 2);
    EXPECT_THAT(layoutFaults(), IsEmpty());

    // The tap closes the instructions and reaches the tile behind them. That is an upper tile, so
    // it starts the clock but answers nothing.
    tap("help");
    EXPECT_FALSE(shows("help"));
    wait(1s);
    EXPECT_EQ(number("tf_limit"), 29);
    EXPECT_EQ(tiles().front(), "b1") << "an upper tile does not answer";
    EXPECT_THAT(sounds(), IsEmpty());
}

TEST_F(FallingTiles, AnAnswerSlidesTheStackDownOnePlaceAndTapsWaitForIt) {
    play(2);
    const Rect bottom = box("b1");
    const Rect top = box("b5");
    const double pitch = bottom.y - box("b2").y;
    const std::string next = text("b2.bc1.tf_word");

    press(half(true));
    EXPECT_EQ(number("tf_score"), 1);
    // The answered tile waits one place above the stack at once, ready to slide in as the new top.
    EXPECT_EQ(box("b1").y, top.y - pitch);
    wait(kSlide / 2);
    EXPECT_NEAR(box("b2").y, bottom.y - pitch / 2, pitch / 10);
    // Falls into the slide, so it must do nothing; the single stoneHit below shows that it was not
    // taken as an answer.
    tap(half(false));
    wait(kSlide / 2);
    EXPECT_EQ(box("b2"), bottom);
    EXPECT_EQ(box("b1"), top);
    EXPECT_EQ(text("b2.bc1.tf_word"), next);
    EXPECT_THAT(soundsWithVolumes(), ElementsAre(SoundPlayed{"stoneHit", 2}));
}

TEST_F(FallingTiles, ThirtyTilesEmptyTheStackWhileTheClockTakesPoints) {
    play(1);
    answer(false);
    wait(800ms);
    EXPECT_EQ(number("tf_score"), 0) << "neither a miss nor the clock goes below 0";
    answer(true, 24);
    // The clock takes a point every half second. The 24 answers run from 1.0 s to 5.8 s, which
    // holds nine such steps, from 1.5 s to 5.5 s, so 240 becomes 231.
    EXPECT_EQ(number("tf_score"), 240 - 9);
    for (std::size_t left = 5; left > 1; --left) {
        EXPECT_EQ(number("tf_limit"), left);
        EXPECT_EQ(tiles().size(), left);
        // Misses once, with three tiles left; a missed tile leaves the stack like any other.
        answer(left != 3);
    }
    tap(half(true));
    EXPECT_EQ(screen(), "over");
    // 28 right answers make 280, the late miss takes 3 and the clock has taken 11 by 6.6 s, which
    // leaves 266. The first miss cost nothing, as the score was 0.
    EXPECT_EQ(number("tf_score"), 280 - 3 - 11);
}

TEST_F(FallingTiles, ThirtySecondsCountDownAloudAndMissesCostNoPoints) {
    play(2);
    answer(true, 9);
    answer(false);
    sounds();
    // Ten answers took 2 s, so this stops 1 ms before second 25. The warning then sounds at each
    // second from 25 to 30, six times, and the end sound follows.
    wait(23s - 1ms);
    EXPECT_THAT(sounds(), IsEmpty());
    wait(5s + 1ms);
    Texts expected(6, "SecondSound");
    expected.emplace_back("endSound");
    EXPECT_EQ(sounds(), expected);
    EXPECT_EQ(screen(), "over");
    EXPECT_EQ(number("tf_score"), 9);
}

TEST_F(FallingTiles, ExtraTimeGrowsWithEveryFifthPointAndOutlastsASmallBank) {
    useBank("fallingtiles.txt",
            "necessary neccessary necesary\nseparate seperate\nbelieve beleive\n"
            "definitely definately\nreceive recieve\nweird wierd\n");
    play(3);
    std::set<std::pair<std::string, int>> rightHalves;
    for (int pass = 0; pass < 10; ++pass) {
        std::set<std::string> words;
        for (int tile = 0; tile < 6; ++tile) {
            const std::string right = half(true);
            words.insert(text(right + ".tf_word"));
            // The first row has two wrong spellings, and the second of them must not come up.
            EXPECT_NE(text(half(false) + ".tf_word"), "NECESARY");
            EXPECT_NE(state(right + ".bc"), state(half(false) + ".bc"));
            // Cuts the tile's name off, so "b1.bc1" is kept as "bc1" together with its look. Two
            // sides and two looks make the four pairs expected below.
            rightHalves.emplace(right.substr(3), state(right + ".bc"));
            answer(true);
        }
        // The bank has six rows, so six tiles in a row must use each word once before any comes
        // again.
        EXPECT_EQ(words.size(), 6);
    }
    EXPECT_EQ(rightHalves.size(), 4) << "either side, in either look";
    answer(false);
    // Sixty points hold twelve fifths, each worth 4 s. Sixty answers took 12 s of the 30, so 66
    // remain; the miss took another 0.2 s, which the rounded display does not show yet.
    EXPECT_EQ(number("tf_limit"), 30 - 12 + 12 * 4);
    wait(66s);
    EXPECT_EQ(screen(), "over");
    EXPECT_EQ(number("tf_score"), 60);
}

TEST_F(FallingTiles, ExtraLivesGoBeforeTheHeartsAndAMissedWordIsListedOnce) {
    useBank("fallingtiles.txt", "necessary neccessary\n");
    seedStore(kStore, R"({"g1": 0, "extraLives": 2})");
    play(2);
    for (const char* extra : {"+2", "+1", ""}) {
        EXPECT_EQ(text("tf_extralives"), extra);
        EXPECT_TRUE(shows("l4"));
        answer(false);
    }
    // The third miss is the first to reach a heart, once both extra lives are gone. Three more
    // leave l0, so the seventh miss ends the game: two extras and five hearts.
    EXPECT_FALSE(shows("l4"));
    answer(false, 3);
    EXPECT_EQ(state("l0"), 2);
    sounds();
    tap(half(false));
    EXPECT_THAT(sounds(), ElementsAre("wrong", "endSound"));

    tap("leader.btnClose2");
    wait(TouchGuard::kWait);  // The form uncovered the screen where the last tiles were tapped.
    tap("btnMistakes");
    EXPECT_EQ(state("mcProgress"), 3);
    // One entry, although the word was missed seven times.
    EXPECT_EQ(text("mcProgress.tf_word"), "NECESSARY");
    tap("mcProgress.btnExit");
    tap("btnAgain");
    EXPECT_TRUE(shows("help"));
    tap("btnExit");
    wait(TouchGuard::kWait);  // This form's close comes up where the last one's was tapped.
    tap("leader.btnClose2");
    tap("btnMistakes");
    EXPECT_EQ(text("mcProgress.tf_word"), "");
}

TEST_F(FallingTiles, AGameIsBookedUnderItsModeWhichOutlastsTheBoardOfTheTotal) {
    play(3);
    for (const int badge : {2, 1}) {
        answer(true, 2);
        tap("btnExit");
        EXPECT_EQ(state("mcBest"), badge) << "only a greater score is a new best";
        tap("leader.btnSubmit");
        EXPECT_THAT(network().requests.back().form.value_or(""),
                    HasSubstr("score=2&gameid=211&gameMode=3"));
        tap("leader.btnClose2");
        EXPECT_THAT(layoutFaults(), IsEmpty());
        tap("btnSubmit");
        wait(TouchGuard::kWait);  // This form's close comes up where the last one's was tapped.
        tap("leader.btnClose2");
        tap("btnProgress");
        EXPECT_EQ(number("mcProgress.tf_best"), 2);
        tap("mcProgress.btnExit");
        tap("btnAgain");
        EXPECT_EQ(state("help.extra"), 3);
        wait(TouchGuard::kWait);  // The tiles come up where PLAY AGAIN was.
    }
    // Leaves the third game without an answer. It is booked as the final 0 in progress3, while g3
    // keeps the best of 2 and the score adds up to 4.
    tap("btnExit");
    tap("leader.btnClose2");
    wait(TouchGuard::kWait);  // The form uncovered this exit where the play screen's was tapped.
    tap("btnExit");
    EXPECT_EQ(stored(kStore), nlohmann::json::parse(R"({"g1": 0, "g2": 0, "g3": 2,
        "progress1": [0], "progress2": [0], "progress3": [0, 2, 2, 0],
        "nick": "GUEST", "extraLives": 0, "best": 0, "score": 4})"));
    EXPECT_EQ(stored("brivomarsss")["score"], 4);

    EXPECT_EQ(text("res3.tf_best"), "YOUR BEST: 2");
    EXPECT_THAT(layoutFaults(), IsEmpty());
    tap("res2");
    EXPECT_THAT(network().requests.back().address, HasSubstr("gameid=211&mod=2"));
}

TEST_F(FallingTiles, LeavingDuringASlideLeavesNothingRunning) {
    play(2);
    tap(half(true));
    wait(kSlide / 2);
    tap("btnExit");
    wait(1s);
    // No wake-up may stay scheduled once the player has left, neither for the slide nor for the
    // clock.
    EXPECT_EQ(driver().stage().nextWake(), std::nullopt);
    EXPECT_EQ(number("tf_score"), 1);
}

}  // namespace
}  // namespace brivomar
