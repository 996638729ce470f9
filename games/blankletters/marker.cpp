#include "games/blankletters/marker.h"

namespace brivomar::blankletters {
namespace {

constexpr double kRadius = 7;
constexpr double kCountSide = 32;

}  // namespace

Marker::Marker(Node& parent, bool numbered)
    : Patch(parent, "high", Rect(), kGold, kRadius),
      numbered(numbered),
      count(add<Label>("count", Rect(), style::kCaption.sized(22))) {
    count.setState(Count::None);
    hide();
}

void Marker::setHigh(const Label& word, std::size_t position) {
    setBox(word.characterBox(position).moved(word.box().x, word.box().y));
    show();
    if (!numbered) return;
    const int index = static_cast<int>(position);
    count.setBox(Rect::around({area().centre().x, -kCountSide / 2}, kCountSide, kCountSide));
    count.setState(Count{static_cast<int>(Count::FirstLetter) + index});
    count.setNumber(index + 1);
}

void Marker::flash() {
    fade.start(400ms,
               [this](double progress) { setColor(kWrong.mixed(kGold, phase(progress, 0.5, 1))); });
}

}  // namespace brivomar::blankletters
