#pragma once

#include "games/blankletters/blank_letters_game.h"

namespace brivomar::blankletters {

/// The panel `mcKeyb`, where the layout of the letter pad is chosen.
class PadSettings : public Panel {
public:
    PadSettings(Node& parent, BlankLettersGame& game);

private:
    /// The states of a layout's button.
    enum class Choice { Other = 1, Stored };

    void addChoice(PadLayout layout, std::string title, std::string sample);
    void setKey(PadLayout layout);
    void markStored();

    BlankLettersGame& game;
    /// In the order of their layouts.
    std::vector<Button*> choices;
};

}  // namespace brivomar::blankletters
