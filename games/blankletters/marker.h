#pragma once

#include "ui/shapes.h"

namespace brivomar::blankletters {

/// The marker `high`, which lies under the blank being asked.
class Marker : public Patch {
public:
    /// Starts hidden. A numbered marker tells which letter of the word it is on.
    Marker(Node& parent, bool numbered);

    /// Shows it on a letter of `word`, which has the same parent.
    void setHigh(const Label& word, std::size_t position);
    /// Turns red for a moment, so that a wrong letter is noticed with the sound off too.
    void flash();

private:
    /// The states of `count`: none, and then one for each position.
    enum class Count { None = 1, FirstLetter };

    bool numbered;
    Label& count;
    Tween fade = tween();
};

}  // namespace brivomar::blankletters
