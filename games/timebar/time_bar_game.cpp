/*
 * Keeps the background choice and the saved game in the store, and decides which screen comes
 * next. `choose()` sets the colours before it builds a menu, because screens read them while being
 * built. `startGame()` and `exit()` both branch on `relax`, so practice skips the prompt on the
 * way in and the score board on the way out.
 */
#include "games/timebar/time_bar_game.h"

#include <algorithm>

#include "games/timebar/level_screen.h"
#include "games/timebar/menu_screen.h"
#include "games/timebar/prompt_screen.h"

namespace brivomar::timebar {
namespace {

// Light is stored as 1 and Dark as 2, so renumbering the enum would change the meaning of stored
// choices.
constexpr Number storedAs(Backdrop choice) {
    return static_cast<Number>(choice);
}

ShellVariant shellVariant() {
    return {
        .store = {"gravolet",
                  {{FirstRun::Empty, {{"bcc", storedAs(Backdrop::Dark)}}},
                   {FirstRun::Empty,
                    {{"nick", kGuest},
                     {"best", 0},
                     {"score", 0},
                     {"progress1", seedHistory()},
                     {"g1", 0},
                     {"consent", 0},
                     {"lastlevel", 1},
                     {"lastscore", 0}}}}},
        .board = boards::kTimeBar,
        .mute = MuteRule::VolumeSetsFlag,
        .mutedAlpha = 0.5,
        .advertCountdown = false,
    };
}

/// Only a ground for the board, since this game books nothing.
class OverScreen : public GameScreen {
public:
    // Submits while being built, so entering this screen is what sends the score. `boardClosed()`
    // later leads to the menu.
    OverScreen(TimeBarGame& game, Number score) : GameScreen(game, "over") {
        game.setBc(ground);
        game.submit(score);
    }
};

}  // namespace

TimeBarGame::TimeBarGame(const GameContext& context, WordBank rows)
    : GameShell(context, shellVariant()), a(std::move(rows)) {
    // A stored value other than 1 falls back to Dark. Going through `choose()` also shows the
    // first menu.
    choose(sopic.number("bcc") == storedAs(Backdrop::Light) ? Backdrop::Light : Backdrop::Dark);
}

void TimeBarGame::choose(Backdrop choice) {
    bcc = choice;
    palette = choice == Backdrop::Light ? kLightPalette : kDarkPalette;
    gotoScreen<MenuScreen>(*this);
}

void TimeBarGame::setBc(Node& ground) const {
    ground.setName("bbg");
    ground.setState(bcc);
}

void TimeBarGame::switchLight() {
    choose(bcc == Backdrop::Light ? Backdrop::Dark : Backdrop::Light);
    // Saved after `choose()`, which has already changed `bcc`: from Light, this stores 2.
    sopic.save("bcc", storedAs(bcc));
}

LevelStart TimeBarGame::savedGame() const {
    // A stored level below 1 is raised to 1, while the score is passed on as stored.
    return {std::max<Number>(sopic.number("lastlevel"), 1), sopic.number("lastscore")};
}

void TimeBarGame::saveLast(LevelStart next) {
    sopic.set("lastlevel", next.level);
    sopic.set("lastscore", next.score);
    sopic.flush();
}

void TimeBarGame::startGame() {
    if (!sopic.has("lastscore")) sopic.save("lastscore", 0);
    if (savedGame().score > 0 && !relax) {
        gotoScreen<PromptScreen>(*this);
    } else {
        // Practice comes here even when a game is saved, and this path leaves that save as it is.
        gotoScreen<LevelScreen>(*this, LevelStart());
    }
}

void TimeBarGame::exit(Number score) {
    if (relax) {
        gotoScreen<MenuScreen>(*this);
    } else {
        gotoScreen<OverScreen>(*this, score);
    }
}

std::string TimeBarGame::modeName(int mode) const {
    return mode == kPracticeMode ? "PRACTICE" : "";
}

void TimeBarGame::boardClosed() {
    GameShell::boardClosed();
    gotoScreen<MenuScreen>(*this);
}

}  // namespace brivomar::timebar
