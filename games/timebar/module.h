#pragma once

#include "shell/game_module.h"

namespace brivomar::timebar {

/// Time Bar: each spelling is judged before its bar runs out.
GameModule gameModule();

}  // namespace brivomar::timebar
