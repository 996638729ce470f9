/*
 * Supplies the title, accent colour and emblem painter that present the game, and a loader that
 * builds its document from the word bank.
 */
#include "games/leveljudge/module.h"

#include "games/leveljudge/level_judge_game.h"
#include "ui/shapes.h"

namespace brivomar::leveljudge {
namespace {

constexpr Color kAccent = Color::hex(0xC2365B);

// The patches climb from left to right but share a bottom edge at y 55: 35 + 20, 21 + 34 and 7 +
// 48.
void addEmblem(Node& art) {
    art.add<Patch>("", Rect{29, 35, 28, 20}, kWhite, 6);
    art.add<Patch>("", Rect{61, 21, 28, 34}, kWhite, 6);
    art.add<Patch>("", Rect{93, 7, 28, 48}, kWhite, 6);
}

std::unique_ptr<Document> load(const GameContext& context) {
    return loadWithBank<LevelJudgeGame>(context, {.name = "leveljudge.txt", .rows = 1});
}

}  // namespace

GameModule gameModule() {
    return {{"LEVEL JUDGE", kAccent, addEmblem}, load};
}

}  // namespace brivomar::leveljudge
