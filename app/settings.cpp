/*
 * Puts together the one `Settings` value that the app is built from. Small helpers derive ids,
 * titles and links from a product's short name, so a product is added by naming it in the lists.
 * Only the server can be replaced from outside.
 */
#include "app/settings.h"

#include "promo/addresses.h"
#include "runtime/text.h"

// Every address and app id of the app. They lie on reserved example domains: put the real ones
// here before publishing.

namespace brivomar {
namespace {

// The store looks an app up by this id, so `storePage` builds on it: "kestrune" gives
// "com.example.kestrune".
std::string appId(const std::string& product) {
    return "com.example." + product;
}

std::string storePage(const std::string& product) {
    return "https://store.example.com/store/apps/details?id=" + appId(product);
}

Link productPage(const std::string& product) {
    return {upperCase(product), storePage(product)};
}

enum class OnIos { No, Yes };

// An empty `iosLink` marks a product that is not on iOS. The premium link is the short link with
// "-plus" after it, so the two change together.
OtherApp otherApp(const std::string& product, std::uint32_t color, OnIos onIos) {
    const std::string shortLink = "https://go.example.org/" + product;
    return {.title = upperCase(product),
            .color = Color::hex(color),
            .iosLink = onIos == OnIos::Yes ? "https://ios.example.net/" + product : "",
            .webLink = shortLink,
            .premiumLink = shortLink + "-plus"};
}

}  // namespace

// A given server replaces the built-in one as a whole; the other settings do not depend on it.
Settings makeSettings(const std::string& server) {
    Settings settings{
        .server = server.empty() ? "https://scores.example.com/" : server,
        .storePage = storePage("brivomar"),
        .yesNoAppId = appId("brivomar.yesno"),
        .otherApps = {otherApp("cobrandel", 0x1D6FD1, OnIos::Yes),
                      otherApp("halbrecht", 0x7A4BD1, OnIos::Yes),
                      otherApp("omblecrest", 0x00797A, OnIos::Yes),
                      otherApp("wistrope", 0x3F7D1F, OnIos::Yes),
                      otherApp("marrowind", 0xC2365B, OnIos::Yes),
                      otherApp("corvinel", 0xB4560A, OnIos::Yes),
                      otherApp("lammerjay", 0x34468F, OnIos::No),
                      otherApp("kestrune", 0x8A3C8F, OnIos::No)},
        .makerSite = {"OUR WEB SITE", "https://www.example.com/m"},
        .socialPage = {"FOLLOW US", "https://social.example.com/brivomar", true},
        .productPages = {productPage("cobrandel"), productPage("halbrecht"),
                         productPage("omblecrest"), productPage("wistrope"),
                         productPage("marrowind"), productPage("corvinel"),
                         productPage("lammerjay")},
        .bestApp = {"KESTRUNE", marketLink(appId("kestrune"))},
    };
    // Whatever the caller passed, the server ends in a slash from here on: "host" becomes "host/",
    // and "host/" stays as it is.
    if (!settings.server.ends_with('/')) settings.server += '/';
    return settings;
}

}  // namespace brivomar
