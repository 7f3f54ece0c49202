// Every screen left alone: over 10 s of game time the picture is painted at
// most once a second (the countdown's tick), and the frame loop may sleep
// through most frames. Hidden panels with their animations, the hint marker
// parked off screen and the scheduled polls must cost nothing.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/menus/bunch_screen.hpp"
#include "game/menus/level_screen.hpp"
#include "game/menus/main_screen.hpp"
#include "play_fixture.hpp"

namespace {

using play_test::Play_Test;

class At_Rest_Test : public Play_Test {
protected:
    struct Rest {
        unsigned long paints = 0;
        int awakeFrames = 0;
    };
    /// Lets what the screen started settle, then watches 600 frames.
    Rest Watch() {
        D().setDisplayStats(false);  // as the launcher starts the game
        h->advance(3.0);
        auto& r = h->platform().countingRenderer();
        Rest rest;
        const unsigned long before = r.paints;
        for (int f = 0; f < 600; ++f) {
            rest.awakeFrames += D().isIdle() ? 0 : 1;
            h->step();
        }
        rest.paints = r.paints - before;
        return rest;
    }
};

TEST_F(At_Rest_Test, EveryScreenPaintsAtMostOnceASecond) {
    struct Screen {
        const char* name;
        std::function<void()> open;
    };
    const std::vector<Screen> screens = {
        {"main menu", [&] { D().runWithScene(Main_Screen::createScene()); }},
        {"settings popup",
         [&] {
             D().runWithScene(Main_Screen::createScene());
             h->step();
             Tap(Running<Main_Screen>()->Setting_Btn);
             ASSERT_TRUE(Running<Main_Screen>()->is_Setting_Open);
         }},
        {"bunch selection", [&] { D().runWithScene(Bunch_Screen::createScene()); }},
        {"level selection", [&] { D().runWithScene(Level_Screen::createScene()); }},
        {"play, countdown running", [&] { Start(7); }},
        {"play after a hint was used up",
         [&] {
             Start(7);
             h->step();
             Tap(play->Hint_Btn);
             h->advance(1.0);
             Tap_Item(1);  // the find parks the marker again
             h->advance(2.0);
         }},
        {"pause panel",
         [&] {
             Start(7);
             h->step();
             Tap(play->Pause_Btn);
             ASSERT_TRUE(play->is_Pause_Shown);
         }},
        {"game-over panel",
         [&] {
             Start(7);
             h->advance(182.0);
             ASSERT_TRUE(play->is_Go_Shown);
         }},
        {"hint shop",
         [&] {
             store().setInteger("NHINTS", 0);
             store().flush();
             Start(7);
             h->step();
             Tap(play->Hint_Btn);
             ASSERT_TRUE(play->is_Shop_Shown);
         }},
    };
    for (const Screen& s : screens) {
        SCOPED_TRACE(s.name);
        s.open();
        const Rest rest = Watch();
        EXPECT_LE(rest.paints, 10u);
        // The menus poll for a reward five times a second; everything else
        // sleeps to the next countdown tick.
        EXPECT_LE(rest.awakeFrames, 60);
    }
}

// The level-complete panel moves on purpose: the claim button pulses and the
// gift box wiggles forever. Those two are all that paints there; stopped,
// the panel is as still as the others.
TEST_F(At_Rest_Test, LevelCompletePanelPaintsOnlyItsOwnAnimations) {
    Start(7);
    h->step();
    Find_All();
    h->advance(2.5);
    ASSERT_TRUE(play->is_Lc_Shown);
    const Rest moving = Watch();
    EXPECT_GE(moving.paints, 590u);
    // Slow and endless: the desktop paints them 30 times a second.
    EXPECT_NEAR(D().frameInterval(), 1.0 / 30, 1e-9);
    play->Level_Complete->Lc_Claim_Btn->stopAllActions();
    play->Level_Complete->Lc_Gift_Box->stopAllActions();
    const Rest still = Watch();
    EXPECT_LE(still.paints, 1u);
    EXPECT_EQ(still.awakeFrames, 0);
}

// With reduced motion the moving marks stand still: a hint shown and the
// level-complete panel (before and after its gift) paint no more than a
// screen left alone, once their fades are over.
TEST_F(At_Rest_Test, ReducedMotionMarksAndPanelsStandStill) {
    struct Screen {
        const char* name;
        std::function<void()> open;
    };
    const std::vector<Screen> screens = {
        {"play with a hint shown",
         [&] {
             Start(7);
             h->step();
             Tap(play->Hint_Btn);
             ASSERT_TRUE(play->is_Hint_Pending);
         }},
        {"level-complete panel",
         [&] {
             Start(7);
             h->step();
             Find_All();
             h->advance(2.5);
             ASSERT_TRUE(play->is_Lc_Shown);
         }},
        {"level-complete panel, gift claimed",
         [&] {
             Start(7);
             h->step();
             Find_All();
             h->advance(4.0);
             Tap(play->Level_Complete->Lc_Gift_Box);
             h->advance(0.2);
             ASSERT_EQ(play->Level_Complete->Lc_Gift_Box->opacity(), 254);
             ads->payReward("rewarded");  // ends the wait for the video's reward
         }},
    };
    for (const Screen& s : screens) {
        SCOPED_TRACE(s.name);
        is_Reduced_Motion = true;
        s.open();
        const Rest rest = Watch();
        EXPECT_LE(rest.paints, 10u);
        EXPECT_LE(rest.awakeFrames, 60);
    }
}

}  // namespace
