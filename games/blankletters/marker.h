#pragma once

#include "ui/mark.h"
#include "ui/shapes.h"

namespace brivomar::blankletters {

/// The marker `high`, which lies under the blank being asked.
class Marker : public Patch {
public:
    /// Starts hidden. A numbered marker tells which letter of the word it is on.
    Marker(Node& parent, bool numbered);

    /// Shows it on a letter of `word`, which has the same parent, without a flash.
    void setHigh(const Label& word, std::size_t position);
    /// Turns red for a moment and shows a cross under the letter, so that a wrong letter is
    /// noticed with the sound off, and without telling colours apart. Moving the marker ends it.
    void flash();

private:
    /// The states of `count`: none, and then one for each position.
    enum class Count { None = 1, FirstLetter };

    bool numbered;
    Label& count;
    Mark& mcCross;
    Tween fade = tween();
};

}  // namespace brivomar::blankletters
