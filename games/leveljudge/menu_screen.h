#pragma once

#include "games/leveljudge/level_judge_game.h"
#include "shell/game_screen.h"

namespace brivomar::leveljudge {

/// The way to start, with the rules in a panel of their own.
class MenuScreen : public GameMenu {
public:
    explicit MenuScreen(LevelJudgeGame& game);
};

}  // namespace brivomar::leveljudge
