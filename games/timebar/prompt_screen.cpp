/*
 * Shows the saved level and score, and lets the player keep or replace them. Both choices end in
 * `loadLevel()`, which reads the save afresh; a new game first overwrites it with the defaults.
 * `startGame()` brings the player here when the saved score is above zero and no practice is on.
 */
#include "games/timebar/prompt_screen.h"

#include "games/timebar/level_screen.h"
#include "games/timebar/menu_screen.h"

namespace brivomar::timebar {
namespace {

constexpr Rect kCard = row(100, 440);
constexpr Rect kWarning = row(556, 28);
constexpr Rect kNew = row(590, 66);

}  // namespace

PromptScreen::PromptScreen(TimeBarGame& game) : PlayClip(game) {
    const Palette& palette = game.palette;
    addExit(mcSaved, "btnMenu").onRelease([&game] { gotoScreen<MenuScreen>(game); });
    addSavedGame();
    // Where the how-to invites a tap, so that a double tap there never erases the saved game.
    mcSaved
        .add<Button>("btnContinue", GameHowTo::startBox(GameHowTo::Foot::Empty),
                     palette.primary(game.accent), "CONTINUE", icons::kForward)
        .onPress([this] { loadLevel(); });
    mcSaved.add<Button>("btnNew", kNew, palette.plain, legends::kNewGame).onPress([this] {
        realStart();
    });
    mcSaved.add<Label>("", kWarning, style::kCaption.colored(palette.caption),
                       "A new game erases the saved one.");
}

void PromptScreen::addSavedGame() {
    const Palette& palette = game.palette;
    auto& card = mcSaved.add<Card>("", kCard, palette.card);
    card.add<Label>("", Rect{20, 36, 400, 44}, TextStyle{29, palette.highlight(game.accent)},
                    "YOUR SAVED GAME");
    // Two figures share this layout: the first spans 126 to 238, the second 278 to 390, both
    // inside the card's height of 440.
    const auto addFigure = [&](double top, const char* caption, Number value) {
        auto& stat = card.add<Stat>("", Rect{20, top, 400, 112}, caption, std::to_string(value));
        stat.value.setStyle(style::kScore.sized(70));
        stat.setPalette(palette);
    };
    addFigure(126, "LEVEL", game.savedGame().level);
    addFigure(278, "SCORE", game.savedGame().score);
}

void PromptScreen::loadLevel() {
    gotoScreen<LevelScreen>(game, game.savedGame());
}

void PromptScreen::realStart() {
    // The save must come first, since `loadLevel()` reads it back. It becomes level 1 with score
    // 0; in the other order the old level would start.
    game.saveLast(LevelStart());
    loadLevel();
}

}  // namespace brivomar::timebar
