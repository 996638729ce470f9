#pragma once

#include "games/lettermemory/letter_memory_game.h"
#include "shell/game_screen.h"

namespace brivomar::lettermemory {

/// The choice of mode, and the records.
class MenuScreen : public GameMenu {
public:
    explicit MenuScreen(LetterMemoryGame& game);

private:
    ProgressMc& mcProgress;
};

}  // namespace brivomar::lettermemory
