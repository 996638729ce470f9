#pragma once

#include "shell/game_module.h"

namespace brivomar::leveljudge {

/// Level Judge: ever more spellings are judged in the same twenty seconds.
GameModule gameModule();

}  // namespace brivomar::leveljudge
