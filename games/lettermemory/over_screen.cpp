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
    add<Button>("btnRestart", kAgain, style::primary(game.accent), "PLAY AGAIN", icons::kAgain)
        .onPress([&game] { game.finalStart(); });
    auto& btnProgress = add<Button>("btnProgress", column(kFirstRow, 0, 2), style::kPlain,
                                    "PROGRESS", icons::kGraph);
    btnProgress.onPress([this, &game] { game.showProgress(mcProgress); });
    add<Button>("s100", column(kFirstRow, 1, 2), style::kPlain, "TOP TOTALS", icons::kStar)
        .onPress([&game] { game.showRes(kTotalsMode); });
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
