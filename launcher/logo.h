#pragma once

#include <vector>

#include "shell/game_module.h"

namespace brivomar {

/// The app's name on eight tiles, one in the colour of each game.
class Logo : public Node {
public:
    /// Where it stands on the menu.
    static constexpr Rect kBox{27, 24, 426, 64};

    Logo(Node& parent, const std::vector<GameModule>& games);

    /// The place of a letter, counted from 0, in the logo's own units.
    static Rect placeOf(int index);

    std::vector<Node*> tiles;
};

}  // namespace brivomar
