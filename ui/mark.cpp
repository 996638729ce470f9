/*
 * Draws a verdict as an icon on a coloured disc, and lets a node show one for a while. `play` sets
 * the state and starts a tween that drives `size`, which `paint` reads; at rest `paint` draws
 * nothing.
 */
#include "ui/mark.h"

#include "ui/icon.h"

namespace brivomar {

void drawVerdict(Canvas& canvas, Rect box, Verdict verdict) {
    const bool right = verdict == Verdict::Right;
    // A radius of half the width makes a square box a disc.
    canvas.fillRect(box, box.width / 2, right ? kRight : kWrong);
    drawIcon(canvas, right ? icons::kTick : icons::kCross,
             box.inset(box.width * 0.2, box.height * 0.2), kWhite);
}

Mark::Mark(Node& parent, std::string name, Rect box) : Node(parent, std::move(name), box) {
    setState(State::Rest);
}

void Mark::play(Verdict verdict, Millis length, Action done) {
    setState(verdict == Verdict::Right ? State::Right : State::Wrong);
    life.start(
        length,
        [this](double progress) {
            // Growth takes the first 35% of the length, about 158 of 450 ms.
            size = between(0.7, 1.0, easeOutBack(phase(progress, 0, 0.35)));
            redraw();
        },
        [this, done = std::move(done)] {
            // Rest comes first, so that a mark which `done` starts is not wiped at once.
            rest();
            if (done) done();
        });
}

void Mark::rest() {
    life.stop();
    setState(State::Rest);
}

void Mark::paint(Canvas& canvas) const {
    if (inState(State::Rest)) return;
    drawVerdict(canvas, Rect::around(area().centre(), area().width * size, area().height * size),
                inState(State::Right) ? Verdict::Right : Verdict::Wrong);
}

}  // namespace brivomar
