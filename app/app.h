#pragma once

#include <cstdint>
#include <string>

#include "promo/settings.h"
#include "runtime/stage.h"

namespace brivomar {

class Launcher;

struct AppOptions {
    std::uint64_t seed = 0;
    /// The address of the leaderboard and promotion server; "" for the built-in setting.
    std::string server;
};

/// The whole app, wired to a platform. A backend makes one and drives its stage.
class App {
public:
    App(const Platform& platform, const AppOptions& options);

    Stage& stage() { return theStage; }

    /// The label of the launcher's screen, the loaded module's name, and the label of that
    /// module's screen; each "" for none.
    std::string launcherLabel() const;
    std::string moduleName() const;
    std::string screenLabel() const;

private:
    Settings settings;
    Stage theStage;
    Launcher& launcher;
};

}  // namespace brivomar
