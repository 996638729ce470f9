#pragma once

#include "games/yesno/yes_no_game.h"
#include "shell/guess_round.h"

namespace brivomar::yesno {

/// One game, which keeps the words missed in it for the review.
class PlayScreen : public GuessRound {
public:
    explicit PlayScreen(YesNoGame& game);

private:
    void endGame() override { game.endGame(); }
    void wordMissed(const std::string& word) override;

    YesNoGame& game;
};

}  // namespace brivomar::yesno
