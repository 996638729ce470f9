#pragma once

#include "ui/button.h"
#include "words/word_bank.h"

namespace brivomar {

/// One spelling of a tick round, `tf_word`, between its tick `check` and its mark `bonus`.
class TickTile : public Button {
public:
    /// Shows the row's right spelling or one of its wrong ones, with even chance.
    TickTile(Node& parent, std::string name, Rect box, Color accent, const WordRow& row);

    void toggle();
    /// Shows the mark, and answers whether the tile was rightly ticked or rightly left alone.
    bool judge();
    /// Shows the right spelling in place of the mark.
    void showCorrect();

    const std::string correctWord;

private:
    /// Says under the word how it is spelled, since the mark judges the player and not the word.
    void remark(std::string text, Color color);

    Node& check;
    Node& bonus;
    Label& spelling;
};

}  // namespace brivomar
