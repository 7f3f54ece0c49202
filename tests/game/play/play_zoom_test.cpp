// Zoom and pan on the play screen, and the tap rule for fingers: what a
// gesture may never do (find, miss), what a tap on a zoomed picture finds,
// where pop-ups and flights start, that the view never leaves the picture,
// the hint's edge marker, keys and the wheel, and the countdown's plate.
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "game/play/play_view.hpp"
#include "game/ui/button_hit.hpp"
#include "tests/game/play/play_fixture.hpp"

namespace {

using engine::TouchPhase;
using engine::Vec2;
using play_test::Play_Test;

class Zoom_Test : public Play_Test {
protected:
    void Finger_Tap(Vec2 p, int id = 1) {
        h->finger(TouchPhase::Began, id, p);
        h->finger(TouchPhase::Ended, id, p);
    }
    /// Two fingers level about `centre`, spread `d1` to `d2` in `frames`
    /// steps while the centre moves by `move`.
    void Pinch(Vec2 centre, float d1, float d2, Vec2 move = {}, int frames = 10) {
        h->finger(TouchPhase::Began, 1, centre - Vec2{d1 / 2, 0});
        h->finger(TouchPhase::Began, 2, centre + Vec2{d1 / 2, 0});
        for (int i = 1; i <= frames; ++i) {
            const float f = static_cast<float>(i) / static_cast<float>(frames);
            const float d = d1 + (d2 - d1) * f;
            const Vec2 c = centre + move * f;
            h->finger(TouchPhase::Moved, 1, c - Vec2{d / 2, 0});
            h->finger(TouchPhase::Moved, 2, c + Vec2{d / 2, 0});
            h->step();
        }
        const Vec2 c = centre + move;
        h->finger(TouchPhase::Ended, 1, c - Vec2{d2 / 2, 0});
        h->finger(TouchPhase::Ended, 2, c + Vec2{d2 / 2, 0});
    }
    void Drag(Vec2 from, Vec2 to, int frames = 10) {
        h->finger(TouchPhase::Began, 1, from);
        for (int i = 1; i <= frames; ++i) {
            h->finger(TouchPhase::Moved, 1, from + (to - from) * (static_cast<float>(i) / static_cast<float>(frames)));
            h->step();
        }
        h->finger(TouchPhase::Ended, 1, to);
    }
    int Finds() const { return Effects_Named("rightEffect.mp3"); }
    int Misses() const { return Effects_Named("wrong.mp3"); }
    /// Where item k shows on screen now.
    Vec2 Seen_At(int k) const { return play->View.To_Screen(Item_Point(k)); }
    /// The listed item nearest the middle of the screen.
    int Middle_Item() const {
        int best = 1;
        const Vec2 mid{512 * SCALE_X, 410 * SCALE_Y};
        auto far = [&](int k) { return std::hypot(Item_Point(k).x - mid.x, Item_Point(k).y - mid.y); };
        for (int k = 2; k <= 5; ++k)
            if (far(k) < far(best)) best = k;
        return best;
    }
    std::vector<engine::Label*> Popups(const std::string& text) {
        std::vector<engine::Label*> found;
        for (engine::Node* n : play->children())
            if (auto* l = dynamic_cast<engine::Label*>(n); l && l->string() == text) found.push_back(l);
        return found;
    }
    /// The part of the picture on screen lies within the picture.
    void Expect_Inside_The_Picture(const std::string& what) {
        const engine::Rect shown = play->View.Shown();
        const engine::Size screen = D().visibleSize();
        EXPECT_GE(shown.minX(), -0.01f) << what;
        EXPECT_GE(shown.minY(), -0.01f) << what;
        EXPECT_LE(shown.maxX(), screen.width + 0.01f) << what;
        EXPECT_LE(shown.maxY(), screen.height + 0.01f) << what;
        EXPECT_GE(play->View.Zoom(), 1.0f) << what;
        EXPECT_LE(play->View.Zoom(), 3.0f) << what;
        // The node drawn is the view's.
        EXPECT_EQ(play->Picture->position(), play->View.Offset()) << what;
        EXPECT_FLOAT_EQ(play->Picture->scale(), play->View.Zoom()) << what;
    }
};

// A pinch, a pan, a two-finger tap or a drag, anywhere on the picture (on a
// listed item too), whole or zoomed, never finds and never costs 50.
TEST_F(Zoom_Test, GesturesNeverFindOrMiss) {
    Start(7);
    const int k = Middle_Item();
    const struct {
        const char* what;
        std::function<void(Vec2 at)> gesture;
    } gestures[] = {
        {"a pinch out", [&](Vec2 at) { Pinch(at, 60, 160); }},
        {"a pinch in", [&](Vec2 at) { Pinch(at, 160, 60); }},
        {"a two-finger pan",
         [&](Vec2 at) {
             Pinch(at, 80, 80, {60, -30});
         }},
        {"a two-finger tap",
         [&](Vec2 at) {
             h->finger(TouchPhase::Began, 1, at);
             h->finger(TouchPhase::Began, 2, at + Vec2{70, 0});
             h->step(3);
             h->finger(TouchPhase::Ended, 2, at + Vec2{70, 0});
             h->finger(TouchPhase::Ended, 1, at);
         }},
        {"a drag",
         [&](Vec2 at) {
             Drag(at, at + Vec2{-90, 40});
         }},
        {"a quick flick",
         [&](Vec2 at) {
             Drag(at, at + Vec2{0, 30}, 2);
         }},
    };
    for (const float zoom : {1.0f, 2.0f}) {
        for (const auto& g : gestures) {
            for (const Vec2 at : {Item_Point(k), Empty_Point()}) {
                play->Reset_View();
                play->Zoom_View({512, 384}, zoom);
                g.gesture(play->View.To_Screen(at));
                h->advance(0.5);
                const std::string what = std::string(g.what) + " at zoom " + std::to_string(zoom);
                EXPECT_EQ(Finds(), 0) << what;
                EXPECT_EQ(Misses(), 0) << what;
                Expect_Inside_The_Picture(what);
            }
        }
    }
    h->advance(1);
    EXPECT_EQ(store().getInteger(Store_Key::SCORE), 0);
    for (int found : play->Obj_Found) EXPECT_EQ(found, 0);
}

// A finger's tap where the zoomed view shows an item finds it; the "+100"
// and the item's flight start where it was seen, at the size it was seen.
TEST_F(Zoom_Test, ATapFindsWhatTheZoomedViewShowsThere) {
    Start(7);
    const int k = Middle_Item();
    // About a point beyond the item, seen from the middle: the item moves
    // towards the middle of the screen.
    const Vec2 item = Item_Point(k);
    play->Zoom_View(item + Vec2{item.x < 512 * SCALE_X ? -60.0f : 60.0f, item.y < 384 * SCALE_Y ? -40.0f : 40.0f}, 2);
    const Vec2 seen = Seen_At(k);
    ASSERT_TRUE(play->Picture_Area().containsPoint(seen));
    // Where the whole picture would show something else.
    ASSERT_FALSE(play->Obj_Sprite[k - 1]->boundingBox().containsPoint(seen));
    const float resting = play->Obj_Sprite[k - 1]->scale();

    Finger_Tap(seen);
    EXPECT_EQ(play->Obj_Found[k - 1], 1);
    EXPECT_EQ(Finds(), 1);
    const auto plus = Popups("+100");
    ASSERT_EQ(plus.size(), 1u);
    EXPECT_EQ(plus[0]->position(), seen);
    const engine::Sprite* flying = play->Obj_Sprite[k - 1];
    EXPECT_EQ(flying->parent(), play);  // out of the picture, above the footer
    EXPECT_EQ(flying->position(), seen);
    EXPECT_FLOAT_EQ(flying->scale(), resting * 2);
    h->advance(1);
    EXPECT_EQ(flying->position(), play->Obj_Name[k - 1]->position());
    EXPECT_EQ(store().getInteger(Store_Key::SCORE), 100);

    // The mouse, judged at its press, finds on the zoomed picture too.
    int other = k == 1 ? 2 : 1;
    // From the whole picture, so the item's screen point is the anchor and stays put.
    play->Reset_View();
    play->Zoom_View(Item_Point(other), 1.5f);
    ASSERT_TRUE(play->Picture_Area().containsPoint(Seen_At(other)));
    h->tap(Seen_At(other));
    EXPECT_EQ(play->Obj_Found[other - 1], 1);
}

// A tap is judged on the picture: the same picture point is the same miss,
// or the same nothing, whatever the zoom; the "-50" starts at the tap.
TEST_F(Zoom_Test, AMissIsTheSamePicturePointAtEveryZoom) {
    Start(7);
    const struct {
        float design_y;
        bool miss;
    } points[] = {{150, false}, {180, true}, {400, true}, {640, true}, {660, false}};
    for (const auto& c : points) {
        const Vec2 at = Empty_Point(c.design_y, c.design_y);
        for (const float zoom : {1.0f, 2.0f}) {
            play->Reset_View();
            // About a point beside it: on screen it moves, on the picture it stays.
            play->Zoom_View(at + Vec2{40, 30}, zoom);
            const Vec2 screen = play->View.To_Screen(at);
            ASSERT_TRUE(play->Picture_Area().containsPoint(screen)) << c.design_y;
            const int before = Misses();
            Finger_Tap(screen);
            const std::string what = "design y " + std::to_string(c.design_y) + " at zoom " + std::to_string(zoom);
            EXPECT_EQ(Misses() - before, c.miss ? 1 : 0) << what;
            if (c.miss) {
                const auto minus = Popups("-50");
                ASSERT_FALSE(minus.empty()) << what;
                EXPECT_EQ(minus.back()->position(), screen) << what;
            }
        }
    }
    EXPECT_EQ(Finds(), 0);
    // Zoomed, the footer still covers the picture: a tap on it is no miss.
    play->Zoom_View({512, 384}, 3);
    Finger_Tap(Design_Pos(300, 100));
    h->tap(Design_Pos(300, 100));
    EXPECT_EQ(Misses(), 6);
}

// Two fingers that spread and move together keep the picture point that lay
// between them there: zoom by the ratio of their distances, pan with their
// midpoint; one finger on a zoomed picture drags it along.
TEST_F(Zoom_Test, APinchKeepsThePictureUnderTheFingers) {
    Start(7);
    const Vec2 c{450, 400};
    Pinch(c, 80, 200, {-60, 30}, 12);
    EXPECT_NEAR(play->View.Zoom(), 2.5f, 1e-4);
    const Vec2 under = play->View.To_Picture(c + Vec2{-60, 30});
    EXPECT_NEAR(under.x, c.x, 0.05);
    EXPECT_NEAR(under.y, c.y, 0.05);
    const Vec2 before = play->View.Offset();
    Drag({500, 300}, {560, 260});
    EXPECT_NEAR(play->View.Offset().x - before.x, 60, 1e-3);
    EXPECT_NEAR(play->View.Offset().y - before.y, -40, 1e-3);
}

// Whatever the wheel, pinches, pans and keys do, zoom stays 1..3 and the
// screen shows picture only.
TEST_F(Zoom_Test, TheViewNeverShowsBeyondThePicture) {
    Start(7);
    const engine::Size s = D().visibleSize();
    const struct {
        const char* what;
        std::function<void()> move;
    } moves[] = {
        {"the wheel out at a corner",
         [&] {
             D().dispatchWheel({0, 0}, -5);
         }},
        {"the wheel in at a corner",
         [&] {
             D().dispatchWheel({s.width, s.height}, 12);
         }},
        {"a pan far left",
         [&] {
             D().dispatchPan({-5000, 0});
         }},
        {"a pan far up",
         [&] {
             D().dispatchPan({0, 5000});
         }},
        {"a pinch in to nothing",
         [&] {
             Pinch({512, 384}, 400, 10);
         }},
        {"a pinch out at the edge",
         [&] {
             Pinch({5, 700}, 20, 600);
         }},
        {"a touchpad pinch",
         [&] {
             D().dispatchPinch({900, 200}, 1.7f);
         }},
        {"a drag off the picture",
         [&] {
             Drag({500, 400}, {1000, 180});
         }},
        {"the arrows",
         [&] {
             for (int i = 0; i < 20; ++i) play->onKeyPressed(engine::Key::Left);
             for (int i = 0; i < 20; ++i) play->onKeyPressed(engine::Key::Down);
         }},
        {"minus", [&] { play->onKeyPressed(engine::Key::Minus); }},
    };
    for (const auto& m : moves) {
        m.move();
        Expect_Inside_The_Picture(m.what);
    }
    // The limits themselves are reached.
    D().dispatchWheel({300, 300}, 30);
    EXPECT_FLOAT_EQ(play->View.Zoom(), 3.0f);
    D().dispatchPan({-99999, -99999});
    EXPECT_EQ(play->View.Offset(), (Vec2{-2 * s.width, -2 * s.height}));
    D().dispatchWheel({300, 300}, -30);
    EXPECT_FLOAT_EQ(play->View.Zoom(), 1.0f);
    EXPECT_EQ(play->View.Offset(), (Vec2{0, 0}));
}

// The wheel and a touchpad's pinch zoom about the cursor: the picture point
// under it stays there. The keys: + and - about the middle, 0 the whole
// picture, the arrows pan. None of it while a panel is open.
TEST_F(Zoom_Test, WheelAndKeysMoveTheViewOnlyWhilePlaying) {
    Start(7);
    const Vec2 cursor{700, 468};
    const Vec2 under = play->View.To_Picture(cursor);
    D().dispatchWheel(cursor, 1);
    EXPECT_FLOAT_EQ(play->View.Zoom(), 1.25f);
    D().dispatchPinch(cursor, 1.5f);
    EXPECT_FLOAT_EQ(play->View.Zoom(), 1.875f);
    const Vec2 now = play->View.To_Picture(cursor);
    EXPECT_NEAR(now.x, under.x, 0.01);
    EXPECT_NEAR(now.y, under.y, 0.01);

    EXPECT_TRUE(play->onKeyPressed(engine::Key::Zero));
    EXPECT_FLOAT_EQ(play->View.Zoom(), 1.0f);
    EXPECT_TRUE(play->onKeyPressed(engine::Key::Plus));
    EXPECT_FLOAT_EQ(play->View.Zoom(), 1.25f);
    const Vec2 before = play->View.Offset();
    EXPECT_TRUE(play->onKeyPressed(engine::Key::Right));  // shows what lies right: the picture moves left
    EXPECT_LT(play->View.Offset().x, before.x);
    EXPECT_TRUE(play->onKeyPressed(engine::Key::Up));
    EXPECT_LT(play->View.Offset().y, before.y);
    EXPECT_TRUE(play->onKeyPressed(engine::Key::Minus));
    EXPECT_FLOAT_EQ(play->View.Zoom(), 1.0f);

    // Paused: the view stands, and a view key presses no panel button.
    EXPECT_TRUE(play->onKeyPressed(engine::Key::Space));
    h->advance(1);
    ASSERT_TRUE(play->is_Pause_Shown);
    EXPECT_FALSE(play->onKeyPressed(engine::Key::Plus));
    D().dispatchWheel(cursor, 2);
    Pinch({512, 384}, 50, 200);
    h->advance(1);
    EXPECT_TRUE(play->is_Pause_Shown);
    EXPECT_FLOAT_EQ(play->View.Zoom(), 1.0f);
}

// However zoomed the last attempt was, a restart (a new scene) shows the
// whole picture.
TEST_F(Zoom_Test, EveryLevelStartsAtTheWholePicture) {
    Start(7);
    play->Zoom_View({200, 300}, 3);
    ASSERT_FLOAT_EQ(play->Picture->scale(), 3.0f);
    Tap(play->Pause_Btn);
    h->advance(1);
    Tap(play->Pause->Pause_Restart_Btn);
    h->advance(2);
    Game_Play3* again = Running<Game_Play3>();
    ASSERT_NE(again, nullptr);
    ASSERT_NE(again, play);
    EXPECT_FLOAT_EQ(again->View.Zoom(), 1.0f);
    EXPECT_FLOAT_EQ(again->Picture->scale(), 1.0f);
    EXPECT_EQ(again->Picture->position(), (Vec2{0, 0}));
}

// With the hint's star out of the zoomed view, a marker at the picture's
// edge points at it; a tap on the marker (finger or mouse) pans there and
// is neither a find nor a miss.
TEST_F(Zoom_Test, TheHintMarkerPointsAtAStarOutOfView) {
    Start(7);
    EXPECT_FALSE(play->Hint_Marker->isVisible());
    Tap(play->Hint_Btn);  // the star goes to item 1
    const Vec2 star = play->Hint_Particle->position();
    ASSERT_EQ(star, Item_Point(1));
    EXPECT_FALSE(play->Hint_Marker->isVisible()) << "the whole picture shows the star";
    const int hints = store().getInteger(Store_Key::NHINTS);

    for (const bool finger : {true, false}) {
        // Zoomed at the far side of the picture from the star.
        play->Reset_View();
        const engine::Size s = D().visibleSize();
        play->Zoom_View({star.x < s.width / 2 ? s.width : 0, star.y < s.height / 2 ? s.height : 0}, 3);
        ASSERT_FALSE(play->Picture_Area().containsPoint(play->View.To_Screen(star)));
        ASSERT_TRUE(play->Hint_Marker->isVisible());
        const engine::Rect area = play->Picture_Area();
        const engine::Rect box = play->Hint_Marker->boundingBox();
        EXPECT_GE(box.minX(), area.minX());
        EXPECT_LE(box.maxX(), area.maxX());
        EXPECT_GE(box.minY(), area.minY());
        EXPECT_LE(box.maxY(), area.maxY());
        // It points at the star: the image's arrow points left at rotation 0.
        const Vec2 d = play->View.To_Screen(star) - play->Hint_Marker->position();
        const float towards = std::atan2(d.y, d.x) * 180 / 3.14159265f;
        EXPECT_NEAR(std::remainder(180 - play->Hint_Marker->rotation() - towards, 360.0f), 0, 0.5);

        if (finger)
            Finger_Tap(play->Hint_Marker->position());
        else
            h->tap(play->Hint_Marker->position());
        EXPECT_TRUE(play->Picture_Area().containsPoint(play->View.To_Screen(star))) << finger;
        EXPECT_FALSE(play->Hint_Marker->isVisible());
        EXPECT_FLOAT_EQ(play->View.Zoom(), 3.0f);
    }
    h->advance(1);
    EXPECT_EQ(Finds(), 0);
    EXPECT_EQ(Misses(), 0);
    EXPECT_EQ(store().getInteger(Store_Key::SCORE), 0);
    EXPECT_EQ(store().getInteger(Store_Key::NHINTS), hints);
}

// Fingers on the header and footer keep today's handling, at the press: the
// hint button marks an item before the finger lifts; another finger on the
// picture meanwhile is nobody's.
TEST_F(Zoom_Test, FingersOnButtonsActAtThePress) {
    Start(7);
    h->finger(TouchPhase::Began, 4, World_Of(play->Hint_Btn));
    EXPECT_EQ(play->Hint_Particle->position(), Item_Point(1));
    Finger_Tap(Item_Point(2), 5);
    h->advance(0.5);
    h->finger(TouchPhase::Ended, 4, World_Of(play->Hint_Btn));
    EXPECT_EQ(play->Obj_Found[1], 0);
    Finger_Tap(World_Of(play->Pause_Btn), 6);
    EXPECT_TRUE(play->is_Pause_Shown);
}

// The tap rule's delay: a quick tap finds at its lift, a finger held still
// finds 0.3 s after touch-down without lifting; the mouse at its press.
TEST_F(Zoom_Test, ATapFindsAtTheLiftOrAfterTheHold) {
    const struct {
        int held_frames;  // until the lift
        int find_frame;   // frames after the touch-down
    } cases[] = {{0, 0}, {3, 3}, {6, 6}, {12, 12}, {30, 18}};
    for (const auto& c : cases) {
        Start(7);
        const Vec2 at = Item_Point(1);
        h->finger(TouchPhase::Began, 1, at);
        int found_at = -1;
        for (int f = 0; f <= 40 && found_at < 0; ++f) {
            if (f == c.held_frames) h->finger(TouchPhase::Ended, 1, at);
            if (play->Obj_Found[0] == 1) found_at = f;
            if (!Popups("+100").empty() && found_at < 0) found_at = f;
            h->step();
        }
        EXPECT_EQ(found_at, c.find_frame) << "held " << c.held_frames << " frames";
        if (c.held_frames > c.find_frame) h->finger(TouchPhase::Ended, 1, at);
    }
    Start(7);
    h->touch(TouchPhase::Began, Item_Point(1));
    EXPECT_EQ(play->Obj_Found[0], 1) << "the mouse finds at its press";
    h->touch(TouchPhase::Ended, Item_Point(1));
}

// The countdown's "02:58", the level number and the score keep their place
// on their plates on every shape of screen from 4:3 to 21:9: the margins
// between text and plate, in the plate's own units, are those of the 4:3
// design within half a design pixel (wider screens once pushed the clock's
// text into its plate's right border).
TEST(Play_Plates, ReadOutsStayOnTheirPlatesOnEveryAspect) {
    const std::string assets = engine::headless::Harness::defaultAssetsDir();
    if (!std::filesystem::exists(assets + "/Play_Panel2.png")) GTEST_SKIP() << "needs the generated art";
    const engine::Size screens[] = {{1024, 768}, {1136, 640}, {2340, 1080}, {2400, 1080}, {2520, 1080}};
    struct Margins {
        float left, right, bottom, top;
    };
    Margins design[3] = {};
    for (const engine::Size screen : screens) {
        engine::headless::HarnessConfig config;
        config.size = screen;
        engine::headless::Harness h(config);
        game_test::Start_Fresh_Install(h.director());
        SEL_LEVELS = 7;
        h.director().runWithScene(Game_Play3::createScene());
        auto* play = dynamic_cast<Game_Play3*>(h.director().runningScene());
        ASSERT_NE(play, nullptr);
        h.advance(2.01);
        ASSERT_EQ(play->Timer_Label->string(), "02:58");
        const engine::Label* labels[] = {play->Level_Label, play->Timer_Label, play->Score_Label};
        for (int i = 0; i < 3; ++i) {
            const float unit = play->Play_Panel[i]->scale();
            const engine::Rect plate = play->Play_Panel[i]->boundingBox();
            const engine::Rect text = labels[i]->boundingBox();
            const Margins m{(text.minX() - plate.minX()) / unit, (plate.maxX() - text.maxX()) / unit,
                            (text.minY() - plate.minY()) / unit, (plate.maxY() - text.maxY()) / unit};
            const std::string what = labels[i]->string() + " on " + std::to_string(static_cast<int>(screen.width)) +
                                     "x" + std::to_string(static_cast<int>(screen.height));
            if (screen == screens[0]) {
                design[i] = m;
                EXPECT_GT(m.right, 0) << what;
                continue;
            }
            EXPECT_NEAR(m.left, design[i].left, 0.5) << what;
            EXPECT_NEAR(m.right, design[i].right, 0.5) << what;
            EXPECT_NEAR(m.bottom, design[i].bottom, 0.5) << what;
            EXPECT_NEAR(m.top, design[i].top, 0.5) << what;
        }
    }
}

}  // namespace
