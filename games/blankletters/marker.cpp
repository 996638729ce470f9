/*
 * Moves one patch from letter to letter, along with a cross below it and, if asked for, a number
 * above it. `setHigh` places all of them and clears what a flash left behind; `flash` only changes
 * colour and plays the cross, so it relies on an earlier `setHigh`.
 */
#include "games/blankletters/marker.h"

namespace brivomar::blankletters {
namespace {

constexpr double kRadius = 7;
constexpr double kCountSide = 32;
constexpr double kCrossSide = 40;
/// Between the letter's foot and the cross.
constexpr double kCrossGap = 4;
constexpr Millis kFlashLength = 400ms;

}  // namespace

Marker::Marker(Node& parent, bool numbered)
    : Patch(parent, "high", Rect(), kGold, kRadius),
      numbered(numbered),
      count(add<Label>("count", Rect(), style::kCaption.sized(22))),
      mcCross(add<Mark>("mcCross", Rect())) {
    count.setState(Count::None);
    hide();
}

void Marker::setHigh(const Label& word, std::size_t position) {
    setBox(word.characterBox(position).moved(word.box().x, word.box().y));
    // Measured from the marker's own new size, so `setBox` must come first. The cross's centre
    // lies 4 + 20 = 24 below the marker's foot.
    mcCross.setBox(Rect::around({area().centre().x, area().height + kCrossGap + kCrossSide / 2},
                                kCrossSide, kCrossSide));
    // A flash is about the letter it lay on, and never reaches the next one.
    fade.stop();
    setColor(kGold);
    mcCross.rest();
    show();
    if (!numbered) return;
    const int index = static_cast<int>(position);
    count.setBox(Rect::around({area().centre().x, -kCountSide / 2}, kCountSide, kCountSide));
    // Position 0 gives state 2 and the number 1; position 3 gives state 5 and the number 4.
    count.setState(Count{static_cast<int>(Count::FirstLetter) + index});
    count.setNumber(index + 1);
}

void Marker::flash() {
    mcCross.play(Verdict::Wrong, kFlashLength);
    fade.start(kFlashLength,
               [this](double progress) { setColor(kWrong.mixed(kGold, phase(progress, 0.5, 1))); });
}

}  // namespace brivomar::blankletters
