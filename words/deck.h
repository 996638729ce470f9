#pragma once

#include <vector>

#include "runtime/random.h"
#include "words/word_bank.h"

namespace brivomar {

/// Walks through a bank in random order, and shuffles it anew whenever it runs out.
class Deck {
public:
    /// The last `spare` rows of each order are left out of its pass. `bank` outlives the deck.
    Deck(const WordBank& bank, Random& random, std::size_t spare = 0);

    const WordRow& draw();

private:
    Random& random;
    std::vector<const WordRow*> order;
    std::size_t passLength;
    std::size_t current = 0;
};

}  // namespace brivomar
