#pragma once

#include "games/fallingtiles/falling_tiles_game.h"
#include "games/fallingtiles/modes.h"
#include "shell/game_screen.h"

namespace brivomar::fallingtiles {

/// The three modes, each over its best score, which opens its tables.
class MenuScreen : public GameMenu {
public:
    explicit MenuScreen(FallingTilesGame& game);

private:
    void addMode(const ModeRules& rules);

    FallingTilesGame& game;
};

}  // namespace brivomar::fallingtiles
