#pragma once

#include "runtime/text.h"
#include "tests/support/player.h"

namespace brivomar {

/// A player of tick rounds, in either game that has them.
class TickPlayer : public Player {
protected:
    static constexpr Millis kRoundIntro = frames(35);
    static constexpr Millis kJudging = 1s;
    /// Long enough for the judging and the longest time bonus.
    static constexpr Millis kClosing = kJudging + 45 * 5ms;

    /// Leaves the first `mistakes` tiles as they should not be, and the others as they should.
    void tickTiles(int mistakes = 0) {
        for (int number = 1; number <= 4; ++number) {
            const std::string tile = numbered("b", number);
            if (isRightSpelling(text(tile + ".tf_word")) != (number <= mistakes)) tap(tile);
        }
    }

    /// Plays a round without losing a second, from its intro to its close.
    void playRound(int mistakes = 0) {
        wait(kRoundIntro);
        tickTiles(mistakes);
        tap("btnCheck");
        wait(kClosing);
    }

    /// The same for several rounds, and on into the round that follows them.
    void playRounds(int rounds, int mistakes = 0) {
        for (int round = 0; round < rounds; ++round) {
            playRound(mistakes);
            tap("btnCheck");
        }
    }
};

}  // namespace brivomar
