#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "runtime/document.h"

namespace brivomar {

/// Builds a module's document under `parent`; null when the module's files cannot be read.
using ModuleFactory = std::function<std::unique_ptr<Document>(Node& parent)>;
using Modules = std::map<std::string, ModuleFactory>;

/// Loads one module on a later frame and shows it. Removing the loader unloads the module, or
/// abandons its load.
class ModuleLoader : public Node {
public:
    /// `address` is the module's name and an optional query, which plays no part: "g1?nf=1750".
    ModuleLoader(Node& parent, std::string name, const Modules& modules,
                 const std::string& address);

    /// The loaded module's name and document; "" and null until then, and when the load failed.
    const std::string& moduleName() const { return loadedName; }
    const Document* content() const { return document; }

private:
    std::string loadedName;
    Document* document = nullptr;
};

}  // namespace brivomar
