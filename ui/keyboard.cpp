/*
 * Lays out letter keys in three rows, each placed by its letter and not by its order in the names.
 * Every key reports its own letter through the one callback, and the erase and blank keys fill the
 * free ends of the bottom row.
 */
#include "ui/keyboard.h"

#include <array>

#include "runtime/text.h"

namespace brivomar {
namespace {

constexpr double kLeft = 3;
constexpr double kPitch = 47.6;
constexpr double kKeyGap = 2.4;
constexpr double kRowPitch = 72;
constexpr double kKeyHeight = 64;

struct KeyRow {
    std::string_view letters;
    /// In keys.
    double indent;
};
constexpr std::array<KeyRow, 3> kRows{{{"QWERTYUIOP", 0}, {"ASDFGHJKL", 0.5}, {"ZXCVBNM", 1}}};

// Place 0.5 in row 1 gives x 26.8, y 72 and a width of 45.2.
constexpr Rect keyBox(double place, std::size_t row, double keysWide = 1) {
    return {kLeft + place * kPitch, static_cast<double>(row) * kRowPitch,
            keysWide * kPitch - kKeyGap, kKeyHeight};
}

Rect boxOf(char letter) {
    // Takes capitals only; for another character `at` throws past the last row.
    std::size_t row = 0;
    while (kRows.at(row).letters.find(letter) == std::string_view::npos) ++row;
    return keyBox(kRows[row].indent + static_cast<double>(kRows[row].letters.find(letter)), row);
}

}  // namespace

Keyboard::Keyboard(Node& parent, std::string name, double top, const KeyNames& names,
                   const std::function<void(char)>& onLetter)
    : Node(parent, std::move(name), {0, top, kStage.width, kHeight}),
      labelName(names.label),
      keys(kQwerty.size()) {
    // Numbers follow the order of `names.letters`, wherever the keys lie.
    int number = names.first;
    for (const char letter : names.letters) {
        auto& button = add<Button>(numbered(names.stem, number++), boxOf(letter), style::kKey,
                                   std::string(1, letter));
        button.caption.setName(labelName);
        button.onPress([onLetter, letter] { onLetter(letter); });
        // Indexed by alphabet, so C is at 2.
        keys.at(letter - 'A') = &button;
    }
}

void Keyboard::addEraseKey(Action onErase) {
    const ButtonStyle look{.face = kSlate, .radius = style::kKey.radius};
    // Starts just after M and ends at 476.6, level with P.
    add<Button>("btnBack", keyBox(8.05, 2, 1.95), look, "", icons::kErase)
        .onPress(std::move(onErase));
}

void Keyboard::addBlankKey(std::string name, Side side) {
    const ButtonStyle look{.face = kPaper, .radius = style::kKey.radius, .flat = true};
    auto& button = add<Button>(std::move(name), keyBox(side == Side::Left ? 0 : 8, 2), look);
    button.caption.setName(labelName);
    // Takes the press and does nothing.
    button.onPress([] {});
}

}  // namespace brivomar
