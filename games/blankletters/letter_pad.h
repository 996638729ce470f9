#pragma once

#include "games/blankletters/blank_letters_game.h"

namespace brivomar::blankletters {

/// The pad `mcLetters`, in one of its layouts. It hands the letter of every press to `typeChar`.
class LetterPad : public Node {
public:
    enum class State { Tiles = 1, Keys };

    static constexpr Rect kBox{0, 500, kStage.width, 280};

    LetterPad(Node& parent, PadLayout layout, const std::function<void(char)>& typeChar);

private:
    void addTiles(std::string_view letters, const std::function<void(char)>& typeChar);
};

}  // namespace brivomar::blankletters
