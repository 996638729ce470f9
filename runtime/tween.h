#pragma once

#include <functional>
#include <memory>

#include "runtime/scheduler.h"

namespace brivomar {

/// A value animation. Made by `Node::tween` and kept as a member of that node, it dies with it.
/// Its callbacks may stop, restart or destroy any tween, this one included.
class Tween {
public:
    /// Takes the progress, which runs from 0 to 1 at constant speed.
    using Update = std::function<void(double)>;

    explicit Tween(Scheduler& scheduler) : alarm(scheduler) {}

    /// Calls `update` now, in every logical frame, and with 1 when `duration` is over; then `end`.
    /// Replaces the run under way.
    void start(Millis duration, Update update, Action end = {});
    /// Stops where it stands, without calling `end`.
    void stop();

    bool running() const { return run != nullptr; }
    /// The whole milliseconds that the run under way has left; 0 when there is none.
    Millis remaining() const;

private:
    struct Run {
        Millis start;
        Millis finish;
        Update update;
        Action end;
    };

    void arm();
    void step();

    Alarm alarm;
    std::shared_ptr<Run> run;
};

template <class Value>
constexpr Value between(Value from, Value to, double progress) {
    return from + (to - from) * progress;
}

/// The progress of a stretch of a longer animation: 0 before `from`, 1 after `to`.
constexpr double phase(double progress, double from, double to) {
    return progress <= from ? 0 : progress >= to ? 1 : (progress - from) / (to - from);
}

/// Starts fast and settles.
constexpr double easeOut(double progress) {
    return 1 - (1 - progress) * (1 - progress) * (1 - progress);
}

/// Shoots a little past 1 and comes back.
constexpr double easeOutBack(double progress) {
    const double rest = progress - 1;
    return progress <= 0 ? 0 : 1 + rest * rest * (2.7 * rest + 1.7);
}

}  // namespace brivomar
