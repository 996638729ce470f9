/*
 * Shows a headline over a line of detail, both inside one `message` node so that `clearFoot` can
 * shift them together. `tell` changes the panel's state along with both texts. The intro is bound
 * to a state of its own, which the next `tell` with another state leaves.
 */
#include "shell/tick_info.h"

#include "ui/bar.h"

namespace brivomar {
namespace {

constexpr Millis kIntroLength = frames(35);
constexpr double kMessageHeight = 72;
constexpr double kRaisedTop = 8;

}  // namespace

TickInfo::TickInfo(Node& parent, Rect box, Color accent)
    : Patch(parent, "info", box, tint(accent), kCardRadius),
      accent(accent),
      message(add<Node>("", Rect::around(area().centre(), box.width - 32, kMessageHeight))),
      headline(message.add<Label>("", Rect{0, 0, message.area().width, 40},
                                  style::kTitle.colored(shade(accent)))),
      detail(message.add<Label>("", Rect{0, 40, message.area().width, 30}, TextStyle{20, kInk})) {}

void TickInfo::playIntro(Action startLimit) {
    setState(State::Intro);
    add<GetReady>("", area().centre(), accent, kIntroLength, std::move(startLimit))
        .onlyIn(State::Intro);
}

void TickInfo::tell(State state, std::string headlineText, std::string detailText) {
    setState(state);
    headline.setText(std::move(headlineText));
    detail.setText(std::move(detailText));
}

void TickInfo::clearFoot(bool clear) {
    // In a panel 148 high the text's top moves between (148 - 72) / 2 = 38 and 8.
    message.moveTo({message.box().x, clear ? kRaisedTop : (area().height - kMessageHeight) / 2});
}

}  // namespace brivomar
