#include "app/app.h"

#include "runtime/text_field.h"

namespace brivomar {

App::App(const Platform& platform, const AppOptions& options) : theStage(platform, options.seed) {
    theStage.root().add<TextField>("title", kStage, TextStyle{48, Color::hex(0xF4B731)},
                                   "BRIVOMAR");
    theStage.onKeyDown([this](Key key) {
        if (key == Key::Back) theStage.platform.system.exit();
    });
}

std::string App::launcherLabel() const {
    return "menu";
}

std::string App::moduleName() const {
    return "";
}

std::string App::screenLabel() const {
    return "";
}

}  // namespace brivomar
