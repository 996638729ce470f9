/*
 * Gives the shell the game's title, colour and emblem, and a loader that builds the game with its
 * words.
 */
#include "games/fallingtiles/module.h"

#include "games/fallingtiles/falling_tiles_game.h"
#include "ui/shapes.h"

namespace brivomar::fallingtiles {
namespace {

constexpr Color kAccent = Color::hex(0x8A3C8F);

void addEmblem(Node& art) {
    const Color dark = kAccent.mixed(kBlack, 0.45);
    // Three rows of two bars, with tops at 4, 22 and 40. The dark bar is on the left, then on the
    // right, then on the left again.
    for (const int level : {0, 1, 2}) {
        const bool flipped = level == 1;
        art.add<Patch>("", Rect{31, 4 + level * 18, 42, 15}, flipped ? kWhite : dark, 4);
        art.add<Patch>("", Rect{76, 4 + level * 18, 42, 15}, flipped ? dark : kWhite, 4);
    }
}

std::unique_ptr<Document> load(const GameContext& context) {
    return loadWithBank<FallingTilesGame>(context, {.name = "fallingtiles.txt", .rows = 1});
}

}  // namespace

GameModule gameModule() {
    return {{"FALLING TILES", kAccent, addEmblem}, load};
}

}  // namespace brivomar::fallingtiles
