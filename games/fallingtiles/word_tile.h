#pragma once

#include "runtime/random.h"
#include "ui/shapes.h"
#include "words/word_bank.h"

namespace brivomar::fallingtiles {

/// One spelling on a light or a dark ground.
class TileHalf : public Node {
public:
    /// The states of `bc`.
    enum class Look { Light = 1, Dark };

    TileHalf(Node& parent, std::string name, Rect box, Color dark);

    /// Shows a spelling as large as it fits.
    void set(const std::string& spelling, Look look);
    void setTextSize(double size) { tf_word.setStyle(tf_word.style().sized(size)); }
    double textSize() const { return tf_word.fittedSize(); }
    const std::string& spelling() const { return tf_word.text(); }

private:
    Color dark;
    Card& bc;
    Label& tf_word;
};

/// A word's right spelling beside a wrong one.
class WordTile : public Node {
public:
    /// Hears a press on a half, and whether that half is the right one.
    using PressHandler = std::function<void(WordTile& tile, bool right)>;

    WordTile(Node& parent, std::string name, Rect box, Color accent, const PressHandler& pressed);

    /// Neither the side nor the look of a half tells whether it is right.
    void setWord(const WordRow& row, Random& random);
    const std::string& correct() const { return rightSpelling; }

private:
    std::string rightSpelling;
    TileHalf& bc1;
    TileHalf& bc2;
};

}  // namespace brivomar::fallingtiles
