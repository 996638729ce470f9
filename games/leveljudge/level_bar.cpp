/*
 * Runs one bar twice: a tween empties it over the level's time, then drain freezes what is left
 * and a frame timer empties that while handing out points. drain must fill drainStep before it
 * starts the timer, which calls it.
 */
#include "games/leveljudge/level_bar.h"

namespace brivomar::leveljudge {
namespace {

constexpr Millis kLevelTime = 20s;
constexpr Millis kTimePerPoint = kLevelTime / 10;
constexpr int kDrainFrames = 60;
constexpr double kCaptionWidth = 72;

}  // namespace

LevelBar::LevelBar(Node& parent, Rect box, Color accent)
    : Node(parent, "", box),
      caption(add<Label>("", Rect{4, 0, kCaptionWidth - 10, box.height},
                         style::kCaption.aligned(Align::Left), "TIME")),
      scaler(add<Bar>("scaler", Rect{kCaptionWidth, 0, box.width - kCaptionWidth, box.height},
                      accent)) {
    scaler.filling.setState(Look::Time);
    hide();
}

void LevelBar::resetScaler(Action timeUp) {
    show();
    clock.start(
        kLevelTime, [this](double progress) { scaler.setFill(1 - progress); }, std::move(timeUp));
}

void LevelBar::drain(std::function<void(int)> addPoints, Action drained) {
    // Read before the clock is stopped, as the whole bonus depends on it.
    const Millis left = clock.remaining();
    clock.stop();
    caption.setText("BONUS");
    scaler.filling.setState(Look::Bonus);
    scaler.filling.setColor(kGold);

    // Rounds up to started steps of 2 s: 4.5 s left give 6499 ms / 2000 ms = 3 points a frame, 180
    // over 60 frames, and nothing left gives 0.
    const auto pIncrease = static_cast<int>((left + kTimePerPoint - 1ms) / kTimePerPoint);
    const double share = std::chrono::duration<double>(left) / kLevelTime;
    drainStep = [this, pIncrease, share, addPoints = std::move(addPoints),
                 drained = std::move(drained)] {
        scaler.setFill(share * --framesLeft / kDrainFrames);
        addPoints(pIncrease);
        if (framesLeft == 0) drained();
    };
    framesLeft = kDrainFrames;
    drainer.start(kDrainFrames);
}

}  // namespace brivomar::leveljudge
