#include "games/lettermemory/over_screen.h"

namespace brivomar::lettermemory {
namespace {

/// The states of `mcRecord`.
enum class Record { Unscored = 1, NewBest, NoNewBest };

constexpr double kUnusedAlpha = 0.5;

}  // namespace

OverScreen::OverScreen(LetterMemoryGame& game)
    : GameOver(game), mcProgress(add<ProgressMc>(game, kHistory)) {
    game.og = game.gameMode;
    addExit("btnBack").onPress([&game] { game.goBack(); });
    addMute("btnMute");
    addTotalRow(kTotalTop);
    addPrimary("btnRestart", kAgain, legends::kPlayAgain).onPress([&game] { game.finalStart(); });
    auto& btnProgress = addButton("btnProgress", column(kFirstRow, 0, 2), legends::kProgress);
    btnProgress.onPress([this, &game] { game.showProgress(mcProgress); });
    addButton("s100", column(kFirstRow, 1, 2), legends::kOverallScores).onPress([&game] {
        game.showRes(kTotalsMode);
    });
    // It has no action, so it must not look like a button.
    auto& btnShare =
        add<Label>("btnShare", kSecondRow.moved(0, kGap), style::kMessage.sized(20).colored(kMuted),
                   "Tip: say each word letter by letter\nbefore you hide it.");

    auto& mcRecord = add<Node>("mcRecord", kBadge);
    if (game.practice()) {
        mcRecord.setState(Record::Unscored);
        btnProgress.dim(kUnusedAlpha);
        btnShare.setAlpha(kUnusedAlpha);
    } else if (book(game.course.score)) {
        mcRecord.setState(Record::NewBest);
        mcRecord.add<Badge>("", mcRecord.area(), "NEW BEST!");
    } else {
        mcRecord.setState(Record::NoNewBest);
        mcRecord.add<Label>("", mcRecord.area(), style::kCaption.sized(21),
                            "YOUR BEST: " + std::to_string(game.bestOf(game.gameMode)));
    }
    game.playSound(sounds::endSound);
}

}  // namespace brivomar::lettermemory
