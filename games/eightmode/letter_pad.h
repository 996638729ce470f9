#pragma once

#include <array>

#include "ui/keyboard.h"

namespace brivomar::eightmode {

/// The keys `mcLetters`, over their empty places. It starts hidden.
class LetterPad : public Node {
public:
    LetterPad(Node& parent, double top, const std::function<void(char)>& writeChar);

    /// A pad that is not live is hidden and takes no presses.
    void setLive(bool live) { mcLetters.setAlpha(live ? 1 : 0); }
    bool live() const { return mcLetters.alpha() > 0; }
    /// Lights up the key of a wrong letter for a moment.
    void flash(char letter, Millis length);

private:
    Keyboard& mcLetters;
    /// Each key's `bc`, from A to Z.
    std::array<Node*, kQwerty.size()> lights{};
};

}  // namespace brivomar::eightmode
