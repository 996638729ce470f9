/*
 * Shows the result of a finished game and leads on to a replay, the words played, the level's
 * history or the totals. The constructor lays out the page, then offers the score of a scored game
 * to book, whose answer decides whether a badge is hung on the history panel. Both again and showP
 * put the played level back into the game before they use it.
 */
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
    // The first step is drawn at once, so the badge does not wait two frames for the timer.
    NewBestLoop(Node& mcBest, Rect box) : Node(mcBest, "", box), mcBest(mcBest) {
        GameOver::addRecordBadge(*this, "", area());
        showStep();
        stepper.start();
    }

private:
    static constexpr int kFirstState = 2;
    static constexpr int kSteps = 79;

    void showStep() {
        // The states run from 2 to 80: step goes from 0 to 78 and then wraps to 0.
        mcBest.setState(HistoryState{kFirstState + step});
        // Over the 79 steps the sine makes two whole periods, so the badge swells and shrinks
        // twice between 0.95 and 1.05 and wraps without a jump.
        setScale(1 + 0.05 * std::sin(4 * std::numbers::pi * step / kSteps), area().centre());
        step = (step + 1) % kSteps;
    }

    Node& mcBest;
    int step = 0;
    Timer stepper = timer(frames(2), [this] { showStep(); });
};

bool earnedBonus(const BlankLettersGame& game) {
    return game.challenge && game.earnedBadge();
}

}  // namespace

OverScreen::OverScreen(BlankLettersGame& game)
    : GameOver(game, {.note = earnedBonus(game)}), game(game) {
    heading.setText(levelOf(game.gameMode).title);
    addExit("btnExit2").onPress([this] { exit(); });
    addTotalRow(places.total.y);
    // The same test reserved places.note in the base's layout, so the two must stay in agreement.
    if (earnedBonus(game)) {
        add<Label>("", places.note, style::kTitle.sized(21).colored(game.accent),
                   "NO LIFE LOST: " + std::to_string(kNoLossBonus) + " EXTRA POINTS");
    }
    addPrimary("btnAgain", places.again, legends::kPlayAgain).onPress([this] { again(); });
    addButton("btnWords", column(places.firstRow, 0, 2), legends::kReview).onPress([this] {
        mcBest.showWords(this->game.round.wordsPlayed);
    });
    auto& btnProgress = addButton("btnProgress", column(places.firstRow, 1, 2), legends::kProgress);
    btnProgress.onPress([this] { showP(); });
    addButton("btnRes100", places.secondRow, legends::kOverallScores).onPress([&game] {
        game.showRes(kTotalsMode);
    });

    game.playSound(sounds::endSound);
    if (!game.challenge) {
        btnProgress.dim(kUnavailableAlpha);
    } else if (book(game.round.score)) {
        mcBest.add<NewBestLoop>(places.badge);
    }
}

void OverScreen::exit() {
    game.click();
    gotoScreen<MenuScreen>(game);
}

void OverScreen::again() {
    // PlayScreen takes its level from gameMode, so the level is restored before the game starts.
    game.gameMode = og;
    game.start();
}

void OverScreen::showP() {
    game.gameMode = og;
    mcBest.initProgress(og);
}

}  // namespace brivomar::blankletters
