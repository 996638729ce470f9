#pragma once

#include "shell/game_module.h"

namespace brivomar::eightmode {

/// The most words that a question of the pick screen shows.
inline constexpr int kMostOptions = 4;
/// How many words of each length the letter screen asks.
inline constexpr int kWordsPerLength = 3;

/// The words of the four play screens.
struct Banks {
    WordBank pick;
    /// One list for each word length, the shortest first.
    std::vector<WordBank> letters;
    WordBank guess;
    WordBank tick;
};

/// Nothing when any of the files cannot be read.
std::optional<Banks> loadBanks(const GameContext& context);

}  // namespace brivomar::eightmode
