/*
 * Two menu buttons that leave the work of a press to an action from their owner.
 */
#include "promo/menu_buttons.h"

#include "promo/promo_icons.h"

namespace brivomar {

MoreGamesButton::MoreGamesButton(Node& parent, Rect box, ButtonStyle style, Action showOur)
    : Button(parent, "btnMore", box, style, "MORE", icons::kApps) {
    onPress(std::move(showOur));
}

RateButton::RateButton(Node& parent, Rect box, ButtonStyle style, const GameStore& store,
                       Action rate)
    : Button(parent, "btnRate", box, style, "RATE", icons::kStar), store(store) {
    hide();
    onPress([this, rate = std::move(rate)] {
        // Hidden before `rate` runs; a later `offer` shows the button again if `rated` is still
        // zero.
        hide();
        rate();
    });
}

}  // namespace brivomar
