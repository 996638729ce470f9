#pragma once

#include "promo/promo_icons.h"
#include "promo/settings.h"
#include "ui/button.h"

namespace brivomar {

/// Bears a link's title and opens its address, outside the app, at every press.
class LinkButton : public Button {
public:
    LinkButton(Node& parent, std::string name, Rect box, ButtonStyle style, const Link& link,
               Icon icon = icons::kOutward);

    bool wantsHand() const override { return showsHand; }

protected:
    /// Another app comes to the front on the press, so this one keeps its look.
    bool sunk() const override { return false; }

private:
    bool showsHand;
};

}  // namespace brivomar
