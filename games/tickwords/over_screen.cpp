#include "games/tickwords/over_screen.h"

#include "games/tickwords/menu_screen.h"

namespace brivomar::tickwords {

OverScreen::OverScreen(TickWordsGame& game) : GameOver(game), extra(add<ExtraPanel>(game)) {
    const auto toMenu = [&game] { gotoScreen<MenuScreen>(game); };
    addExit("btnExit").onPress(toMenu);
    addTotalRow(kTotalTop);
    add<Button>("btnAgain", kAgain, style::primary(game.accent), "PLAY AGAIN", icons::kAgain)
        .onPress([&game] { game.startGame(); });
    add<Button>("btnQuit", column(kFirstRow, 0, 2), style::kPlain, "MENU", icons::kHome)
        .onPress(toMenu);
    add<Button>("btnProgress", column(kFirstRow, 1, 2), style::kPlain, "PROGRESS", icons::kGraph)
        .onPress([this] { extra.showP(); });
    add<Button>("btnSpell", kSecondRow, style::kPlain, "MORE SPELLING APPS", icons::kStar)
        .onPress([this] { extra.showSpell(); });

    book(game.tally.score);
    game.playSound(sounds::endSound);
}

}  // namespace brivomar::tickwords
