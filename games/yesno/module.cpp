/*
 * Describes the game to the launcher and, on demand, builds it with its word bank.
 */
#include "games/yesno/module.h"

#include "games/yesno/yes_no_game.h"
#include "ui/shapes.h"

namespace brivomar::yesno {
namespace {

constexpr Color kAccent = Color::hex(0x1D6FD1);

// The tiles span 28 to 72 and 78 to 122, a pair centred on 75 with a gap of 6.
void addEmblem(Node& art) {
    art.add<Tile>(Rect{28, 8, 44, 44}, kWhite, icons::kTick, kAccent);
    art.add<Tile>(Rect{78, 8, 44, 44}, kWhite, icons::kCross, kAccent);
}

std::unique_ptr<Document> load(const GameContext& context) {
    return loadWithBank<YesNoGame>(context, {.name = "yesno.txt", .wrongForms = 2});
}

}  // namespace

GameModule gameModule() {
    return {{"YES OR NO", kAccent, addEmblem}, load};
}

}  // namespace brivomar::yesno
