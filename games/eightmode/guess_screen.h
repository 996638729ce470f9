#pragma once

#include "games/eightmode/eight_mode_game.h"
#include "games/eightmode/option_mark.h"
#include "shell/guess_round.h"

namespace brivomar::eightmode {

/// One game of Judge and Fix or of Quick Judge.
class GuessScreen : public GuessRound {
public:
    explicit GuessScreen(EightModeGame& game);

private:
    void endGame() override { game.endGame(); }
    void wordShown(const std::string& word) override { game.saveCorrect(word); }
    void markWrongPick(const Button& option) override { mcTick.playOn(option, Verdict::Wrong); }

    EightModeGame& game;
    OptionMark& mcTick = add<OptionMark>();
};

}  // namespace brivomar::eightmode
