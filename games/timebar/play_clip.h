#pragma once

#include "games/timebar/time_bar_game.h"
#include "shell/game_screen.h"

namespace brivomar::timebar {

/// What the saved-game prompt and the levels start with: both are `game59` on "game".
class PlayClip : public GameScreen {
public:
    explicit PlayClip(TimeBarGame& game) : GameScreen(game, "game"), game(game) {
        setName("game59");
        game.setBc(ground);
    }

protected:
    TimeBarGame& game;
};

}  // namespace brivomar::timebar
