#pragma once

#include "games/eightmode/eight_mode_game.h"

namespace brivomar::eightmode {

/// One round of Tick and Check.
class TickScreen : public TickRound {
public:
    /// Starts the round that the game's tally names. Every round brings the mode's extra lives.
    static void enter(EightModeGame& game);

    explicit TickScreen(EightModeGame& game);

private:
    void nextRound() override { enter(game); }
    void endGame() override;

    EightModeGame& game;
};

}  // namespace brivomar::eightmode
