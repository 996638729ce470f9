/*
 * Lays out the menu once, in the constructor; afterwards only the button handlers act, on the game
 * or on the rules panel. The scores button passes the mode the game holds at the moment of the
 * press.
 */
#include "games/leveljudge/menu_screen.h"

#include "games/leveljudge/how_to_panel.h"

namespace brivomar::leveljudge {
namespace {

constexpr Rect kBanner = row(164, 320);
constexpr Rect kStart = row(510, 96);
constexpr Rect kHow = row(620, 66);
constexpr Rect kScores = row(698, 66);

}  // namespace

MenuScreen::MenuScreen(LevelJudgeGame& game) : GameMenu(game) {
    addMute("btnMute");
    addTotalRow(kTotalTop);
    addBanner(kBanner, "Right or wrong? Climb the levels!");
    addPrimary("btnStart", kStart, legends::kStart).onPress([&game] { game.restart(); });
    addButton("btnRes", kScores, legends::kScores).onPress([&game] {
        game.showRes(game.gameMode);
    });
    // The handler is attached only once the panel exists, because it captures a reference to it.
    auto& btnHow = addButton("btnHow", kHow, legends::kHowToPlay);
    auto& how = add<HowToPanel>(game);
    btnHow.onPress([&how] { how.showHow(); });
}

}  // namespace brivomar::leveljudge
