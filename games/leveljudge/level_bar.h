#pragma once

#include "ui/bar.h"

namespace brivomar::leveljudge {

/// The bar `scaler` beside its caption: first the level's time, then the bonus made of what is
/// left.
class LevelBar : public Node {
public:
    enum class Look { Time = 1, Bonus };

    /// Starts hidden.
    LevelBar(Node& parent, Rect box, Color accent);

    /// Shows the bar full, runs it down over the level's time and calls `timeUp`.
    void resetScaler(Action timeUp);
    /// Stops the time and empties the bar over a fixed number of frames, so that the bonus is the
    /// same on every display. Each frame hands `addPoints` one point for every started tenth of
    /// the time that was left.
    void drain(std::function<void(int)> addPoints, Action drained);

private:
    Label& caption;
    Bar& scaler;
    Tween clock = tween();
    Action drainStep;
    int framesLeft = 0;
    Timer drainer = timer(kEveryFrame, [this] { drainStep(); });
};

}  // namespace brivomar::leveljudge
