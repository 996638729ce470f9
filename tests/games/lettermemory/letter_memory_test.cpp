/*
 * Plays a word game through its user interface: a word is shown, covered, and then asked about in
 * three questions, on its length, one of its letters and its spelling. The fixture works out the
 * right answer from the screen, so the tests run on whatever word the bank deals. hideWord() has
 * to come first in a round, because it stores the word that choice() compares with. The tests
 * check points, clocks, lives, sounds and stored records in two scored modes and in practice.
 */
#include <algorithm>
#include <set>

#include "runtime/text.h"
#include "tests/support/player.h"
#include "ui/button.h"

namespace brivomar {
namespace {

using nlohmann::json;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::UnorderedElementsAreArray;

class LetterMemory : public Player {
protected:
    void begin(std::string_view modeButton) {
        openGame(6);
        tap(modeButton);
        tap("btnGo");
        // The clock of a word starts one second after the tap, so play begins here with the full
        // time.
        wait(1s);
        sounds();
    }

    void hideWord() {
        // Read before the tap, because the cover takes the word off the screen.
        word = text("tf_word");
        tap("blocker");
        wait(TouchGuard::kWait);  // The cover shrinks, and the questions come up where it was.
    }

    // Gives the asked place counted from one, so THIRD at index 1 yields 3. The first letter has
    // no entry, and a text that matches no ordinal throws, for instance when the question is not
    // up.
    std::size_t askedPlace() {
        const Texts ordinals{"SECOND",  "THIRD",  "FOURTH", "FIFTH", "SIXTH",
                             "SEVENTH", "EIGHTH", "NINTH",  "TENTH"};
        for (std::size_t index = 0; index < ordinals.size(); ++index) {
            if (text("o2.tfQ") == "WHAT IS THE " + ordinals[index] + " LETTER?") return index + 2;
        }
        throw std::runtime_error("not a question: " + text("o2.tfQ"));
    }

    Texts labels(int question) {
        const std::string panel = numbered("o", question);
        return {text(panel + ".b1.tf_letter"), text(panel + ".b2.tf_letter"),
                text(panel + ".b3.tf_letter")};
    }

    /// The right choice of an open question, or a wrong one.
    std::string choice(int question, bool right) {
        // The third question shows a spelling to accept with b1 or reject with b2. A misspelling
        // with right set gives false == true, so b2 is chosen.
        if (question == 3) return (text("o3.tf_word") == word) == right ? "o3.b1" : "o3.b2";
        const std::string wanted =
            question == 1 ? std::to_string(word.size()) : word.substr(askedPlace() - 1, 1);
        const Texts offered = labels(question);
        // Takes the first slot whose match agrees with right: if 4, 5, 6 are offered and 5 is
        // wanted, the right choice is b2 and the wrong one b1. If no slot agrees, at() throws when
        // slot reaches 3.
        int slot = 0;
        while ((offered.at(slot) == wanted) != right) ++slot;
        return numbered("o", question) + numbered(".b", slot + 1);
    }

    void playRound(bool right = true) {
        hideWord();
        for (int question = 1; question <= 3; ++question) tap(choice(question, right));
    }

    void goOn() {
        tap("btnNext");
        wait(1s);
    }

    std::string word;
};

TEST_F(LetterMemory, EightWordsRunFromShortToLongAndAreBooked) {
    begin("btnStart");
    std::vector<std::size_t> lengths;
    for (int round = 1; round <= 8; ++round) {
        EXPECT_EQ(text("tf_round"), std::to_string(round) + "/8");
        wait(2500ms);
        playRound();
        lengths.push_back(word.size());
        EXPECT_EQ(state("btnNext"), round == 8 ? 2 : 1);
        EXPECT_THAT(layoutFaults(), IsEmpty());
        goOn();
    }
    EXPECT_TRUE(std::is_sorted(lengths.begin(), lengths.end()));

    // Each of the three answers in eight rounds pays the seconds left. The 2.5s wait and the guard
    // after the cover use up two whole seconds of 180, which leaves 178.
    constexpr int kScore = 8 * 3 * 178;
    EXPECT_EQ(screen(), "over");
    EXPECT_EQ(number("leader.score"), kScore);
    EXPECT_EQ(state("mcRecord"), 2);
    EXPECT_EQ(stored("fennimax"), (json{{"g1", kScore},
                                        {"g2", 0},
                                        {"total", kScore},
                                        {"best", 0},
                                        {"nick", "GUEST"},
                                        {"progress1", {0, kScore}},
                                        {"progress2", {0}}}));
    EXPECT_EQ(stored("brivomarsss")["score"], kScore);
}

TEST_F(LetterMemory, TheCoverOpensOneQuestionAtATimeAndEachTakesOneAnswer) {
    begin("btnStart");
    const auto open = [this] {
        return std::vector{pressable("o1.b1"), pressable("o2.b1"), pressable("o3.b1"),
                           pressable("btnNext")};
    };
    EXPECT_THAT(open(), ElementsAre(false, false, false, false));
    wait(1s);
    EXPECT_EQ(text("blocker.tf_limit"), "+179");

    hideWord();
    EXPECT_FALSE(shows("tf_word"));
    EXPECT_EQ(state("hidden"), 2);
    // The second question is not open yet, so this tap changes nothing.
    tap("o2.b1");
    EXPECT_EQ(state("blocker"), 2);
    EXPECT_THAT(open(), ElementsAre(true, false, false, false));

    const std::string first = choice(1, true);
    // Pressed without a release, to show that the answer counts before the finger lifts.
    press(first);
    EXPECT_EQ(state(first + ".bc"), 2);
    EXPECT_EQ(state("o1.tick"), 1);
    EXPECT_EQ(text("o1.tf_current"), "+179");
    EXPECT_EQ(soundsWithVolumes(), (std::vector<SoundPlayed>{{"right", 2}}));
    release(first);
    wait(TouchGuard::kWait);  // The second question came out where the cover was just tapped.
    EXPECT_THAT(open(), ElementsAre(false, true, false, false));

    tap(choice(2, false));
    EXPECT_EQ(state(choice(2, false) + ".bc"), 3);
    EXPECT_EQ(state(choice(2, true) + ".bc"), 1);
    EXPECT_EQ(state("o2.tick"), 2);
    EXPECT_EQ(text("o2.tf_current"), "-25");
    // 179 for the first answer less 25 for the second.
    EXPECT_EQ(number("tf_score"), 154);
    EXPECT_THAT(open(), ElementsAre(false, false, true, false));

    tap(choice(3, true));
    wait(5s);
    EXPECT_EQ(text("tf_limit"), "COMPLETE");
    EXPECT_EQ(text("tf_word"), word);
    EXPECT_EQ(state("hidden"), 3);
    EXPECT_THAT(open(), ElementsAre(false, false, false, true));

    tap("btnNext");
    EXPECT_EQ(screen(), "next");
    EXPECT_EQ(text("tf_round"), "ROUND 2/8");
}

TEST_F(LetterMemory, QuestionsOfferNeighbouringCountsAndTheWordsFirstLetters) {
    // Each row holds the right spelling, then its misspellings. The 41 rows of one word give
    // enough rounds to meet every variant, and the assertion in the loop fails if the
    // twelve-letter row is ever dealt.
    std::string bank = "acquaintance aquaintance\n";
    for (int copy = 0; copy < 40; ++copy) bank += "eerie eery erie\n";
    useBank("lettermemory.txt", bank + "eerie earie\n");
    begin("btnStart2");

    std::set<Texts> counts;
    std::set<std::size_t> places;
    std::set<std::string> spellings;
    while (screen() == "game") {
        hideWord();
        ASSERT_EQ(word, "EERIE");
        counts.insert(labels(1));
        tap(choice(1, true));
        places.insert(askedPlace());
        EXPECT_THAT(labels(2), UnorderedElementsAreArray({"E", "R", "I"}));
        tap(choice(2, true));
        spellings.insert(text("o3.tf_word"));
        tap(choice(3, true));
        goOn();
    }
    EXPECT_THAT(counts,
                ElementsAre(Texts{"3", "4", "5"}, Texts{"4", "5", "6"}, Texts{"5", "6", "7"}));
    EXPECT_THAT(places, ElementsAre(2, 3, 4, 5));
    // A word that stands in several rows is misspelled in one way throughout a game.
    EXPECT_EQ(spellings.size(), 2U);
    // No round uses up a whole second of its clock, so the budget still stands at 120 for all 123
    // answers.
    EXPECT_EQ(number("leader.score"), 41 * 3 * 120);
}

TEST_F(LetterMemory, TheRoundClockStopsAtZeroAndTheRoundGoesOn) {
    begin("btnStart");
    wait(200s);
    EXPECT_EQ(text("tf_limit"), "+0");
    playRound();
    EXPECT_EQ(text("o3.tf_current"), "+0");
    goOn();
    EXPECT_EQ(text("tf_limit"), "+180");
}

TEST_F(LetterMemory, TheBudgetIsSpentOnlyWhileAWordIsInPlay) {
    begin("btnStart2");
    // The word stays in play while the player hides it and waits for the questions.
    wait(20900ms - TouchGuard::kWait);
    playRound();
    wait(60s);
    tap("btnNext");
    EXPECT_EQ(text("tf_round"), "ROUND 2");
    wait(1s);
    // Round one took 20.9s, but only whole seconds are charged: 120 - 20 = 100.
    EXPECT_EQ(text("tf_limit"), "+100");

    hideWord();
    tap(choice(1, true));
    wait(99999ms - TouchGuard::kWait);
    EXPECT_EQ(screen(), "game");
    wait(1ms);
    EXPECT_EQ(screen(), "over");
    // Three answers at 100 and one more at 100 before the time ran out.
    EXPECT_EQ(stored("fennimax")["progress2"], json({0, 400}));
}

TEST_F(LetterMemory, TheBudgetGameEndsAfterItsSeventyFifthWord) {
    begin("btnStart2");
    // Each round is answered within its first second, so the word limit ends the game and not the
    // budget.
    for (int round = 1; round <= 75; ++round) {
        playRound();
        ASSERT_EQ(state("btnNext"), round == 75 ? 2 : 1);
        goOn();
    }
    EXPECT_EQ(screen(), "over");
}

TEST_F(LetterMemory, TheFifthMistakeEndsEitherScoredModeAtOnce) {
    for (const char* mode : {"btnStart", "btnStart2"}) {
        begin(mode);
        // Three mistakes here and one below leave the last life, so the next wrong answer is the
        // fifth.
        playRound(false);
        goOn();
        hideWord();
        tap(choice(1, false));
        EXPECT_EQ(state("mcLives.l0"), 2);
        EXPECT_FALSE(shows("mcLives.l1"));
        sounds();
        tap(choice(2, false));
        EXPECT_THAT(sounds(), ElementsAre("wrong", "endSound"));
        EXPECT_EQ(number("leader.score"), 0);
        EXPECT_EQ(state("mcRecord"), 3);
        restart();
    }
}

TEST_F(LetterMemory, PracticeCostsNothingAndBooksNothing) {
    begin("btnStart3");
    // Taken after the start, so that whatever opening the game writes is part of the baseline.
    const json before = stored("fennimax");
    wait(3s);
    EXPECT_EQ(text("tf_limit"), "PRACTICE");
    EXPECT_EQ(text("blocker.tf_limit"), "-");
    EXPECT_FALSE(shows("mcLives"));
    for (int round = 1; round <= 8; ++round) {
        playRound(false);
        EXPECT_FALSE(shows("tf_score") || shows("tf_current"));
        goOn();
    }
    EXPECT_EQ(text("tf_score"), "-");
    EXPECT_FALSE(shows("leader") || pressable("btnProgress"));
    EXPECT_EQ(stored("fennimax"), before);
}

TEST_F(LetterMemory, ButtonsSideBySideHaveCaptionsOfOneSize) {
    const auto captionSize = [this](std::string_view name) {
        return dynamic_cast<const Button&>(*driver().object(name).node).caption.fittedSize();
    };
    begin("btnStart");
    tap("btnExit");
    tap("leader.btnClose2");
    EXPECT_EQ(captionSize("s100"), captionSize("btnProgress"));
    wait(TouchGuard::kWait);  // The form uncovered BACK where the exit was just tapped.
    tap("btnBack");
    EXPECT_EQ(captionSize("s100"), captionSize("btnPrivacy"));
}

TEST_F(LetterMemory, HistoryAndReplayKeepToAScoredModeAcrossBoardsAndPractice) {
    seedStore("fennimax", R"({"g1": 11, "g2": 22, "total": 33})");
    begin("btnStart2");
    tap("btnExit");
    tap("leader.btnClose2");
    tap("s100");
    wait(TouchGuard::kWait);  // The board's close comes up where the form's was.
    tap("leader.btnClose");
    tap("btnProgress");
    EXPECT_EQ(number("tf_best"), 22);
    tap("mcProgress.btnExit");
    tap("btnRestart");
    wait(1s);
    // 120 is the budget of the second mode; a replay in the first would show 180.
    EXPECT_EQ(text("tf_limit"), "+120");

    restart();
    begin("btnStart3");
    tap("btnExit");
    wait(TouchGuard::kWait);
    tap("btnBack");
    tap("btnProgress");
    // After practice the history shows the first mode, whose best is 11.
    EXPECT_EQ(number("tf_best"), 11);
}

}  // namespace
}  // namespace brivomar
