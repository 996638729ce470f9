/*
 * Looks up a module's factory by name in the constructor, then builds and adopts its document on a
 * later frame.
 */
#include "runtime/module_loader.h"

#include "runtime/stage.h"

namespace brivomar {

ModuleLoader::ModuleLoader(Node& parent, std::string name, const Modules& modules,
                           const std::string& address)
    : Node(parent, std::move(name)) {
    const std::string wanted = address.substr(0, address.find('?'));
    const auto found = modules.find(wanted);
    const ModuleFactory build = found != modules.end() ? found->second : nullptr;
    // The action holds copies, so it needs neither `modules` nor `address` later. An unknown name
    // arrives as an empty factory and ends in the trace.
    after(frameAfter(stage().now()) - stage().now(), [this, wanted, build] {
        std::unique_ptr<Document> built = build ? build(*this) : nullptr;
        if (!built) {
            stage().platform.system.trace("module " + wanted + " failed to load");
            return;
        }
        document = &adopt(std::move(built));
        loadedName = wanted;
    });
}

}  // namespace brivomar
