#pragma once

#include "games/tickwords/extra_panel.h"

namespace brivomar::tickwords {

/// Books the game just played.
class OverScreen : public GameOver {
public:
    explicit OverScreen(TickWordsGame& game);

private:
    ExtraPanel& extra;
};

}  // namespace brivomar::tickwords
