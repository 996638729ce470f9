/*
 * Describes the game to the launcher by title, accent and emblem, and builds it with its word bank
 * on demand.
 */
#include "games/timebar/module.h"

#include "games/timebar/time_bar_game.h"
#include "ui/shapes.h"

namespace brivomar::timebar {
namespace {

constexpr Color kAccent = Color::hex(0x34468F);

void addEmblem(Node& art) {
    art.add<Patch>("", Rect{15, 18, 120, 24}, shade(kAccent), 12);
    // Added second, it covers 78 of the bar's 120 units.
    art.add<Patch>("", Rect{15, 18, 78, 24}, kWhite, 12);
}

std::unique_ptr<Document> load(const GameContext& context) {
    return loadWithBank<TimeBarGame>(context, {.name = "timebar.txt", .rows = 1});
}

}  // namespace

GameModule gameModule() {
    return {{"TIME BAR", kAccent, addEmblem}, load};
}

}  // namespace brivomar::timebar
