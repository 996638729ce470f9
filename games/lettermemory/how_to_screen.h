#pragma once

#include "games/lettermemory/letter_memory_game.h"
#include "shell/game_screen.h"

namespace brivomar::lettermemory {

/// The rules of the chosen mode.
class HowToScreen : public GameHowTo {
public:
    explicit HowToScreen(LetterMemoryGame& game);

private:
    ProgressMc& mcProgress;
};

}  // namespace brivomar::lettermemory
