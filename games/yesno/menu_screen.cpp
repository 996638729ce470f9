/*
 * Builds the menu, puts the game back into scored mode and wires the ways to start. The tiles and
 * the practice button both end in `finalStart()`, and `practice` tells the play screen which kind
 * of game it is. The promo bar is made on request inside `barHolder` and removed again, while the
 * other overlays exist from the start. The hint about the total is set once here and again after
 * each `checkTotal()`.
 */
#include "games/yesno/menu_screen.h"

#include "promo/addresses.h"
#include "promo/meny.h"
#include "promo/promo_icons.h"
#include "runtime/text.h"

namespace brivomar::yesno {
namespace {

constexpr Rect kRulesCard = row(160, 250);
constexpr Rect kStartRow = row(446, 90);
constexpr Rect kRecordsRow = row(550, 60);
constexpr Rect kOtherGamesRow = row(620, 60);
/// Beneath the bar's quit button, so that a double tap only puts the bar away again.
constexpr Rect kBarHandle{330, 752, 130, 44};

// The 500 points, 75 seconds and 6 lives are written out by hand and repeat `kVariant` of the play
// screen, so a change there needs one here.
std::vector<Rule> rules() {
    return {
        {icons::kTick, "Is the word spelled right? After a NO, pick the right spelling."},
        {icons::kClock, "Answer fast: a word is worth up to 500 points. You have 75 seconds."},
        {icons::kHeart, "Each mistake costs one of 6 lives, and a wrong YES or NO 50 points."},
    };
}

}  // namespace

MenuScreen::MenuScreen(YesNoGame& game) : GameMenu(game), game(game) {
    game.gameMode = kScoredMode;
    // Clears what `goPractice()` set; otherwise the next game from a tile would run as practice.
    game.practice = false;
    stage().mixer.stopAll();
    addMute("btnMute");

    auto& card = add<Card>("", kRulesCard);
    card.add<RuleList>("", card.area().inset(18, 14).moved(0, -2), game.accent, rules());

    add<Label>("", row(416, 26), style::kCaption, "TAP ANY TILE TO PLAY");
    // Counts 2, 3, 4 for the button names, and less 2 gives columns 0, 1, 2. The three tiles do
    // the same thing.
    int number = 2;
    for (const char* letter : {"G", "O", "!"}) {
        add<Button>(numbered("btn", number), column(kStartRow, number - 2, 3),
                    style::primary(game.accent).sized(54), letter)
            .onRelease([this] { chooseD(); });
        ++number;
    }

    addButton("btnRes", column(kRecordsRow, 0, 2), legends::kScores).onPress([&game] {
        game.showRes(game.gameMode);
    });
    addButton("btnProgress", column(kRecordsRow, 1, 2), legends::kProgress).onPress([this] {
        mcProgress.initProgress(kScoredMode);
    });
    addButton("btnPractice", column(kOtherGamesRow, 0, 2), legends::kPractice).onPress([this] {
        goPractice();
    });
    add<Button>(
        "btnBar", kBarHandle,
        ButtonStyle{
            .face = tint(game.accent), .ink = kInk, .textSize = 17, .radius = 22, .flat = true},
        "MORE", icons::kUp)
        .onPress([this] { showBar(); });
    game.addMultiButton(*this, column(kOtherGamesRow, 1, 2), mcInfo);

    mcInfo.follow(total, game.overall());
}

void MenuScreen::checkTotal() {
    // The base goes first, so that the hint reads the row after the check.
    GameMenu::checkTotal();
    mcInfo.follow(total, game.overall());
}

void MenuScreen::chooseD() {
    game.gameMode = kScoredMode;
    game.click();
    game.finalStart();
}

void MenuScreen::goPractice() {
    game.practice = true;
    game.finalStart();
}

void MenuScreen::showBar() {
    // Clearing first keeps a second tap from stacking two bars. The holder is then raised, because
    // the constructor adds its buttons after it.
    removeMenu();
    barHolder.bringToFront();
    const auto rate = [this] {
        stage().platform.system.open(marketLink(game.settings.yesNoAppId));
    };
    barHolder.add<Meny>(game.accent, Meny::Actions{[this] { showMoreGames(); }, rate});
}

void MenuScreen::showMoreGames() {
    mcMore.open();
    removeMenu();
}

}  // namespace brivomar::yesno
