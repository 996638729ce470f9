#include "games/yesno/over_screen.h"

#include "games/yesno/menu_screen.h"
#include "promo/phone_more_button.h"

namespace brivomar::yesno {

OverScreen::OverScreen(YesNoGame& game) : GameOver(game), game(game) {
    addExit("btnExit").onRelease([this] { exit(); });
    addPrimary("btnAgain", kAgain, legends::kPlayAgain).onPress([this] { again(); });
    addButton("btnR", column(kFirstRow, 0, 2), legends::kReview).onPress([this] {
        mcProgress.showWords(this->game.all_words);
    });
    addButton("btnProgress", column(kFirstRow, 1, 2), legends::kProgress).onPress([this] {
        mcProgress.initProgress(kScoredMode);
    });
    addButton("btnExit2", column(kSecondRow, 0, 2), legends::kMenu).onPress([this] { exit(); });
    add<Button>("btnQuit", column(kSecondRow, 1, 2), style::kPlain, "DONE", icons::kTick)
        .onPress([this] { exit(); });
    add<PhoneMoreButton>(game.settings, PhoneMoreButton::WhenFailed::Dim);

    game.playSound(sounds::endSound);
    addMute("btnMute");
    if (book(game.score)) add<Badge>("mcRecord2", kBadge, "NEW BEST!");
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
