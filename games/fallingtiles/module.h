#pragma once

#include "shell/game_module.h"

namespace brivomar::fallingtiles {

/// Falling Tiles: the right half of the lowest tile is tapped.
GameModule gameModule();

}  // namespace brivomar::fallingtiles
