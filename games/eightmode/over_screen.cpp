/*
 * Shows the end of a game and books its score while the screen is being built, so one game must
 * get one such screen. Play Again calls finalStart, as the start button of the how-to does. The
 * review and the history both open in mcProgress.
 */
#include "games/eightmode/over_screen.h"

#include "promo/phone_more_button.h"

namespace brivomar::eightmode {
namespace {

enum class Record { Shown = 2 };

constexpr double kUnavailableAlpha = 0.5;

}  // namespace

OverScreen::OverScreen(EightModeGame& game) : GameOver(game, {.advert = true}), game(game) {
    heading.setText(nameOf(game.mode));
    addExit("btnQuit").onPress([&game] { game.backMenu(); });
    addTotalRow(places.total.y);
    addPrimary("btnAgain", places.again, legends::kPlayAgain).onPress([&game] {
        game.finalStart();
    });
    addButton("btnR", column(places.firstRow, 0, 2), legends::kReview).onPress([this] { showR(); });
    auto& btnP = addButton("btnP", column(places.firstRow, 1, 2), legends::kProgress);
    btnP.onPress([this] { showP(); });
    addButton("btnMenu", places.secondRow, legends::kMenu).onPress([&game] { game.backMenu(); });
    add<PhoneMoreButton>(game.settings, PhoneMoreButton::WhenFailed::Hide);

    game.playSound(sounds::endSound);
    addMute("btnMute2");
    // Practice neither books a score nor gets a badge. Otherwise book does its work inside the
    // condition, and its answer only decides on the badge.
    if (game.practice) {
        btnP.dim(kUnavailableAlpha);
    } else if (book(game.score)) {
        addRecordBadge(*this, "mcRecord", places.badge).setState(Record::Shown);
    }
}

void OverScreen::showP() {
    game.gameMode = static_cast<int>(game.mode);
    game.click();
    mcProgress.initProgress(game.gameMode);
}

void OverScreen::showR() {
    game.click();
    mcProgress.showWords(game.all_words);
}

}  // namespace brivomar::eightmode
