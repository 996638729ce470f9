#pragma once

#include <array>

#include "games/fallingtiles/word_tile.h"
#include "words/deck.h"

namespace brivomar::fallingtiles {

/// The tiles `b1` to `b5` in a column over the tray that marks the lowest. They form a ring: the
/// one that is answered comes back in at the top.
class TileStack : public Node {
public:
    static constexpr int kTotal = 5;

    /// `bank` outlives the stack. Presses during a slide do not reach `clickTile`.
    TileStack(Node& parent, const WordBank& bank, Color accent,
              const WordTile::PressHandler& clickTile);

    WordTile& lowest() const { return tileAt(0); }
    /// Refills the lowest tile, puts it above the stack and slides all the tiles down one place.
    void fallDown();

private:
    /// Places count upwards from 0.
    WordTile& tileAt(int place) const { return *tiles.at((which + place) % kTotal); }

    Deck a;
    std::array<WordTile*, kTotal> tiles{};
    /// The index of the lowest tile.
    int which = 0;
    Tween slide = tween();
};

}  // namespace brivomar::fallingtiles
