/*
 * Runs one round with fixed limits and gathers its missed words in the game object, where they
 * outlast this screen.
 */
#include "games/yesno/play_screen.h"

#include "runtime/text.h"

namespace brivomar::yesno {
namespace {

constexpr GuessVariant kVariant{.label = "game",
                                .exitName = "btnMenu",
                                .markName = "mcTick",
                                .lives = 6,
                                .seconds = 75,
                                .wordPoints = 500,
                                .spareRows = 2};

}  // namespace

PlayScreen::PlayScreen(YesNoGame& game)
    : GuessRound(game, kVariant, game.bank, game.score, game.practice), game(game) {
    game.all_words.clear();
    if (game.practice) game.hlavni.tryAd();
}

void PlayScreen::wordMissed(const std::string& word) {
    // A word missed twice is listed once, which keeps the review free of repeats.
    addOnce(game.all_words, word);
}

}  // namespace brivomar::yesno
