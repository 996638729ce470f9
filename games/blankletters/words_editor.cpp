/*
 * Lets the player enter a list of words and start a game with it. WordsEditorMc holds the form,
 * and its play button checks the saved list; only a full list without repeats opens the level page
 * in WordsEditorInfo. Choosing a level there marks the game as custom and starts it.
 */
#include "games/blankletters/words_editor.h"

#include "games/blankletters/levels.h"
#include "runtime/text.h"
#include "ui/mode_button.h"

namespace brivomar::blankletters {
namespace {

constexpr double kLevelHeight = 76;

std::string wordCount(std::size_t count) {
    return std::to_string(count) + "/" + std::to_string(kMaxLevels);
}

constexpr EditorVariant kWordsEditor{.name = "editor",
                                     .title = "TYPE YOUR TEN WORDS",
                                     .placeholder = "5-13 LETTERS",
                                     .limits = kWordLimits,
                                     .columns = 2,
                                     .clicks = true,
                                     .countText = wordCount,
                                     .countCaption = "WORDS"};

}  // namespace

// The click callback is built before the member game is bound, so it captures the parameter, which
// refers to the same game.
WordsEditorInfo::WordsEditorInfo(Node& editor, BlankLettersGame& game)
    : EditorPanel(editor, [&game] { game.click(); }), game(game) {}

void WordsEditorInfo::showLevels() {
    Sheet& sheet =
        openPage(Page::Second,
                 {.box = {16, 120, 448, 536}, .title = "CHOOSE A LEVEL", .closeName = "btnClose"});
    const Rect room = sheet.content();
    for (int level = 1; level <= kLevelCount; ++level) {
        // Level 1 sits at the top of the content area, and each further level one button and one
        // gap lower.
        const Rect box{room.x, room.y + (level - 1) * (kLevelHeight + kGap), room.width,
                       kLevelHeight};
        sheet
            .add<ModeButton>(numbered("btn", level), box, game.accent, std::to_string(level),
                             levelOf(level).title, "PRACTICE MODE")
            .onPress([this, level] { setMode(level); });
    }
}

// Both the custom flag and the level are set before start, so that the game begins with them in
// place.
void WordsEditorInfo::setMode(int level) {
    game.custom = true;
    game.gameMode = level;
    game.click();
    game.start();
}

WordsEditorMc::WordsEditorMc(Node& parent, BlankLettersGame& game)
    : ListEditor(parent, game, kWordsEditor, game.customWords), game(game) {
    btnClose.onPress([this] { closeMe(); });
    btnPlay.onPress([this] { playMe(); });
    hide();
}

void WordsEditorMc::playMe() {
    game.click();
    // markRepeats stands first so that it runs even when the list is too short. The count must
    // equal kMaxLevels exactly, and it is taken from the game's customWords, not from the text
    // fields.
    if (markRepeats() || game.customWords.size() != kMaxLevels) {
        info.showMessage("PLEASE ENTER 10 UNIQUE WORDS WITH 5-13 LETTERS EACH AND PRESS START!");
    } else {
        info.showLevels();
    }
}

void WordsEditorMc::closeMe() {
    game.click();
    hide();
}

}  // namespace brivomar::blankletters
