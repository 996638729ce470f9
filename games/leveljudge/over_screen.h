#pragma once

#include "games/leveljudge/level_judge_game.h"
#include "shell/game_screen.h"
#include "shell/progress_mc.h"

namespace brivomar::leveljudge {

/// Books the run's whole score, also when a try has carried part of it over from an earlier end.
class OverScreen : public GameOver {
public:
    explicit OverScreen(LevelJudgeGame& game);

private:
    void addTryAgain();
    void exit();
    void showP();
    void showMistakes();

    LevelJudgeGame& game;
    ProgressMc& mcProgress =
        add<ProgressMc>(game, HistoryVariant{.closeName = "btnQuit", .clicksOnClose = true});
};

}  // namespace brivomar::leveljudge
