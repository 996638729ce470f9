#pragma once

#include "shell/game_module.h"

namespace brivomar::blankletters {

/// Blank Letters: a word's blanked letters are filled in on a pad.
GameModule gameModule();

}  // namespace brivomar::blankletters
