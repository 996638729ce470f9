#pragma once

#include "shell/game_module.h"

namespace brivomar::eightmode {

/// Eight Modes: eight ways to be quizzed, and a practice mix of them.
GameModule gameModule();

}  // namespace brivomar::eightmode
