#pragma once

#include "runtime/random.h"
#include "runtime/store.h"
#include "words/word_bank.h"

namespace brivomar::lettermemory {

/// Eight words, each on a clock of its own.
inline constexpr int kRoundsMode = 1;
/// As many words as one budget of time allows.
inline constexpr int kBudgetMode = 2;
/// Eight words without clock, score or lives.
inline constexpr int kPracticeMode = 3;

inline constexpr std::size_t kLongestWord = 10;
inline constexpr int kLives = 5;
inline constexpr int kRoundSeconds = 180;
inline constexpr int kBudgetSeconds = 120;

/// What one game carries from round to round.
struct Course {
    /// Draws the words of a game of `mode`.
    void initWords(WordBank bank, int mode, Random& random);

    const std::string& word() const { return a_words.at(round - 1); }
    /// How the word in play is commonly misspelled.
    const std::string& misspelling() const;
    bool lastRound() const { return round == rounds; }
    /// "3/8", or "3" where it is the time that ends the game.
    std::string roundText() const;
    /// The seconds on the clock when a round of `mode` begins.
    int clockStart(int mode) const { return mode == kBudgetMode ? gameLimit : kRoundSeconds; }

    Number score = 0;
    int lives = kLives;
    /// Counted from 1.
    int round = 1;
    /// The seconds left of the budget.
    int gameLimit = kBudgetSeconds;

private:
    int rounds = 0;
    bool openEnded = false;
    /// The words in the order of play, and their rows in the order drawn.
    Texts a_words;
    WordBank all_words;
};

}  // namespace brivomar::lettermemory
