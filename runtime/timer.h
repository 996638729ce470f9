#pragma once

#include <optional>

#include "runtime/scheduler.h"

namespace brivomar {

/// The period of a timer that ticks once in every logical frame.
inline constexpr Millis kEveryFrame{0};

/// Ticks at a fixed period. Made by `Node::timer` and kept as a member of that node, it dies with
/// it. Its action may stop, restart or destroy any timer, this one included.
class Timer {
public:
    Timer(Scheduler& scheduler, Millis period, Action action)
        : alarm(scheduler), period(period), action(std::move(action)) {}

    /// Ticks without end, first one period from now. A running timer starts afresh.
    void start();
    /// The same for `count` ticks; a count of 0 never fires.
    void start(int count);
    void stop() { alarm.clear(); }
    /// False from the last tick of a count on.
    bool running() const { return alarm.isSet(); }

private:
    void arm();
    void tick();

    Alarm alarm;
    Millis period;
    Action action;
    std::optional<int> ticksLeft;
};

}  // namespace brivomar
