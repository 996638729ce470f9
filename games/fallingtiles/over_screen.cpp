/*
 * Shows the result of the game that `FallingTilesGame` still holds, and books its score while the
 * screen is being built. From here the player can start the same mode again, read the missed words
 * or see the progress.
 */
#include "games/fallingtiles/over_screen.h"

#include "games/fallingtiles/menu_screen.h"
#include "shell/progress_mc.h"

namespace brivomar::fallingtiles {
namespace {

constexpr HistoryVariant kHistory{
    .graphState = HistoryState::Second, .wordsState = HistoryState::Third, .wordsField = "tf_word"};

}  // namespace

OverScreen::OverScreen(FallingTilesGame& game) : GameOver(game, {}) {
    heading.setText(std::string(rulesOf(game.og).name));
    addExit("btnExit").onPress([&game] { gotoScreen<MenuScreen>(game); });
    addTotalRow(places.total.y);
    auto& mcProgress = add<ProgressMc>(game, kHistory);
    // Uses `og`, the mode that was played, since a board may have changed `gameMode`.
    addPrimary("btnAgain", places.again, legends::kPlayAgain).onPress([&game] {
        game.startGame(game.og);
    });
    addButton("btnMistakes", places.firstRow, legends::kReview).onPress([&game, &mcProgress] {
        mcProgress.showWords(game.mistakes);
    });
    addButton("btnProgress", places.secondRow, legends::kProgress).onPress([&game, &mcProgress] {
        // Relies on `boardClosed`, which puts `gameMode` back to `og` while this screen is open.
        mcProgress.initProgress(game.gameMode);
    });

    const bool isRecord = book(game.score);
    auto& mcBest = add<Node>("mcBest", places.badge);
    mcBest.setState(isRecord ? Best::New : Best::Unbeaten);
    if (isRecord) addRecordBadge(mcBest, "", mcBest.area());
}

}  // namespace brivomar::fallingtiles
