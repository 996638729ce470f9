#pragma once

#include "shell/game_shell.h"

namespace brivomar::fallingtiles {

class FallingTilesGame : public GameShell {
public:
    FallingTilesGame(const GameContext& context, WordBank rows);

    void startGame(int mode);
    /// Leaves the play screen for "over".
    void showEnd();

    const WordBank bank;
    /// The mode being played or just ended. `gameMode` leaves it for the board of the total.
    int og = 0;
    /// The score of that game, and the words missed in it, each once.
    Number score = 0;
    Texts mistakes;

protected:
    std::string modeName(int mode) const override;
    void boardClosed() override;
};

}  // namespace brivomar::fallingtiles
