#pragma once

#include "games/fallingtiles/falling_tiles_game.h"
#include "shell/game_screen.h"

namespace brivomar::fallingtiles {

/// Books the game just played.
class OverScreen : public GameOver {
public:
    /// The states of `mcBest`.
    enum class Best { Unbeaten = 1, New };

    explicit OverScreen(FallingTilesGame& game);
};

}  // namespace brivomar::fallingtiles
