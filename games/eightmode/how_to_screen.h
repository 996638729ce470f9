#pragma once

#include "games/eightmode/eight_mode_game.h"

namespace brivomar::eightmode {

/// The rules of the chosen mode, and the ways to start it.
class HowToScreen : public GameHowTo {
public:
    explicit HowToScreen(EightModeGame& game);

private:
    void addRulesPage(const EightModeGame& game);
};

}  // namespace brivomar::eightmode
