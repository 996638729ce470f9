#include "games/tickwords/over_screen.h"

#include "games/tickwords/menu_screen.h"

namespace brivomar::tickwords {

OverScreen::OverScreen(TickWordsGame& game) : GameOver(game), extra(add<ExtraPanel>(game)) {
    const auto toMenu = [&game] { gotoScreen<MenuScreen>(game); };
    addExit("btnExit").onPress(toMenu);
    addTotalRow(kTotalTop);
    addPrimary("btnAgain", kAgain, legends::kPlayAgain).onPress([&game] { game.startGame(); });
    addButton("btnQuit", column(kFirstRow, 0, 2), legends::kMenu).onPress(toMenu);
    addButton("btnProgress", column(kFirstRow, 1, 2), legends::kProgress).onPress([this] {
        extra.showP();
    });
    addButton("btnSpell", kSecondRow, kMoreApps).onPress([this] { extra.showSpell(); });

    book(game.tally.score);
    game.playSound(sounds::endSound);
}

}  // namespace brivomar::tickwords
