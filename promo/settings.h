#pragma once

#include <string>
#include <vector>

#include "platform/geometry.h"

namespace brivomar {

/// What a link button is called and where it leads.
struct Link {
    std::string title;
    std::string address;
    /// Whether a mouse pointer turns into a hand over the button.
    bool showsHand = false;
};

/// One of the maker's apps, with its short links; "" for one that it lacks.
struct OtherApp {
    std::string title;
    Color color;
    std::string iosLink;
    std::string webLink;
    std::string premiumLink;
};

/// Every address and app id that the app uses. `app/settings.cpp` holds the values.
struct Settings {
    /// The leaderboard and promotion server, ending in "/".
    std::string server;
    /// The app's own page on the store's web site: rated there, and downloaded from there.
    std::string storePage;
    /// The id under which the phone's store knows Yes or No.
    std::string yesNoAppId;

    std::vector<OtherApp> otherApps;
    Link makerSite;
    Link socialPage;
    /// The store's web pages of seven of the maker's apps.
    std::vector<Link> productPages;
    /// The app that the launcher's menu recommends, in the phone's store.
    Link bestApp;
};

}  // namespace brivomar
