/*
 * Builds a panel with a card for each app in the settings, stacked downwards, and a button for the
 * maker's site at the foot. Each card holds a tile, a title and up to three link buttons. The
 * `links` counter runs on from card to card, which keeps the buttons' names distinct.
 */
#include "promo/more_games.h"

#include "promo/link_button.h"
#include "runtime/text.h"

namespace brivomar {
namespace {

constexpr Rect kSheet{10, 14, 460, 772};
constexpr Rect kIntro{34, 88, 412, 48};
constexpr Rect kFirstApp{24, 146, 432, 62};
// Cards 62 tall leave gaps of 6. Eight fit above the site button: the eighth runs from 622 to 684,
// while a ninth would run from 690 to 752 and cover the button's top at 702.
constexpr double kAppPitch = 68;
constexpr Rect kLinks{206, 8, 218, 46};
constexpr Rect kSite{24, 702, 432, 66};

}  // namespace

void addAppTile(Node& row, double height, const std::string& title, Color color) {
    // The tile bears the first byte of the title; an empty title gives an empty tile, since
    // `substr(0, 1)` accepts an empty string.
    row.add<Tile>(Rect::around({31, height / 2}, 44, 44), color, title.substr(0, 1), kWhite);
}

MoreGames::MoreGames(Node& parent, const Settings& settings, Color accent)
    : Panel(parent, "mcMore", {.box = kSheet, .title = "MORE GAMES", .closeName = "btnClose"}),
      accent(accent) {
    sheet.btnClose.onRelease([this] { close(); });
    sheet.add<Label>("", kIntro, style::kBody.sized(17).colored(kMuted),
                     "These links leave the game. They lead to our other apps in the iOS store, "
                     "on the web, and in a PLUS edition.");
    Rect box = kFirstApp;
    for (const OtherApp& app : settings.otherApps) {
        addApp(box, app);
        box = box.moved(0, kAppPitch);
    }
    sheet.add<LinkButton>("btnSite", kSite, ButtonStyle{accent}, settings.makerSite);
}

void MoreGames::addApp(Rect box, const OtherApp& app) {
    auto& card = sheet.add<Patch>("", box, kWhite, 16);
    addAppTile(card, box.height, app.title, app.color);
    card.add<Label>("", Rect{62, 0, 138, box.height}, TextStyle{18, kInk, Align::Left}, app.title);

    const auto addLink = [&](int place, const Link& link, Color face) {
        // The place is fixed by the kind of link, so a missing one leaves its column empty and the
        // others stay in line from card to card.
        if (link.address.empty()) return;
        const ButtonStyle look{
            .face = face, .ink = kInk, .textSize = 16, .radius = 12, .flat = true};
        // Counts the buttons made, not the columns: if the first card has two links, the second
        // card's first button gets number 3.
        card.add<LinkButton>(numbered("btnLink", ++links), column(kLinks, place, 3, 6), look, link,
                             Icon{});
    };
    addLink(0, {"iOS", app.iosLink}, tint(accent));
    addLink(1, {"WEB", app.webLink}, tint(accent));
    addLink(2, {"PLUS", app.premiumLink}, kWhite.mixed(kGold, 0.45));
}

}  // namespace brivomar
