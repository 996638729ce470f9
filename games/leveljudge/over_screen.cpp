/*
 * Ends a run: it books the score, offers another try, and leads to a new game or the menu.
 * Progress and missed words open in one shared panel, a member that exists before the constructor
 * body wires the buttons to it.
 */
#include "games/leveljudge/over_screen.h"

#include "games/leveljudge/menu_screen.h"
#include "runtime/text.h"

namespace brivomar::leveljudge {
namespace {

constexpr double kSpentAlpha = 0.5;

}  // namespace

OverScreen::OverScreen(LevelJudgeGame& game) : GameOver(game, {.note = true}), game(game) {
    addExit("btnExit").onPress([this] { exit(); });
    heading.setText(numbered("LEVEL ", game.level));
    addTotalRow(places.total.y);
    addTryAgain();
    // With tries left this button stays plain beside the accented TRY AGAIN; at zero it takes the
    // accent itself, as the way on.
    add<Button>("btnAgain", places.firstRow,
                game.again > 0 ? style::kPlain : ButtonStyle{game.accent}, legends::kNewGame)
        .onPress([&game] { game.restart(); });
    addButton("btnMistakes", column(places.secondRow, 0, 2), legends::kReview).onPress([this] {
        showMistakes();
    });
    addButton("btnP", column(places.secondRow, 1, 2), legends::kProgress).onPress([this] {
        showP();
    });

    game.playSound(sounds::endSound);
    // Building the screen is what books the score, so building it twice for one ending would book
    // twice.
    if (book(game.score)) addRecordBadge(*this, "", places.badge);
}

void OverScreen::addTryAgain() {
    auto& note =
        add<Label>("", places.note.inset(0, -4), style::kMessage.sized(19).colored(kMuted));
    auto& btnTry = add<Button>("btnTry", places.again, style::primary(game.accent),
                               "TRY AGAIN (" + std::to_string(game.again) + ")", icons::kAgain);
    btnTry.caption.setName("tf_button");
    btnTry.onPress([this] { game.tryAgain(); });
    if (game.again > 0) {
        note.setText("Try this level again and keep\nthe points you began it with.");
    } else {
        note.setText("You have used all your tries.\nA new game gives you more.");
        btnTry.dim(kSpentAlpha);
    }
}

void OverScreen::exit() {
    game.click();
    gotoScreen<MenuScreen>(game);
}

void OverScreen::showP() {
    game.click();
    mcProgress.initProgress(kScoredMode);
}

// PlayScreen::scoreWrong adds one entry for each wrong judgement, so a word missed twice is in the
// list twice.
void OverScreen::showMistakes() {
    game.click();
    mcProgress.showWords(game.mistakes);
}

}  // namespace brivomar::leveljudge
