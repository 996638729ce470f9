#pragma once

#include <string>

namespace brivomar {

/// Every address and app id that the app uses. `app/settings.cpp` holds the values.
struct Settings {
    /// The leaderboard and promotion server, ending in "/".
    std::string server;
    /// The app's own page on the store's web site: rated there, and downloaded from there.
    std::string storePage;
};

}  // namespace brivomar
