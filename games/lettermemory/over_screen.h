#pragma once

#include "games/lettermemory/letter_memory_game.h"
#include "shell/game_screen.h"

namespace brivomar::lettermemory {

/// Books the game just played, unless it was practice.
class OverScreen : public GameOver {
public:
    explicit OverScreen(LetterMemoryGame& game);

private:
    ProgressMc& mcProgress;
};

}  // namespace brivomar::lettermemory
