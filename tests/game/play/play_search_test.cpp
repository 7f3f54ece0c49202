// Item search and scoring: which taps find, which miss, which do nothing,
// when the points land, and how a slot moves on to its second name.
#include <cmath>
#include <vector>

#include "game/menus/level_screen.hpp"
#include "tests/game/play/play_fixture.hpp"

namespace {

using play_test::Play_Test;

class Search_Test : public Play_Test {
protected:
    /// The score pop-ups showing `text`, oldest first.
    std::vector<engine::Label*> Popups(const std::string& text) {
        std::vector<engine::Label*> found;
        for (engine::Node* n : play->children())
            if (auto* l = dynamic_cast<engine::Label*>(n); l && l->string() == text) found.push_back(l);
        return found;
    }
};

// At the start only items 1-5 can be found: an item of 6-10 that lies in
// the picture band is a miss, and the points go 0.7 s after the tap.
TEST_F(Search_Test, UnlistedItemIsAMiss) {
    Start(7);
    int k = 6;
    for (int j = 7; j <= 10; ++j)
        if (std::fabs(Item_Point(j).y - SCALE_Y * 410) < std::fabs(Item_Point(k).y - SCALE_Y * 410)) k = j;
    const engine::Vec2 at = Item_Point(k);
    h->tap(at);
    EXPECT_EQ(play->Obj_Found[k - 1], 0);
    EXPECT_EQ(Effects_Named("wrong.mp3"), 1);
    const auto minus = Popups("-50");
    ASSERT_EQ(minus.size(), 1u);
    EXPECT_EQ(minus[0]->color(), engine::Color3B::red());

    h->step(40);  // 41 frames after the tap: still on its way
    EXPECT_EQ(store().getInteger(Store_Key::SCORE), 0);
    EXPECT_EQ(play->Score_Label->string(), "Score : 00");
    h->step(1);  // 42 frames = 0.7 s
    EXPECT_EQ(store().getInteger(Store_Key::SCORE), -50);
    EXPECT_EQ(play->Level_Score, -50);
    EXPECT_EQ(play->Score_Label->string(), "Score : -50");
    EXPECT_EQ(minus[0]->opacity(), 0);
    EXPECT_EQ(minus[0]->position(), Design_Pos(752, 718));
}

// A find: +100 in green at the item; it flies into its slot, shrinks and
// fades; its name fades after 0.7 s; the slot's second name shows at 1.2 s.
TEST_F(Search_Test, FindRunsTheSlotSequence) {
    Start(7);
    const engine::Vec2 start = Item_Point(1);
    Tap_Item(1);  // one frame
    ASSERT_EQ(play->Obj_Found[0], 1);
    EXPECT_EQ(Effects_Named("rightEffect.mp3"), 1);
    EXPECT_EQ(Effects_Named("wrong.mp3"), 0);
    const auto plus = Popups("+100");
    ASSERT_EQ(plus.size(), 1u);
    EXPECT_EQ(plus[0]->color(), engine::Color3B::green());
    EXPECT_NE(play->Obj_Sprite[0]->position(), start);

    h->step(29);  // 0.5 s: arrived at its name
    EXPECT_EQ(play->Obj_Sprite[0]->position(), play->Obj_Name[0]->position());
    h->step(12);  // 0.7 s: shrunk, points landed, name starts fading
    EXPECT_FLOAT_EQ(play->Obj_Sprite[0]->scale(), SCALE_XY * SCALE_XY * 0.1f);
    EXPECT_EQ(store().getInteger(Store_Key::SCORE), 100);
    EXPECT_EQ(play->Score_Label->string(), "Score : 100");
    EXPECT_EQ(play->Obj_Name[0]->opacity(), 255);
    h->step(12);  // 0.9 s
    EXPECT_EQ(play->Obj_Name[0]->opacity(), 0);
    EXPECT_EQ(play->Obj_Name[5]->opacity(), 0);
    h->step(18);  // 1.2 s
    EXPECT_EQ(play->Obj_Name[5]->opacity(), 255);
    h->step(12);  // 1.4 s: the item has faded in its slot
    EXPECT_EQ(play->Obj_Sprite[0]->opacity(), 0);
}

// Item 6 becomes findable exactly 1.2 s (72 frames) after item 1; a tap on
// it one frame earlier is a miss (it lies in the picture band).
TEST_F(Search_Test, SecondItemFindableAfterExactlyTwelveTenths) {
    Start(7);
    Tap_Item(1);
    h->step(70);  // 71 frames since the tap
    Tap_Item(6);
    EXPECT_EQ(play->Obj_Found[5], 0);
    EXPECT_EQ(Effects_Named("wrong.mp3"), 1);

    // Again, one frame later in a fresh attempt.
    Start(7);
    h->audio().clear();
    Tap_Item(1);
    h->step(71);  // 72 frames
    Tap_Item(6);
    EXPECT_EQ(play->Obj_Found[5], 1);
    EXPECT_EQ(Effects_Named("wrong.mp3"), 0);
}

// A found item still flying finds nothing: in the band it is a miss,
// outside it nothing happens.
TEST_F(Search_Test, SecondTapOnFlyingItem) {
    Start(7);
    // A listed item well inside the band, so that its first step of flight
    // is still in it.
    int in_band = 1;
    for (int j = 2; j <= 5; ++j)
        if (std::fabs(Item_Point(j).y - SCALE_Y * 410) < std::fabs(Item_Point(in_band).y - SCALE_Y * 410)) in_band = j;
    Tap_Item(in_band);
    h->tap(play->Obj_Sprite[in_band - 1]->position());  // where it is now, on its way
    EXPECT_EQ(Effects_Named("rightEffect.mp3"), 1);
    EXPECT_EQ(Effects_Named("wrong.mp3"), 1);
    h->advance(1);
    EXPECT_EQ(store().getInteger(Store_Key::SCORE), 50);

    // Caught again once its flight has taken it below the band: nothing at all.
    Start(7);
    h->audio().clear();
    int k = 1;
    for (int j = 2; j <= 5; ++j)
        if (Item_Point(j).y < Item_Point(k).y) k = j;
    Tap_Item(k);
    ASSERT_EQ(play->Obj_Found[k - 1], 1);
    engine::Sprite* flying = play->Obj_Sprite[k - 1];
    for (int i = 0; i < 30 && flying->position().y >= SCALE_Y * 165; ++i) h->step();
    ASSERT_LT(flying->position().y, SCALE_Y * 165);
    ASSERT_NE(flying->position(), play->Obj_Name[k - 1]->position());  // still flying
    for (int j = 0; j < 10; ++j) {
        if (j != k - 1) {
            ASSERT_FALSE(play->Obj_Sprite[j]->boundingBox().containsPoint(flying->position()));
        }
    }
    h->tap(flying->position());
    EXPECT_EQ(Effects_Named("rightEffect.mp3"), 1);
    EXPECT_EQ(Effects_Named("wrong.mp3"), 0);
    h->advance(1);
    EXPECT_EQ(store().getInteger(Store_Key::SCORE), 150);
    EXPECT_EQ(play->Level_Score, 100);
}

// Taps that find nothing cost 50 only strictly between design y 170 and 650;
// x plays no part.
TEST_F(Search_Test, MissBand) {
    struct Case {
        float y;
        bool miss;
    };
    const Case cases[] = {{100, false}, {169, false}, {170, false}, {171, true},
                          {400, true},  {649, true},  {650, false}, {700, false}};
    Start(7);
    int misses = 0;
    for (const Case& c : cases) {
        const engine::Vec2 p = Empty_Point(c.y, c.y);
        h->tap(p);
        misses += c.miss;
        EXPECT_EQ(Effects_Named("wrong.mp3"), misses) << "design y " << c.y;
    }
    h->advance(1);
    EXPECT_EQ(store().getInteger(Store_Key::SCORE), -50 * misses);
    EXPECT_FALSE(play->is_Pause_Shown);  // no button was hit on the way
    EXPECT_EQ(Running<Game_Play3>(), play);
}

// Neither score has a floor.
TEST_F(Search_Test, ScoresGoBelowZero) {
    store().setInteger(Store_Key::SCORE, 20);
    store().flush();
    Start(7);
    const engine::Vec2 p = Empty_Point();
    for (int i = 0; i < 3; ++i) h->tap(p);
    h->advance(1);
    EXPECT_EQ(play->Level_Score, -150);
    EXPECT_EQ(store().getInteger(Store_Key::SCORE), -130);
    EXPECT_EQ(FINAL_SCORE, -130);
    EXPECT_EQ(play->Score_Label->string(), "Score : -130");
}

// A stored score at either end of the range stays there: finds and misses
// saturate instead of overflowing.
TEST_F(Search_Test, ScoresStopAtTheEndsOfTheRange) {
    struct Case {
        int stored;
        bool find;
        int after;
    };
    for (const Case& c : {Case{2147483647, true, 2147483647}, Case{2147483600, true, 2147483647},
                          Case{-2147483647 - 1, false, -2147483647 - 1}, Case{2147483647, false, 2147483597}}) {
        store().setInteger(Store_Key::SCORE, c.stored);
        store().flush();
        Start(7);
        h->tap(c.find ? Item_Point(1) : Empty_Point());
        h->advance(1);
        EXPECT_EQ(store().getInteger(Store_Key::SCORE), c.after) << c.stored;
        EXPECT_EQ(FINAL_SCORE, c.after);
    }
}

// Ten finds without a miss: 1000 points, every slot ends on "Done".
TEST_F(Search_Test, TenFindsMakeAThousand) {
    Start(7);
    Find_All();
    for (int k = 0; k < 10; ++k) EXPECT_EQ(play->Obj_Found[k], 1) << "item " << k + 1;
    h->advance(1.2);
    EXPECT_EQ(play->Level_Score, 1000);
    EXPECT_EQ(store().getInteger(Store_Key::SCORE), 1000);
    for (const engine::Label* done : play->Done_Label) EXPECT_EQ(done->opacity(), 255);
    EXPECT_EQ(Effects_Named("rightEffect.mp3"), 10);
}

// With effects off, finds and misses are silent and still score.
TEST_F(Search_Test, EffectsOffSilentButScored) {
    store().setInteger(Store_Key::MUSIC2, 0);
    store().flush();
    Start(7);
    Tap_Item(2);
    h->tap(Empty_Point());
    h->advance(1);
    EXPECT_TRUE(h->audio().effects().empty());
    EXPECT_EQ(store().getInteger(Store_Key::SCORE), 50);
}

// Leaving within 0.2 s of a tap destroys the scene before the pop-up lands;
// the points still count, and the next screen reads them.
TEST_F(Search_Test, LeavingRightAfterAFindKeepsThePoints) {
    Start(7);
    Tap_Item(1);
    Tap(play->Back_Btn);
    EXPECT_EQ(store().getInteger(Store_Key::SCORE), 100);
    EXPECT_NE(Running<Level_Screen>(), nullptr);
    h->advance(1);
    EXPECT_EQ(store().getInteger(Store_Key::SCORE), 100);  // counted once
}

// The layout aid logs where a touch ends, halved, with a running index.
TEST_F(Search_Test, TouchEndedWritesLayoutLine) {
    Start(7);
    h->touch(engine::TouchPhase::Began, {300, 400});
    h->touch(engine::TouchPhase::Ended, {300, 400});
    EXPECT_TRUE(Logged("Use_Obj[1]->setPosition(Vec2(SCALE_X*150.00000002,SCALE_Y*200.00000002));"));
    h->tap({10, 20});
    EXPECT_TRUE(Logged("Use_Obj[2]->setPosition(Vec2(SCALE_X*5.00000002,SCALE_Y*10.00000002));"));
    EXPECT_EQ(play->Place_Log_Index, 3);
}

}  // namespace
