/*
 * Builds the menu and turns its buttons into calls on the game. A way to start first sets
 * `gameMode`, and then the screen changes. A new game goes through the how-to, while practice and
 * continuing call `startGame()`, which picks the next screen from `relax` and the saved score. The
 * colours come from the game's palette, which is set before this screen is built.
 */
#include "games/timebar/menu_screen.h"

#include "games/timebar/how_to_screen.h"
#include "shell/privacy_page.h"

namespace brivomar::timebar {
namespace {

// Shared by the button and the slot that takes its place, so the two stay aligned.
constexpr Rect kContinue = row(466, 72);
constexpr Rect kSettingsRow = row(642, 60);
constexpr double kNoSavedGameAlpha = 0.1;

constexpr Icon kSun{
    .stroke =
        "M 12 1.5 L 12 3.5 M 12 20.5 L 12 22.5 M 1.5 12 L 3.5 12 M 20.5 12 L 22.5 12 "
        "M 4.6 4.6 L 6 6 M 18 18 L 19.4 19.4 M 4.6 19.4 L 6 18 M 18 6 L 19.4 4.6",
    .fill = "O 12 12 5.2",
    .weight = 2.2};
constexpr Icon kMoon{.fill =
                         "M 10.5 2.5 C 7 10 14 17 21.5 13.5 C 20.6 18.4 16.6 21.6 12 21.6 "
                         "C 6.7 21.6 2.4 17.3 2.4 12 C 2.4 7.4 5.6 3.4 10.5 2.5 Z"};

}  // namespace

MenuScreen::MenuScreen(TimeBarGame& game) : GameMenu(game), game(game) {
    // Ends a practice run's effect: left true, it would keep `startGame()` from offering the saved
    // game.
    game.relax = false;
    game.setBc(ground);
    addMute("btnMute");
    addBanner(row(100, 250), "Spelled right or not? Beat the bar!");

    const ButtonStyle plain = game.palette.plain;
    addPrimary("btnStart", row(366, 88), legends::kStart).onRelease([this] { newGame(); });
    addContinue();
    add<Button>("btnPractice", row(550, 72), plain.sized(25), legends::kPractice).onRelease([this] {
        startPractice();
    });

    // The mode is read on release, not when the menu is built.
    addButton("btnRes", column(kSettingsRow, 0, 2), legends::kScores).onRelease([&game] {
        game.showRes(game.gameMode);
    });
    const bool light = game.bcc == Backdrop::Light;
    auto& btnL = add<Button>("btnL", column(kSettingsRow, 1, 2), plain, light ? "LIGHT" : "DARK",
                             light ? kSun : kMoon);
    btnL.setState(game.bcc);
    // The switch leads to a new menu, so the caption and icon chosen above need no update here.
    btnL.onPress([&game] { game.switchLight(); });
    addPrivacy(*this, game, row(712, 60), plain, /*buttonFollows=*/false);
}

void MenuScreen::addContinue() {
    const Palette& palette = game.palette;
    auto& btnContinue = add<Button>("btnContinue", kContinue, palette.plain.sized(25));
    btnContinue.onPress([this] { loadLevel(); });
    // A saved level is at least 1, and 1 counts as nothing to continue: level 2 lights the button,
    // level 1 dims it.
    if (game.savedGame().level > 1) {
        btnContinue.setCaption("CONTINUE");
        btnContinue.setIcon(icons::kForward);
        return;
    }
    // The dimmed button is too faint to read, so its empty place says why it is out of use.
    btnContinue.dim(kNoSavedGameAlpha);
    auto& slot = add<Slot>(kContinue, palette.vacant);
    slot.add<Label>("", slot.area().inset(kGap, 0),
                    style::kCaption.sized(19).colored(palette.caption),
                    "NO SAVED GAME TO CONTINUE");
}

void MenuScreen::newGame() {
    game.gameMode = kScoredMode;
    gotoScreen<HowToScreen>(game);
}

void MenuScreen::startPractice() {
    game.gameMode = kPracticeMode;
    // Must be set before `startGame()`, which reads it to skip the saved-game prompt.
    game.relax = true;
    game.startGame();
}

void MenuScreen::loadLevel() {
    game.gameMode = kScoredMode;
    game.startGame();
}

}  // namespace brivomar::timebar
