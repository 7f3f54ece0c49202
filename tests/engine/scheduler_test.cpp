// Scheduler: timing exactness, repeat limits, rescheduling rules and changes
// made from inside call-backs. Frames are exactly 1/60 s.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/scheduler/scheduler.hpp"

using engine::Scheduler;

namespace {

constexpr double kFrame = 1.0 / 60.0;

void run(Scheduler& s, int frames) {
    for (int i = 0; i < frames; ++i) s.step(kFrame);
}

const int kOwnerA = 0, kOwnerB = 0;
const void* const A = &kOwnerA;
const void* const B = &kOwnerB;

// A three-minute countdown (interval 1 s after a 1 s delay) must not drift:
// the 180th tick lands on frame 10800 exactly, not one frame early or late.
TEST(Scheduler, OneSecondTicksAtSixtyFramesDoNotDrift) {
    Scheduler s;
    int ticks = 0;
    std::vector<int> tickFrames;
    int frame = 0;
    s.schedule(
        [&](float dt) {
            ++ticks;
            tickFrames.push_back(frame);
            EXPECT_EQ(dt, 1.0f);
        },
        A, "timer", 1.0f, Scheduler::kForever, 1.0f);
    for (frame = 1; frame <= 10799; ++frame) s.step(kFrame);
    EXPECT_EQ(ticks, 179);
    s.step(kFrame);
    EXPECT_EQ(ticks, 180);
    // Every tick on a whole second.
    for (std::size_t i = 0; i < tickFrames.size(); ++i) ASSERT_EQ(tickFrames[i], 60 * static_cast<int>(i + 1));
}

// Due times that are not whole frames: the call-back fires on the first frame
// at or after the due time (within the tolerance), each case on its own.
struct DueCase {
    float delay;
    int expectedFrame;
};

TEST(Scheduler, OneShotFiresOnTheFrameItIsDue) {
    const DueCase cases[] = {{1.2f, 72}, {0.5f, 30}, {0.2f, 12}, {6.0f, 360}, {0.01f, 1}, {0.0f, 1}, {0.025f, 2}};
    for (const auto& c : cases) {
        Scheduler s;
        int firedAt = 0, frame = 0, count = 0;
        s.scheduleOnce(
            [&](float) {
                firedAt = frame;
                ++count;
            },
            A, "once", c.delay);
        for (frame = 1; frame <= 400; ++frame) s.step(kFrame);
        EXPECT_EQ(firedAt, c.expectedFrame) << "delay " << c.delay;
        EXPECT_EQ(count, 1) << "delay " << c.delay;
        EXPECT_FALSE(s.isScheduled(A, "once"));
    }
}

TEST(Scheduler, RepeatCountsExtraCallsAfterTheFirst) {
    Scheduler s;
    int calls = 0;
    s.schedule([&](float) { ++calls; }, A, "r", 0.5f, 2, 0.0f);
    run(s, 600);
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(s.count(), 0u);
}

TEST(Scheduler, ALongFrameFiresOncePerIntervalElapsed) {
    Scheduler s;
    std::vector<float> args;
    s.schedule([&](float dt) { args.push_back(dt); }, A, "t", 0.25f, Scheduler::kForever, 0.0f);
    s.step(1.0);
    EXPECT_EQ(args, (std::vector<float>{0.25f, 0.25f, 0.25f, 0.25f}));
}

TEST(Scheduler, AnHoursLongFrameDoesNotReplayEveryMissedTick) {
    Scheduler s;
    long calls = 0;
    s.schedule([&](float) { ++calls; }, A, "t", 0.001f);
    s.step(3600.0);
    EXPECT_EQ(calls, 1000);
    s.step(0.0015);  // back to normal: the dropped time is not owed
    EXPECT_LE(calls, 1002);
    EXPECT_GE(calls, 1001);
}

TEST(Scheduler, SchedulingTheSameKeyTwiceKeepsOneCallbackAndTheFirstFunction) {
    Scheduler s;
    std::string log;
    s.schedule([&](float) { log += "first "; }, A, "tick", 1.0f);
    s.schedule([&](float) { log += "second "; }, A, "tick", 0.5f);
    // Another owner's key of the same name is its own call-back.
    s.schedule([&](float) { log += "other "; }, B, "tick", 1.0f);
    EXPECT_EQ(s.count(), 2u);
    run(s, 60);
    // The interval was replaced (0.5 s: two calls), the function was not.
    EXPECT_EQ(log, "first first other ");
}

// A pending one-shot named "once" scheduled again restarts its wait and keeps
// its first action.
TEST(Scheduler, ReschedulingAPendingOneShotRestartsItsDelay) {
    Scheduler s;
    int frame = 0, firedAt = 0;
    std::string which;
    s.scheduleOnce(
        [&](float) {
            which = "first";
            firedAt = frame;
        },
        A, "once", 6.0f);
    for (frame = 1; frame <= 300; ++frame) s.step(kFrame);  // 5 s in
    s.scheduleOnce(
        [&](float) {
            which = "second";
            firedAt = frame;
        },
        A, "once", 6.0f);
    for (; frame <= 1000; ++frame) s.step(kFrame);
    EXPECT_EQ(which, "first");
    EXPECT_EQ(firedAt, 300 + 360);
}

// Restarted on frame 10 from another call-back, a 0.5 s one-shot fires 30
// frames later whether it comes before or after the restarting call-back in
// the frame (it must not count the frame it was restarted in).
TEST(Scheduler, ReschedulingFromInsideAnotherCallbackWaitsTheFullDelay) {
    for (bool restarterFirst : {false, true}) {
        Scheduler s;
        int frame = 0, firedAt = 0;
        auto target = [&] { s.scheduleOnce([&](float) { firedAt = frame; }, B, "later", 0.5f); };
        auto restarter = [&] {
            s.schedule(
                [&](float) {
                    if (frame == 10) s.scheduleOnce([](float) {}, B, "later", 0.5f);
                },
                A, "kick", 0.0f);
        };
        if (restarterFirst) {
            restarter();
            target();
        } else {
            target();
            restarter();
        }
        for (frame = 1; frame <= 100; ++frame) s.step(kFrame);
        EXPECT_EQ(firedAt, 40) << (restarterFirst ? "restarter first" : "target first");
    }
}

TEST(Scheduler, UnscheduleAllFromInsideTheOwnersOwnCallback) {
    Scheduler s;
    int a = 0, b = 0, update = 0, other = 0;
    s.scheduleUpdate(A, [&](float) { ++update; });
    s.schedule(
        [&](float) {
            ++a;
            s.unscheduleAll(A);
        },
        A, "first", 0.0f);
    s.schedule([&](float) { ++b; }, A, "second", 0.0f);
    s.schedule([&](float) { ++other; }, B, "other", 0.0f);
    run(s, 5);
    EXPECT_EQ(update, 1);  // updates run before timers in the frame
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 0);
    EXPECT_EQ(other, 5);
    EXPECT_FALSE(s.hasUpdate(A));
    EXPECT_EQ(s.count(), 1u);
}

TEST(Scheduler, CallbacksAddedInsideAStepStartWithTheNextStep) {
    Scheduler s;
    int frame = 0;
    std::vector<int> newFired;
    s.scheduleOnce(
        [&](float) {
            s.schedule([&](float) { newFired.push_back(frame); }, B, "new", 0.0f);
            s.scheduleUpdate(B, [&](float) { newFired.push_back(-frame); });
        },
        A, "spawn", 0.0f);
    for (frame = 1; frame <= 3; ++frame) s.step(kFrame);
    EXPECT_EQ(newFired, (std::vector<int>{-2, 2, -3, 3}));
}

TEST(Scheduler, AOneShotMayScheduleItselfAgainFromItsOwnCallback) {
    Scheduler s;
    int frame = 0;
    std::vector<int> fired;
    std::function<void(float)> again = [&](float) {
        fired.push_back(frame);
        if (fired.size() < 3) s.scheduleOnce(again, A, "again", 0.5f);
    };
    s.scheduleOnce(again, A, "again", 0.5f);
    for (frame = 1; frame <= 200; ++frame) s.step(kFrame);
    EXPECT_EQ(fired, (std::vector<int>{30, 60, 90}));
}

TEST(Scheduler, UnscheduleStopsOneKeyAndIdleQueriesSeeIt) {
    Scheduler s;
    int a = 0, b = 0;
    s.schedule([&](float) { ++a; }, A, "a", 1.0f);
    s.schedule([&](float) { ++b; }, A, "b", 1.0f);
    s.unschedule(A, "a");
    EXPECT_FALSE(s.isScheduled(A, "a"));
    EXPECT_TRUE(s.isScheduled(A, "b"));
    EXPECT_NEAR(s.timeToNextEvent(), 1.0, 1e-9);
    run(s, 30);
    EXPECT_NEAR(s.timeToNextEvent(), 0.5, 1e-6);
    run(s, 30);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 1);
    s.scheduleUpdate(B, [](float) {});
    EXPECT_EQ(s.timeToNextEvent(), 0.0);
    s.unscheduleUpdate(B);
    s.unschedule(A, "b");
    EXPECT_EQ(s.count(), 0u);
    EXPECT_TRUE(std::isinf(s.timeToNextEvent()));
}

}  // namespace
