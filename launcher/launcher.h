#pragma once

#include <vector>

#include "leaderboard/board_host.h"
#include "runtime/module_loader.h"
#include "shell/game_module.h"

namespace brivomar {

/// The app's first document: it shows the intro and the menu, hosts one game at a time, keeps the
/// overall score, and handles the hardware keys and the app's comings and goings.
class Launcher : public BoardHost, public HostInterface {
public:
    /// Game n of `gameModules`, counted from 1, is the module "g" + n.
    Launcher(Node& parent, const Settings& settings, std::vector<GameModule> gameModules);

    void ukonci() override;
    void saveScore(Number points) override;
    void initMore(Node& button) override;
    void showAd() override;
    void tryAd() override {}

    void chooseGame(int num);
    /// Opens the app's page in the store, and remembers never to ask again.
    void rate();
    /// Opens the more-games overlay, in place of one that is open.
    void showOur();

    Number overall() const { return sopic.number("score"); }
    std::string boardTitle() const override { return "ALL GAMES TOGETHER"; }
    /// The loader of the "game" screen; null on the other screens.
    const ModuleLoader* loader() const;

    const std::vector<GameModule> games;

private:
    void boardOpened() override { kryt.bringToFront(); }
    void boardClosed() override;
    void closeOur();
    void deactivateHandler();
    void activateHandler();
    void onKeyDown(Key key);
    void exitApp();

    Modules modules;
    Node* ourGames = nullptr;
    /// Lies above everything the launcher shows.
    Node& kryt;
};

}  // namespace brivomar
