/*
 * Rereads a store only when its text differs from the last one seen, and takes two things from it:
 * the numbers that the totals come from, and the lists that may only grow. The sums are compared
 * across stores, so that waits until the changed ones have been read.
 */
#include "tools/random_player/audit.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "tools/random_player/fault.h"

namespace brivomar {

void Audit::check(const MemoryStorage::Contents& stores, bool unsaved) {
    for (const auto& [store, text] : stores) {
        if (seen[store] != text) read(store, seen[store] = text);
    }
    // Where 30 points were written off, an overall score of 130 has to meet games that sum to 100.
    if (!unsaved && overall() != sumOfGames() + writtenOff) {
        throw Fault("the overall score is " + std::to_string(overall()) + ", but should be " +
                    std::to_string(sumOfGames() + writtenOff));
    }
}

void Audit::read(const std::string& store, const std::string& text) {
    const auto json = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (!json.is_object()) throw Fault("store " + store + " cannot be read");

    const std::string prefix = store + '.';
    for (const auto& item : json.items()) {
        if (item.value().is_number()) numbers[prefix + item.key()] = item.value();
        if (item.key().starts_with("progress")) lists.try_emplace(prefix + item.key());
    }
    for (auto& [name, before] : lists) {
        if (!name.starts_with(prefix)) continue;
        Numbers now = json.value(name.substr(prefix.size()), Numbers());
        // The size comes first, or `std::equal` could run past the end of `now`. From 5, 7 a list
        // may become 5, 7, 9, but not 5, or 5, 8, 9.
        if (now.size() < before.size() || !std::equal(before.begin(), before.end(), now.begin())) {
            throw Fault("history " + name + " has lost a game");
        }
        before = std::move(now);
    }
}

Number Audit::totalOf(TotalKey total) const {
    const auto found = numbers.find(std::string(total.store) + '.' + total.key);
    return found != numbers.end() ? found->second : 0;
}

Number Audit::sumOfGames() const {
    Number sum = 0;
    for (std::size_t game = 1; game < kTotals.size(); ++game) sum += totalOf(kTotals[game]);
    return sum;
}

}  // namespace brivomar
