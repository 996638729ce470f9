/*
 * Plays rounds for several players through the name editor, and checks which names are kept, how
 * turns follow each other and what the closing ranking shows. openEditor brings a test to the
 * editor; playTurn takes one player from the ready button through the answers to the exit, with
 * answerRightly finding the right spelling for each word. Names are checked both on screen and in
 * the stored file, and a restart shows what outlives the app.
 */
#include "runtime/text.h"
#include "tests/support/player.h"

namespace brivomar {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class Multiplayer : public Player {
protected:
    void openEditor() {
        openGame(1);
        tap("btnMulti");
        // The help page opens by itself on the first visit and would cover the editor; later
        // visits skip this step.
        if (shows("mcHelp")) tap("mcHelp.btnClose");
    }

    Texts storedNames() const { return stored("names")["customNames"]; }

    /// Plays a turn that wins `words` words and is then left, and answers its score.
    std::string playTurn(int words) {
        tap("btnReady");
        while (!shows("mcGuess.btnYes")) wait(10ms);
        for (int word = 0; word < words; ++word) answerRightly();
        std::string score = text("tf_score");
        // Empties the sound log, so that the check below hears just the exit. The score is read
        // before leaving because tf_score reads differently on the next screen, with " POINTS"
        // after it.
        sounds();
        tap("btnMenu");
        EXPECT_EQ(screen(), "multi");
        EXPECT_THAT(sounds(), ElementsAre("endSound"));
        EXPECT_THAT(layoutFaults(), IsEmpty());
        return score;
    }

    // Judges the shown word first. If a choice of spellings then comes up, the options are tried
    // in order from word1, and the loop ends once a tap on the right one has taken them away.
    // Should none be right, the look-up of the next number throws and ends the test.
    void answerRightly() {
        const bool right = isRightSpelling(text("mcGuess.tf_word"));
        tap(right ? "btnYes" : "btnNo");
        for (int option = 1; shows("word1"); ++option) {
            const std::string name = numbered("word", option);
            if (isRightSpelling(text(name + ".tf"))) tap(name);
        }
    }
};

TEST_F(Multiplayer, NamesAreSavedAtEveryLetterAndCloseUpAtTheNextStart) {
    openEditor();
    tap("btnBack");
    tap("f3");
    tap("mcPlayers.btn2");
    type("u1 een");
    EXPECT_EQ(text("tf_count"), "1 PLAYER");
    EXPECT_EQ(state("f3.mcTick"), 2);
    tap("f5");
    // Eleven letters and one Backspace end as the eight of ABCDEFGH, so the field does not keep
    // all that is typed.
    type("abcdefghijk");
    key(Key::Backspace);
    tap("btnBack");
    EXPECT_THAT(storedNames(), ElementsAre("QUEEN", "ABCDEFGH"));

    restart();
    openEditor();
    // The names were typed into the third and fifth fields; the stored list has no gaps, so they
    // come back in the first and second.
    EXPECT_EQ(text("f1.tf"), "QUEEN");
    EXPECT_EQ(text("tf_count"), "2 PLAYERS");
    tap("f2");
    // The second field is chosen, yet the first is emptied too and no name stays stored.
    tap("btnErase");
    EXPECT_EQ(text("f1.tf"), "");
    EXPECT_EQ(state("f1.bc"), 2);
    EXPECT_THAT(storedNames(), IsEmpty());
}

TEST_F(Multiplayer, ARoundNeedsTwoDifferentNames) {
    seedStore("names", R"({"customNames": ["ann", "", "TWO WORDS", "ELEVENCHARS", "Zoë"]})");
    openEditor();
    // Five entries are stored, but fewer than two pass as names. The lower-case one does count:
    // ANN typed into the second field clashes with it below.
    tap("btnPlay");
    EXPECT_EQ(text("info.help"), "PLEASE ENTER AT LEAST 2 PLAYERS!");
    tap("info.btnClose");

    tap("f2");
    type("ANN");
    wait(TouchGuard::kWait);  // Closing the card uncovered PLAY where it was just tapped.
    tap("btnPlay");
    EXPECT_EQ(text("info.help"), "PLEASE ENTER UNIQUE NAMES!");
    EXPECT_EQ(state("f1.bc"), 3);
    EXPECT_EQ(state("f2.bc"), 3);
    tap("info.btnClose");
    wait(TouchGuard::kWait);  // Its close uncovered the third field.
    // Choosing a field takes the clash mark, state 3, off the first one again.
    tap("f3");
    EXPECT_EQ(state("f1.bc"), 1);
}

TEST_F(Multiplayer, ThreePlayersAreRankedAndNothingIsBooked) {
    seedStore("names", R"({"customNames": ["ANN", "BOB", "WWWWWWWWWW"]})");
    openEditor();
    const auto records = stored("corvinels");
    tap("btnPlay");
    EXPECT_EQ(text("tf_name"), "ANN!");
    EXPECT_EQ(text("tf_prev"), "");
    playTurn(0);
    const std::string best = playTurn(2);
    EXPECT_EQ(text("tf_name"), "WWWWWWWWWW!");
    EXPECT_EQ(text("tf_prev"), "BOB SCORED");
    EXPECT_EQ(text("tf_score"), best + " POINTS");
    playTurn(0);
    EXPECT_EQ(state("mcPlayers.info"), 4);
    // ANN and the third player both have 0 points, and the tie leaves them in playing order.
    EXPECT_EQ(text("tf_name"), "1. BOB\n2. ANN\n3. WWWWWWWWWW\n");
    EXPECT_EQ(text("tf_score"), best + "\n0\n0\n");

    tap("btnAgain");
    EXPECT_EQ(text("tf_name"), "ANN!");
    tap("info.btnClose");
    EXPECT_EQ(screen(), "menu");
    EXPECT_EQ(stored("corvinels"), records);

    // An ordinary game now ends on "over" and not on "multi", so closing the ranking has also
    // ended the round for several players.
    tap("btn2");
    wait(TouchGuard::kWait);  // The exit comes up where the last turn's was tapped.
    tap("btnMenu");
    EXPECT_EQ(screen(), "over");
}

TEST_F(Multiplayer, NothingGetsThroughTheEditorOrItsPanel) {
    seedStore("names", R"({"customNames": ["A", "B", "C", "D", "E", "F"]})");
    openEditor();
    EXPECT_FALSE(pressable("btnPractice"));
    EXPECT_FALSE(pressable("btnQuit"));
    tap("btnPlay");
    // The erase key and a typed letter are tried while the panel is open. The unchanged A and the
    // count afterwards show that neither reached the editor. Six names were seeded, and five is
    // the most it takes.
    tap("btnErase");
    type("x");
    tap("info.btnClose");
    EXPECT_FALSE(shows("mcPlayers.info"));
    EXPECT_EQ(text("f1.tf"), "A");
    EXPECT_EQ(text("tf_count"), "5 PLAYERS");

    tap("mcPlayers.btnClose");
    wait(TouchGuard::kWait);  // The editor uncovered G where BACKSPACE was just tapped.
    tap("btn2");
    tap("btnMenu");
    EXPECT_EQ(screen(), "over");
}

TEST_F(Multiplayer, TheHintAndTheHelpPageComeOnlyAtFirst) {
    seedStore("corvinels", R"({"score": 100})");
    openGame(1);
    EXPECT_TRUE(shows("mcInfo"));
    tap("btnMulti");
    EXPECT_FALSE(shows("mcInfo"));
    EXPECT_TRUE(shows("mcHelp"));

    restart();
    openGame(1);
    EXPECT_FALSE(shows("mcInfo"));
    tap("btnMulti");
    // Each check comes before a tap that turns the page over: closed on arrival, open after the
    // first tap, closed after the second.
    for (const bool opened : {false, true, false}) {
        EXPECT_EQ(shows("mcHelp"), opened);
        tap("btnHelp");
    }
}

}  // namespace
}  // namespace brivomar
