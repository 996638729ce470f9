/*
 * Owns the word bank and the running tally, and starts scored or practice games. Both ways in hand
 * a fresh tally to start, which opens the first round.
 */
#include "games/tickwords/tick_words_game.h"

#include "games/tickwords/menu_screen.h"
#include "games/tickwords/round_screen.h"

namespace brivomar::tickwords {
namespace {

ShellVariant shellVariant() {
    return {
        .store = {"harluvex",
                  {{FirstRun::Absent,
                    {{"nick", kGuest},
                     {"best", 0},
                     {"score", 0},
                     {"progress1", seedHistory()},
                     {"g1", 0},
                     {"extraLives", 0}}}}},
        .board = boards::kTickWords,
        .clicks = {.showRes = true, .submitTotal = true},
    };
}

}  // namespace

TickWordsGame::TickWordsGame(const GameContext& context, WordBank rows)
    : GameShell(context, shellVariant()), bank(std::move(rows)) {
    // Opened in the body, when bank and tally are already built.
    gotoScreen<MenuScreen>(*this);
}

void TickWordsGame::startGame() {
    gameMode = kScoredMode;
    // Stored extra lives come on top of the usual ones: with 2 stored, the game starts with kLives
    // + 2.
    start({.lives = TickTally::kLives + sopic.number("extraLives")});
}

void TickWordsGame::practice() {
    start({.practice = true});
}

void TickWordsGame::start(const TickTally& fresh) {
    // The tally is replaced before the round screen is built, because that screen receives it in
    // its constructor.
    tally = fresh;
    click();
    gotoScreen<RoundScreen>(*this);
}

}  // namespace brivomar::tickwords
