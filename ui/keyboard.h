#pragma once

#include <string_view>

#include "ui/button.h"

namespace brivomar {

inline constexpr std::string_view kQwerty = "QWERTYUIOPASDFGHJKLZXCVBNM";

/// What a keyboard's keys are called. Key `first` bears the first of `letters`, and so on.
struct KeyNames {
    std::string_view stem = "btn";
    int first = 2;
    std::string_view letters = kQwerty;
    /// The name of each key's label.
    std::string_view label = "key";
};

namespace style {
inline constexpr ButtonStyle kKey{.face = kWhite, .ink = kInk, .textSize = 26, .radius = 11};
}

/// The 26 letters in the three rows of a typewriter, across the whole stage. Keys act on press.
class Keyboard : public Node {
public:
    enum class Side { Left, Right };

    static constexpr double kHeight = 208;

    Keyboard(Node& parent, std::string name, double top, const KeyNames& names,
             const std::function<void(char)>& onLetter);

    /// Adds `btnBack` in the place right of the bottom row.
    void addEraseKey(Action onErase);
    /// Adds a key without a letter in a place beside the bottom row.
    void addBlankKey(std::string name, Side side = Side::Left);

    /// The key that bears a capital letter.
    Button& key(char letter) const { return *keys.at(letter - 'A'); }

private:
    std::string labelName;
    std::vector<Button*> keys;
};

}  // namespace brivomar
