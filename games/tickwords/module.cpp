/*
 * Supplies the title, colour and emblem that present the game, and a loader that builds it with
 * its word bank.
 */
#include "games/tickwords/module.h"

#include "games/tickwords/tick_words_game.h"
#include "ui/shapes.h"

namespace brivomar::tickwords {
namespace {

constexpr Color kAccent = Color::hex(0x3F7D1F);

// Each bar is centred on its tile: 12 high against 24, it starts 6 below the tile's top.
void addEmblem(Node& art) {
    art.add<Tile>(Rect{24, 4, 24, 24}, kWhite, icons::kTick, kAccent);
    art.add<Patch>("", Rect{56, 10, 70, 12}, kWhite, 6);
    art.add<Tile>(Rect{24, 32, 24, 24}, kWhite, icons::kTick, kAccent);
    art.add<Patch>("", Rect{56, 38, 54, 12}, kWhite, 6);
}

std::unique_ptr<Document> load(const GameContext& context) {
    return loadWithBank<TickWordsGame>(context, {.name = "tickwords.txt", .rows = 1});
}

}  // namespace

GameModule gameModule() {
    return {{"TICK THE WORDS", kAccent, addEmblem}, load};
}

}  // namespace brivomar::tickwords
