/*
 * Books the score of a finished solo game and offers another game, the review or the menu.
 * `endGame()` comes here only when neither practice nor a multiplayer turn is on, so `again()`
 * need not clear `practice`.
 */
#include "games/yesno/over_screen.h"

#include "games/yesno/menu_screen.h"
#include "promo/phone_more_button.h"

namespace brivomar::yesno {

OverScreen::OverScreen(YesNoGame& game)
    : GameOver(game, {.note = true, .advert = true}), game(game) {
    addExit("btnExit").onRelease([this] { exit(); });
    addPrimary("btnAgain", places.again, legends::kPlayAgain).onPress([this] { again(); });
    addButton("btnR", column(places.firstRow, 0, 2), legends::kReview).onPress([this] {
        // Reads the list when pressed; it lives in the game and lasts until the next play screen
        // clears it.
        mcProgress.showWords(this->game.all_words);
    });
    addButton("btnProgress", column(places.firstRow, 1, 2), legends::kProgress).onPress([this] {
        mcProgress.initProgress(kScoredMode);
    });
    addButton("btnExit2", column(places.secondRow, 0, 2), legends::kMenu).onPress([this] {
        exit();
    });
    add<Button>("btnQuit", column(places.secondRow, 1, 2), style::kPlain, "DONE", icons::kTick)
        .onPress([this] { exit(); });
    add<PhoneMoreButton>(game.settings, PhoneMoreButton::WhenFailed::Dim);

    game.playSound(sounds::endSound);
    addMute("btnMute");
    // The score is booked in the condition itself, so it must run even if the badge is dropped.
    if (book(game.score)) addRecordBadge(*this, "mcRecord2", places.badge);
}

void OverScreen::checkTotal() {
    GameOver::checkTotal();
    mcInfo.follow(total, game.overall());
}

void OverScreen::exit() {
    game.click();
    gotoScreen<MenuScreen>(game);
}

void OverScreen::again() {
    game.gameMode = kScoredMode;
    game.finalStart();
}

}  // namespace brivomar::yesno
