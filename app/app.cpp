/*
 * Builds the settings, the stage and a launcher that hangs under the stage's root and gets the
 * list of games. The text queries keep no state: they ask the launcher on each call, and two of
 * them go on through its loader, which may be null.
 */
#include "app/app.h"

#include "app/settings.h"
#include "games/blankletters/module.h"
#include "games/eightmode/module.h"
#include "games/fallingtiles/module.h"
#include "games/lettermemory/module.h"
#include "games/leveljudge/module.h"
#include "games/tickwords/module.h"
#include "games/timebar/module.h"
#include "games/yesno/module.h"
#include "launcher/launcher.h"

namespace brivomar {
namespace {

/// In the order of the launcher's menu, which makes them the modules "g1" to "g8".
std::vector<GameModule> allGames() {
    return {yesno::gameModule(),     eightmode::gameModule(),   blankletters::gameModule(),
            tickwords::gameModule(), leveljudge::gameModule(),  lettermemory::gameModule(),
            timebar::gameModule(),   fallingtiles::gameModule()};
}

}  // namespace

// Members are built in the order the class declares them, so the launcher, which needs the
// settings and the stage's root, has to stay the last of the three.
App::App(const Platform& platform, const AppOptions& options)
    : settings(makeSettings(options.server)),
      theStage(platform, options.seed),
      launcher(theStage.root().add<Launcher>(settings, allGames())) {}

std::string App::launcherLabel() const {
    return launcher.currentLabel();
}

std::string App::moduleName() const {
    const ModuleLoader* loader = launcher.loader();
    return loader != nullptr ? loader->moduleName() : "";
}

// A loader can be there before its content is, so both are checked.
std::string App::screenLabel() const {
    const ModuleLoader* loader = launcher.loader();
    return loader != nullptr && loader->content() != nullptr ? loader->content()->currentLabel()
                                                             : "";
}

}  // namespace brivomar
