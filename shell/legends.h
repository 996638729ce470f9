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
/// How wide a plain button has to be for `kOverallScores` to keep its size, so that a short
/// caption beside it reads alike.
inline constexpr double kOverallScoresWidth = 262;
/// The graph of past scores, and the words of the last game.
inline constexpr Legend kProgress{"PROGRESS", icons::kGraph};
inline constexpr Legend kReview{"REVIEW", icons::kList};

}  // namespace brivomar::legends
