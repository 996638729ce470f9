#pragma once

#include "games/eightmode/banks.h"
#include "games/eightmode/modes.h"
#include "shell/multiplayer_game.h"
#include "shell/progress_mc.h"
#include "shell/tick_round.h"

namespace brivomar::eightmode {

inline constexpr HistoryVariant kHistory{.line = kWhite,
                                         .closeName = "btnQuit",
                                         .clicksOnClose = true,
                                         .wordsTitle = "WORDS PLAYED",
                                         .wordsPerPage = 10};

class EightModeGame : public MultiplayerGame {
public:
    EightModeGame(const GameContext& context, Banks words);

    /// Each leads to "howto".
    void chooseType(Mode chosen);
    void choosePracticeMix();
    /// Starts a game of `mode`, with an empty review list.
    void finalStart();
    void startTurn() override { finalStart(); }
    /// Leaves the play screen with `score` for "over", or for "multi" after a turn.
    void endGame();
    void showMenu() override;
    /// `showMenu` with a click.
    void backMenu();

    /// Adds the right spelling of a word shown to the review list.
    void saveCorrect(const std::string& word) { all_words.push_back(word); }
    Number extraLives() const;

    const Banks banks;
    /// The mode chosen for play. Unlike `gameMode`, no board or graph changes it.
    Mode mode = Mode::FindMistake;
    bool practice = false;
    /// The score of the game being played or just ended, and every word shown in it.
    Number score = 0;
    Texts all_words;
    TickTally tickTally;

private:
    std::string modeName(int number) const override { return nameOf(static_cast<Mode>(number)); }
    void showHowTo(Mode chosen, bool asPractice);
};

}  // namespace brivomar::eightmode
