/*
 * Fills the word card before and after a level by switching between pages that are built at the
 * start. The get-ready bar leads from Preload to Rest and begins the level; complete brings the
 * won page, where the two bonuses count up, and offerNext adds the buttons. The offers hang under
 * the won page, so they show only together with it.
 */
#include "games/leveljudge/level_info_panel.h"

#include "runtime/text.h"
#include "shell/game_screen.h"
#include "ui/bar.h"

namespace brivomar::leveljudge {
namespace {

constexpr Millis kGetReady = 1300ms;
constexpr Rect kNext = row(hud::kAnswers.y, 88);
constexpr Rect kSubmit = row(kNext.bottom() + kGap, 62);

/// A strip across the card, `top` below its upper edge.
constexpr Rect strip(Rect card, double top, double height) {
    return Rect{card.x, card.y + top, card.width, height}.inset(kMargin, 0);
}

// Level 1 reads "LEVEL 1: GET 3 RIGHT", as goalOf adds 2.
std::string goalText(int level) {
    return numbered("LEVEL ", level) + numbered(": GET ", goalOf(level)) + " RIGHT";
}

Stat& addBonus(Node& page, Rect card, int place, std::string caption) {
    return page.add<Stat>("", column(strip(card, 120, 72), place, 2), std::move(caption), "+0");
}

}  // namespace

// Keeps the running sum itself, since figure is given only text: adding 3 and 3 shows +3, then +6.
void LevelInfoPanel::Tally::add(int points) {
    sum += points;
    figure.setText(numbered("+", sum));
}

LevelInfoPanel::LevelInfoPanel(Node& parent, LevelJudgeGame& game, Rect card, Action initGame)
    : Node(parent, "mcInfo"),
      game(game),
      timeBonus{addBonus(won, card, 0, "TIME BONUS")},
      heartBonus{addBonus(won, card, 1, "LIFE BONUS")} {
    won.onlyIn(Page::Complete);
    won.add<Label>("", strip(card, 34, 60), TextStyle{38, game.accent},
                   numbered("LEVEL ", game.level) + " COMPLETE!");
    // Empty slots mark the places of the two buttons until the offers come, and go to the back so
    // that the buttons lie over them.
    for (const Rect place : {kNext, kSubmit}) won.add<Slot>(place).sendToBack();
    addOffers(card);
    addPreload(card, std::move(initGame));
    setState(Page::Preload);
}

void LevelInfoPanel::addPreload(Rect card, Action initGame) {
    auto& page = add<Node>("");
    page.onlyIn(Page::Preload);
    page.add<GetReady>("", card.centre() - Point{0, 34}, game.accent, kGetReady,
                       [this, initGame = std::move(initGame)] {
                           // Rests first, so the get-ready page is gone when initGame begins the
                           // level.
                           setState(Page::Rest);
                           initGame();
                       });
    page.add<Label>("", strip(card, 206, 44), style::kTitle, goalText(game.level));
    for (const int place : {0, 1}) page.add<Slot>(column(hud::kAnswers, place, 2));
}

void LevelInfoPanel::addOffers(Rect card) {
    offers.hide();
    const Rect bar = strip(card, 226, 50);
    auto& scaler = offers.add<Patch>("scaler", bar, tint(game.accent), bar.height / 2);
    scaler.add<Label>("", scaler.area().inset(kMargin, 4), style::kTitle.sized(20),
                      "NEXT UP, " + goalText(game.level + 1));

    offers.add<Button>("btnNext", kNext, style::primary(game.accent), "NEXT LEVEL", icons::kPlay)
        .onRelease([this] { game.nextLevel(); });
    auto& btnSubmit =
        offers.add<Button>("btnSubmit", kSubmit, style::kPlain, "SUBMIT SCORE", icons::kTrophy);
    btnSubmit.onRelease([this, &btnSubmit] { submitScore(btnSubmit); });
}

void LevelInfoPanel::submitScore(Node& btnSubmit) {
    // Hidden before the post, so that one panel posts the score once at most.
    btnSubmit.hide();
    game.submit(game.score);
}

}  // namespace brivomar::leveljudge
