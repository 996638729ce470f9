#pragma once

#include "games/tickwords/tick_words_game.h"

namespace brivomar::tickwords {

/// One round of the game. A scored game ends on "over", practice on "menu".
class RoundScreen : public TickRound {
public:
    explicit RoundScreen(TickWordsGame& game);

private:
    void nextRound() override;
    void endGame() override;

    TickWordsGame& game;
};

}  // namespace brivomar::tickwords
