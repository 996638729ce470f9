/*
 * Plays Judge and Fix and Quick Judge as one GuessRound, told apart by the variant that variantOf
 * builds from the game's mode.
 */
#include "games/eightmode/guess_screen.h"

namespace brivomar::eightmode {
namespace {

constexpr GuessVariant variantOf(Mode mode) {
    const bool quick = mode == Mode::QuickJudge;
    return {.label = "g3",
            .exitName = "btnExit",
            .markName = "mcTick2",
            .lives = 5,
            .seconds = quick ? 60 : 75,
            .wordPoints = 100,
            .wrongYesPenalty = 20,
            .picks = !quick,
            .paysBeforePick = true,
            .marksWrongNo = quick,
            .rightVolume = 2,
            .ticksAtEnd = true};
}

}  // namespace

// The base is built before the member game is bound, so its arguments read the parameter of that
// name.
GuessScreen::GuessScreen(EightModeGame& game)
    : GuessRound(game, variantOf(game.mode), game.banks.guess, game.score, game.practice),
      game(game) {
    heading.setText(nameOf(game.mode));
}

}  // namespace brivomar::eightmode
