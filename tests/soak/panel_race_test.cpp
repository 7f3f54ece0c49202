// Races the random-play soak found, kept as focused cases: a panel closed
// twice must not leave an earlier end-of-close call-back behind that starts
// the countdown again under the next panel the player opens.
#include <gtest/gtest.h>

#include "tests/game/play/play_fixture.hpp"

namespace {

class Panel_Race : public play_test::Play_Test {
protected:
    /// Runs frames until the pause panel lets go, and acts at once after.
    void Until_Closed(Game_Play3* p) {
        for (int i = 0; i < 60 && p->is_Pause_Shown; ++i) h->step();
        ASSERT_FALSE(p->is_Pause_Shown);
    }
};

TEST_F(Panel_Race, PauseClosedTwiceThenHintShopKeepsTheCountdownStopped) {
    Game_Play3* p = Start(7);
    store().setInteger(Store_Key::NHINTS, 0);  // the hint button opens the shop
    store().flush();
    Tap(p->Pause_Btn);
    h->advance(0.6);
    Tap(p->Pause->Pause_Resume_Btn);
    h->advance(0.3);
    Tap(p->Pause->Pause_Resume_Btn);  // still closing: a second close
    Until_Closed(p);
    ASSERT_TRUE(p->isScheduled("timer"));
    Tap(p->Hint_Btn);
    ASSERT_TRUE(p->is_Shop_Shown);
    EXPECT_FALSE(p->isScheduled("timer"));
    const int left = p->Timer_Min * 60 + p->Timer_Sec;
    h->advance(3.0);
    EXPECT_FALSE(p->isScheduled("timer")) << "a stale close restarted the countdown under the shop";
    EXPECT_EQ(p->Timer_Min * 60 + p->Timer_Sec, left);
}

TEST_F(Panel_Race, PauseClosedTwiceThenPausedAgainStaysPaused) {
    Game_Play3* p = Start(7);
    Tap(p->Pause_Btn);
    h->advance(0.6);
    Tap(p->Pause->Pause_Close_Btn);
    h->advance(0.3);
    Tap(p->Pause->Pause_Close_Btn);
    Until_Closed(p);
    Tap(p->Pause_Btn);
    h->advance(1.0);
    EXPECT_TRUE(p->is_Pause_Shown) << "a stale close shut the pause panel that was opened after it";
    EXPECT_FALSE(p->isScheduled("timer"));
}

}  // namespace
