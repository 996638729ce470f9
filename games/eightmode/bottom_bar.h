#pragma once

#include "promo/meny.h"
#include "promo/settings.h"

namespace brivomar::eightmode {

/// The game's bottom bar. No screen shows it, since the game has no page of more games to open.
Meny& addBottomBar(Node& screen, const Settings& settings, Color accent);

}  // namespace brivomar::eightmode
