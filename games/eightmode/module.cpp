/*
 * Describes the game to the shell by its name, colour, emblem and loader; load gives no document
 * when the word banks cannot be had.
 */
#include "games/eightmode/module.h"

#include "games/eightmode/eight_mode_game.h"
#include "ui/shapes.h"

namespace brivomar::eightmode {
namespace {

constexpr Color kAccent = Color::hex(0x7A4BD1);

void addEmblem(Node& art) {
    for (const int y : {8, 32}) {
        for (const int x : {29, 53, 77, 101}) art.add<Patch>("", Rect{x, y, 20, 20}, kWhite, 6);
    }
}

std::unique_ptr<Document> load(const GameContext& context) {
    std::optional<Banks> banks = loadBanks(context);
    if (!banks) return nullptr;
    // The banks are moved out only after the check, as an empty optional has nothing to give.
    return std::make_unique<EightModeGame>(context, std::move(*banks));
}

}  // namespace

GameModule gameModule() {
    return {{"EIGHT MODES", kAccent, addEmblem}, load};
}

}  // namespace brivomar::eightmode
