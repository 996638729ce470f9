/*
 * Checks timers, delays and tweens against the stage's millisecond clock, which moves only as a
 * test advances it. `stamp` logs a name with the time at which it ran, so one comparison covers
 * order and moment alike. Several tests stop, restart or destroy timers and tweens from inside
 * their own callbacks.
 */
#include "tests/runtime/fake_platform.h"

namespace brivomar {
namespace {

class TimeTest : public StageTest {
protected:
    /// Logs `name` with the time.
    Action stamp(const std::string& name) {
        return [this, name] { log.push_back(name + std::to_string(stage.now().count())); };
    }

    Probe& node = root.add<Probe>();
};

TEST_F(TimeTest, TicksComeInTheOrderTheyFallDueAlsoWithinOneFrame) {
    node.addTimer(5ms, stamp("a")).start();
    node.addTimer(7ms, stamp("b")).start();
    node.after(12ms, stamp("c"));
    stage.advance(16ms);
    EXPECT_EQ(taken(), (Log{"a5", "b7", "a10", "c12", "b14", "a15"}));
    EXPECT_EQ(stage.nextWake(), 4ms);
}

TEST_F(TimeTest, ACountedTimerStopsByItselfAndACountOfZeroNeverFires) {
    Timer& timer = node.addTimer(10ms, stamp("t"));
    timer.start(2);
    wait(100ms);
    EXPECT_EQ(taken(), (Log{"t10", "t20"}));
    EXPECT_FALSE(timer.running());

    timer.start();
    timer.start(0);
    // The zero count also ends the endless run begun just before.
    EXPECT_EQ(stage.nextWake(), std::nullopt);

    timer.start(1);
    timer.start();
    wait(30ms);
    EXPECT_EQ(taken(), (Log{"t110", "t120", "t130"}));
}

TEST_F(TimeTest, ThereAreSixtyFramesASecondHoweverTheTimeIsHandedIn) {
    int count = 0;
    node.addTimer(kEveryFrame, [&count] { ++count; }).start();
    // Each step divides ten seconds evenly. A frame is no whole number of milliseconds, so
    // rounding must not add up: a period of 16 ms would give 625 ticks instead of 600.
    for (const Millis step : {1ms, 8ms, 25ms, 250ms}) {
        count = 0;
        for (Millis passed = 0ms; passed < 10s; passed += step) stage.advance(step);
        EXPECT_EQ(count, 600) << step.count();
    }
}

TEST_F(TimeTest, AStallIsDroppedButASleepThatWasAskedForIsNot) {
    stage.advance(60s);
    EXPECT_EQ(stage.now(), 60s);

    node.addTimer(1s, note("tick")).start();
    stage.advance(1250ms);
    EXPECT_EQ(stage.now(), 61250ms);
    // The next tick is due in 750 ms, so the hour is cut to that and gives one tick, not 3,600.
    // The 250 ms by which the step before was late were kept.
    stage.advance(1h);
    EXPECT_EQ(stage.now(), 62s);
    EXPECT_EQ(taken(), (Log{"tick", "tick"}));
}

TEST_F(TimeTest, ATimerMayStopRestartOrDestroyItselfAndItsNeighbours) {
    Timer& restarted = node.addTimer(10ms, stamp("restarted"));
    Timer& stopped = node.addTimer(10ms, stamp("stopped"));
    node.addTimer(10ms, stamp("destroyed"));
    node.addTimer(10ms,
                  [&, name = std::string("the one that ends itself at ")] {
                      restarted.start(1);
                      stopped.stop();
                      // Destroys the third timer and this one, whose handler is still running.
                      // `name` is read afterwards, so the handler must outlive its timer until it
                      // returns.
                      node.timers.resize(2);
                      stamp(name)();
                  })
        .start();
    // Started after the timer that ends itself, so at 10 ms that one goes first and none of these
    // ticks beside it.
    for (int index = 0; index < 3; ++index) node.timers[index]->start();
    wait(100ms);
    EXPECT_EQ(taken(), (Log{"the one that ends itself at 10", "restarted20"}));

    Timer& again = node.addTimer(10ms, [this] {
        stamp("again")();
        // This tick uses up the count of one, yet a restart from inside it must hold and give two
        // more.
        if (log.size() == 1) node.timers.back()->start(2);
    });
    again.start(1);
    wait(100ms);
    EXPECT_EQ(taken(), (Log{"again110", "again120", "again130"}));
}

TEST_F(TimeTest, ATweenUpdatesEveryFrameAndEndsOnTheMillisecond) {
    std::vector<double> seen;
    node.first.start(
        40ms, [&seen](double progress) { seen.push_back(progress); }, stamp("end"));
    wait(25ms);
    EXPECT_EQ(node.first.remaining(), 15ms);
    wait(1s);
    using testing::DoubleEq;
    // Progress 0 comes at the start, then frames at 16 ms (0.4) and 33 ms (0.825); the end comes
    // at 40 ms without waiting for the next frame.
    EXPECT_THAT(seen, testing::ElementsAre(0, DoubleEq(0.4), DoubleEq(0.825), 1));
    EXPECT_EQ(taken(), Log{"end40"});
    EXPECT_FALSE(node.first.running());
    EXPECT_EQ(stage.nextWake(), std::nullopt);
}

TEST_F(TimeTest, ATweenMayStopOrReplaceItselfAndItsNeighbourFromAnyCallback) {
    const auto idle = [](double) {};
    // At 0 the tween is replaced while the outer `start` is still running, at 0.5 on a frame, and
    // at 1 in its last update, where its own end handler must then stay silent.
    for (const double from : {0.0, 0.5, 1.0}) {
        SCOPED_TRACE(from);
        node.second.start(200ms, idle, note("neighbour"));
        node.first.start(
            100ms,
            [&](double progress) {
                if (progress < from) return;
                node.second.stop();
                node.first.start(50ms, idle, [&] { node.first.start(0ms, idle, note("third")); });
                log.emplace_back("replaced");
            },
            note("first"));
        wait(1s);
        EXPECT_EQ(taken(), (Log{"replaced", "third"}));
    }
}

}  // namespace
}  // namespace brivomar
