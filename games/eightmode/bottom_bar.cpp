/*
 * Adds a bar whose rating action opens the store page. That callback holds references to the
 * system and the settings, so both must outlive the bar.
 */
#include "games/eightmode/bottom_bar.h"

#include "runtime/stage.h"

namespace brivomar::eightmode {

Meny& addBottomBar(Node& screen, const Settings& settings, Color accent) {
    System& system = screen.stage().platform.system;
    return screen.add<Meny>(
        accent,
        Meny::Actions{.openMore = [] {},
                      .rateGame = [&system, &settings] { system.open(settings.storePage); }});
}

}  // namespace brivomar::eightmode
