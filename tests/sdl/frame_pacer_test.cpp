// Frame pacing of the desktop loop: how long it sleeps in each state and how
// much game time a frame gets.
#include <gtest/gtest.h>

#include <limits>

#include "engine/backend/sdl/frame_pacer.hpp"

namespace {

using engine::sdl::FramePacer;
using engine::sdl::PaceState;

constexpr double kFrame = 1.0 / 60.0;
constexpr double kNever = std::numeric_limits<double>::infinity();

PaceState busy() { return {.animating = true, .idle = false}; }
PaceState idle(double untilTimer, double untilQuit = kNever) {
    return {.animating = true, .idle = true, .untilTimer = untilTimer, .untilQuit = untilQuit};
}

TEST(FramePacer, SleepsAsLongAsTheStateAllows) {
    struct Case {
        const char* what;
        PaceState state;
        double expected;  // seconds, -1: until input
    };
    const Case cases[] = {
        {"moving: until the next grid point", busy(), kFrame},
        {"still, timer in 0.3 s", idle(0.3), 0.3},
        {"still, quitting sooner than the timer", idle(5, 2), 2},
        {"still, nothing scheduled, no quit time", idle(kNever), -1},
        {"in the background", {.animating = false, .idle = false, .untilTimer = 0.1, .untilQuit = 1}, -1},
    };
    for (const Case& c : cases) {
        FramePacer pacer(kFrame);
        pacer.beginFrame(100.0, false);
        EXPECT_NEAR(pacer.timeout(100.0, c.state), c.expected, 1e-9) << c.what;
    }
}

// The first frame runs at once; a frame that is already late does not wait.
TEST(FramePacer, NeverWaitsWhenAFrameIsDue) {
    FramePacer pacer(kFrame);
    EXPECT_EQ(pacer.timeout(5.0, busy()), 0.0);
    pacer.beginFrame(5.0, false);
    EXPECT_EQ(pacer.timeout(5.0 + 0.05, busy()), 0.0);
}

// Frames stay on a 1/60 s grid even when the wake-up comes a little late,
// and a long stall starts a new grid instead of a burst of catch-up frames.
TEST(FramePacer, KeepsAFixedGridAndRestartsItAfterAStall) {
    FramePacer pacer(kFrame);
    pacer.beginFrame(10.0, false);
    pacer.beginFrame(10.0 + kFrame + 0.002, false);  // woke 2 ms late
    EXPECT_NEAR(pacer.timeout(10.0 + kFrame + 0.004, busy()), kFrame - 0.004, 1e-9);
    pacer.beginFrame(11.0, false);  // a stall of most of a second
    EXPECT_NEAR(pacer.timeout(11.0, busy()), kFrame, 1e-9);
}

// Slow endless loops alone (PaceState::interval 1/30) take every second grid
// point; input in between gets its frame, and the grid goes on from there.
TEST(FramePacer, SlowLoopsTakeEverySecondGridPoint) {
    constexpr double kSlow = 2 * kFrame;
    PaceState slow = busy();
    slow.interval = kSlow;
    FramePacer pacer(kFrame);
    pacer.beginFrame(10.0, false, kNever, kSlow);
    EXPECT_NEAR(pacer.timeout(10.0, slow), kSlow, 1e-9);
    pacer.beginFrame(10.0 + kSlow + 0.002, false, kNever, kSlow);  // woke 2 ms late: still on the grid
    EXPECT_NEAR(pacer.timeout(10.0 + kSlow + 0.003, slow), kSlow - 0.003, 1e-9);
    pacer.beginFrame(10.0 + kSlow + 0.005, false, kNever, kSlow);  // a tap: its frame at once
    EXPECT_NEAR(pacer.timeout(10.0 + kSlow + 0.006, busy()), 2 * kFrame - 0.006, 1e-9);
    // The browser skips the animation frames between.
    pacer.beginFrame(20.0, false, kNever, kSlow);
    EXPECT_TRUE(pacer.skipFrame(20.0 + kFrame, slow));
    EXPECT_FALSE(pacer.skipFrame(20.0 + kSlow - 0.001, slow));
    EXPECT_FALSE(pacer.skipFrame(20.0 + kFrame, busy()));
}

// The browser's loop cannot sleep; it skips the animation frames in which
// the desktop loop would still be asleep.
TEST(FramePacer, SkipsExactlyTheFramesASleepWouldCover) {
    struct Case {
        const char* what;
        PaceState state;
        double since;  // seconds since the last frame began
        bool skip;
    };
    const Case cases[] = {
        {"moving", busy(), 0.5, false},
        {"still, timer not yet due", idle(1.0), 0.4, true},
        {"still, timer due", idle(1.0), 1.0, false},
        {"still, timer overdue", idle(1.0), 1.7, false},
        {"still, quit time reached before the timer", idle(5, 2), 2.0, false},
        {"still, nothing scheduled", idle(kNever), 100, true},
        {"in the background", {.animating = false, .idle = false, .untilTimer = 0, .untilQuit = 0}, 3, true},
    };
    for (const Case& c : cases) {
        FramePacer pacer(kFrame);
        pacer.beginFrame(50.0, false);
        EXPECT_EQ(pacer.skipFrame(50.0 + c.since, c.state), c.skip) << c.what;
    }
    // Nothing has been drawn yet: the first frame is never skipped.
    EXPECT_FALSE(FramePacer(kFrame).skipFrame(0.0, idle(kNever)));
}

TEST(FramePacer, GameTimeIsRealTimeClampedExceptAfterAnIdleSleep) {
    struct Case {
        const char* what;
        double gap;
        bool idleSleep;
        double planned;  // the idle sleep's planned length from the last frame, -1: until input
        double expected;
    };
    const Case cases[] = {
        {"normal frame", kFrame, false, -1, kFrame},
        {"a stall counts as a tenth of a second", 2.5, false, -1, 0.1},
        {"an idle sleep counts in full, so timers fire on time", 2.5, true, 2.5, 2.5},
        {"an idle sleep ended early by input", 0.7, true, 2.5, 0.7},
        {"a sleep until input counts in full", 40, true, -1, 40},
        // kill -STOP during a one-second wait, kill -CONT 20 s later: the
        // countdown's timer gets its second, the stop is background time.
        {"a stop inside a sleep is not game time", 21, true, 1.0, 1.1},
        {"a wake-up a little late still counts", 1.05, true, 1.0, 1.05},
    };
    for (const Case& c : cases) {
        FramePacer pacer(kFrame);
        pacer.beginFrame(1.0, false);
        const double wake = c.planned < 0 ? kNever : 1.0 + c.planned;
        EXPECT_NEAR(pacer.beginFrame(1.0 + c.gap, c.idleSleep, wake), c.expected, 1e-9) << c.what;
    }
}

}  // namespace
