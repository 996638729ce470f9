/*
 * Fills a panel with the game's rules as a list, and opens and closes it through showHow and
 * closeHow, so that both report a click to the game.
 */
#include "games/leveljudge/how_to_panel.h"

#include "ui/notes.h"

namespace brivomar::leveljudge {
namespace {

// These numbers are plain text: the 3 right answers match goalOf(1), the 20 seconds LevelBar's
// time, the 5 lives FlyingHearts::kCount and the 3 tries LevelJudgeGame::kTries, so a change there
// needs one here.
std::vector<Rule> rules() {
    return {
        {icons::kTick, "Is the word spelled right? A right answer earns 50 points."},
        {icons::kClock, "Get 3 right in 20 seconds to win level 1, then one more each level."},
        {icons::kHeart, "A mistake costs 15 points and one of the level's 5 lives."},
        {icons::kStar, "Win a level to get a bonus for the time left, and 100 points a life."},
        {icons::kAgain, "Out of time or lives? You can try again 3 times."},
    };
}

}  // namespace

HowToPanel::HowToPanel(Node& parent, const GameShell& game)
    : Panel(parent, "how",
            {.box = {16, 100, 448, 640}, .title = "HOW TO PLAY", .closeName = "btnExit"}),
      game(game) {
    sheet.add<RuleList>("", sheet.content(), game.accent, rules());
    sheet.btnClose.onPress([this] { closeHow(); });
}

void HowToPanel::showHow() {
    game.click();
    open();
}

void HowToPanel::closeHow() {
    game.click();
    close();
}

}  // namespace brivomar::leveljudge
