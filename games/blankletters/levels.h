#pragma once

#include <array>
#include <cstddef>
#include <limits>

namespace brivomar::blankletters {

inline constexpr std::size_t kEveryLetter = std::numeric_limits<std::size_t>::max();

/// How a level blanks its words.
struct Level {
    const char* title;
    /// What the how-to says of it.
    const char* task;
    std::size_t gapsNumber;
    /// Whether the blanks are asked in random order instead of from left to right.
    bool shuffled = false;
};

inline constexpr int kLevelCount = 5;
inline constexpr std::array<Level, kLevelCount> kLevels{{
    {"ONE BLANK", "One letter goes blank. Type it back in.", 1},
    {"TWO BLANKS", "Two letters go blank. Type them from left to right.", 2},
    {"THREE BLANKS", "Three letters go blank. Type them from left to right.", 3},
    {"WHOLE WORD", "Every letter goes blank. Type them from left to right.", kEveryLetter},
    {"MIXED ORDER", "Every letter goes blank. Type the one that the marker jumps to.", kEveryLetter,
     true},
}};

/// Levels count from 1.
constexpr const Level& levelOf(int number) {
    return kLevels.at(number - 1);
}

}  // namespace brivomar::blankletters
