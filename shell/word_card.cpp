#include "shell/word_card.h"

namespace brivomar {

WordCard::WordCard(Node& parent, std::string name, Rect box, std::string questionText,
                   std::string wordName)
    : Card(parent, std::move(name), box),
      question(add<Label>("", Rect{20, 26, box.width - 40, 30}, style::kCaption.sized(19),
                          std::move(questionText))),
      word(add<Label>(std::move(wordName),
                      Rect::around(area().centre() + Point{0, 10}, box.width - 36, 80),
                      style::kWord)) {}

}  // namespace brivomar
