/*
 * Links the menu, play and over screens, and holds the score and missed words that pass between
 * them. Solo games and multiplayer turns both start through `finalStart()`; `endGame()` sorts them
 * out again.
 */
#include "games/yesno/yes_no_game.h"

#include "games/yesno/menu_screen.h"
#include "games/yesno/over_screen.h"
#include "games/yesno/play_screen.h"

namespace brivomar::yesno {
namespace {

ShellVariant shellVariant() {
    return {
        .store = {"corvinels",
                  {{FirstRun::Empty, {{"score", 0}}},
                   {FirstRun::Empty, {{"best", 0}}},
                   {FirstRun::Empty, {{"nick", kGuest}}},
                   {FirstRun::Empty, {{"consent", 0}}},
                   {FirstRun::Empty, {{"progress2", seedHistory()}}},
                   {FirstRun::Empty, {{"g", 0}}}}},
        .bestPerMode = false,
        .board = boards::kYesNo,
        .mute = MuteRule::Volume,
    };
}

}  // namespace

YesNoGame::YesNoGame(const GameContext& context, WordBank rows)
    : MultiplayerGame(context, shellVariant()), bank(std::move(rows)) {
    gotoScreen<MenuScreen>(*this);
}

void YesNoGame::finalStart() {
    gotoScreen<PlayScreen>(*this);
}

void YesNoGame::showMenu() {
    gotoScreen<MenuScreen>(*this);
}

void YesNoGame::endGame() {
    // Tested before `multiplayer`, so a practice run goes back to the menu without ending a turn
    // or having its score booked.
    if (practice) {
        showMenu();
    } else if (multiplayer) {
        endTurn(score);
    } else {
        gotoScreen<OverScreen>(*this);
    }
}

}  // namespace brivomar::yesno
