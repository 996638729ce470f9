/*
 * Builds the rules page for the chosen level, with one button back to the menu and one that starts
 * the game. `gameMode` and `challenge` are read once, while the page is built, so both must be set
 * before it is opened, as `MenuScreen::setMode` does with the level.
 */
#include "games/blankletters/how_to_screen.h"

#include "games/blankletters/levels.h"
#include "games/blankletters/menu_screen.h"

namespace brivomar::blankletters {
namespace {

/// The states of `help`.
enum class Help { Scored = 1, Practice };

// The first two rules serve both modes. The figures are plain text: ten words, 5 lives and 100
// points repeat `kMaxLevels`, `kLives` and `kNoLossBonus`, and have to be changed along with them.
std::vector<Rule> rulesOf(const Level& level, bool scored) {
    std::vector<Rule> rules{{icons::kBook, "Look at each of ten words, then tap the big button."},
                            {icons::kTick, level.task}};
    if (scored) {
        rules.push_back(
            {icons::kClock,
             "A word has 90 seconds. You get 10 points a letter, and the seconds left."});
        rules.push_back(
            {icons::kHeart, "A wrong letter or a time-out costs 25 points and one of 5 lives."});
        rules.push_back({icons::kStar, "Finish with all 5 lives for 100 extra points."});
    } else {
        rules.push_back({icons::kClock, "This is practice: there is no clock and no score."});
        rules.push_back({icons::kHeart, "A wrong letter costs nothing. Just try another."});
    }
    return rules;
}

}  // namespace

HowToScreen::HowToScreen(BlankLettersGame& game) : GameHowTo(game) {
    const Level& level = levelOf(game.gameMode);
    addRules("help", level.title, rulesOf(level, game.challenge))
        .setState(game.challenge ? Help::Scored : Help::Practice);

    addExit("btnExit").onPress([&game] {
        game.click();
        gotoScreen<MenuScreen>(game);
    });
    addStart("btnStart").onPress([&game] {
        game.click();
        game.start();
    });
}

}  // namespace brivomar::blankletters
