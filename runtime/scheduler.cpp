/*
 * Runs actions in order of due time, and those due together in the order they were scheduled,
 * moving the clock to each one's time as it runs.
 */
#include "runtime/scheduler.h"

namespace brivomar {

std::optional<Millis> Scheduler::nextDue() const {
    if (waiting.empty()) return std::nullopt;
    return waiting.begin()->first.first;
}

Scheduler::Ticket Scheduler::schedule(Millis due, Action action) {
    const Ticket ticket{due, issued++};
    waiting.emplace(ticket, std::move(action));
    return ticket;
}

bool Scheduler::runNext(Millis limit) {
    if (waiting.empty() || waiting.begin()->first.first > limit) {
        clock = limit;
        return false;
    }
    // Taken out first, so that the action may change the queue in any way.
    auto entry = waiting.extract(waiting.begin());
    clock = entry.key().first;
    entry.mapped()();
    return true;
}

void Alarm::set(Millis due, Action action) {
    clear();
    ticket = scheduler.schedule(due, [this, action = std::move(action)] {
        // Emptied before the action runs, so that an action which sets this alarm again keeps its
        // new ticket.
        ticket.reset();
        action();
    });
}

void Alarm::clear() {
    if (ticket) scheduler.cancel(*ticket);
    ticket.reset();
}

}  // namespace brivomar
