#pragma once

#include "shell/game_module.h"

namespace brivomar::tickwords {

/// Tick the Words: the right spellings among four are ticked.
GameModule gameModule();

}  // namespace brivomar::tickwords
