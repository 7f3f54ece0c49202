// Actions: exact end values, frame timing, sequences passing leftover time on,
// repeats, eases, call-backs, and stopping at awkward moments.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "engine/action/action.hpp"
#include "engine/scene/director.hpp"
#include "tests/support/headless_test.hpp"

using engine::Node;
using engine::Vec2;

namespace {

class ActionTest : public qm_test::HeadlessTest {
protected:
    // Being a member of the derived fixture, the node is destroyed before the harness h held by
    // the base.
    Node node;
};

// Each action runs to its end on a node with awkward start values; the end
// value must be exact, not "close", because the game compares them (opacity
// 255 of a "Done" label, scale 0 of a closed panel).
struct EndCase {
    const char* name;
    // A factory rather than a finished action, so that the action is created only after the loop
    // has prepared its node.
    std::function<engine::ActionPtr()> make;
    std::function<void(const Node&)> check;
};

TEST_F(ActionTest, EveryActionReachesItsExactEndValue) {
    const EndCase cases[] = {
        {"moveTo",
         [] {
             return engine::moveTo(0.7f, {752.3f, 718.9f});
         },
         [](const Node& n) {
             EXPECT_EQ(n.position(), (Vec2{752.3f, 718.9f}));
         }},
        {"scaleTo uniform", [] { return engine::scaleTo(0.5f, 0.3f); },
         [](const Node& n) {
             EXPECT_EQ(n.scaleX(), 0.3f);
             EXPECT_EQ(n.scaleY(), 0.3f);
         }},
        {"scaleTo per axis", [] { return engine::scaleTo(0.5f, 1.1f, 0.0f); },
         [](const Node& n) {
             EXPECT_EQ(n.scaleX(), 1.1f);
             EXPECT_EQ(n.scaleY(), 0.0f);
         }},
        {"scaleBy", [] { return engine::scaleBy(0.3f, 2.0f); },
         [](const Node& n) {
             // Computed from the start scale set in the loop below, 0.2 and 0.6, so the expected
             // floats (about 0.4 and 1.2) carry the same rounding as the product itself.
             EXPECT_EQ(n.scaleX(), 0.2f * 2.0f);
             EXPECT_EQ(n.scaleY(), 0.6f * 2.0f);
         }},
        {"rotateBy", [] { return engine::rotateBy(1.0f, 360.0f); },
         [](const Node& n) { EXPECT_EQ(n.rotation(), 10.0f + 360.0f); }},
        {"fadeTo up", [] { return engine::fadeTo(0.2f, 255); }, [](const Node& n) { EXPECT_EQ(n.opacity(), 255); }},
        {"fadeTo down", [] { return engine::fadeTo(0.2f, 0); }, [](const Node& n) { EXPECT_EQ(n.opacity(), 0); }},
        {"backOut scale", [] { return engine::easeBackOut(engine::scaleTo(0.5f, 0.7f)); },
         [](const Node& n) { EXPECT_EQ(n.scaleX(), 0.7f); }},
        {"backIn scale to zero", [] { return engine::easeBackIn(engine::scaleTo(0.5f, 0.0f)); },
         [](const Node& n) {
             EXPECT_EQ(n.scaleX(), 0.0f);
             EXPECT_EQ(n.scaleY(), 0.0f);
         }},
        {"zero-length move",
         [] {
             return engine::moveTo(0.0f, {1, 2});
         },
         [](const Node& n) {
             EXPECT_EQ(n.position(), (Vec2{1, 2}));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh node for each case, so no value left by an earlier action can make a later check
        // pass.
        Node n;
        n.setPosition(13.7f, 91.1f);
        n.setScale(0.2f, 0.6f);
        // The rotateBy case counts on this start angle: 10 plus a full turn must read 370, not
        // wrap back to 10.
        n.setRotation(10);
        n.setOpacity(77);
        n.runAction(c.make());
        // One second is enough for the longest case, the 1.0 s rotateBy; the shorter ones must
        // also hold their end value for the rest of it.
        h.advance(1.0);
        c.check(n);
        EXPECT_EQ(n.numberOfRunningActions(), 0u);
    }
}

// The frame on which an action ends, at 1/60 s per frame.
struct TimingCase {
    float seconds;
    int lastFrame;
};

TEST_F(ActionTest, ActionsCompleteOnTheFrameTheirTimeIsReached) {
    // At 60 frames a second, 1.2 s takes 1.2 * 60 = 72 frames. A delay of 0 s and one of 0.01 s,
    // shorter than a frame, both complete on frame 1.
    const TimingCase cases[] = {{1.2f, 72}, {0.5f, 30}, {0.1f, 6}, {0.2f, 12}, {0.3f, 18}, {0.0f, 1}, {0.01f, 1}};
    for (const auto& c : cases) {
        bool done = false;
        node.runAction(engine::sequence(engine::delayTime(c.seconds), engine::callFunc([&] { done = true; })));
        int frame = 0;
        // The cap lies well above the largest expected count, 72, so an action that never
        // completes fails the check below instead of hanging the test.
        while (!done && frame < 200) {
            h.step();
            ++frame;
        }
        EXPECT_EQ(frame, c.lastFrame) << c.seconds << " s";
    }
}

TEST_F(ActionTest, MidwayValuesAreLinearInTime) {
    node.setPosition(0, 0);
    node.setOpacity(0);
    node.runAction(engine::moveTo(1.0f, {600, -300}));
    node.runAction(engine::fadeTo(1.0f, 200));
    // Fifteen frames are 0.25 s, a quarter of both actions: 600 gives 150, -300 gives -75 and
    // opacity 200 gives 50. The two actions run side by side on one node.
    h.step(15);
    EXPECT_NEAR(node.position().x, 150, 1e-3);
    EXPECT_NEAR(node.position().y, -75, 1e-3);
    EXPECT_EQ(node.opacity(), 50);
}

TEST_F(ActionTest, SequenceHandsLeftoverTimeToTheNextAction) {
    // 0.25 s frames: the 0.1 s move ends early in the first frame and the
    // rest of that frame (0.15 s) already runs the second move.
    node.setPosition(0, 0);
    node.runAction(engine::sequence(engine::moveTo(0.1f, {100, 0}), engine::moveTo(1.0f, {100, 100})));
    // Drives the loop directly because a single long frame is needed; h.step() advances in frames
    // too short to span both moves.
    h.director().mainLoop(0.25);
    EXPECT_EQ(node.position().x, 100);
    // The second move has had 0.15 s of its 1.0 s, so y is 15 % of 100.
    EXPECT_NEAR(node.position().y, 15, 1e-3);
}

TEST_F(ActionTest, SequenceStartValuesAreReadWhenEachTurnComes) {
    node.setPosition(0, 0);
    // The second move starts from where the first ended, not from (0, 0).
    node.runAction(engine::sequence(engine::moveTo(0.5f, {100, 0}), engine::moveTo(0.5f, {100, 100})));
    h.step(30);
    EXPECT_EQ(node.position(), (Vec2{100, 0}));
    // Half of the second move: y reaches 50 while x must stay at 100. Had the start been read when
    // the sequence was created, x would be halfway from 0.
    h.step(15);
    EXPECT_NEAR(node.position().x, 100, 1e-4);
    EXPECT_NEAR(node.position().y, 50, 1e-3);
    h.step(15);
    EXPECT_EQ(node.position(), (Vec2{100, 100}));
}

TEST_F(ActionTest, RepeatForeverRestartsAndNeverEnds) {
    int calls = 0;
    node.setScale(1.0f);
    node.runAction(engine::repeatForever(engine::sequence(engine::scaleTo(0.5f, 1.1f), engine::scaleTo(0.5f, 1.0f),
                                                          engine::callFunc([&] { ++calls; }))));
    h.advance(10.0);
    // One round lasts 0.5 + 0.5 + 0 s, so ten seconds hold exactly ten calls, and the last round
    // has just brought the scale back to 1.0.
    EXPECT_EQ(calls, 10);
    EXPECT_EQ(node.scale(), 1.0f);
    EXPECT_EQ(node.numberOfRunningActions(), 1u);
    // Another 0.5 s ends the first half of the eleventh round, which shows that the repeat really
    // started over.
    h.step(30);
    EXPECT_EQ(node.scale(), 1.1f);
}

// A round that takes no time never uses up the frame, so the repeat has to stop after one round
// per frame or it would loop without end.
TEST_F(ActionTest, RepeatForeverOfAnInstantRunsOncePerFrame) {
    int calls = 0;
    node.runAction(engine::repeatForever(engine::callFunc([&] { ++calls; })));
    h.step(5);
    EXPECT_EQ(calls, 5);
}

TEST_F(ActionTest, BackEasesOvershootAndSettle) {
    // backOut passes its end value before settling; backIn dips below its start.
    EXPECT_GT(engine::backOutCurve(0.7f), 1.0f);
    EXPECT_LT(engine::backInCurve(0.3f), 0.0f);
    EXPECT_EQ(engine::backOutCurve(0.0f), 0.0f);
    EXPECT_EQ(engine::backOutCurve(1.0f), 1.0f);
    EXPECT_EQ(engine::backInCurve(0.0f), 0.0f);
    EXPECT_EQ(engine::backInCurve(1.0f), 1.0f);
    // The curve's own formula with s = 1.70158.
    const float s = 1.70158f, t = 0.4f;
    // For t = 0.4 this is 0.16 * (2.70158 * 0.4 - 1.70158), about -0.099, which is below the start
    // value.
    EXPECT_NEAR(engine::backInCurve(t), t * t * ((s + 1) * t - s), 1e-6);
    const float u = t - 1;
    // Here u = -0.6, so the value is 0.36 * (2.70158 * -0.6 + 1.70158) + 1, about 1.029, already
    // past the end value.
    EXPECT_NEAR(engine::backOutCurve(t), u * u * ((s + 1) * u + s) + 1, 1e-6);

    node.setScale(0.0f);
    node.runAction(engine::easeBackOut(engine::scaleTo(0.5f, 1.0f)));
    float peak = 0;
    // The scale is sampled on each of the 30 frames (0.5 s) because the overshoot is gone again by
    // the time the action ends.
    for (int i = 0; i < 30; ++i) {
        h.step();
        peak = std::max(peak, node.scale());
    }
    EXPECT_GT(peak, 1.05f);
    EXPECT_EQ(node.scale(), 1.0f);
}

TEST_F(ActionTest, CallFuncNGetsTheNodeItRunsOn) {
    Node* seen = nullptr;
    node.runAction(engine::callFuncN([&](Node* n) { seen = n; }));
    h.step();
    EXPECT_EQ(seen, &node);
}

TEST_F(ActionTest, StopAllActionsFromInsideACallbackStopsTheRestAtOnce) {
    node.setPosition(0, 0);
    std::string trace;
    // The zero-length move and the last call need no time, so without the stop they would run in
    // the same frame as the first call.
    node.runAction(engine::sequence(engine::delayTime(0.1f), engine::callFunc([&] {
                                        trace += "call ";
                                        node.stopAllActions();
                                    }),
                                    engine::moveTo(0.0f, {99, 99}), engine::callFunc([&] { trace += "after "; })));
    // Runs beside the sequence to show that stopAllActions ends the node's other actions too, not
    // just the one whose callback asked for it.
    node.runAction(engine::moveTo(2.0f, {500, 0}));
    h.step(6);
    EXPECT_EQ(trace, "call ");
    EXPECT_EQ(node.numberOfRunningActions(), 0u);
    EXPECT_EQ(node.position().y, 0);  // the move after the call never ran
    const float x = node.position().x;
    // The 2 s move would still have most of its way to go, so an unchanged x proves it was
    // stopped.
    h.step(30);
    EXPECT_EQ(node.position().x, x);
}

TEST_F(ActionTest, StopAndRestartInsideACallbackKeepsOnlyTheNewAction) {
    int first = 0, second = 0;
    // The callback stops the very sequence that is running it, then starts a new one on the same
    // node. The manager must drop the old action without losing the new.
    node.runAction(engine::sequence(engine::delayTime(0.1f), engine::callFunc([&] {
                                        ++first;
                                        node.stopAllActions();
                                        node.runAction(engine::sequence(engine::delayTime(0.1f),
                                                                        engine::callFunc([&] { ++second; })));
                                    })));
    // One second is well past the 0.1 + 0.1 s both sequences need, so a callback that ran twice
    // would show in the counts.
    h.step(60);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(h.director().actionManager().count(), 0u);
}

TEST_F(ActionTest, ActionsOfADestroyedNodeGoWithIt) {
    int calls = 0;
    {
        Node temp;
        temp.runAction(engine::sequence(engine::delayTime(0.5f), engine::callFunc([&] { ++calls; })));
        temp.runAction(engine::repeatForever(engine::rotateBy(1.0f, 90)));
        EXPECT_EQ(h.director().actionManager().count(), 2u);
        // Ten frames are about 0.17 s, so the node is destroyed while the 0.5 s delay is still
        // pending and the endless rotation is running.
        h.step(10);
    }
    EXPECT_EQ(h.director().actionManager().count(), 0u);
    // Goes past the moment the call was due, so a leftover action would be noticed.
    h.step(60);
    EXPECT_EQ(calls, 0);
}

TEST_F(ActionTest, ACallbackMayDestroyTheNodeItRunsOn) {
    auto scene = std::make_unique<engine::Scene>();
    ASSERT_TRUE(scene->init());
    Node* victim = scene->addChild(std::make_unique<Node>());
    int after = 0;
    // The scene owns the node, so removing it from its parent destroys it in the middle of its own
    // sequence. The second call must then not run.
    victim->runAction(engine::sequence(engine::callFuncN([](Node* n) { n->removeFromParent(); }),
                                       engine::callFunc([&] { ++after; })));
    h.director().runWithScene(std::move(scene));
    const long before = h.director().liveNodes();
    // After these frames victim points to a destroyed node, so the checks use only the counter and
    // the number of live nodes.
    h.step(3);
    EXPECT_EQ(after, 0);
    EXPECT_EQ(h.director().liveNodes(), before - 1);
}

TEST_F(ActionTest, ActionsRunOnlyWhileTheFrameLoopAnimates) {
    node.setPosition(0, 0);
    node.runAction(engine::moveTo(1.0f, {60, 0}));
    h.step(30);
    h.director().stopAnimation();
    // These frames would cover the 1 s move ten times over; with the animation stopped, x must
    // stay at 30, half of 60.
    h.step(600);
    EXPECT_NEAR(node.position().x, 30, 1e-3);
    h.director().startAnimation();
    // The remaining 0.5 s finishes the move exactly, so the paused time was neither counted nor
    // made up for.
    h.step(30);
    EXPECT_EQ(node.position().x, 60);
}

}  // namespace
