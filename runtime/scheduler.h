#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <utility>

#include "runtime/time.h"

namespace brivomar {

using Action = std::function<void()>;

/// The virtual clock, and the actions that wait for it.
class Scheduler {
public:
    /// When an action is due, and its place among those due at the same time.
    using Ticket = std::pair<Millis, std::uint64_t>;

    Millis now() const { return clock; }
    std::optional<Millis> nextDue() const;

    Ticket schedule(Millis due, Action action);
    /// Does nothing for an action that has already run.
    void cancel(Ticket ticket) { waiting.erase(ticket); }

    /// Runs the first action due by `limit`. With none, moves the clock there and answers false.
    bool runNext(Millis limit);

private:
    Millis clock{0};
    std::uint64_t issued = 0;
    std::map<Ticket, Action> waiting;
};

/// One place in the scheduler's queue, given up when the alarm is destroyed or set again.
class Alarm {
public:
    explicit Alarm(Scheduler& scheduler) : scheduler(scheduler) {}
    Alarm(const Alarm&) = delete;
    Alarm& operator=(const Alarm&) = delete;
    ~Alarm() { clear(); }

    void set(Millis due, Action action);
    void clear();
    bool isSet() const { return ticket.has_value(); }
    Millis now() const { return scheduler.now(); }

private:
    Scheduler& scheduler;
    std::optional<Scheduler::Ticket> ticket;
};

}  // namespace brivomar
