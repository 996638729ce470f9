/*
 * Gives the shell a title, a colour, an emblem of three letter tiles and a loader for this game.
 * gameModule hands over load uncalled, so the word bank and the game are made only when load is
 * run.
 */
#include "games/lettermemory/module.h"

#include "games/lettermemory/letter_memory_game.h"
#include "ui/shapes.h"

namespace brivomar::lettermemory {
namespace {

constexpr Color kAccent = Color::hex(0xB4560A);

void addEmblem(Node& art) {
    art.add<Tile>(Rect{8, 8, 42, 44}, kWhite, "W", kAccent);
    art.add<Tile>(Rect{54, 8, 42, 44}, kWhite, "?", kAccent);
    art.add<Tile>(Rect{100, 8, 42, 44}, kWhite, "Y", kAccent);
}

std::unique_ptr<Document> load(const GameContext& context) {
    return loadWithBank<LetterMemoryGame>(
        context, {.name = "lettermemory.txt", .rows = 1, .longestWord = kLongestWord});
}

}  // namespace

GameModule gameModule() {
    return {{"LETTER MEMORY", kAccent, addEmblem}, load};
}

}  // namespace brivomar::lettermemory
