/*
 * Registers the games as loadable modules, switches between intro, menu and the hosted game, and
 * adds finished scores to the overall total. A chosen number travels through `gameMode` to the
 * host screen, which asks its loader for the module of that number. Overlays are raised above the
 * screens, with `kryt` put back on top after them. The Back key undoes whatever is uppermost.
 */
#include "launcher/launcher.h"

#include "launcher/intro_screen.h"
#include "launcher/menu_screen.h"
#include "promo/mc_more.h"
#include "runtime/text.h"

namespace brivomar {
namespace {

StoreLayout launcherStore() {
    return {"brivomarsss",
            {{FirstRun::Absent,
              {{"nick", kGuest}, {"score", 0}, {"best", 0}, {"consent", 0}, {"rated", 0}}}}};
}

/// Rounds the corners of the stage off. Having no handlers, it lets every touch through.
class TapThroughDecor : public Node {
public:
    using Node::Node;

protected:
    void paint(Canvas& canvas) const override {
        // The outlines are written for a stage of 480 by 800 with a corner radius of 12, so
        // another stage size needs new ones.
        constexpr std::string_view kCorners[]{
            "M 0 0 L 12 0 C 5.4 0 0 5.4 0 12 Z", "M 480 0 L 480 12 C 480 5.4 474.6 0 468 0 Z",
            "M 0 800 L 0 788 C 0 794.6 5.4 800 12 800 Z",
            "M 480 800 L 468 800 C 474.6 800 480 794.6 480 788 Z"};
        for (const auto corner : kCorners) canvas.fillPath(parseOutline(corner), kInk);
    }
};

/// Holds the game that is being played. It stays empty when the game fails to load.
class HostScreen : public Screen {
public:
    // Builds its request from `gameMode`, such as "g3?nf=" and the current time for game 3, so the
    // mode must be set before this screen is made.
    HostScreen(Launcher& launcher, const Modules& modules)
        : Screen(launcher, "game"),
          loader(add<ModuleLoader>(
              "", modules,
              numbered("g", launcher.gameMode) + "?nf=" + std::to_string(stage().now().count()))) {}

    ModuleLoader& loader;

protected:
    void paint(Canvas& canvas) const override {
        if (loader.content() == nullptr) canvas.fillRect(area(), 0, kInk);
    }
};

}  // namespace

Launcher::Launcher(Node& parent, const Settings& settings, std::vector<GameModule> gameModules)
    : BoardHost(parent, settings, boards::kLauncher, launcherStore(), kSlate),
      games(std::move(gameModules)),
      kryt(add<TapThroughDecor>("kryt")) {
    int num = 0;
    for (const GameModule& game : games) {
        // Captures a reference into `games`, not the moved-from parameter. The vector is const, so
        // the element stays in place as long as the launcher lives.
        modules[numbered("g", ++num)] = [this, &game](Node& holder) {
            return game.load({holder, *this, this->settings, game.cover});
        };
    }
    stage().onKeyDown([this](Key key) { onKeyDown(key); });
    stage().onActiveChange(
        [this](bool active) { active ? activateHandler() : deactivateHandler(); });
    // Comes after the modules and handlers are in place, and after `kryt`, which the overlays
    // raise.
    gotoScreen<IntroScreen>(*this);
}

void Launcher::chooseGame(int num) {
    gameMode = num;
    gotoScreen<HostScreen>(*this, modules);
}

const ModuleLoader* Launcher::loader() const {
    const auto* host = dynamic_cast<const HostScreen*>(currentScreen());
    return host != nullptr ? &host->loader : nullptr;
}

void Launcher::ukonci() {
    stage().mixer.stopAll();
    gotoScreen<MenuScreen>(*this);
}

void Launcher::saveScore(Number points) {
    // Adds to the total rather than replacing it: 1200 and a game of 300 give 1500.
    sopic.save("score", overall() + points);
}

void Launcher::initMore(Node& button) {
    button.onPress([this] { showOur(); });
}

void Launcher::showAd() {
    stage().platform.system.trace("advert hook");
}

void Launcher::rate() {
    // Stored before the store page opens, as the player may not come back.
    sopic.save("rated", 1);
    stage().platform.system.open(settings.storePage);
}

void Launcher::showOur() {
    closeOur();
    ourGames = &add<McMore>("OurGames", settings, [this] { closeOur(); });
    // The new overlay was added on top, so the corner decor has to be raised again.
    kryt.bringToFront();
}

void Launcher::closeOur() {
    // The pointer is cleared before the node is removed, so it never refers to a removed overlay.
    // With none open, nothing happens.
    if (ourGames != nullptr) std::exchange(ourGames, nullptr)->remove();
}

void Launcher::boardClosed() {
    // The score may have changed on the board, so a menu on show checks its total again; on other
    // screens the cast gives null.
    if (auto* menu = dynamic_cast<MenuScreen*>(currentScreen())) menu->checkTotal();
}

void Launcher::deactivateHandler() {
    stage().mixer.setGlobalVolume(0);
}

// The launcher has no mute of its own, so every return brings sound back, also to a muted game.
void Launcher::activateHandler() {
    stage().mixer.setGlobalVolume(1);
}

void Launcher::onKeyDown(Key key) {
    // Closes one layer per press. The overlay and the board are tested before the label, because
    // the screen beneath keeps its label: otherwise Back on a board over the menu would quit the
    // app. During the intro, whose label is empty, the label tests do nothing.
    if (key != Key::Back) return;
    if (ourGames != nullptr) {
        closeOur();
    } else if (boardIsOpen()) {
        closeLeaderboard();
    } else if (currentLabel() == "menu") {
        exitApp();
    } else if (currentLabel() == "game") {
        ukonci();
    }
}

void Launcher::exitApp() {
    stage().mixer.stopAll();
    stage().platform.system.exit();
}

}  // namespace brivomar
