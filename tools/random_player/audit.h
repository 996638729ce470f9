#pragma once

#include <array>

#include "runtime/store.h"
#include "tools/random_player/memory_storage.h"

namespace brivomar {

/// Where a module keeps the sum of its scores.
struct TotalKey {
    const char* store;
    const char* key;
};

/// The launcher's, and then those of games 1 to 8. Game 7 books nothing, so its total stays 0.
inline constexpr std::array<TotalKey, 9> kTotals{{
    {"brivomarsss", "score"},
    {"corvinels", "score"},
    {"halbrechtspro", "score"},
    {"nodwyre", "total"},
    {"harluvex", "score"},
    {"omblecrest", "score"},
    {"fennimax", "total"},
    {"gravolet", "score"},
    {"yurtamblessssS", "score"},
}};

/// Follows what is stored, step by step, and throws `Fault` when the records stop adding up.
class Audit {
public:
    /// Every store can be read, and no history has lost or changed a game. Unless `unsaved` says
    /// that a store may be behind, the overall score is the sum of the games' totals.
    void check(const MemoryStorage::Contents& stores, bool unsaved);
    /// Accepts the difference that now stands, since the app has ended with scores unsaved.
    void writeOffLosses() { writtenOff = overall() - sumOfGames(); }

    Number overall() const { return totalOf(kTotals.front()); }
    /// By store and key, as in "omblecrest.progress1".
    const std::map<std::string, Numbers>& histories() const { return lists; }

private:
    void read(const std::string& store, const std::string& text);
    Number totalOf(TotalKey total) const;
    Number sumOfGames() const;

    MemoryStorage::Contents seen;
    std::map<std::string, Number> numbers;
    std::map<std::string, Numbers> lists;
    Number writtenOff = 0;
};

}  // namespace brivomar
