#pragma once

#include "shell/tick_round.h"

namespace brivomar::tickwords {

/// The one mode that scores are booked and posted under.
inline constexpr int kScoredMode = 1;
inline constexpr int kRounds = 10;

class TickWordsGame : public GameShell {
public:
    TickWordsGame(const GameContext& context, WordBank rows);

    void startGame();
    void practice();

    const WordBank bank;
    /// The game being played or just ended.
    TickTally tally;

private:
    void start(const TickTally& fresh);
};

}  // namespace brivomar::tickwords
