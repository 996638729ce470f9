/*
 * Shows the rules and waits for one press, which starts the game unless it lands on the exit. The
 * start button has no handler of its own, as the stage handler covers it.
 */
#include "games/timebar/how_to_screen.h"

#include "games/timebar/menu_screen.h"

namespace brivomar::timebar {
namespace {

// The 100 and 10 points, 8 words and 3 lives repeat constants of LevelScreen and must change with
// them.
std::vector<Rule> rules() {
    return {
        {icons::kTick, "Spelled right? Tap YES or NO before the bar runs out."},
        {icons::kClock, "The fuller the bar, the more you earn: up to 100 points a word."},
        {icons::kHeart, "A wrong answer or an empty bar costs 10 points and one of 3 lives."},
        {icons::kStar, "After 8 words: a bonus, a saved game and a faster level."},
    };
}

}  // namespace

HowToScreen::HowToScreen(TimeBarGame& game) : GameHowTo(game) {
    game.setBc(ground);
    addRules("", "HOW TO PLAY", rules());
    add<Button>("", start, game.palette.primary(game.accent), "TAP ANYWHERE TO START");

    auto& btnExit = addExit("btnExit");
    btnExit.onRelease([&game] { gotoScreen<MenuScreen>(game); });
    onStagePress([&game, &btnExit](const Node* target) {
        if (target != &btnExit) game.startGame();
    });
}

}  // namespace brivomar::timebar
