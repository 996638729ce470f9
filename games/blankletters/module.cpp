/*
 * Describes the game to the shell: its title, accent colour and an emblem of three letter tiles,
 * with a load function that names the word file and the number of rows wanted of it.
 */
#include "games/blankletters/module.h"

#include "games/blankletters/blank_letters_game.h"
#include "ui/shapes.h"

namespace brivomar::blankletters {
namespace {

constexpr Color kAccent = Color::hex(0x00797A);

void addEmblem(Node& art) {
    art.add<Tile>(Rect{8, 8, 42, 44}, kWhite, "C", kAccent);
    art.add<Tile>(Rect{54, 8, 42, 44}, kWhite, "_", kAccent);
    art.add<Tile>(Rect{100, 8, 42, 44}, kWhite, "T", kAccent);
}

std::unique_ptr<Document> load(const GameContext& context) {
    return loadWithBank<BlankLettersGame>(
        context, {.name = "blankletters.txt", .wrongForms = 0, .rows = kMaxLevels});
}

}  // namespace

GameModule gameModule() {
    return {{"BLANK LETTERS", kAccent, addEmblem}, load};
}

}  // namespace brivomar::blankletters
