#pragma once

#include "games/timebar/time_bar_game.h"
#include "shell/game_screen.h"

namespace brivomar::timebar {

/// The rules. A press anywhere but on the exit starts the game.
class HowToScreen : public GameHowTo {
public:
    explicit HowToScreen(TimeBarGame& game);
};

}  // namespace brivomar::timebar
