/*
 * Explains the chosen mode and starts it. The page is picked by `gameMode`, which also supplies
 * the title and the state of the rules. Practice gets a shorter screen without the buttons for
 * scores and progress.
 */
#include "games/lettermemory/how_to_screen.h"

namespace brivomar::lettermemory {
namespace {

/// The states of `info`, which are numbered as the modes are.
enum class Page { Rounds = kRoundsMode, Budget = kBudgetMode, Practice = kPracticeMode };

// The first two rules are shared by all pages. The timed modes differ only in the clock rule and
// share the one about lives, while practice replaces both.
std::vector<Rule> rulesOf(Page page) {
    const Rule look{icons::kBook, "Look at the word closely. Then tap the cover to hide it."};
    const Rule recall{icons::kHelp, "Recall its length, one of its letters and its spelling."};
    const Rule lives{icons::kHeart, "A wrong answer costs 25 points and one of your 5 lives."};
    if (page == Page::Practice) {
        return {look,
                recall,
                {icons::kClock, "Take your time over 8 words. There is no clock."},
                {icons::kHeart, "Mistakes cost nothing, and no score is kept."}};
    }
    const Rule clock{icons::kClock,
                     page == Page::Rounds
                         ? "8 words, 180 seconds each. Right answers earn the seconds left."
                         : "120 seconds for all words. Right answers earn the seconds left."};
    return {look, recall, clock, lives};
}

}  // namespace

HowToScreen::HowToScreen(LetterMemoryGame& game)
    : GameHowTo(game, game.practice() ? Foot::Empty : Foot::Buttons),
      mcProgress(add<ProgressMc>(game, kHistory)) {
    addExit("btnBack").onPress([&game] { game.goBack(); });
    addMute("btnMute");
    // The cast holds because the pages take their values from the mode constants. `gameMode` must
    // be one of the three modes here, which `goHow` sees to by setting it before the screen opens.
    const auto page = static_cast<Page>(game.gameMode);
    addRules("info", game.modeName(game.gameMode), rulesOf(page)).setState(page);
    addStart("btnGo").onPress([&game] { game.finalStart(); });
    // The buttons below would lead to scores and a history, which practice does not have. The
    // exit, mute and start buttons are already in place.
    if (game.practice()) return;

    addButton("btnRes", column(kFurtherRow, 0, 2), legends::kScores).onPress([&game] {
        game.showRes(game.gameMode);
    });
    addButton("btnProgress", column(kFurtherRow, 1, 2), legends::kProgress).onPress([this, &game] {
        game.showProgress(mcProgress);
    });
}

}  // namespace brivomar::lettermemory
