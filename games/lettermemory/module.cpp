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
    std::optional<WordBank> bank = context.loadBank({.name = "lettermemory.txt", .rows = 1});
    if (!bank) return nullptr;
    std::erase_if(*bank, [](const WordRow& row) { return row.right.size() > kLongestWord; });
    if (bank->empty()) return nullptr;
    return std::make_unique<LetterMemoryGame>(context, std::move(*bank));
}

}  // namespace

GameModule gameModule() {
    return {{"LETTER MEMORY", kAccent, addEmblem}, load};
}

}  // namespace brivomar::lettermemory
