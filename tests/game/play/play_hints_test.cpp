// Hints: the button marks the lowest unfound item and spends a hint; with
// none left it opens the hint shop, whose video earns one.
#include "tests/game/play/play_fixture.hpp"

namespace {

using play_test::Play_Test;

class Hints_Test : public Play_Test {
protected:
    void Set_Hints(int n) {
        store().setInteger(Store_Key::NHINTS, n);
        store().flush();
    }
    /// Opens the shop with no hints left; returns once it has grown.
    void Open_Shop() {
        Set_Hints(0);
        Start(7);
        Tap(play->Hint_Btn);
        ASSERT_TRUE(play->is_Shop_Shown);
        h->advance(0.5);
        ASSERT_FLOAT_EQ(play->Shop->Board->scale(), SCALE_XY);
    }
};

// With items 1, 2 and 4 found, the hint goes to item 3 and costs one.
TEST_F(Hints_Test, MarksLowestUnfoundItem) {
    Start(7);
    for (int k : {1, 2, 4}) Tap_Item(k);
    Tap(play->Hint_Btn);
    EXPECT_EQ(play->Hint_Particle->position(), play->Obj_Sprite[2]->position());
    EXPECT_EQ(Effects_Named("hint.mp3"), 1);
    EXPECT_EQ(play->Hint_Count_Label->string(), "02");
    EXPECT_EQ(store().getInteger(Store_Key::NHINTS), 2);
    EXPECT_TRUE(play->is_Hint_Pending);
}

// A second press before any find does nothing, not even the click; any find,
// of the marked item or another, clears the mark and frees the button.
TEST_F(Hints_Test, OneMarkUntilTheNextFind) {
    Start(7);
    Tap(play->Hint_Btn);
    ASSERT_EQ(play->Hint_Particle->position(), play->Obj_Sprite[0]->position());
    h->audio().clear();
    Tap(play->Hint_Btn);
    EXPECT_TRUE(h->audio().effects().empty());
    EXPECT_EQ(store().getInteger(Store_Key::NHINTS), 2);

    Tap_Item(3);  // not the marked one
    EXPECT_FALSE(play->is_Hint_Pending);
    EXPECT_EQ(play->Hint_Particle->position(), engine::Vec2(1000000, 1000000));
    h->advance(0.4);  // the press feedback has settled
    Tap(play->Hint_Btn);
    EXPECT_EQ(play->Hint_Particle->position(), play->Obj_Sprite[0]->position());
    EXPECT_EQ(play->Hint_Count_Label->string(), "01");
    // Hints never touch the selected and flash counts.
    EXPECT_EQ(store().getInteger(Store_Key::SHINTS), 0);
    EXPECT_EQ(store().getInteger(Store_Key::FHINTS), 0);
}

// Any count but 0 spends a hint and marks the item, the negative count of a
// damaged store too; the bottom of the range stays there.
TEST_F(Hints_Test, AnyCountButZeroSpendsAHint) {
    struct Case {
        int stored;
        int after;
        const char* shown;
    };
    for (const Case c : {Case{1, 0, "00"}, Case{-2, -3, "-3"}, Case{-2147483647 - 1, -2147483647 - 1, "-2147483648"}}) {
        Set_Hints(c.stored);
        Start(7);
        Tap(play->Hint_Btn);
        EXPECT_FALSE(play->is_Shop_Shown) << c.stored;
        EXPECT_EQ(store().getInteger(Store_Key::NHINTS), c.after) << c.stored;
        EXPECT_EQ(play->Hint_Count_Label->string(), c.shown) << c.stored;
        EXPECT_EQ(play->Hint_Particle->position(), play->Obj_Sprite[0]->position()) << c.stored;
    }
}

// With no hints the shop stops the countdown; closing it starts the
// countdown again from the same value one second after the 0.5 s close.
TEST_F(Hints_Test, ShopPausesCountdown) {
    Set_Hints(0);
    Start(7);
    h->advance(2);
    ASSERT_EQ(play->Timer_Label->string(), "02:58");
    Tap(play->Hint_Btn);
    EXPECT_TRUE(play->is_Shop_Shown);
    EXPECT_FALSE(play->is_Playing);
    EXPECT_EQ(is_HINTS_TYPE1, 1);
    EXPECT_FLOAT_EQ(play->Black_Layer->scaleX(), SCALE_X);
    h->advance(5);
    EXPECT_EQ(play->Timer_Label->string(), "02:58");
    // Taps on the picture do nothing while the shop is open.
    h->tap(Empty_Point());
    EXPECT_EQ(Effects_Named("wrong.mp3"), 0);

    Tap(play->Shop->Shop_Close_Btn);  // frame 1 of the close
    EXPECT_FALSE(play->is_Shop_Shown);
    EXPECT_FALSE(play->is_Hint_Pending);
    EXPECT_EQ(play->Black_Layer->scaleX(), 0.0f);
    h->step(29);
    EXPECT_EQ(play->Shop->Board->scale(), 0.0f);
    EXPECT_TRUE(play->is_Playing);
    // One second after the close, to the frame: a timer started from the end of an animation waits its full delay.
    h->step(60 - 1);
    EXPECT_EQ(play->Timer_Label->string(), "02:58");
    h->step(1);
    EXPECT_EQ(play->Timer_Label->string(), "02:57");
}

// Two presses of the video button within 0.5 s make one request.
TEST_F(Hints_Test, VideoButtonLockedForHalfASecond) {
    Open_Shop();
    Tap(play->Shop->Shop_Video_Btn);
    Tap(play->Shop->Shop_Video_Btn);
    EXPECT_EQ(ads->shows().size(), 1u);
    EXPECT_TRUE(Logged("===================1"));
    h->advance(0.5);
    EXPECT_FALSE(play->is_Touch_Lock);

    // No video from either network: the message, and the shop stays open.
    ads->setAvailable("rewarded", false);
    Tap(play->Shop->Shop_Video_Btn);
    EXPECT_EQ(ads->shows().size(), 1u);
    ASSERT_EQ(h->messages().size(), 1u);
    EXPECT_EQ(h->messages()[0].text, "Reward Not Avalible At this Time");
    EXPECT_EQ(h->messages()[0].title, "Alert");
    EXPECT_TRUE(play->is_Shop_Shown);
}

TEST_F(Hints_Test, OfflineVideoAsksForConnection) {
    Open_Shop();
    online = false;
    Tap(play->Shop->Shop_Video_Btn);
    ASSERT_EQ(h->messages().size(), 1u);
    EXPECT_EQ(h->messages()[0].text, "Please Connect to Internet");
    EXPECT_EQ(h->messages()[0].title, "Connect");
    EXPECT_TRUE(ads->shows().empty());
    h->advance(0.5);
    EXPECT_FALSE(play->is_Touch_Lock);  // usable again
}

// A watched video raises the count in the next frame, releases the lock at
// once and stops the per-frame update.
TEST_F(Hints_Test, WatchedVideoEarnsAHint) {
    Open_Shop();
    Tap(play->Shop->Shop_Video_Btn);
    ASSERT_EQ(ads->shows().size(), 1u);
    EXPECT_EQ(ads->shows()[0], "rewarded");
    EXPECT_TRUE(play->is_Touch_Lock);
    ads->payReward("rewarded");
    EXPECT_EQ(store().getInteger(Store_Key::NHINTS), 1);
    ASSERT_FALSE(h->messages().empty());
    EXPECT_EQ(h->messages().back().text, "You have Earned 1 Normal Hint");
    h->step(1);
    EXPECT_EQ(play->Hint_Count_Label->string(), "01");
    EXPECT_FALSE(play->is_Touch_Lock);
    EXPECT_FALSE(is_Reward_comp);
    EXPECT_FALSE(D().scheduler().hasUpdate(play));
    EXPECT_TRUE(play->is_Shop_Shown);
}

}  // namespace
