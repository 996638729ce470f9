/*
 * Builds the options from the command line, and turns to the environment for what that leaves
 * open. The server starts out from the environment and may be overwritten, while the data
 * directory is looked up last, only if no option named it.
 */
#include "backends/desktop/window/options.h"

#include <cstdlib>

#include "runtime/network.h"

namespace brivomar {
namespace {

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

std::filesystem::path defaultDataDir() {
    const std::filesystem::path dataHome = environment("XDG_DATA_HOME");
    // An unset variable gives an empty path, which is not absolute, so it falls through to HOME
    // just as a relative one does.
    if (dataHome.is_absolute()) return dataHome / "brivomar";
    const std::filesystem::path home = environment("HOME");
    if (home.empty()) throw UsageError("HOME is not set, so --data-dir is needed");
    return home / ".local/share/brivomar";
}

}  // namespace

Options parseOptions(std::span<const std::string> arguments) {
    Options options{.server = environment("BRIVOMAR_SERVER")};
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& name = arguments[i];
        // Returns at once, so help works even with a bad server address or no HOME.
        if (name == "--help") return {.help = true};
        if (name != "--data-dir" && name != "--server") throw UsageError("unknown option " + name);
        // Steps on to the value; for a trailing `--server`, `i` now equals the size.
        if (++i == arguments.size() || arguments[i].empty()) {
            throw UsageError(name + " needs a value");
        }
        if (name == "--server") {
            options.server = arguments[i];
        } else {
            options.dataDir = arguments[i];
        }
    }
    const std::string& server = options.server;
    if (!server.empty() && !hasScheme(server, "http") && !hasScheme(server, "https")) {
        throw UsageError("the server's address must start with http:// or https://");
    }
    if (options.dataDir.empty()) options.dataDir = defaultDataDir();
    return options;
}

}  // namespace brivomar
