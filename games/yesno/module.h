#pragma once

#include "shell/game_module.h"

namespace brivomar::yesno {

/// Yes or No: a shown spelling is judged YES or NO against the clock.
GameModule gameModule();

}  // namespace brivomar::yesno
