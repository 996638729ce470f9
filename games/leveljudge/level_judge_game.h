#pragma once

#include "shell/game_shell.h"

namespace brivomar::leveljudge {

/// The one mode that scores are booked and posted under.
inline constexpr int kScoredMode = 1;

/// How many right judgements win a level.
constexpr int goalOf(int level) {
    return level + 2;
}

/// Keeps the run: what is carried from level to level, and on to "over".
class LevelJudgeGame : public GameShell {
public:
    static constexpr int kTries = 3;

    LevelJudgeGame(const GameContext& context, WordBank rows);

    /// Starts a new run at level 1.
    void restart();
    void nextLevel();
    /// Spends a try on playing the level again, from the score with which it began.
    void tryAgain();
    void endGame();

    const WordBank bank;
    int level = 1;
    Number score = 0;
    /// The tries left.
    int again = kTries;
    /// The right spelling of every word misjudged since the run or its last try began.
    Texts mistakes;

private:
    void startLevel();

    Number levelScore = 0;
};

}  // namespace brivomar::leveljudge
