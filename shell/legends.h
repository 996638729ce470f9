#pragma once

#include "ui/button.h"

/// What the buttons that several games have are called, so that one thing has one name and icon.
namespace brivomar::legends {

inline constexpr Legend kStart{"START", icons::kPlay};
inline constexpr Legend kPlayAgain{"PLAY AGAIN", icons::kAgain};
inline constexpr Legend kNewGame{"NEW GAME", icons::kPlay};
inline constexpr Legend kPractice{"PRACTICE", icons::kBook};
inline constexpr Legend kHowToPlay{"HOW TO PLAY", icons::kHelp};
inline constexpr Legend kMenu{"MENU", icons::kHome};
/// The board of single games, and the board of totals.
inline constexpr Legend kScores{"SCORES", icons::kTrophy};
inline constexpr Legend kOverallScores{"OVERALL SCORES", icons::kStar};
/// The graph of past scores, and the words of the last game.
inline constexpr Legend kProgress{"PROGRESS", icons::kGraph};
inline constexpr Legend kReview{"REVIEW", icons::kList};

}  // namespace brivomar::legends
