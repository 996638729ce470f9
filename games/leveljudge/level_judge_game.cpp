/*
 * Carries a run between its screens: each way into a level goes through startLevel, which notes
 * the score it begins with and opens a new PlayScreen. It also gives the shell its first stored
 * values and starts on the menu.
 */
#include "games/leveljudge/level_judge_game.h"

#include "games/leveljudge/menu_screen.h"
#include "games/leveljudge/over_screen.h"
#include "games/leveljudge/play_screen.h"

namespace brivomar::leveljudge {
namespace {

ShellVariant shellVariant() {
    return {
        .store = {"omblecrest",
                  {{FirstRun::Empty, {{"nick", kGuest}, {"best", 0}, {"score", 0}}},
                   {FirstRun::Absent, {{"progress1", seedHistory()}, {"g1", 0}}},
                   {FirstRun::Empty, {{"consent", 0}}}}},
        .board = boards::kLevelJudge,
        .clicks = {.submitTotal = true},
    };
}

}  // namespace

LevelJudgeGame::LevelJudgeGame(const GameContext& context, WordBank rows)
    : GameShell(context, shellVariant()), bank(std::move(rows)) {
    gotoScreen<MenuScreen>(*this);
}

void LevelJudgeGame::restart() {
    mistakes.clear();
    again = kTries;
    score = 0;
    level = 1;
    startLevel();
}

void LevelJudgeGame::nextLevel() {
    ++level;
    startLevel();
}

void LevelJudgeGame::tryAgain() {
    mistakes.clear();
    --again;
    // Drops what the failed attempt earned: a level begun at 400 and lost at 450 starts again at
    // 400. startLevel then notes the same 400 anew.
    score = levelScore;
    startLevel();
}

void LevelJudgeGame::endGame() {
    gotoScreen<OverScreen>(*this);
}

void LevelJudgeGame::startLevel() {
    click();
    gameMode = kScoredMode;
    levelScore = score;
    gotoScreen<PlayScreen>(*this);
}

}  // namespace brivomar::leveljudge
