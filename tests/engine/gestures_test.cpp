// The tap rule and the touches behind it: the director hands every finger
// to a multi-touch listener and one touch at a time to the others; the
// recogniser makes taps only of fingers that cannot be a gesture, and pans
// and pinches of the rest.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/input/gesture_recognizer.hpp"
#include "tests/support/headless_test.hpp"

namespace {

using engine::TouchPhase;
using engine::Vec2;

class GestureTest : public qm_test::HeadlessTest {
protected:
    void SetUp() override {
        engine::Scene& scene = runEmptyScene();
        gestures = std::make_unique<engine::GestureRecognizer>(
            scene, engine::GestureHandlers{.onTap =
                                               [this](Vec2 at) {
                                                   taps.push_back(at);
                                                   tapFrames.push_back(director().frameCount());
                                               },
                                           .onPan = [this](Vec2 by) { panned = panned + by; },
                                           .onPinch =
                                               [this](Vec2 from, Vec2 to, float f) {
                                                   zoom *= f;
                                                   panned = panned + (to - from);
                                                   pinchCentre = to;
                                               }});
        scene.setMultiTouchListener({.onBegan = [this](const engine::Touch& t) { gestures->began(t); },
                                     .onMoved = [this](const engine::Touch& t) { gestures->moved(t); },
                                     .onEnded = [this](const engine::Touch& t) { gestures->ended(t); },
                                     .onCancelled = [this](const engine::Touch& t) { gestures->cancelled(t); }});
    }
    void TearDown() override { gestures.reset(); }

    void down(int id, Vec2 at) { h.finger(TouchPhase::Began, id, at); }
    void move(int id, Vec2 at) { h.finger(TouchPhase::Moved, id, at); }
    void up(int id, Vec2 at) { h.finger(TouchPhase::Ended, id, at); }

    std::unique_ptr<engine::GestureRecognizer> gestures;
    std::vector<Vec2> taps;
    std::vector<unsigned long long> tapFrames;
    Vec2 panned{};
    float zoom = 1;
    Vec2 pinchCentre{};
};

// Each case is a finger sequence on the recogniser; what it must make of it.
TEST_F(GestureTest, OnlyAFingerThatCannotBeAGestureTaps) {
    const Vec2 p{400, 300};
    const struct {
        const char* what;
        std::function<void()> fingers;
        std::size_t taps;
    } cases[] = {
        {"a quick tap", [&] { down(1, p), h.step(5), up(1, p); }, 1},
        {"a tap that wandered 9 px",
         [&] {
             down(1, p), move(1, p + Vec2{9, 0}), up(1, p + Vec2{9, 0});
         },
         1},
        {"a finger held still past the hold", [&] { down(1, p), h.advance(0.5), up(1, p); }, 1},
        {"a drag",
         [&] {
             down(1, p), move(1, p + Vec2{40, 0}), up(1, p + Vec2{40, 0});
         },
         0},
        {"a drag that came back",
         [&] {
             down(1, p), move(1, p + Vec2{30, 0}), move(1, p), up(1, p);
         },
         0},
        {"a flick within the hold",
         [&] {
             down(1, p), h.step(3), up(1, p + Vec2{0, 25});
         },
         0},
        {"a two-finger tap",
         [&] {
             down(1, p), down(2, p + Vec2{80, 0}), up(1, p), up(2, p + Vec2{80, 0});
         },
         0},
        {"a second finger 0.2 s late",
         [&] {
             down(1, p), h.advance(0.2), down(2, p + Vec2{80, 0}), h.advance(0.5), up(2, p), up(1, p);
         },
         0},
        {"a pinch",
         [&] {
             down(1, p - Vec2{50, 0}), down(2, p + Vec2{50, 0});
             move(1, p - Vec2{100, 0}), move(2, p + Vec2{100, 0});
             up(1, p - Vec2{100, 0}), up(2, p + Vec2{100, 0});
         },
         0},
        {"a cancelled finger", [&] { down(1, p), h.finger(TouchPhase::Cancelled, 1, p), h.advance(0.5); }, 0},
    };
    for (const auto& c : cases) {
        taps.clear();
        c.fingers();
        h.advance(0.5);  // a hold that was still waiting would tap by now
        EXPECT_EQ(taps.size(), c.taps) << c.what;
        if (!taps.empty()) {
            EXPECT_EQ(taps[0], p) << c.what << ": a tap is judged where the finger went down";
        }
        EXPECT_TRUE(gestures->idle()) << c.what;
    }
}

// A quick tap taps at the lift; a still finger taps the frame the hold
// ends, before it lifts; neither ever later.
TEST_F(GestureTest, ATapComesAtTheLiftOrAtTheEndOfTheHold) {
    const unsigned long long start = director().frameCount();
    down(1, {100, 100});
    h.step(6);  // 0.1 s
    EXPECT_TRUE(taps.empty());
    up(1, {100, 100});
    ASSERT_EQ(taps.size(), 1u);
    EXPECT_EQ(tapFrames[0], start + 6);

    down(2, {100, 100});
    h.step(17);
    EXPECT_EQ(taps.size(), 1u) << "0.28 s: still waiting";
    h.step(1);
    EXPECT_EQ(taps.size(), 2u) << "0.3 s: the hold is over, the finger taps without lifting";
    move(2, {100, 140});  // and pans from then on, without a second tap
    up(2, {100, 140});
    EXPECT_EQ(taps.size(), 2u);
    EXPECT_EQ(panned, (Vec2{0, 40}));
}

// A drag pans from the touch-down point (the view keeps under the finger);
// a pinch zooms by the ratio of the fingers' distances about their midpoint
// and pans as the midpoint moves; a finger lifted mid-pinch leaves no jump.
TEST_F(GestureTest, DragsPanAndPinchesZoomAboutTheMidpoint) {
    down(1, {100, 100});
    move(1, {104, 100});
    EXPECT_EQ(panned, (Vec2{0, 0})) << "within the slop nothing moves yet";
    move(1, {130, 90});
    move(1, {150, 80});
    up(1, {150, 80});
    EXPECT_EQ(panned, (Vec2{50, -20}));

    panned = {};
    down(1, {300, 300});
    down(2, {400, 300});
    move(2, {500, 300});  // spread 100 -> 200, midpoint 350 -> 400
    EXPECT_FLOAT_EQ(zoom, 2.0f);
    EXPECT_EQ(pinchCentre, (Vec2{400, 300}));
    EXPECT_EQ(panned, (Vec2{50, 0}));
    up(2, {500, 300});
    move(1, {310, 300});  // the finger left pans from where it is
    EXPECT_EQ(panned, (Vec2{60, 0}));
    up(1, {310, 300});
    EXPECT_TRUE(taps.empty());
}

// --- the director's side ----------------------------------------------------------

class TouchRoutingTest : public qm_test::HeadlessTest {
protected:
    std::vector<std::string> seen;
    static std::string name(const char* phase, const engine::Touch& t) {
        return std::string(phase) + (t.source == engine::TouchSource::Finger ? " finger " : " mouse ") +
               std::to_string(t.id);
    }
};

// A scene with a multi-touch listener hears every finger, the mouse too;
// one without it hears one touch at a time, the first down, as always.
TEST_F(TouchRoutingTest, EveryFingerToAMultiTouchListenerOneToTheOthers) {
    engine::Scene& single = runEmptyScene();
    single.setTouchListener({.onBegan =
                                 [this](const engine::Touch& t) {
                                     seen.push_back(name("began", t));
                                     return true;
                                 },
                             .onEnded = [this](const engine::Touch& t) { seen.push_back(name("ended", t)); }});
    h.finger(TouchPhase::Began, 7, {10, 10});
    h.finger(TouchPhase::Began, 8, {20, 20});
    h.touch(TouchPhase::Began, {30, 30});
    h.finger(TouchPhase::Ended, 8, {20, 20});
    h.finger(TouchPhase::Ended, 7, {10, 10});
    h.touch(TouchPhase::Ended, {30, 30});
    h.finger(TouchPhase::Began, 9, {40, 40});  // the first down again once the others are up
    h.finger(TouchPhase::Ended, 9, {40, 40});
    EXPECT_EQ(seen, (std::vector<std::string>{"began finger 7", "ended finger 7", "began finger 9", "ended finger 9"}));

    seen.clear();
    engine::Scene& multi = runEmptyScene();
    multi.setMultiTouchListener(
        {.onBegan = [this](const engine::Touch& t) { seen.push_back(name("began", t)); },
         .onMoved = [this](const engine::Touch& t) { seen.push_back(name("moved", t)); },
         .onEnded = [this](const engine::Touch& t) { seen.push_back(name("ended", t)); },
         .onCancelled = [this](const engine::Touch& t) { seen.push_back(name("cancelled", t)); }});
    h.finger(TouchPhase::Began, 7, {10, 10});
    h.finger(TouchPhase::Began, 8, {20, 20});
    h.finger(TouchPhase::Moved, 8, {25, 20});
    h.touch(TouchPhase::Began, {30, 30});
    h.finger(TouchPhase::Ended, 7, {10, 10});
    // A scene change takes the fingers still down: their listener hears it.
    director().runWithScene(std::make_unique<engine::Scene>());
    h.finger(TouchPhase::Ended, 8, {25, 20});
    EXPECT_EQ(seen, (std::vector<std::string>{"began finger 7", "began finger 8", "moved finger 8", "began mouse 0",
                                              "ended finger 7", "cancelled finger 8", "cancelled mouse 0"}));
}

// A touch that went down on a scene and ends while an overlay (an ad) is
// up is over for the scene: it hears it cancelled, so nothing waits on it.
TEST_F(TouchRoutingTest, ATouchEndingUnderAnOverlayIsCancelledForItsScene) {
    struct Covering : engine::Overlay {
        bool isActive() const override { return true; }
        void update(float) override {}
        void draw(engine::Renderer&, engine::Size) override {}
        void onTouch(TouchPhase, Vec2) override { ++touches; }
        int touches = 0;
    };
    engine::Scene& multi = runEmptyScene();
    multi.setMultiTouchListener(
        {.onBegan = [this](const engine::Touch& t) { seen.push_back(name("began", t)); },
         .onEnded = [this](const engine::Touch& t) { seen.push_back(name("ended", t)); },
         .onCancelled = [this](const engine::Touch& t) { seen.push_back(name("cancelled", t)); }});
    h.touch(TouchPhase::Began, {30, 30});
    Covering ad;
    director().addOverlay(&ad);
    h.touch(TouchPhase::Ended, {30, 30});
    director().removeOverlay(&ad);
    h.touch(TouchPhase::Began, {40, 40});
    EXPECT_EQ(seen, (std::vector<std::string>{"began mouse 0", "cancelled mouse 0", "began mouse 0"}));
    EXPECT_EQ(ad.touches, 1);
}

// The wheel, a right-button pan and a touchpad pinch reach the running
// scene's view listener, and nothing of them during a fade.
TEST_F(TouchRoutingTest, ViewInputToTheRunningSceneNotDuringAFade) {
    engine::Scene& scene = runEmptyScene();
    scene.setViewListener(
        {.onWheel =
             [this](Vec2 at, float steps) {
                 seen.push_back("wheel " + std::to_string(static_cast<int>(at.x)) + " " +
                                std::to_string(static_cast<int>(steps)));
             },
         .onPan = [this](Vec2 by) { seen.push_back("pan " + std::to_string(static_cast<int>(by.x))); },
         .onPinch = [this](Vec2, float f) { seen.push_back("pinch " + std::to_string(static_cast<int>(f * 10))); }});
    director().dispatchWheel({5, 6}, 2);
    director().dispatchPan({-3, 0});
    director().dispatchPinch({0, 0}, 1.5f);
    director().dispatchPinch({0, 0}, 0);  // no factor is no pinch
    director().replaceScene(std::make_unique<engine::Scene>());
    director().dispatchWheel({5, 6}, 1);
    EXPECT_EQ(seen, (std::vector<std::string>{"wheel 5 2", "pan -3", "pinch 15"}));
}

}  // namespace
