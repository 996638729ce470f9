#pragma once

#include "ui/button.h"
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

enum class Answer { No, Yes };

/// Adds the large green YES or red NO that answers "is this spelled right?" of the word on `card`,
/// for the caller to wire. A new word is a new question for it.
Button& addAnswerButton(Node& parent, std::string name, Answer answer, WordCard& card);

/// "FIRST" to "TENTH", for asking after the letter at a place counted from 1.
std::string ordinal(int place);

}  // namespace brivomar
