/*
 * Adds a button and a panel to a menu, and wires the button and the sheet's own close button to
 * one toggle. The toggle asks the panel whether it is open, so there is no separate flag to keep
 * in step. Where wanted, the button's state is set to match the panel after each press.
 */
#include "shell/privacy_page.h"

#include "ui/notes.h"

namespace brivomar {
namespace {

constexpr Icon kPhone{.stroke = "M 6.5 2.5 L 17.5 2.5 L 17.5 21.5 L 6.5 21.5 Z M 11 18 L 13 18",
                      .weight = 2.2};

std::vector<Rule> privacyRules() {
    return {
        {kPhone, "Your results, settings, own words and players' names stay on this phone."},
        {icons::kTrophy,
         "SUBMIT sends us the name you typed, your score, the game and the mode. We keep them "
         "with the time, and everyone can see them."},
        {icons::kList,
         "Score tables and app lists come from our server, which sees your internet address."},
        {icons::kShield, "There are no accounts and no tracking, and you can play offline."},
    };
}

}  // namespace

void addPrivacy(Node& menu, GameShell& game, Rect box, ButtonStyle style, bool buttonFollows) {
    auto& btnPrivacy = menu.add<Button>("btnPrivacy", box, style, "PRIVACY", icons::kShield);
    auto& mcPrivacy = menu.add<Panel>("mcPrivacy", SheetLook{.box = {16, 96, 448, 600},
                                                             .title = "YOUR PRIVACY",
                                                             .closeName = "btnClose",
                                                             .dark = game.palette.dark,
                                                             .veil = game.palette.veil});
    Sheet& sheet = mcPrivacy.sheet;
    sheet.add<RuleList>("", sheet.content(), game.accent, privacyRules(), game.palette.ink);
    // Gives the button its starting state, since `openPrivacy` sets one only on a press.
    if (buttonFollows) btnPrivacy.setState(Panel::State::Closed);

    // The handlers outlive this call, so the game, button and panel they refer to must last as
    // long as a press can come. `buttonFollows` is a parameter and is therefore copied.
    const auto openPrivacy = [&game, &btnPrivacy, &mcPrivacy, buttonFollows] {
        if (game.variant.clicks.openPrivacy) game.click();
        // Read before the panel changes, because the steps after it depend on which way this press
        // went.
        const bool opening = !mcPrivacy.isOpen();
        opening ? mcPrivacy.open() : mcPrivacy.close();
        if (buttonFollows) btnPrivacy.setState(opening ? Panel::State::Open : Panel::State::Closed);
        // The button stays above the open page, since it is also what closes it.
        if (opening) btnPrivacy.bringToFront();
    };
    btnPrivacy.onPress(openPrivacy);
    sheet.btnClose.onPress(openPrivacy);
}

}  // namespace brivomar
