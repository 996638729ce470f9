#include "games/fallingtiles/tile_stack.h"

#include "runtime/stage.h"
#include "runtime/text.h"

namespace brivomar::fallingtiles {
namespace {

constexpr Millis kSlide = 200ms;
constexpr double kPitch = 106;
constexpr double kTileHeight = 92;
/// Tiles come in at its upper edge, and are masked above it.
constexpr Rect kShaft{14, 222, 452, (TileStack::kTotal - 1) * kPitch + kTileHeight};
constexpr Rect kTray{8, kShaft.bottom() - kTileHeight - 9, 464, 148};
constexpr Rect kTrayCaption = row(kShaft.bottom() + 4, 36);
constexpr Rect kVeil{kShaft.x, kShaft.y, kShaft.width, kTray.y - kShaft.y};

/// Where a tile stands in the shaft, also between two places.
constexpr Rect boxAt(double place) {
    return {0, kShaft.height - kTileHeight - place * kPitch, kShaft.width, kTileHeight};
}

}  // namespace

TileStack::TileStack(Node& parent, const WordBank& bank, Color accent,
                     const WordTile::PressHandler& clickTile)
    : Node(parent, ""), a(bank, stage().random) {
    add<Patch>("", kTray, kGold, kCardRadius + 7);
    add<Label>("", kTrayCaption, style::kCaption.sized(19).colored(kInk), "TAP THE RIGHT SPELLING");

    auto& shaft = add<Node>("", kShaft);
    shaft.clipChildren();
    const auto pressed = [this, clickTile](WordTile& tile, bool right) {
        if (!slide.running()) clickTile(tile, right);
    };
    for (int place = 0; place < kTotal; ++place) {
        auto& tile = shaft.add<WordTile>(numbered("b", place + 1), boxAt(place), accent, pressed);
        tile.setWord(a.draw(), stage().random);
        tiles.at(place) = &tile;
    }
    // The waiting tiles are paler, but can still be read ahead.
    add<Patch>("", kVeil, kPaper.withAlpha(0.3));
}

void TileStack::fallDown() {
    lowest().setWord(a.draw(), stage().random);
    which = (which + 1) % kTotal;
    slide.start(kSlide, [this](double progress) {
        for (int place = 0; place < kTotal; ++place) {
            tileAt(place).setBox(boxAt(place + 1 - progress));
        }
    });
}

}  // namespace brivomar::fallingtiles
