#pragma once

#include "games/lettermemory/letter_memory_game.h"
#include "shell/game_screen.h"

namespace brivomar::lettermemory {

/// The second before a round: "ready" before the first, "next" before each of the others.
class PauseScreen : public GameScreen {
public:
    explicit PauseScreen(LetterMemoryGame& game);
};

}  // namespace brivomar::lettermemory
