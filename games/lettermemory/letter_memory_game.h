#pragma once

#include "games/lettermemory/course.h"
#include "shell/game_shell.h"
#include "shell/progress_mc.h"

namespace brivomar::lettermemory {

inline constexpr HistoryVariant kHistory{.graphState = HistoryState::Second};

class LetterMemoryGame : public GameShell {
public:
    /// `rows` is not empty, and holds no word longer than `kLongestWord`.
    LetterMemoryGame(const GameContext& context, WordBank rows);

    bool practice() const { return gameMode == kPracticeMode; }
    std::string modeName(int mode) const override;

    void goHow(int mode);
    void goBack();
    void showProgress(ProgressMc& mcProgress);
    /// Starts a new game of `gameMode`.
    void finalStart();
    void showEnd();

    /// The mode last chosen, shown or played, which `gameMode` returns to after a board of totals.
    int og = kRoundsMode;
    /// The game being played or just ended.
    Course course;

protected:
    void boardClosed() override;

private:
    const WordBank a;
};

}  // namespace brivomar::lettermemory
