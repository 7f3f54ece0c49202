// A fresh attempt: what the player sees before the first touch, on a
// normal and on a wide screen.
#include <algorithm>

#include "game/ads/listeners.hpp"
#include "tests/game/play/play_fixture.hpp"

namespace {

using play_test::Play_Test;
using play_test::Wide_Play_Test;

TEST_F(Play_Test, FreshAttemptShowsReadOuts) {
    store().setInteger(Store_Key::SCORE, 1250);
    store().flush();
    Game_Play3* p = Start(7);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->Timer_Label->string(), "03:00");
    EXPECT_EQ(p->Level_Label->string(), "LEVEL : 07");
    EXPECT_EQ(p->Score_Label->string(), "Score : 1250");
    EXPECT_EQ(p->Hint_Count_Label->string(), "03");
    EXPECT_FALSE(is_Reward_comp);
    // The play scene installs its own listeners.
    EXPECT_EQ(D().admob().listener(), static_cast<engine::ads::AdMobListener*>(&IMListener9::Shared()));
}

// Only items 1-5 are listed; the second names and "Done" exist but are unseen.
TEST_F(Play_Test, OnlyFirstFiveNamesReadable) {
    Game_Play3* p = Start(7);
    const Level_Entry* e = Level_Catalogue(7);
    for (int k = 0; k < 10; ++k) {
        EXPECT_EQ(p->Obj_Name[k]->string(), e->Items[k].Display_Name) << "item " << k + 1;
        EXPECT_EQ(p->Obj_Name[k]->opacity(), k < 5 ? 255 : 0) << "item " << k + 1;
        EXPECT_EQ(p->Obj_Sprite[k]->position(), Item_Point(k + 1)) << "item " << k + 1;
        EXPECT_GT(p->Obj_Sprite[k]->contentSize().width, 0) << "item art " << k + 1;
    }
    // Slot s carries item s and item s+5 in the same place.
    EXPECT_EQ(p->Obj_Name[0]->position(), p->Obj_Name[5]->position());
    EXPECT_EQ(p->Obj_Name[0]->position(), Design_Pos(186, 55));
    EXPECT_EQ(p->Obj_Name[4]->position(), Design_Pos(907, 55));
    for (const engine::Label* done : p->Done_Label) {
        EXPECT_EQ(done->string(), "Done");
        EXPECT_EQ(done->opacity(), 0);
    }
    // The marker is off screen and the panels closed.
    EXPECT_EQ(p->Hint_Particle->position(), engine::Vec2(1000000, 1000000));
    EXPECT_EQ(p->Black_Layer->scaleX(), 0.0f);
    for (const engine::Node* board :
         {static_cast<engine::Node*>(p->Pause->Board), static_cast<engine::Node*>(p->Game_Over->Board),
          static_cast<engine::Node*>(p->Level_Complete->Board), static_cast<engine::Node*>(p->Shop->Board)})
        EXPECT_EQ(board->scale(), 0.0f);
}

// The picture (background, items, the hint's star) draws under the header,
// the footer and the names, so a zoomed picture never covers them; a found
// item flies above its name; panels above all.
TEST_F(Play_Test, DrawOrderPutsThePictureUnderTheHud) {
    Game_Play3* p = Start(7);
    const auto& order = p->children();
    auto index = [&](const engine::Node* n) { return std::find(order.begin(), order.end(), n) - order.begin(); };
    EXPECT_EQ(index(p->Picture), 0);
    for (const engine::Node* n :
         {static_cast<const engine::Node*>(p->Level_Bg), static_cast<const engine::Node*>(p->Obj_Sprite[0]),
          static_cast<const engine::Node*>(p->Obj_Sprite[9]), static_cast<const engine::Node*>(p->Hint_Particle)})
        EXPECT_EQ(n->parent(), p->Picture);
    const auto& picture = p->Picture->children();
    EXPECT_EQ(picture.front(), p->Level_Bg);
    EXPECT_EQ(picture.back(), p->Hint_Particle);
    EXPECT_LT(index(p->Play_Footer), index(p->Obj_Name[0]));
    EXPECT_LT(index(p->Black_Layer), index(p->Pause->Board));

    Tap_Item(1);
    EXPECT_EQ(p->Obj_Sprite[0]->parent(), p);
    EXPECT_GT(index(p->Obj_Sprite[0]), index(p->Obj_Name[0]));
    EXPECT_LT(index(p->Obj_Sprite[0]), index(p->Black_Layer));
}

TEST_F(Play_Test, LevelOutsideCatalogueStillBuilds) {
    Game_Play3* p = Start(51);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->Obj_Name[0]->string(), "");
    EXPECT_EQ(p->Obj_Sprite[0]->position(), engine::Vec2(0, 0));
}

// Wide screens draw the HUD and items at 0.85, while the picture, header and
// footer still fill the screen exactly.
TEST_F(Wide_Play_Test, HudAtEightyFivePercent) {
    ASSERT_TRUE(is_Iphone);
    Game_Play3* p = Start(7);
    const float hud = SCALE_XY * 0.85f;
    for (const engine::Node* n :
         {static_cast<engine::Node*>(p->Level_Label), static_cast<engine::Node*>(p->Timer_Label),
          static_cast<engine::Node*>(p->Hint_Btn), static_cast<engine::Node*>(p->Pause_Btn),
          static_cast<engine::Node*>(p->Back_Btn), static_cast<engine::Node*>(p->Obj_Sprite[3]),
          static_cast<engine::Node*>(p->Obj_Name[8]), static_cast<engine::Node*>(p->Done_Label[2])})
        EXPECT_FLOAT_EQ(n->scale(), hud);
    EXPECT_FLOAT_EQ(p->Hint_Particle->scale(), SCALE_XY);
    const engine::Rect bg = p->Level_Bg->boundingBox();
    EXPECT_NEAR(bg.minX(), 0, 0.01);
    EXPECT_NEAR(bg.maxX(), 1136, 0.01);
    EXPECT_NEAR(bg.minY(), 0, 0.01);
    EXPECT_NEAR(bg.maxY(), 640, 0.01);
    EXPECT_FLOAT_EQ(p->Play_Header->scaleX(), SCALE_X);
    EXPECT_FLOAT_EQ(p->Play_Footer->scaleY(), SCALE_Y);
}

// The header and footer buttons dip one tenth of SCALE_XY below where they
// rest: 0.75 on a wide screen, back to 0.85.
TEST_F(Wide_Play_Test, HudPressDipsFromEightyFive) {
    Game_Play3* p = Start(7);
    Tap(p->Hint_Btn);  // frame 1 of the press
    h->step(5);
    EXPECT_FLOAT_EQ(p->Hint_Btn->scale(), SCALE_XY * 0.75f);
    h->step(12);
    EXPECT_FLOAT_EQ(p->Hint_Btn->scale(), SCALE_XY * 0.85f);
}

}  // namespace
