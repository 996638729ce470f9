#include "app/settings.h"

namespace brivomar {

// Every address and app id of the app. They lie on reserved example domains: put the real ones
// here before publishing.
Settings makeSettings(const std::string& server) {
    Settings settings{
        .server = server.empty() ? "https://scores.example.com/" : server,
        .storePage = "https://store.example.com/store/apps/details?id=com.example.brivomar",
    };
    if (!settings.server.ends_with('/')) settings.server += '/';
    return settings;
}

}  // namespace brivomar
