/*
 * Carries a game from screen to screen. The menu and the "again" button call `startGame`, the play
 * screen changes `score` and `mistakes` and calls `showEnd`, and the over screen then reads both.
 * The mode is held twice, because `gameMode` also follows the boards that are opened.
 */
#include "games/fallingtiles/falling_tiles_game.h"

#include "games/fallingtiles/menu_screen.h"
#include "games/fallingtiles/over_screen.h"
#include "games/fallingtiles/play_screen.h"

namespace brivomar::fallingtiles {
namespace {

ShellVariant shellVariant() {
    return {
        .store = {"yurtamblessssS",
                  {{FirstRun::Absent,
                    {{"g1", 0},
                     {"g2", 0},
                     {"g3", 0},
                     {"nick", kGuest},
                     {"progress1", seedHistory()},
                     {"progress2", seedHistory()},
                     {"progress3", seedHistory()},
                     {"extraLives", 0},
                     {"best", 0},
                     {"score", 0}}}}},
        .board = boards::kFallingTiles,
        .advertCountdown = false,
    };
}

}  // namespace

FallingTilesGame::FallingTilesGame(const GameContext& context, WordBank rows)
    : GameShell(context, shellVariant()), bank(std::move(rows)) {
    gotoScreen<MenuScreen>(*this);
}

void FallingTilesGame::startGame(int mode) {
    gameMode = og = mode;
    // Reset before the screen opens: the play screen shows "0" at first and adds to these two
    // without clearing them.
    score = 0;
    mistakes.clear();
    gotoScreen<PlayScreen>(*this);
}

void FallingTilesGame::showEnd() {
    playSound(sounds::endSound);
    gotoScreen<OverScreen>(*this);
}

std::string FallingTilesGame::modeName(int mode) const {
    return std::string(rulesOf(mode).name);
}

void FallingTilesGame::boardClosed() {
    GameShell::boardClosed();
    // The progress button of the over screen charts `gameMode`, so this must be the mode just
    // played again.
    if (currentLabel() == "over") gameMode = og;
}

}  // namespace brivomar::fallingtiles
