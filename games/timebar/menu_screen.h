#pragma once

#include "games/timebar/time_bar_game.h"
#include "shell/game_screen.h"

namespace brivomar::timebar {

/// The ways to start, and the light switch.
class MenuScreen : public GameMenu {
public:
    explicit MenuScreen(TimeBarGame& game);

private:
    void addContinue();
    void newGame();
    void startPractice();
    void loadLevel();

    TimeBarGame& game;
};

}  // namespace brivomar::timebar
