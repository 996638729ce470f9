#pragma once

#include "games/blankletters/blank_letters_game.h"
#include "shell/game_screen.h"

namespace brivomar::blankletters {

/// Books the game just played, unless it was practice.
class OverScreen : public GameOver {
public:
    explicit OverScreen(BlankLettersGame& game);

private:
    void exit();
    void again();
    void showP();

    BlankLettersGame& game;
    /// The level played, which outlasts a visit to the board of totals.
    const int og = game.gameMode;
    ProgressMc& mcBest = add<ProgressMc>(game, kHistory);
};

}  // namespace brivomar::blankletters
