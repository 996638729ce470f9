/*
 * Loads the word lists of all play screens and returns them only as a complete set. A failed file
 * leaves an empty bank in its place and clears a shared flag, which is checked once after the last
 * file.
 */
#include "games/eightmode/banks.h"

#include "runtime/text.h"

namespace brivomar::eightmode {
namespace {

constexpr int kShortestWord = 4;
constexpr int kLongestWord = 8;

}  // namespace

std::optional<Banks> loadBanks(const GameContext& context) {
    bool complete = true;
    const auto load = [&](const BankFile& file) {
        std::optional<WordBank> bank = context.loadBank(file);
        // Once false, the flag stays false, whatever later files bring.
        complete = complete && bank;
        return std::move(bank).value_or(WordBank());
    };

    Banks banks{.pick = load({.name = "eightmode_pick.txt", .rows = kMostOptions}),
                .guess = load({.name = "yesno.txt", .wrongForms = 2, .rows = 1}),
                .tick = load({.name = "eightmode_tick.txt", .rows = 1})};
    // Lengths go in ascending order, so the list for a length stands at index length - 4: four
    // letters at 0, eight at 4.
    for (int length = kShortestWord; length <= kLongestWord; ++length) {
        banks.letters.push_back(load({.name = numbered("eightmode_letters", length) + ".txt",
                                      .wrongForms = 0,
                                      .rows = kWordsPerLength}));
    }
    if (!complete) return std::nullopt;
    return banks;
}

}  // namespace brivomar::eightmode
