#pragma once

#include "shell/multiplayer_game.h"
#include "shell/progress_mc.h"

namespace brivomar::yesno {

/// The one mode that scores are booked and posted under.
inline constexpr int kScoredMode = 2;

inline constexpr HistoryVariant kHistory{
    .line = kWhite, .closeName = "btnQuit", .clicksOnClose = true, .noWords = "NO MISTAKES MADE!"};

class YesNoGame : public MultiplayerGame {
public:
    YesNoGame(const GameContext& context, WordBank rows);

    void finalStart();
    void startTurn() override { finalStart(); }
    void showMenu() override;
    /// Leaves the play screen for "over", for "menu" after practice, or for "multi" after a turn.
    void endGame();

    const WordBank bank;
    bool practice = false;
    /// The score of the game being played or just ended, and the words missed in it, each once.
    Number score = 0;
    Texts all_words;
};

}  // namespace brivomar::yesno
