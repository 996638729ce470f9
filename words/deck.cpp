/*
 * Deals rows through shuffled pointers; a pass ends when `current` wraps to 0, and the next draw
 * shuffles all rows, spares included.
 */
#include "words/deck.h"

namespace brivomar {

// A `spare` that would leave no rows is ignored.
Deck::Deck(const WordBank& bank, Random& random, std::size_t spare)
    : random(random), passLength(bank.size() > spare ? bank.size() - spare : bank.size()) {
    for (const WordRow& row : bank) order.push_back(&row);
}

const WordRow& Deck::draw() {
    if (current == 0) random.randomSort(order);
    const WordRow& row = *order[current];
    current = (current + 1) % passLength;
    return row;
}

}  // namespace brivomar
