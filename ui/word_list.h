#pragma once

#include <string>
#include <vector>

#include "ui/theme.h"

namespace brivomar {

/// Words one below the other, in as many columns as let them be largest. It reads as one text with
/// a word a line.
class WordList : public Node {
public:
    WordList(Node& parent, std::string name, Rect box, Color color)
        : Node(parent, std::move(name), box), color(color) {}

    void setWords(std::vector<std::string> newWords);
    std::optional<std::string> shownText() const override;

private:
    Color color;
    std::vector<std::string> words;
};

}  // namespace brivomar
