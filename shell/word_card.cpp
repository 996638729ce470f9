/*
 * Lays out a card with a question above a word, makes the YES and NO buttons that answer for that
 * word, and turns a place into its ordinal.
 */
#include "shell/word_card.h"

#include <array>

#include "shell/game_screen.h"

namespace brivomar {

// The word sits 10 below the card's centre, so a box at least 172 high keeps it clear of the
// question, which ends at 56.
WordCard::WordCard(Node& parent, std::string name, Rect box, std::string questionText,
                   std::string wordName)
    : Card(parent, std::move(name), box),
      question(add<Label>("", Rect{20, 26, box.width - 40, 30}, style::kCaption.sized(19),
                          std::move(questionText))),
      word(add<Label>(std::move(wordName),
                      Rect::around(area().centre() + Point{0, 10}, box.width - 36, 80),
                      style::kWord)) {}

Button& addAnswerButton(Node& parent, std::string name, Answer answer, WordCard& card) {
    const bool yes = answer == Answer::Yes;
    auto& button = parent.add<Button>(std::move(name), column(hud::kAnswers, yes ? 0 : 1, 2),
                                      style::primary(yes ? kRight : kWrong), yes ? "YES" : "NO",
                                      yes ? icons::kTick : icons::kCross);
    button.answers(card.word);
    return button;
}

std::string ordinal(int place) {
    constexpr std::array kOrdinals{"FIRST", "SECOND",  "THIRD",  "FOURTH", "FIFTH",
                                   "SIXTH", "SEVENTH", "EIGHTH", "NINTH",  "TENTH"};
    // Place 1 reads index 0. Places below 1 or above 10 make at() throw std::out_of_range.
    return kOrdinals.at(place - 1);
}

}  // namespace brivomar
