/*
 * One alarm carries one tick at a time and is set for the next before the action runs, so that the
 * action's own stop or restart holds.
 */
#include "runtime/timer.h"

namespace brivomar {

void Timer::start() {
    ticksLeft.reset();
    arm();
}

void Timer::start(int count) {
    ticksLeft = count;
    if (count > 0) {
        arm();
    } else {
        stop();
    }
}

void Timer::arm() {
    const Millis due = period == kEveryFrame ? frameAfter(alarm.now()) : alarm.now() + period;
    alarm.set(due, [this] { tick(); });
}

void Timer::tick() {
    if (!ticksLeft || --*ticksLeft > 0) arm();
    const Action survivor = action;  // The action may destroy this timer.
    survivor();
}

}  // namespace brivomar
