#pragma once

#include <array>

#include "shell/game_screen.h"
#include "shell/word_card.h"

namespace brivomar {

/// The YES/NO prompt `mcGuess`. It plays its intro, calls `start`, and from then on shows what it
/// is given and hands every answer, on release, to `checkCorrect`. It judges nothing.
class GuessMc : public Node {
public:
    enum class State { Intro = 1, Hide = 37, Guess };

    GuessMc(Node& parent, Color accent, Action start,
            const std::function<void(Answer)>& checkCorrect);

    /// Shows a spelling to judge.
    void restart(std::string guess);
    /// Takes the spelling and the buttons away until the next `restart`.
    void putAway() { setState(State::Hide); }
    const std::string& guess() const { return card.word.text(); }

private:
    Node& asking;
    WordCard& card;
};

/// The choice that follows a right NO: the hint `help`, and the options `word1` to `word3`, which
/// show and take a release only while the choice is open.
class SpellingPick : public Node {
public:
    enum class Help { Asking = 1, Picking };

    SpellingPick(Node& parent, const std::function<void(Button& option)>& checkWord);

    /// Closes the choice, deals the three spellings of `row` out to the options in random order,
    /// and answers the first of them.
    std::string deal(const WordRow& row);
    void open();

private:
    Node& help;
    std::array<Button*, 3> options{};
};

}  // namespace brivomar
