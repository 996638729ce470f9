/*
 * Plays one round of the game on top of `TickRound`, with the tally and the words lent by the game
 * object. Each further round is a new screen, so what must last between rounds is kept in that
 * object.
 */
#include "games/eightmode/tick_screen.h"

namespace brivomar::eightmode {
namespace {

constexpr TickVariant kVariant{.label = "g4",
                               .muteName = "btnMute2",
                               .rounds = kGameLength,
                               .right = sounds::right4,
                               .wrong = sounds::wrong};

}  // namespace

void TickScreen::enter(EightModeGame& game) {
    game.tickTally.lives += game.extraLives();
    gotoScreen<TickScreen>(game);
}

TickScreen::TickScreen(EightModeGame& game)
    : TickRound(game, kVariant, game.tickTally, game.banks.tick), game(game) {
    heading.setText(nameOf(game.mode));
    for (const TickTile* tile : tiles) game.saveCorrect(tile->correctWord);
}

void TickScreen::endGame() {
    // Copied before the game ends, since the round counts its points in the tally and not in
    // `score`.
    game.score = game.tickTally.score;
    game.endGame();
}

}  // namespace brivomar::eightmode
