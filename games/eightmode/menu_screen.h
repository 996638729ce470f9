#pragma once

#include "games/eightmode/eight_mode_game.h"

namespace brivomar::eightmode {

/// A line for each mode, with its board and its history, and one for the practice mix.
class MenuScreen : public GameMenu {
public:
    explicit MenuScreen(EightModeGame& game);

private:
    void addMode(int number);

    EightModeGame& game;
    ProgressMc& mcProgress = add<ProgressMc>(game, kHistory);
};

}  // namespace brivomar::eightmode
