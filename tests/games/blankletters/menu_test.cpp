/*
 * Drives the menu of a word game by taps and typed keys: the editor for a player's own words and
 * the choice of letter pad. Helpers type on the editor's keys and pick a level, while `savedWords`
 * reads the stored record, so a test can compare what the screen shows with what was kept. A
 * `restart` and a new `openGame` show which choices outlive a run.
 */
#include "tests/games/blankletters/blank_letters_player.h"
#include "ui/keyboard.h"

namespace brivomar {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class BlankLettersMenu : public BlankLetters {
protected:
    void openEditor() {
        tap("btnCustom");
        wait(TouchGuard::kWait);  // Its keys come up where MY WORDS was.
    }

    void typeInto(int field, std::string_view word) {
        tap(numbered("f", field));
        for (const char letter : word) {
            // The editor's keys are numbered from 2 in the order of kQwerty, so the letter at
            // index 4 is on editor.btn6.
            tap(numbered("editor.btn", static_cast<int>(kQwerty.find(letter)) + 2));
        }
    }

    Texts savedWords() const { return records()["savedWords"]; }

    void expectRefusal() {
        tap("btnPlay");
        EXPECT_EQ(text("info.help"),
                  "PLEASE ENTER 10 UNIQUE WORDS WITH 5-13 LETTERS EACH AND PRESS START!");
        wait(TouchGuard::kWait);  // The card's close may come up where the last one's was tapped.
        tap("info.btnClose");
    }

    /// Picks a level on the card that START brings up where it was tapped.
    void chooseLevel(int level) {
        wait(TouchGuard::kWait);
        tap(numbered("info.btn", level));
    }
};

TEST_F(BlankLettersMenu, OwnWordsArePlayedShortestFirstAsPracticeAndKept) {
    const Texts words{"APPLE",         "BANANA",       "CABBAGE",     "DAFFODIL",
                      "ELEPHANTS",     "FLASHLIGHT",   "GRASSHOPPER", "HIPPOPOTAMUS",
                      "INTERNATIONAL", "JUSTIFICATION"};
    openGame(3);
    openEditor();
    // Fields 1 to 8 take the words from HIPPOPOTAMUS down to APPLE, so that playing them shortest
    // first needs a sort.
    for (int field = 1; field <= 8; ++field) typeInto(field, words[8 - field]);
    typeInto(9, words[8]);
    // Has 14 letters. The field takes 13, which leaves JUSTIFICATION, as `words` expects.
    typeInto(10, "JUSTIFICATIONS");
    EXPECT_THAT(layoutFaults(), IsEmpty());
    tap("btnPlay");
    EXPECT_FALSE(pressable("btnErase"));
    // With the card up, the key must not reach the field behind it: the words played below are
    // still whole.
    key(Key::Backspace);
    chooseLevel(4);
    wait(kPause);
    EXPECT_EQ(finish(), words);
    EXPECT_EQ(text("tf_score"), "-");
    EXPECT_EQ(records()["total"], 0);

    tap("btnAgain");
    wait(kPause);
    EXPECT_EQ(fill(blankWord()).size(), words[0].size());

    restart();
    openGame(3);
    EXPECT_FALSE(shows("helpCustom"));
    tap("btnCustom");
    EXPECT_EQ(text("f1.tf"), "APPLE");
    EXPECT_EQ(savedWords(), words);
}

TEST_F(BlankLettersMenu, TheEditorWantsTenDifferentWordsOfFiveLettersOrMore) {
    // Nine of these twelve are kept: FOUR is too short, TWO WORDS has a space and CORRESPONDENCE
    // has 14 letters. That leaves field 10 free.
    seedStore("nodwyre", R"({"savedWords": ["alpha", "FOUR", "BRAVO", "TWO WORDS", "CHARLIE",
        "CORRESPONDENCE", "DELTA", "ECHOES", "FOXTROT", "GOLFER", "HOTEL", "INDIA"]})");
    openGame(3);
    openEditor();
    typeInto(10, "ALPH");
    EXPECT_EQ(text("tf_count"), "9/10");
    EXPECT_EQ(state("f10.mcTick"), 1);
    EXPECT_EQ(savedWords().size(), 9);
    expectRefusal();

    // ALPHA now repeats field 1, so the count is full but the words are not unique, and both
    // fields are marked.
    type("a");
    EXPECT_EQ(text("tf_count"), "10/10");
    expectRefusal();
    EXPECT_EQ(state("f1.bc"), 3);
    EXPECT_EQ(state("f10.bc"), 3);

    type("s");
    tap("btnPlay");
    chooseLevel(1);
    wait(kPause);
    EXPECT_EQ(text("tf_word"), "ALPHA");
    tap("btnExit");
    wait(TouchGuard::kWait);
    tap("btnExit2");

    tap("btnCustom");
    // The answer is dropped: the call clears the sounds made so far, so the next one gives the
    // erase's own.
    sounds();
    tap("btnErase");
    EXPECT_THAT(sounds(), ElementsAre("clickSound"));
    EXPECT_EQ(text("tf_count"), "0/10");
    EXPECT_THAT(savedWords(), IsEmpty());
    tap("editor.btnClose");
    startLevel(1);
    EXPECT_EQ(state("btnTap"), 1);
}

TEST_F(BlankLettersMenu, EachPadLayoutIsKeptAndTypesItsLetters) {
    struct Pad {
        std::string_view letters;
        std::string_view stem;
        int first;
    };
    const std::vector<Pad> pads{
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZ", "letter", 1}, {kQwerty, "letter", 1}, {kQwerty, "btn", 2}};
    // No pad has the number 7, so the first pass expects pad 1 as chosen. The order 3, 2, 1 then
    // makes each pass change the stored choice.
    seedStore("nodwyre", R"({"keyboard": 7})");
    openGame(3);
    EXPECT_TRUE(shows("helpSettings"));
    int stored = 1;
    for (const int layout : {3, 2, 1}) {
        tap("btnSettings");
        EXPECT_EQ(state(numbered("mcKeyb.btn", stored)), 2);
        stored = layout;
        tap(numbered("mcKeyb.btn", layout));
        tap("btnSettings");
        EXPECT_EQ(state("mcKeyb"), 1);

        restart();
        openGame(3);
        EXPECT_FALSE(shows("helpSettings"));
        startLevel(4);
        const Pad& pad = pads[layout - 1];
        const std::string word = blankWord();
        EXPECT_THAT(layoutFaults(), IsEmpty());
        for (const char letter : word) {
            tap(numbered(pad.stem, pad.first + static_cast<int>(pad.letters.find(letter))));
        }
        EXPECT_EQ(text("tf_word"), word);
        tap("btnExit");
        tap("leader.btnClose2");
        wait(TouchGuard::kWait);  // The form uncovered the exit where the play screen's was tapped.
        tap("btnExit2");
    }
}

}  // namespace
}  // namespace brivomar
