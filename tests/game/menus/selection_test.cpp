// Bunch and level selection: which level a button opens, the star figures,
// the music buttons and what each way out does with the ad listeners.
#include "engine/ads/ad_plugins.hpp"
#include "game/ads/listeners.hpp"
#include "game/app/store_keys.hpp"
#include "game/menus/bunch_screen.hpp"
#include "game/menus/level_screen.hpp"
#include "game/menus/main_screen.hpp"
#include "game/play/game_play3.hpp"
#include "game/ui/str_format.hpp"
#include "tests/support/game/game_test.hpp"

namespace {

using game_test::Game_Test;

class Selection_Test : public Game_Test {
protected:
    template <class T>
    T* Open() {
        if (D().runningScene()) {
            D().replaceScene(T::createScene());
            Finish_Fade();
        } else {
            D().runWithScene(T::createScene());
            h.step();
        }
        return Running<T>();
    }
};

// Bunch 5 is the middle button; every button opens level selection for its
// bunch; level button i of bunch b opens level 10(b-1)+i.
TEST_F(Selection_Test, BunchAndLevelButtonsPickTheirLevel) {
    struct Case {
        int bunch, button, level;
    };
    const Case cases[] = {{1, 1, 1}, {4, 10, 40}, {5, 1, 41}, {3, 6, 26}, {2, 7, 17}};
    for (const Case& c : cases) {
        Bunch_Screen* bunch = Open<Bunch_Screen>();
        Tap(bunch->Bunch_Btn[c.bunch - 1]);
        EXPECT_EQ(SEL_BUNCH, c.bunch);
        Finish_Fade();
        Level_Screen* levels = Running<Level_Screen>();
        ASSERT_NE(levels, nullptr);
        EXPECT_EQ(levels->Level_Btn[0]->textureName(), Str_Format("Level_Num_%d.png", 10 * (c.bunch - 1) + 1));
        Tap(levels->Level_Btn[c.button - 1]);
        EXPECT_EQ(SEL_LEVELS, c.level);
        Finish_Fade();
        EXPECT_NE(Running<Game_Play3>(), nullptr);
    }
}

TEST_F(Selection_Test, BunchFiveSitsInTheMiddle) {
    Bunch_Screen* bunch = Open<Bunch_Screen>();
    const engine::Vec2 mid = bunch->Bunch_Btn[4]->position();
    EXPECT_FLOAT_EQ(mid.x, 513 * SCALE_X);
    EXPECT_FLOAT_EQ(mid.y, 326 * SCALE_Y);
    h.tap(mid);
    EXPECT_EQ(SEL_BUNCH, 5);
}

// The star figure of every level is read from the store when the screen is
// built: 0 when never completed, else the best rating.
TEST_F(Selection_Test, StarFiguresComeFromTheStore) {
    store().setInteger(Store_Key::Lvl_Star(12), 2);
    store().setInteger(Store_Key::Lvl_Star(13), 3);
    store().flush();
    SEL_BUNCH = 2;
    Level_Screen* levels = Open<Level_Screen>();
    EXPECT_EQ(levels->Level_Star[0]->textureName(), "Lvl_Satr_0.png");
    EXPECT_EQ(levels->Level_Star[1]->textureName(), "Lvl_Satr_2.png");
    EXPECT_EQ(levels->Level_Star[2]->textureName(), "Lvl_Satr_3.png");
    EXPECT_EQ(levels->Level_Star[0]->parent(), levels->Level_Btn[0]);
    EXPECT_EQ(levels->Level_Star[0]->position(), (engine::Vec2{105, 146}));
}

TEST_F(Selection_Test, BunchOutsideRangeBuildsNoLevelButtons) {
    SEL_BUNCH = 6;
    Level_Screen* levels = Open<Level_Screen>();
    for (auto* b : levels->Level_Btn) EXPECT_EQ(b, nullptr);
    Tap(levels->Back_Btn);
    Finish_Fade();
    EXPECT_NE(Running<Bunch_Screen>(), nullptr);
}

// Music buttons flip only MUSIC1, clicking first when effects are on.
TEST_F(Selection_Test, MusicButtonsFlipOnlyMusic) {
    store().setInteger(Store_Key::MUSIC1, 0);
    store().flush();
    Bunch_Screen* bunch = Open<Bunch_Screen>();
    EXPECT_EQ(bunch->Music_Btn->textureName(), "Main_Sound_off.png");
    Tap(bunch->Music_Btn);
    EXPECT_EQ(Effects_Named("click.mp3"), 1);
    EXPECT_EQ(store().getInteger(Store_Key::MUSIC1), 1);
    EXPECT_EQ(bunch->Music_Btn->textureName(), "Main_Sound_on.png");
    EXPECT_EQ(h.audio().backgroundMusicVolume(), 1.0f);
    EXPECT_EQ(store().getInteger(Store_Key::MUSIC2), 1);

    Level_Screen* levels = Open<Level_Screen>();
    Tap(levels->Music_Btn);
    EXPECT_EQ(store().getInteger(Store_Key::MUSIC1), 0);
    EXPECT_EQ(levels->Music_Btn->textureName(), "Main_Sound_off.png");
    EXPECT_EQ(h.audio().backgroundMusicVolume(), 0.0f);
}

TEST_F(Selection_Test, EffectsOffSilencesEveryButton) {
    store().setInteger(Store_Key::MUSIC2, 0);
    store().flush();
    Bunch_Screen* bunch = Open<Bunch_Screen>();
    Tap(bunch->Music_Btn);
    Tap(bunch->Bunch_Btn[0]);
    Finish_Fade();
    Tap(Running<Level_Screen>()->Music_Btn);
    EXPECT_EQ(Effects_Named("click.mp3"), 0);
}

// Who keeps the ad listeners: back from level selection keeps the menu pair;
// a level removes AdMob's, and the play scene then installs its own pair.
TEST_F(Selection_Test, WaysOutHandleTheListeners) {
    Level_Screen* levels = Open<Level_Screen>();
    EXPECT_EQ(D().admob().listener(), &IMListener::Shared());
    EXPECT_EQ(D().chartboost().listener(), &IMListener1::Shared());

    Tap(levels->Back_Btn);
    Finish_Fade();
    EXPECT_EQ(D().admob().listener(), &IMListener::Shared());
    EXPECT_EQ(D().chartboost().listener(), &IMListener1::Shared());

    levels = Open<Level_Screen>();
    Tap(levels->Level_Btn[0]);
    Finish_Fade();
    ASSERT_NE(Running<Game_Play3>(), nullptr);
    EXPECT_EQ(D().admob().listener(), &IMListener9::Shared());
    EXPECT_EQ(D().chartboost().listener(), &IMListener10::Shared());
}

// Level buttons pulse only on wide screens, and settle at 0.85, not 0.8.
TEST_F(Selection_Test, NormalScreenLevelButtonDoesNotPulse) {
    Level_Screen* levels = Open<Level_Screen>();
    const float rest = levels->Level_Btn[3]->scale();
    Tap(levels->Level_Btn[3]);
    EXPECT_EQ(Effects_Named("click.mp3"), 1);
    h.advance(0.1);
    EXPECT_FLOAT_EQ(levels->Level_Btn[3]->scale(), rest);
}

class Wide_Selection_Test : public Game_Test {
protected:
    Wide_Selection_Test() : Game_Test({1920, 1080}) {}
};

TEST_F(Wide_Selection_Test, WideLevelButtonPulsesToPointEightyFive) {
    ASSERT_TRUE(is_Iphone);
    D().runWithScene(Level_Screen::createScene());
    auto* levels = Running<Level_Screen>();
    EXPECT_FLOAT_EQ(levels->Level_Btn[0]->scale(), SCALE_XY * 0.8f);
    Tap(levels->Level_Btn[0]);  // the tap's own frame is the press's first 1/60 s
    h.step(5);
    EXPECT_FLOAT_EQ(levels->Level_Btn[0]->scale(), SCALE_XY * 0.75f);
    h.advance(0.2);
    EXPECT_FLOAT_EQ(levels->Level_Btn[0]->scale(), SCALE_XY * 0.85f);
}

}  // namespace
