/*
 * Turns a `Link` into a button that hands the address to the system.
 */
#include "promo/link_button.h"

#include "runtime/stage.h"

namespace brivomar {

LinkButton::LinkButton(Node& parent, std::string name, Rect box, ButtonStyle style,
                       const Link& link, Icon icon)
    : Button(parent, std::move(name), box, style, link.title, icon), showsHand(link.showsHand) {
    // The handler keeps its own copy of the address, so the `Link` may be a temporary.
    onPress([this, address = link.address] { stage().platform.system.open(address); });
}

}  // namespace brivomar
