/*
 * Closes a scored game: it books the final score, then offers another game, the menu, or a page of
 * the extra panel.
 */
#include "games/tickwords/over_screen.h"

#include "games/tickwords/menu_screen.h"

namespace brivomar::tickwords {

OverScreen::OverScreen(TickWordsGame& game) : GameOver(game, {}), extra(add<ExtraPanel>(game)) {
    // Shared by the exit and the menu button. It captures the game, not this screen.
    const auto toMenu = [&game] { gotoScreen<MenuScreen>(game); };
    addExit("btnExit").onPress(toMenu);
    addTotalRow(places.total.y);
    addPrimary("btnAgain", places.again, legends::kPlayAgain).onPress([&game] {
        game.startGame();
    });
    addButton("btnQuit", column(places.firstRow, 0, 2), legends::kMenu).onPress(toMenu);
    addButton("btnProgress", column(places.firstRow, 1, 2), legends::kProgress).onPress([this] {
        extra.showP();
    });
    addButton("btnSpell", places.secondRow, kMoreApps).onPress([this] { extra.showSpell(); });

    // The tally still holds the finished game, since only the next start replaces it.
    if (book(game.tally.score)) addRecordBadge(*this, "", places.badge);
    game.playSound(sounds::endSound);
}

}  // namespace brivomar::tickwords
