#pragma once

#include "ui/shapes.h"

namespace brivomar {

/// The card that the word in play stands on, under a question about it.
class WordCard : public Card {
public:
    WordCard(Node& parent, std::string name, Rect box, std::string questionText,
             std::string wordName = "tf_word");

    Label& question;
    Label& word;
};

}  // namespace brivomar
