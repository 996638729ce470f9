/*
 * Chooses the words of a game and answers questions about the current round. The words are
 * shuffled, cut to length and, in the mode of eight rounds, put in order of length. Rows and words
 * are kept in separate lists, whose orders can differ.
 */
#include "games/lettermemory/course.h"

#include <algorithm>

namespace brivomar::lettermemory {
namespace {

constexpr std::size_t kRounds = 8;
constexpr std::size_t kLongList = 75;

bool mySort(const std::string& first, const std::string& second) {
    return first.size() < second.size();
}

}  // namespace

// Call it once on a new `Course`, since it appends to `a_words`. The bank is taken by value, so
// shuffling leaves the caller's list as it was.
void Course::initWords(WordBank bank, int mode, Random& random) {
    random.randomSort(bank);
    bank.resize(std::min(bank.size(), mode == kRoundsMode ? kRounds : kLongList));
    all_words = std::move(bank);
    for (const WordRow& row : all_words) a_words.push_back(row.right);
    // Stable, so that a seed gives the same game with every standard library.
    if (mode == kRoundsMode) std::stable_sort(a_words.begin(), a_words.end(), mySort);

    openEnded = mode == kBudgetMode;
    // Practice draws up to 75 words but plays 8. A bank of 5 words gives 5 rounds.
    rounds = static_cast<int>(std::min(a_words.size(), openEnded ? kLongList : kRounds));
}

const std::string& Course::misspelling() const {
    // Looked up by spelling, because `round` does not index the rows once the words are sorted.
    const auto isInPlay = [this](const WordRow& row) { return row.right == word(); };
    return std::find_if(all_words.rbegin(), all_words.rend(), isInPlay)->wrong.front();
}

std::string Course::roundText() const {
    return std::to_string(round) + (openEnded ? "" : "/" + std::to_string(rounds));
}

}  // namespace brivomar::lettermemory
