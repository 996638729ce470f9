#include "games/eightmode/over_screen.h"

#include "promo/phone_more_button.h"

namespace brivomar::eightmode {
namespace {

enum class Record { Shown = 2 };

constexpr double kUnavailableAlpha = 0.5;

}  // namespace

OverScreen::OverScreen(EightModeGame& game) : GameOver(game), game(game) {
    heading.setText(nameOf(game.mode));
    addExit("btnQuit").onPress([&game] { game.backMenu(); });
    addTotalRow(kTotalTop);
    add<Button>("btnAgain", kAgain, style::primary(game.accent), "PLAY AGAIN", icons::kAgain)
        .onPress([&game] { game.finalStart(); });
    add<Button>("btnR", column(kFirstRow, 0, 2), style::kPlain, "REVIEW", icons::kList)
        .onPress([this] { showR(); });
    auto& btnP =
        add<Button>("btnP", column(kFirstRow, 1, 2), style::kPlain, "PROGRESS", icons::kGraph);
    btnP.onPress([this] { showP(); });
    add<Button>("btnMenu", kSecondRow, style::kPlain, "MENU", icons::kHome).onPress([&game] {
        game.backMenu();
    });
    add<PhoneMoreButton>(game.settings, PhoneMoreButton::WhenFailed::Hide);

    game.playSound(sounds::endSound);
    addMute("btnMute2");
    if (game.practice) {
        btnP.dim(kUnavailableAlpha);
    } else if (book(game.score)) {
        add<Badge>("mcRecord", kBadge, "NEW BEST!").setState(Record::Shown);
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
