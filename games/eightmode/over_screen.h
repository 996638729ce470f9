#pragma once

#include "games/eightmode/eight_mode_game.h"

namespace brivomar::eightmode {

/// Books the game just played, unless it was practice.
class OverScreen : public GameOver {
public:
    explicit OverScreen(EightModeGame& game);

private:
    void showP();
    void showR();

    EightModeGame& game;
    ProgressMc& mcProgress = add<ProgressMc>(game, kHistory);
};

}  // namespace brivomar::eightmode
