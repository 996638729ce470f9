#pragma once

#include <array>
#include <string_view>

#include "runtime/time.h"

namespace brivomar::fallingtiles {

/// The values are the numbers that the modes are stored and posted under.
enum class Mode { Tiles = 1, Seconds, ExtraTime };

/// How one mode differs from the others.
struct ModeRules {
    Mode mode;
    std::string_view name;
    /// A line for the menu, and two sentences for the instructions.
    std::string_view tagline;
    std::string_view aboutPoints;
    std::string_view aboutClock;

    /// Whether the limit counts tiles, while the clock takes points. Otherwise it counts seconds.
    bool countsTiles = false;
    Millis tick = 1s;
    int rightPoints = 1;
    int penalty = 0;
    /// The seconds that every fifth point earns.
    int bonusSeconds = 0;
};

inline constexpr std::array<ModeRules, 3> kModes{{
    {.mode = Mode::Tiles,
     .name = "30 TILES",
     .tagline = "Clear them as fast as you can",
     .aboutPoints = "A right tile earns 10 points. A wrong one costs 3 and a life.",
     .aboutClock = "Clear 30 tiles. Be quick: you lose 2 points a second.",
     .countsTiles = true,
     .tick = 500ms,
     .rightPoints = 10,
     .penalty = 3},
    {.mode = Mode::Seconds,
     .name = "30 SECONDS",
     .tagline = "How many can you get right?",
     .aboutPoints = "A right tile earns 1 point. A wrong one costs a life.",
     .aboutClock = "You have 30 seconds from your first tap."},
    {.mode = Mode::ExtraTime,
     .name = "EXTRA TIME",
     .tagline = "Every 5 points add 4 seconds",
     .aboutPoints = "A right tile earns 1 point. A wrong one costs a life.",
     .aboutClock = "You have 30 seconds, and 4 more for every 5 points.",
     .bonusSeconds = 4},
}};

/// `mode` is from 1 to 3.
constexpr const ModeRules& rulesOf(int mode) {
    return kModes.at(mode - 1);
}

}  // namespace brivomar::fallingtiles
