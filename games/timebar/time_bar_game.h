#pragma once

#include "shell/game_shell.h"

namespace brivomar::timebar {

inline constexpr int kScoredMode = 1;
inline constexpr int kPracticeMode = 2;

/// The player's choice of background: its stored value, and the state of whatever shows it.
enum class Backdrop { Light = 1, Dark };

/// A level, and the score with which it begins.
struct LevelStart {
    Number level = 1;
    Number score = 0;
};

class TimeBarGame : public GameShell {
public:
    TimeBarGame(const GameContext& context, WordBank rows);

    /// Names the screen's ground `bbg`, and lets it report the choice.
    void setBc(Node& ground) const;
    /// Changes the background for good, and shows the menu on the new one.
    void switchLight();

    LevelStart savedGame() const;
    void saveLast(LevelStart next);

    /// Enters "game": on its prompt when there is a saved game to offer, else on the first level.
    void startGame();
    /// Leaves "game": for the board, or for the menu after practice.
    void exit(Number score);

    const WordBank a;
    /// Whether a practice run is on.
    bool relax = false;
    Backdrop bcc = Backdrop::Dark;

protected:
    std::string modeName(int mode) const override;
    void boardClosed() override;

private:
    void choose(Backdrop choice);
};

}  // namespace brivomar::timebar
