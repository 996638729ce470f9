#include "app/settings.h"

#include "promo/addresses.h"
#include "runtime/text.h"

// Every address and app id of the app. They lie on reserved example domains: put the real ones
// here before publishing.

namespace brivomar {
namespace {

std::string appId(const std::string& product) {
    return "com.example." + product;
}

std::string storePage(const std::string& product) {
    return "https://store.example.com/store/apps/details?id=" + appId(product);
}

Link productPage(const std::string& product) {
    return {upperCase(product), storePage(product)};
}

Settings::ShortLink ios(const std::string& product) {
    return {Settings::ShortLink::Place::IosStore,
            {upperCase(product), "https://ios.example.net/" + product}};
}

Settings::ShortLink web(const std::string& product) {
    return {Settings::ShortLink::Place::Web,
            {upperCase(product), "https://go.example.org/" + product}};
}

Settings::ShortLink webPlus(const std::string& product) {
    Settings::ShortLink result = web(product + "-plus");
    result.link.title = upperCase(product) + " +";
    return result;
}

}  // namespace

Settings makeSettings(const std::string& server) {
    Settings settings{
        .server = server.empty() ? "https://scores.example.com/" : server,
        .storePage = storePage("brivomar"),
        .yesNoAppId = appId("brivomar.yesno"),
        .shortLinks = {ios("cobrandel"),     web("cobrandel"),      ios("halbrecht"),
                       ios("omblecrest"),    web("halbrecht"),      ios("wistrope"),
                       ios("marrowind"),     web("omblecrest"),     web("wistrope"),
                       web("marrowind"),     ios("corvinel"),       web("corvinel"),
                       web("lammerjay"),     web("kestrune"),       webPlus("cobrandel"),
                       webPlus("halbrecht"), webPlus("omblecrest"), webPlus("wistrope"),
                       webPlus("marrowind"), webPlus("corvinel"),   webPlus("lammerjay"),
                       webPlus("kestrune")},
        .makerSite = {"OUR WEB SITE", "https://www.example.com/m"},
        .socialPage = {"FOLLOW US", "https://social.example.com/brivomar", true},
        .productPages = {productPage("cobrandel"), productPage("halbrecht"),
                         productPage("omblecrest"), productPage("wistrope"),
                         productPage("marrowind"), productPage("corvinel"),
                         productPage("lammerjay")},
        .bestApp = {"KESTRUNE", marketLink(appId("kestrune"))},
    };
    if (!settings.server.ends_with('/')) settings.server += '/';
    return settings;
}

}  // namespace brivomar
