/*
 * Builds the pad as a grid of letter tiles or as a keyboard. The choice is made once, in the
 * constructor, so another layout takes a new pad. Either way a press ends in the same callback,
 * and the rest of the game need not know the layout.
 */
#include "games/blankletters/letter_pad.h"

#include "runtime/text.h"
#include "ui/keyboard.h"

namespace brivomar::blankletters {
namespace {

constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
constexpr int kColumns = 7;
constexpr int kRows = 4;
constexpr double kTileGap = 6;

Rect tileBox(int index) {
    const double pitch = LetterPad::kBox.height / kRows;
    const int line = index / kColumns;
    // The last row is two tiles short, and stands in the middle.
    const int indent = line == kRows - 1 ? 1 : 0;
    const Rect strip{10, line * pitch, LetterPad::kBox.width - 20, pitch - kTileGap};
    return column(strip, index % kColumns + indent, kColumns, kTileGap);
}

}  // namespace

LetterPad::LetterPad(Node& parent, PadLayout layout, const std::function<void(char)>& typeChar)
    : Node(parent, "mcLetters", kBox) {
    if (layout != PadLayout::Keyboard) {
        setState(State::Tiles);
        addTiles(layout == PadLayout::Alphabet ? kAlphabet : kQwerty, typeChar);
        return;
    }
    setState(State::Keys);
    auto& keys = add<Keyboard>("", (kBox.height - Keyboard::kHeight) / 2, KeyNames(), typeChar);
    keys.addBlankKey("btn0");
    keys.addBlankKey("btn1", Keyboard::Side::Right);
}

void LetterPad::addTiles(std::string_view letters, const std::function<void(char)>& typeChar) {
    int index = 0;
    for (const char letter : letters) {
        // Names go by place and not by letter, from `letter1` on.
        auto& tile = add<Button>(numbered("letter", index + 1), tileBox(index),
                                 style::kKey.sized(30), std::string(1, letter));
        tile.caption.setName("tf_letter");
        // Captured by value, since the parameter and the loop variable are gone by the time of a
        // press.
        tile.onPress([typeChar, letter] { typeChar(letter); });
        ++index;
    }
}

}  // namespace brivomar::blankletters
