#pragma once

#include "shell/game_module.h"

namespace brivomar::lettermemory {

/// Letter Memory: a word is shown, hidden and asked about.
GameModule gameModule();

}  // namespace brivomar::lettermemory
