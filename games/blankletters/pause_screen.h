#pragma once

#include "games/blankletters/blank_letters_game.h"
#include "shell/game_screen.h"

namespace brivomar::blankletters {

/// "starting" and "nextWord": a bar that fills, and then the next word.
class PauseScreen : public GameScreen {
public:
    PauseScreen(BlankLettersGame& game, std::string label, std::string title);
};

}  // namespace brivomar::blankletters
