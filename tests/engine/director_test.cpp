// Director: frame order, the stopped frame loop, scene changes with the fade
// through black, touch routing, overlays and the idle check.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/action/action.hpp"
#include "engine/scene/director.hpp"
#include "tests/support/box_node.hpp"
#include "tests/support/headless_test.hpp"
#include "tests/support/recording_ads.hpp"

using engine::Director;
using engine::Scene;
using engine::Touch;
using engine::TouchPhase;
using engine::Vec2;

namespace {

/// A scene that reports its own destruction and records the touches it gets.
class ProbeScene : public Scene {
public:
    ProbeScene(std::string name, std::vector<std::string>& journal) : name_(std::move(name)), journal_(journal) {}
    ~ProbeScene() override { journal_.push_back(name_ + " destroyed"); }
    // The one Box child gives a running scene a single recorded draw. The fade test builds on
    // that: two draws mean the box plus the black, and the box's parent tells which scene was
    // drawn.
    bool init() override {
        if (!Scene::init()) return false;
        addChild(std::make_unique<qm_test::Box>());
        setTouchListener({
            .onBegan =
                [this](const Touch& t) {
                    journal_.push_back(name_ + " began " + pt(t.location));
                    // Read afresh at each Began, so a test can flip `claim` on a scene that is
                    // already running. A false result keeps the later Moved and Ended of that
                    // touch away from this listener.
                    return claim;
                },
            .onMoved = [this](const Touch& t) { journal_.push_back(name_ + " moved " + pt(t.location)); },
            .onEnded =
                [this](const Touch& t) {
                    journal_.push_back(name_ + " ended " + pt(t.location) + " from " + pt(t.startLocation));
                },
        });
        return true;
    }
    // The casts cut off fractions, so the tests use whole coordinates to keep the journal text
    // exact.
    static std::string pt(Vec2 p) { return std::to_string(int(p.x)) + "," + std::to_string(int(p.y)); }
    bool claim = true;

private:
    std::string name_;
    std::vector<std::string>& journal_;
};

class DirectorTest : public ::testing::Test {
protected:
    // `d` is bound to the director inside `h`, so `h` must stay declared before it: members are
    // built in declaration order. The statistics are switched off so that their text does not add
    // to the draws the tests count.
    DirectorTest() : h(qm_test::quietConfig()), d(h.director()) { d.setDisplayStats(false); }

    // Hands over a scene that is already initialised. The check is an EXPECT because an ASSERT
    // can't be used in a function that returns a value.
    std::unique_ptr<ProbeScene> make(const std::string& name) {
        auto s = std::make_unique<ProbeScene>(name, journal);
        EXPECT_TRUE(s->init());
        return s;
    }
    // Looks in the journal instead of at the scene, so it may be asked after the scene is gone. It
    // matches by name: once one scene called "a" has died it stays true for every later "a".
    bool destroyed(const std::string& name) const {
        return std::find(journal.begin(), journal.end(), name + " destroyed") != journal.end();
    }

    std::vector<std::string> journal;  // outlives the harness: scenes write to it when destroyed
    engine::headless::Harness h;
    Director& d;
};

TEST_F(DirectorTest, ScenesAreSizedToTheVisibleSize) {
    auto s = make("a");  // the fixture's harness is 1024 x 768
    // The scene has not been handed to the director yet, so the size must already be in place
    // after construction and init().
    EXPECT_EQ(s->contentSize(), (engine::Size{1024, 768}));
    EXPECT_EQ(d.visibleSize(), (engine::Size{1024, 768}));
}

TEST_F(DirectorTest, FrameRunsActionsThenUpdatesThenTimersThenDraws) {
    auto s = make("a");
    std::vector<std::string> order;
    // Timers and updates were scheduled before the action; order in the
    // frame is still actions, updates, timers.
    s->schedule([&](float) { order.push_back("timer"); }, "t", 0.0f);
    // An update callback is filed under a target pointer, here the scene. The timer above has
    // interval 0, which makes it fire in each frame, so a single step reaches all three kinds of
    // callback.
    d.scheduler().scheduleUpdate(s.get(), [&](float) { order.push_back("update"); });
    s->runAction(engine::callFunc([&] { order.push_back("action"); }));
    d.runWithScene(std::move(s));
    h.step();
    EXPECT_EQ(order, (std::vector<std::string>{"action", "update", "timer"}));
    EXPECT_EQ(h.platform().countingRenderer().frames, 1u);
}

// Whatever phase of frame 6 starts a one-second timer or action (an action's
// call-back, a timer, a per-frame update, an overlay, a touch between frames),
// it ends on frame 66: a full second, never one frame early.
TEST_F(DirectorTest, TimersAndActionsStartedAnywhereInAFrameWaitTheirFullTime) {
    enum class Phase { Action, Timer, Update, Overlay, BetweenFrames };
    const std::pair<Phase, const char*> phases[] = {{Phase::Action, "action call-back"},
                                                    {Phase::Timer, "timer"},
                                                    {Phase::Update, "update"},
                                                    {Phase::Overlay, "overlay"},
                                                    {Phase::BetweenFrames, "between frames"}};
    struct StartingOverlay : engine::Overlay {
        std::function<void()> atFrame6;
        // The director's frame count runs on through all ten cases, so the overlay subtracts the
        // count at which its own case began.
        unsigned long long base = 0;
        // An inactive overlay still gets its update() calls, and those are all this case needs.
        bool isActive() const override { return false; }
        void update(float) override {
            if (engine::Director::instance().frameCount() - base == 6 && atFrame6) atFrame6();
        }
        void draw(engine::Renderer&, engine::Size) override {}
        void onTouch(TouchPhase, Vec2) override {}
    };
    for (bool useAction : {false, true}) {
        for (const auto& [phase, name] : phases) {
            SCOPED_TRACE(std::string(name) + (useAction ? ", action" : ", timer"));
            // Frame numbers are counted from this case's start.
            const unsigned long long base = d.frameCount();
            // The node is in no scene, and this test runs none: timers and actions advance without
            // one.
            engine::Node node;
            unsigned long long endedAt = 0;
            auto start = [&] {
                if (useAction)
                    node.runAction(engine::sequence(engine::delayTime(1.0f),
                                                    engine::callFunc([&] { endedAt = d.frameCount() - base; })));
                else
                    node.scheduleOnce([&](float) { endedAt = d.frameCount() - base; }, 1.0f, "second");
            };
            StartingOverlay overlay;
            overlay.base = base;
            switch (phase) {
                case Phase::Action:
                    // At 1/60 s a frame, 0.1 s is six frames, so `start` runs inside frame 6. The
                    // full second adds 60 more, which gives the expected 66.
                    node.runAction(engine::sequence(engine::delayTime(0.1f), engine::callFunc(start)));
                    break;
                case Phase::Timer:
                    node.scheduleOnce([&](float) { start(); }, 0.1f, "kick");
                    break;
                case Phase::Update:
                    // The overlay serves only as the key for this callback. It is not added to the
                    // director in this phase, and its own `atFrame6` stays empty.
                    d.scheduler().scheduleUpdate(&overlay, [&](float) {
                        if (d.frameCount() - base == 6) start();
                    });
                    break;
                case Phase::Overlay:
                    overlay.atFrame6 = start;
                    d.addOverlay(&overlay);
                    break;
                case Phase::BetweenFrames:
                    break;
            }
            // Running well past frame 66 lets a late end show up as a larger number, while an end
            // that does not come leaves `endedAt` at 0.
            for (int f = 1; f <= 100; ++f) {
                // The test comes before the step, so with f at 7 six frames are complete and the
                // seventh has not begun. Frames 7 to 66 are then the 60 that make up the second.
                if (phase == Phase::BetweenFrames && f == 7) start();  // after frame 6
                h.step();
            }
            // Both calls run in every phase, whether or not there is something to remove. The
            // overlay is a local, so the director and the scheduler must let go of its address
            // before this pass ends.
            d.removeOverlay(&overlay);
            d.scheduler().unscheduleAll(&overlay);
            EXPECT_EQ(endedAt, 66u);
        }
    }
}

TEST_F(DirectorTest, StoppedFrameLoopRunsNothing) {
    auto s = make("a");
    int timer = 0, update = 0;
    s->schedule([&](float) { ++timer; }, "t", 0.0f);
    d.scheduler().scheduleUpdate(s.get(), [&](float) { ++update; });
    s->runAction(engine::moveTo(1.0f, {100, 100}));
    // Taken before the move below empties `s`; the director owns the scene from then on, and this
    // pointer only reads its position.
    engine::Scene* scene = s.get();
    d.runWithScene(std::move(s));
    auto& r = h.platform().countingRenderer();
    d.stopAnimation();
    // Two seconds of steps would be ample to finish the one-second move, so a position still at
    // the origin shows that the action did not advance at all.
    h.step(120);
    EXPECT_EQ(timer, 0);
    EXPECT_EQ(update, 0);
    EXPECT_EQ(r.frames, 0u);
    EXPECT_EQ(scene->position(), (Vec2{0, 0}));
    EXPECT_EQ(d.frameCount(), 0u);
    EXPECT_EQ(d.elapsedTime(), 0.0);
    d.startAnimation();
    h.step(2);
    // Two steps give exactly two calls: the 120 steps spent stopped are not made up after the
    // restart.
    EXPECT_EQ(timer, 2);
    EXPECT_EQ(update, 2);
    EXPECT_EQ(r.frames, 2u);
}

TEST_F(DirectorTest, FadeDestroysTheOutgoingSceneAtHalfASecond) {
    // Counted before any scene exists. Comparing later counts with `withOne` shows that a finished
    // change leaves no nodes behind, and the last check shows that the count does react to a
    // scene.
    const long baseline = d.liveNodes();
    d.runWithScene(make("a"));
    const long withOne = d.liveNodes();
    auto& r = h.platform().countingRenderer();
    r.recordDraws = true;
    h.step();
    d.replaceScene(make("b"));
    EXPECT_TRUE(d.isInTransition());

    // First half: "a" under rising black; second half: "b" under falling black.
    std::vector<float> alphas;
    std::vector<const engine::Node*> shown;
    for (int f = 1; f <= 29; ++f) {
        h.step();
        ASSERT_FALSE(destroyed("a")) << "frame " << f;
        // The list holds the latest frame's draws only: first the box of the scene being shown,
        // then the black laid over it.
        ASSERT_EQ(r.draws.size(), 2u);
        shown.push_back(r.draws[0].node->parent());
        alphas.push_back(r.draws[1].opacity);
    }
    EXPECT_EQ(shown.front(), d.outgoingScene());
    EXPECT_EQ(shown.back(), d.runningScene());
    // Index 0 is frame 1, so index i stands for (i + 1)/60 s. Index 14 is 0.25 s, where the black
    // is full; index 28 is frame 29, with 1/60 s of the 0.25 s fall left, which is 1/15 again.
    EXPECT_NEAR(alphas[0], 1.0f / 15.0f, 1e-5);  // 1/60 s of 0.25 s rising
    EXPECT_NEAR(alphas[13], 14.0f / 15.0f, 1e-5);
    EXPECT_NEAR(alphas[14], 1.0f, 1e-5);  // black at the middle
    EXPECT_NEAR(alphas[28], 1.0f / 15.0f, 1e-5);
    h.step();  // frame 30: 0.5 s
    EXPECT_TRUE(destroyed("a"));
    EXPECT_FALSE(d.isInTransition());
    EXPECT_EQ(r.draws.size(), 1u);  // no black left
    EXPECT_EQ(d.liveNodes(), withOne);
    // With a scene already running, runWithScene() changes over without a fade, and one step is
    // enough for the old scene to be gone.
    d.runWithScene(make("c"));
    h.step();
    EXPECT_TRUE(destroyed("b"));
    EXPECT_EQ(d.liveNodes(), withOne);
    EXPECT_GT(withOne, baseline);
}

TEST_F(DirectorTest, BothScenesKeepRunningTheirCallbacksDuringTheFade) {
    auto a = make("a");
    auto b = make("b");
    int ticksA = 0, ticksB = 0;
    a->schedule([&](float) { ++ticksA; }, "t", 0.0f);
    b->schedule([&](float) { ++ticksB; }, "t", 0.0f);
    d.runWithScene(std::move(a));
    d.replaceScene(std::move(b));
    h.step(10);
    EXPECT_EQ(ticksA, 10);
    EXPECT_EQ(ticksB, 10);
    h.step(30);
    // The fade ends in frame 30, and the outgoing scene's timer still fires in that frame: timers
    // run before the scene is taken away. Only the last ten of the 40 frames are missing from its
    // count.
    EXPECT_EQ(ticksA, 30);  // gone with its scene
    EXPECT_EQ(ticksB, 40);
}

TEST_F(DirectorTest, TouchesAreDroppedDuringTheFade) {
    d.runWithScene(make("a"));
    d.replaceScene(make("b"));
    h.tap({10, 10});
    h.step(10);
    h.tap({20, 20});
    EXPECT_TRUE(journal.empty());
    h.step(30);
    h.tap({30, 30});
    // The journal opens with the destruction of "a", so neither of the two earlier taps reached a
    // scene, and they were not kept back for delivery after the fade either.
    EXPECT_EQ(journal, (std::vector<std::string>{"a destroyed", "b began 30,30", "b ended 30,30 from 30,30"}));
}

TEST_F(DirectorTest, ReplacingDuringTheFadeDiscardsTheSceneThatWasComingIn) {
    d.runWithScene(make("a"));
    d.replaceScene(make("b"));
    h.step(5);
    d.replaceScene(make("c"));
    EXPECT_FALSE(destroyed("b"));  // not while a call-back could be on its stack
    h.step();
    EXPECT_TRUE(destroyed("b"));
    EXPECT_FALSE(destroyed("a"));
    // 5 + 1 + 24 makes 30 frames since the first replaceScene(). The second call swaps the
    // incoming scene without starting the fade's clock again.
    h.step(24);  // the fade still ends 0.5 s after it started
    EXPECT_TRUE(destroyed("a"));
    EXPECT_FALSE(destroyed("c"));
    EXPECT_FALSE(d.isInTransition());
}

TEST_F(DirectorTest, ASceneMayReplaceItselfFromItsOwnCallback) {
    auto a = make("a");
    ProbeScene* raw = a.get();
    raw->scheduleOnce(
        [&](float) {
            d.replaceScene(make("b"));
            raw->setPosition(1, 1);  // still alive: it fades out first
        },
        0.1f, "go");
    d.runWithScene(std::move(a));
    // The 0.1 s timer comes due in frame 6, so the replacement is requested while the scheduler is
    // inside that frame. The fade's 30 frames are then 7 to 36.
    h.step(6);
    EXPECT_TRUE(d.isInTransition());
    // The fade counts from the frame after the call-back.
    h.step(29);
    EXPECT_FALSE(destroyed("a"));
    h.step();
    EXPECT_TRUE(destroyed("a"));
}

TEST_F(DirectorTest, ClaimedTouchSendsMovedAndEndedToTheSameListener) {
    auto a = make("a");
    ProbeScene* raw = a.get();
    d.runWithScene(std::move(a));
    h.touch(TouchPhase::Began, {1, 2});
    h.touch(TouchPhase::Moved, {3, 4});
    h.touch(TouchPhase::Ended, {5, 6});
    // From here the scene turns touches down: the journal gains the third Began, but no Moved or
    // Ended after it.
    raw->claim = false;
    h.touch(TouchPhase::Began, {7, 8});
    h.touch(TouchPhase::Moved, {9, 9});
    h.touch(TouchPhase::Ended, {9, 9});
    EXPECT_EQ(journal, (std::vector<std::string>{"a began 1,2", "a moved 3,4", "a ended 5,6 from 1,2", "a began 7,8"}));
}

class FakeOverlay : public engine::Overlay {
public:
    bool isActive() const override { return active; }
    void update(float dt) override { updated += dt; }
    // The fill makes each drawn overlay show up in the renderer's `fills` count.
    void draw(engine::Renderer& r, engine::Size) override { r.fillScreen({0, 0, 0, 0.5f}); }
    void onTouch(TouchPhase phase, Vec2) override { touches.push_back(phase); }
    bool active = true;
    float updated = 0;
    std::vector<TouchPhase> touches;
};

TEST_F(DirectorTest, ActiveOverlayTakesEveryTouchAndIsDrawnOnTop) {
    d.runWithScene(make("a"));
    FakeOverlay low, top;
    d.addOverlay(&low);
    d.addOverlay(&top);
    h.tap({1, 1});
    EXPECT_TRUE(journal.empty());
    // A tap is a Began and an Ended, hence two entries. The overlay added last is on top and takes
    // both, leaving nothing for the one below.
    EXPECT_EQ(top.touches.size(), 2u);
    EXPECT_TRUE(low.touches.empty());
    EXPECT_FALSE(d.isIdle());
    EXPECT_EQ(h.platform().countingRenderer().fills, 2u);  // both drawn

    // Once inactive, the top overlay is passed over and the next active one gets the tap. With
    // both inactive the scene gets it, which gives the journal its two entries.
    top.active = false;
    h.tap({2, 2});
    EXPECT_EQ(low.touches.size(), 2u);
    low.active = false;
    h.tap({3, 3});
    EXPECT_EQ(journal.size(), 2u);
    // The overlays are locals while the director lives on in the fixture, so they have to be taken
    // out before the test body ends.
    d.removeOverlay(&low);
    d.removeOverlay(&top);
    // Nothing here calls step(): each tap runs one frame itself, so three taps give 3/60 s. Two of
    // those frames came after `active` was cleared, so updates go on for an inactive overlay.
    EXPECT_NEAR(top.updated, 3.0f / 60.0f, 1e-6);
}

TEST_F(DirectorTest, IdleOnlyWhenNothingCanChangeNextFrame) {
    auto a = make("a");
    ProbeScene* raw = a.get();
    d.runWithScene(std::move(a));
    EXPECT_TRUE(d.isIdle());
    raw->scheduleOnce([](float) {}, 1.0f, "later");
    EXPECT_TRUE(d.isIdle());  // a second away
    // After 59 frames 1/60 s is left of the timer's second, exactly one frame, so the loop may no
    // longer sleep. One more step fires it and the director is idle again.
    h.step(59);
    EXPECT_FALSE(d.isIdle());  // due within the next frame
    h.step();
    EXPECT_TRUE(d.isIdle());
    raw->runAction(engine::moveTo(0.1f, {5, 5}));
    EXPECT_FALSE(d.isIdle());
    h.step(6);
    EXPECT_TRUE(d.isIdle());
    // A per-frame update counts as work whatever it does, so idleness returns only after it is
    // unscheduled.
    raw->scheduleUpdate();
    EXPECT_FALSE(d.isIdle());
    raw->unscheduleUpdate();
    d.replaceScene(make("b"));
    EXPECT_FALSE(d.isIdle());
}

// An action keeps the loop awake only when what it changes could show: a
// panel waiting at scale 0 may pulse its buttons without a single frame.
TEST_F(DirectorTest, ActionsOnWhatNobodyCanSeeLetTheLoopSleep) {
    using engine::Node;
    struct Case {
        const char* what;
        // Gets both nodes, so that a case can hide the one that acts or the parent above it. That
        // matters because an action can undo its own node's hiding but not its parent's.
        std::function<void(Node& parent, Node& node)> hide;
        std::function<engine::ActionPtr()> action;
        bool awake;
    };
    auto pulse = [] {
        return engine::repeatForever(engine::sequence(engine::scaleTo(0.5f, 1.1f), engine::scaleTo(0.5f, 1.0f)));
    };
    auto none = [](Node&, Node&) {};
    // What decides is whether the action could alter the picture or run code. A scale can bring
    // back a node at scale 0, while a rotation cannot; one axis at 0 is enough to hide it. A
    // callback anywhere in the action keeps the loop awake even when hidden.
    const std::vector<Case> cases = {
        {"a pulse on a shown node", none, pulse, true},
        {"a delay alone changes nothing", none, [] { return engine::delayTime(1); }, false},
        {"a pulse under a parent at scale 0", [](Node& p, Node&) { p.setScale(0); }, pulse, false},
        {"a pulse under a transparent parent", [](Node& p, Node&) { p.setOpacity(0); }, pulse, false},
        {"a pulse under an invisible parent", [](Node& p, Node&) { p.setVisible(false); }, pulse, false},
        {"a turn of a node at scale 0", [](Node&, Node& n) { n.setScale(0, 1); },
         [] { return engine::rotateBy(1, 90); }, false},
        {"a scale of a node at scale 0 may show it", [](Node&, Node& n) { n.setScale(0); }, pulse, true},
        {"a fade of a transparent node may show it", [](Node&, Node& n) { n.setOpacity(0); },
         [] { return engine::fadeTo(1, 255); }, true},
        {"a scale of a transparent node", [](Node&, Node& n) { n.setOpacity(0); }, pulse, false},
        {"a call-back under a hidden parent still runs code", [](Node& p, Node&) { p.setScale(0); },
         [] { return engine::sequence(engine::delayTime(1), engine::callFunc([] {})); }, true},
        {"a pulse with a call-back inside, hidden", [](Node& p, Node&) { p.setScale(0); },
         [] { return engine::repeatForever(engine::sequence(engine::scaleTo(0.5f, 2), engine::callFunc([] {}))); },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from a new scene, and the step clears the previous one away together
        // with its endless action.
        d.runWithScene(make("a"));
        h.step();
        Node* parent = d.runningScene()->addChild(std::make_unique<Node>());
        Node* node = parent->addChild(std::make_unique<qm_test::Box>());
        c.hide(*parent, *node);
        node->runAction(c.action());
        // Asked with no step after runAction(), so the answer rests on the action as started and
        // not on any change it has made yet.
        EXPECT_EQ(!d.isIdle(), c.awake);
    }
    // A node outside the scene on screen shows nothing either.
    d.runWithScene(make("a"));
    h.step();
    engine::Node loose;
    loose.runAction(engine::moveTo(1, {3, 3}));
    EXPECT_TRUE(d.isIdle());
}

// Slow endless loops of nodes that ask for fewer frames let the next frame
// wait longer, unless anything else moves at full rate or a timer is due
// sooner.
TEST_F(DirectorTest, SlowLoopsAloneLetTheNextFrameWait) {
    using engine::Node;
    // `kSlow` matches the rate of 30 given to `slow` below; `kFrame` is the normal interval, which
    // applies as soon as one visible thing needs it.
    constexpr double kFrame = 1.0 / 60, kSlow = 1.0 / 30;
    auto pulse = [] {
        return engine::repeatForever(engine::sequence(engine::scaleTo(0.5f, 1.1f), engine::scaleTo(0.5f, 1.0f)));
    };
    struct Case {
        const char* what;
        std::function<void(Node& slow, Node& other)> start;
        double interval;
    };
    const std::vector<Case> cases = {
        {"nothing moves", [](Node&, Node&) {}, kFrame},
        {"a slow loop alone", [&](Node& slow, Node&) { slow.runAction(pulse()); }, kSlow},
        {"a slow node's short action runs at full rate",
         [&](Node& slow, Node&) {
             slow.runAction(pulse());
             slow.runAction(engine::moveTo(0.2f, {3, 3}));
         },
         kFrame},
        {"another node's loop runs at full rate",
         [&](Node& slow, Node& other) {
             slow.runAction(pulse());
             other.runAction(pulse());
         },
         kFrame},
        {"a hidden full-rate loop does not count",
         [&](Node& slow, Node& other) {
             slow.runAction(pulse());
             other.setVisible(false);
             other.runAction(pulse());
         },
         kSlow},
        {"a timer due sooner than the slow frame",
         [&](Node& slow, Node&) {
             slow.runAction(pulse());
             // 0.025 s lies between 1/60 (about 0.017) and 1/30 (about 0.033): too late to call
             // for the full rate, but sooner than the slow frame, so the wait is the timer's own
             // 0.025 s.
             slow.scheduleOnce([](float) {}, 0.025f, "soon");
         },
         0.025},
        {"a fade runs at full rate",
         [&](Node& slow, Node&) {
             slow.runAction(pulse());
             // This row stays last, so no other case starts in the middle of its fade.
             d.replaceScene(make("b"));
         },
         kFrame},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        d.runWithScene(make("a"));
        h.step();
        Node* slow = d.runningScene()->addChild(std::make_unique<qm_test::Box>());
        // Only `slow` gets a lower rate, and it covers that node's endless loops only: its short
        // move still asks for full rate. `other` keeps the default.
        slow->setLoopFrameRate(30);
        Node* other = d.runningScene()->addChild(std::make_unique<qm_test::Box>());
        c.start(*slow, *other);
        // With nothing moving the interval is still one normal frame; whether the loop may sleep
        // altogether is isIdle()'s question, not this one's.
        EXPECT_NEAR(d.frameInterval(), c.interval, 1e-6);
    }
}

// Hidden or not, an action runs in game time: shown after 1.25 s, the pulse
// stands where it would have stood had it been on screen all along.
TEST_F(DirectorTest, HiddenActionsKeepGameTime) {
    d.runWithScene(make("a"));
    engine::Node* panel = d.runningScene()->addChild(std::make_unique<engine::Node>());
    engine::Node* button = panel->addChild(std::make_unique<qm_test::Box>());
    panel->setScale(0);
    button->runAction(
        engine::repeatForever(engine::sequence(engine::scaleTo(0.5f, 2.0f), engine::scaleTo(0.5f, 1.0f))));
    // 75 frames are 1.25 s. The pulse repeats each second, so it stands 0.25 s into the 0.5 s rise
    // from 1 to 2, at 1.5. No step follows the unhiding, so the scale is read as it was kept while
    // hidden; a paused action would give 1.
    h.step(75);
    panel->setScale(1);
    EXPECT_NEAR(button->scale(), 1.5f, 1e-4f);
}

TEST_F(DirectorTest, StatsOverlayFollowsTheSwitch) {
    d.runWithScene(make("a"));
    auto& r = h.platform().countingRenderer();
    d.setDisplayStats(true);
    h.step();
    EXPECT_EQ(r.texts, 1u);
    d.setDisplayStats(false);
    h.step();
    // The count adds up over frames, so an unchanged 1 means that the second frame drew no text.
    EXPECT_EQ(r.texts, 1u);
    d.setAnimationInterval(1.0 / 30.0);
    EXPECT_DOUBLE_EQ(d.animationInterval(), 1.0 / 30.0);
}

TEST_F(DirectorTest, NullPluginArgumentsPutNeverFillingPluginsBack) {
    auto filling = std::make_unique<qm_test::RecordingChartboost>();
    // Set up before the move, since the director owns the plugin afterwards. It goes in as the
    // second argument, the one chartboost() returns; the null in first place leaves admob() with a
    // plugin that has nothing to show.
    filling->setAvailable("Level Complete", true);
    d.setAdPlugins(nullptr, std::move(filling), nullptr);
    EXPECT_TRUE(d.chartboost().isAvailable("Level Complete"));
    EXPECT_FALSE(d.admob().isAvailable("rewarded"));
    d.setAdPlugins(nullptr, nullptr, nullptr);
    EXPECT_FALSE(d.chartboost().isAvailable("Level Complete"));
}

TEST_F(DirectorTest, DefaultAdPluginsNeverFill) {
    d.admob().cache("rewarded");
    d.chartboost().cache("Level Complete");
    // Five seconds give a delayed answer to the two cache requests time to arrive before
    // availability is checked.
    h.advance(5.0);
    EXPECT_FALSE(d.admob().isAvailable("rewarded"));
    EXPECT_FALSE(d.chartboost().isAvailable("Level Complete"));
}

}  // namespace
