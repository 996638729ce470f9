/*
 * Builds the end screen in one pass of the constructor: the exits and replay controls first, then
 * the result of the game just played. The history panel is made in the initialiser list, so it
 * exists before the button that opens it. The practice test decides whether the score is booked at
 * all.
 */
#include "games/lettermemory/over_screen.h"

namespace brivomar::lettermemory {
namespace {

/// The states of `mcRecord`.
enum class Record { Unscored = 1, NewBest, NoNewBest };

constexpr double kUnusedAlpha = 0.5;

}  // namespace

OverScreen::OverScreen(LetterMemoryGame& game)
    : GameOver(game, {}), mcProgress(add<ProgressMc>(game, kHistory)) {
    game.og = game.gameMode;
    addExit("btnBack").onPress([&game] { game.goBack(); });
    addMute("btnMute");
    addTotalRow(places.total.y);
    addPrimary("btnRestart", places.again, legends::kPlayAgain).onPress([&game] {
        game.finalStart();
    });
    const auto [totals, progress] = split(places.firstRow, legends::kOverallScoresWidth);
    addButton("s100", totals, legends::kOverallScores).onPress([&game] {
        game.showRes(kTotalsMode);
    });
    auto& btnProgress = addButton("btnProgress", progress, legends::kProgress);
    btnProgress.onPress([this, &game] { game.showProgress(mcProgress); });
    // It has no action, so it must not look like a button.
    auto& btnShare =
        add<Label>("btnShare", places.secondRow, style::kMessage.sized(20).colored(kMuted),
                   "Tip: say each word letter by letter\nbefore you hide it.");

    auto& mcRecord = add<Node>("mcRecord", places.badge);
    // Practice is tested first, so book runs only for a scored game, and once, as its answer also
    // picks the badge state.
    if (game.practice()) {
        mcRecord.setState(Record::Unscored);
        btnProgress.dim(kUnusedAlpha);
        btnShare.setAlpha(kUnusedAlpha);
    } else if (book(game.course.score)) {
        mcRecord.setState(Record::NewBest);
        addRecordBadge(mcRecord, "", mcRecord.area());
    } else {
        mcRecord.setState(Record::NoNewBest);
    }
    game.playSound(sounds::endSound);
}

}  // namespace brivomar::lettermemory
