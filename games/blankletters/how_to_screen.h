#pragma once

#include "games/blankletters/blank_letters_game.h"
#include "shell/game_screen.h"

namespace brivomar::blankletters {

/// The rules of the chosen level, scored or in practice.
class HowToScreen : public GameHowTo {
public:
    explicit HowToScreen(BlankLettersGame& game);
};

}  // namespace brivomar::blankletters
