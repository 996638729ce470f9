/*
 * Adds a rules page and a page of app links to the history panel. Each public method clicks first
 * and then opens its page. The history graph is given a state of its own, so the three views stay
 * apart within one panel.
 */
#include "games/tickwords/extra_panel.h"

#include "promo/link_button.h"
#include "promo/more_games.h"
#include "runtime/text.h"

namespace brivomar::tickwords {
namespace {

constexpr HistoryState kHowPage = HistoryState::Second;
constexpr HistoryState kSpellPage = HistoryState::Fourth;
constexpr HistoryVariant kHistory{.name = "extra", .graphState = HistoryState::Third};
constexpr Rect kSpellSheet{16, 70, 448, 670};
constexpr Rect kIntro{40, 144, 400, 48};
constexpr Rect kFirstLink{36, 204, 408, 67};
constexpr double kLinkPitch = 74;

/// The colour that the app has in the list of all the maker's apps.
Color colorOf(const Link& product, const GameShell& game) {
    // Apps are matched by exact title and the first match wins. A link whose title is not in the
    // list still gets a colour, the game's accent.
    for (const OtherApp& app : game.settings.otherApps) {
        if (app.title == product.title) return app.color;
    }
    return game.accent;
}

}  // namespace

ExtraPanel::ExtraPanel(Node& parent, TickWordsGame& game)
    : ProgressMc(parent, game, kHistory), host(game) {}

void ExtraPanel::showHelp() {
    host.click();
    Sheet& sheet = openPage(kHowPage, {.title = "HOW TO PLAY"});
    sheet.add<RuleList>("", sheet.content(), host.accent, tickRules(kRounds));
    // The page closes through the panel's own closeMe, not by removing the sheet directly.
    sheet.btnClose.onPress([this] { closeMe(); });
}

void ExtraPanel::showP() {
    host.click();
    initProgress(kScoredMode);
}

void ExtraPanel::showSpell() {
    host.click();
    Sheet& sheet = openPage(kSpellPage, {.box = kSpellSheet, .title = std::string(kMoreApps.text)});
    sheet.add<Label>("", kIntro, style::kBody.sized(17).colored(kMuted),
                     "These links leave the game. They lead to our other apps in the store.");
    // Each link is 67 high and the next starts 74 lower, which leaves a gap of 7: the tops run
    // 204, 278, 352. Numbering starts at 1, since the counter is raised before use.
    Rect box = kFirstLink;
    int number = 0;
    for (const Link& link : host.settings.productPages) {
        auto& button =
            sheet.add<LinkButton>(numbered("btnLink", ++number), box, style::kPlain, link, Icon{});
        const Rect face = button.face();
        addAppTile(button, face.height, link.title, colorOf(link, host));
        button.caption.setStyle({21, kInk, Align::Left});
        button.caption.setBox(face.inset(66, 2));
        // The arrow's box is 24 wide and starts 44 from the right edge, so 20 stay free beside it.
        button.add<IconView>("", Rect{face.width - 44, 0, 24, face.height}, icons::kOutward,
                             kMuted);
        box = box.moved(0, kLinkPitch);
    }
}

}  // namespace brivomar::tickwords
