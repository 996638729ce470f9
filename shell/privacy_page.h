#pragma once

#include "shell/game_shell.h"
#include "ui/panel.h"

namespace brivomar {

/// Adds `btnPrivacy` to a menu, and the page `mcPrivacy` that it opens and closes. Where
/// `buttonFollows`, the button takes the page's state.
void addPrivacy(Node& menu, GameShell& game, Rect box, ButtonStyle style, bool buttonFollows);

}  // namespace brivomar
