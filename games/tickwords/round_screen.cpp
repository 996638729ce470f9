/*
 * Sets up a round for the shared round logic and decides what follows it. Every round is a new
 * screen, so what must last from one to the next lives in the game's tally.
 */
#include "games/tickwords/round_screen.h"

#include "games/tickwords/menu_screen.h"
#include "games/tickwords/over_screen.h"

namespace brivomar::tickwords {
namespace {

constexpr TickVariant kVariant{.label = "game",
                               .muteName = "btnMute",
                               .rounds = kRounds,
                               .right = sounds::right,
                               .wrong = sounds::wrongSound,
                               .scorePrefix = "SCORE: ",
                               .reveals = true,
                               .plainPractice = true};

}  // namespace

// The base is built before the member game is bound, so its arguments come from the parameter.
RoundScreen::RoundScreen(TickWordsGame& game)
    : TickRound(game, kVariant, game.tally, game.bank), game(game) {}

void RoundScreen::nextRound() {
    gotoScreen<RoundScreen>(game);
}

void RoundScreen::endGame() {
    // Practice goes round OverScreen, whose constructor would book its score.
    if (game.tally.practice) {
        gotoScreen<MenuScreen>(game);
    } else {
        gotoScreen<OverScreen>(game);
    }
}

}  // namespace brivomar::tickwords
