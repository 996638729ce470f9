#include "runtime/tween.h"

#include <algorithm>

namespace brivomar {

void Tween::start(Millis duration, Update update, Action end) {
    const auto started = std::make_shared<Run>(
        Run{alarm.now(), alarm.now() + duration, std::move(update), std::move(end)});
    run = started;
    arm();
    started->update(0);
}

void Tween::stop() {
    alarm.clear();
    run.reset();
}

Millis Tween::remaining() const {
    return run ? run->finish - alarm.now() : 0ms;
}

void Tween::arm() {
    alarm.set(std::min(frameAfter(alarm.now()), run->finish), [this] { step(); });
}

void Tween::step() {
    const std::shared_ptr<Run> current = run;
    if (alarm.now() < current->finish) {
        arm();
        const std::chrono::duration<double> passed = alarm.now() - current->start;
        current->update(passed / (current->finish - current->start));
        return;
    }
    // The end is an event of its own, so that the last update can still call it off.
    alarm.set(alarm.now(), [this, current] {
        run.reset();
        if (current->end) current->end();
    });
    current->update(1);
}

}  // namespace brivomar
