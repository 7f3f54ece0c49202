// Keys on the menus: Escape closes the settings popup as its close button
// does (its lock included), goes back from the level selection and home from
// the bunch selection; on the main menu without the popup it does nothing.
// Enter presses Play, Tab and the arrows walk the focus ring over the
// buttons shown (the popup's alone while it is open), Enter presses the
// focused one as a tap would.
#include "engine/scene/director.hpp"
#include "game/menus/bunch_screen.hpp"
#include "game/menus/level_screen.hpp"
#include "game/menus/main_screen.hpp"
#include "tests/support/game/game_test.hpp"

namespace {

using engine::Key;
using game_test::Game_Test;

class Menu_Keys_Test : public Game_Test {};

TEST_F(Menu_Keys_Test, EscapeClosesTheSettingsPopupOnce) {
    D().runWithScene(Main_Screen::createScene());
    h.step();
    Main_Screen* menu = Running<Main_Screen>();
    ASSERT_NE(menu, nullptr);
    EXPECT_FALSE(D().dispatchKey(Key::Escape));  // nothing open, no way back
    Tap(menu->Setting_Btn);
    ASSERT_TRUE(menu->is_Setting_Open);
    h.advance(0.6);
    const int clicks = Effects_Named("click.mp3");
    EXPECT_TRUE(D().dispatchKey(Key::Escape));
    D().dispatchKey(Key::Escape);  // under the close button's lock
    EXPECT_EQ(Effects_Named("click.mp3"), clicks + 1);
    h.advance(0.6);
    EXPECT_FALSE(menu->is_Setting_Open);
    EXPECT_FLOAT_EQ(menu->Setting_Board->scale(), 0.0f);
    EXPECT_EQ(Running<Main_Screen>(), menu);
}

TEST_F(Menu_Keys_Test, EscapeGoesBackFromTheSelections) {
    D().runWithScene(Level_Screen::createScene());
    h.step();
    EXPECT_TRUE(D().dispatchKey(Key::Escape));
    Finish_Fade();
    ASSERT_NE(Running<Bunch_Screen>(), nullptr);
    EXPECT_FALSE(D().dispatchKey(Key::Space));  // no pause here
    EXPECT_TRUE(D().dispatchKey(Key::Escape));
    Finish_Fade();
    EXPECT_NE(Running<Main_Screen>(), nullptr);
}

// Enter with nothing focused is the Play button: on to the bunch selection.
TEST_F(Menu_Keys_Test, EnterPressesPlay) {
    D().runWithScene(Main_Screen::createScene());
    h.step();
    const int clicks = Effects_Named("click.mp3");
    EXPECT_TRUE(D().dispatchKey(Key::Enter));
    EXPECT_EQ(Effects_Named("click.mp3"), clicks + 1);
    Finish_Fade();
    EXPECT_NE(Running<Bunch_Screen>(), nullptr);
}

// The ring walks the shown buttons in reading order (the hidden share and
// leaderboard buttons are skipped), wraps at both ends, and Enter presses
// the focused one: here the settings button, which opens the popup, whose
// buttons are then the only ones walked.
TEST_F(Menu_Keys_Test, TheRingWalksTheMenuThenThePopup) {
    D().runWithScene(Main_Screen::createScene());
    h.step();
    Main_Screen* menu = Running<Main_Screen>();
    ASSERT_NE(menu, nullptr);
    const engine::Node* const walk[] = {menu->Setting_Btn, menu->Reward_Btn, menu->Play_Btn, menu->More_Btn,
                                        menu->Rate_Btn};
    EXPECT_EQ(menu->Ring.Focused(), nullptr);
    EXPECT_FALSE(menu->Ring.Ring->isVisible());
    for (const engine::Node* expected : walk) {
        EXPECT_TRUE(D().dispatchKey(Key::Tab));
        EXPECT_EQ(menu->Ring.Focused(), expected);
    }
    EXPECT_TRUE(D().dispatchKey(Key::Right));
    EXPECT_EQ(menu->Ring.Focused(), walk[0]) << "on from the last wraps to the first";
    EXPECT_TRUE(D().dispatchKey(Key::BackTab));
    EXPECT_EQ(menu->Ring.Focused(), walk[4]) << "back from the first wraps to the last";
    EXPECT_TRUE(D().dispatchKey(Key::Up));
    EXPECT_EQ(menu->Ring.Focused(), walk[3]);
    EXPECT_TRUE(menu->Ring.Ring->isVisible());

    // The ring's corners stand around the focused button, outside its box.
    D().dispatchKey(Key::Left);
    D().dispatchKey(Key::Left);
    D().dispatchKey(Key::Left);
    ASSERT_EQ(menu->Ring.Focused(), menu->Setting_Btn);
    const engine::Rect box = menu->Setting_Btn->boundingBox();
    const engine::Vec2 top_left = menu->Ring.Ring->children()[0]->position();
    EXPECT_LT(top_left.x, box.minX());
    EXPECT_GT(top_left.y, box.maxY());

    EXPECT_TRUE(D().dispatchKey(Key::Enter));
    EXPECT_TRUE(menu->is_Setting_Open);
    h.advance(0.6);
    EXPECT_EQ(menu->Ring.Focused(), nullptr) << "the menu's button is not the popup's";
    EXPECT_FALSE(menu->Ring.Ring->isVisible());
    D().dispatchKey(Key::Tab);
    D().dispatchKey(Key::Tab);
    ASSERT_EQ(menu->Ring.Focused(), menu->Music1_Switch);
    const int music = MUSIC1;
    EXPECT_TRUE(D().dispatchKey(Key::Enter));
    EXPECT_NE(MUSIC1, music) << "Enter on the switch flips the music as a tap does";
    EXPECT_FALSE(D().dispatchKey(Key::H)) << "no hint button here";
}

// On the selections the ring starts at the corner buttons and walks on to
// the bunches and the levels; Enter on a bunch opens its levels.
TEST_F(Menu_Keys_Test, TheRingPressesABunchAndALevel) {
    D().runWithScene(Bunch_Screen::createScene());
    h.step();
    Bunch_Screen* bunches = Running<Bunch_Screen>();
    ASSERT_NE(bunches, nullptr);
    for (int i = 0; i < 4; ++i) D().dispatchKey(Key::Tab);  // home, music, bunch 1, bunch 2
    ASSERT_EQ(bunches->Ring.Focused(), bunches->Bunch_Btn[1]);
    EXPECT_TRUE(D().dispatchKey(Key::Enter));
    Finish_Fade();
    Level_Screen* levels = Running<Level_Screen>();
    ASSERT_NE(levels, nullptr);
    EXPECT_EQ(SEL_BUNCH, 2);
    EXPECT_TRUE(D().dispatchKey(Key::BackTab));
    EXPECT_EQ(levels->Ring.Focused(), levels->Level_Btn[9]) << "back from nothing lands on the last level";
    EXPECT_TRUE(D().dispatchKey(Key::Enter));
    EXPECT_EQ(SEL_LEVELS, 20);
}

}  // namespace
