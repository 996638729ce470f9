#pragma once

#include "games/blankletters/pad_settings.h"
#include "games/blankletters/words_editor.h"
#include "shell/game_screen.h"

namespace brivomar::blankletters {

/// The five levels with their records, the practice switch, and the ways to the player's own words
/// and the pad's layouts.
class MenuScreen : public GameMenu {
public:
    explicit MenuScreen(BlankLettersGame& game);

private:
    /// The states of `btnSwitch`.
    enum class Switch { Scored = 1, Practice };

    Button& addSwitch();
    void addLevel(int level);
    void addCustomWords();
    void addSettings();

    void setMode(int level);
    void showProg(int level);
    void switchMode();
    /// Shows the menu for scored games or for practice, as `challenge` says.
    void showMode();

    BlankLettersGame& game;
    Button& btnSwitch = addSwitch();
    /// The levels' results and history buttons, and what stands in their place in practice.
    Node& records = add<Node>("");
    Node& practiceNote = add<Node>("");
    /// The `tf_best` of each level, in order.
    std::vector<Label*> bests;

    ProgressMc& mcBest = add<ProgressMc>(game, kHistory);
    PadSettings& mcKeyb = add<PadSettings>(game);
    WordsEditorMc& editor = add<WordsEditorMc>(game);
};

}  // namespace brivomar::blankletters
