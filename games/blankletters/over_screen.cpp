#include "games/blankletters/over_screen.h"

#include <cmath>
#include <numbers>

#include "games/blankletters/levels.h"
#include "games/blankletters/menu_screen.h"

namespace brivomar::blankletters {
namespace {

constexpr double kUnavailableAlpha = 0.3;

/// A badge that pulses while it steps the history panel through its states before the pages. As a
/// child of the panel, it is dropped when a page opens.
class NewBestLoop : public Node {
public:
    explicit NewBestLoop(Node& mcBest) : Node(mcBest, "", GameOver::kBadge), mcBest(mcBest) {
        add<Badge>("", area(), "NEW BEST!");
        showStep();
        stepper.start();
    }

private:
    static constexpr int kFirstState = 2;
    static constexpr int kSteps = 79;

    void showStep() {
        mcBest.setState(HistoryState{kFirstState + step});
        setScale(1 + 0.05 * std::sin(4 * std::numbers::pi * step / kSteps), area().centre());
        step = (step + 1) % kSteps;
    }

    Node& mcBest;
    int step = 0;
    Timer stepper = timer(frames(2), [this] { showStep(); });
};

std::string summary(const BlankLettersGame& game) {
    std::string text = levelOf(game.gameMode).title;
    if (game.challenge && game.earnedBadge()) {
        text += "\nNO LIFE LOST: " + std::to_string(kNoLossBonus) + " EXTRA POINTS";
    }
    return text;
}

}  // namespace

OverScreen::OverScreen(BlankLettersGame& game) : GameOver(game), game(game) {
    addExit("btnExit2").onPress([this] { exit(); });
    addTotalRow(kTotalTop);
    add<Label>("", row(400, 58), style::kCaption.sized(19), summary(game));
    addPrimary("btnAgain", kAgain, legends::kPlayAgain).onPress([this] { again(); });
    addButton("btnWords", column(kFirstRow, 0, 2), legends::kReview).onPress([this] {
        mcBest.showWords(this->game.round.wordsPlayed);
    });
    auto& btnProgress = addButton("btnProgress", column(kFirstRow, 1, 2), legends::kProgress);
    btnProgress.onPress([this] { showP(); });
    addButton("btnRes100", kSecondRow, legends::kOverallScores).onPress([&game] {
        game.showRes(kTotalsMode);
    });

    game.playSound(sounds::endSound);
    if (!game.challenge) {
        btnProgress.dim(kUnavailableAlpha);
    } else if (book(game.round.score)) {
        mcBest.add<NewBestLoop>();
    }
}

void OverScreen::exit() {
    game.click();
    gotoScreen<MenuScreen>(game);
}

void OverScreen::again() {
    game.gameMode = og;
    game.start();
}

void OverScreen::showP() {
    game.gameMode = og;
    mcBest.initProgress(og);
}

}  // namespace brivomar::blankletters
