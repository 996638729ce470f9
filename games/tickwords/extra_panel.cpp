#include "games/tickwords/extra_panel.h"

#include "promo/link_button.h"
#include "runtime/text.h"

namespace brivomar::tickwords {
namespace {

constexpr HistoryState kHowPage = HistoryState::Second;
constexpr HistoryState kSpellPage = HistoryState::Fourth;
constexpr HistoryVariant kHistory{.name = "extra", .graphState = HistoryState::Third};
constexpr double kLinkHeight = 60;
constexpr double kLinkPitch = 69;

}  // namespace

ExtraPanel::ExtraPanel(Node& parent, TickWordsGame& game)
    : ProgressMc(parent, game, kHistory), host(game) {}

void ExtraPanel::showHelp() {
    host.click();
    Sheet& sheet = openPage(kHowPage, {.title = "HOW TO PLAY"});
    sheet.add<RuleList>("", sheet.content(), host.accent, tickRules(kRounds));
    sheet.btnClose.onPress([this] { closeMe(); });
}

void ExtraPanel::showP() {
    host.click();
    initProgress(kScoredMode);
}

void ExtraPanel::showSpell() {
    host.click();
    Sheet& sheet = openPage(kSpellPage, {.title = std::string(kMoreApps.text)});
    Rect box{sheet.content().x, sheet.content().y, sheet.content().width, kLinkHeight};
    int number = 0;
    for (const Link& link : host.settings.productPages) {
        sheet.add<LinkButton>(numbered("btnLink", ++number), box, style::kPlain, link);
        box.y += kLinkPitch;
    }
}

}  // namespace brivomar::tickwords
