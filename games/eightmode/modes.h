#pragma once

#include <string>
#include <vector>

#include "ui/notes.h"

namespace brivomar::eightmode {

/// Each mode's number is the one that its records and its board go by.
enum class Mode {
    FindMistake = 1,
    FindRight,
    TwoWords,
    TwoSpellings,
    NameLetter,
    JudgeAndFix,
    QuickJudge,
    TickAndCheck,
};

inline constexpr int kModes = 8;
/// The questions, words or rounds of a game that is not played against a game clock.
inline constexpr int kGameLength = 15;

std::string nameOf(Mode mode);
/// The lines of the mode's how-to. The first says what to do; the others are about points, time
/// and lives.
std::vector<Rule> rulesOf(Mode mode);

}  // namespace brivomar::eightmode
