/*
 * Builds the menu from `kModes`, so that a mode's name and tagline are written in one place. Each
 * mode gets a large button that starts its game and, below it, a flat one that opens its results.
 * The mode's number ties together the node names, the callbacks and the best score.
 */
#include "games/fallingtiles/menu_screen.h"

#include "runtime/text.h"
#include "ui/mode_button.h"

namespace brivomar::fallingtiles {
namespace {

constexpr Rect kBanner = row(158, 148);
constexpr Rect kFirstMode = row(324, 86);
constexpr Rect kFirstResults = row(414, 50);
constexpr double kModePitch = 158;

}  // namespace

MenuScreen::MenuScreen(FallingTilesGame& game) : GameMenu(game), game(game) {
    addTotalRow(kTotalTop);
    addBanner(kBanner, "Tap the right spelling, tile after tile.");
    for (const ModeRules& rules : kModes) addMode(rules);
}

void MenuScreen::addMode(const ModeRules& rules) {
    const int num = static_cast<int>(rules.mode);
    // Mode 1 stays at 324, mode 2 moves to 482 and mode 3 to 640. The results row takes the same
    // shift and so keeps its gap of 4 below the button.
    const double shift = (num - 1) * kModePitch;
    add<ModeButton>(numbered("btn", num), kFirstMode.moved(0, shift), game.accent,
                    std::to_string(num), std::string(rules.name), std::string(rules.tagline))
        .onPress([this, num] { game.startGame(num); });

    auto& results = add<Button>(numbered("res", num), kFirstResults.moved(0, shift), style::kPlain);
    results.onPress([this, num] { game.showRes(num); });
    const double height = results.face().height;
    const TextStyle look{19, kInk, Align::Left};
    results.add<Label>("tf_best", Rect{18, 0, 270, height}, look,
                       "YOUR BEST: " + std::to_string(game.bestOf(num)));
    results.add<IconView>("", Rect{312, 0, 24, height}, icons::kTrophy, game.accent);
    results.add<Label>("", Rect{344, 0, 84, height}, look.colored(game.accent), "SCORES");
}

}  // namespace brivomar::fallingtiles
