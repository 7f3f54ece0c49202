// Escape on the menus: closes the settings popup as its close button does
// (its lock included), goes back from the level selection and home from the
// bunch selection; on the main menu without the popup it does nothing.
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

}  // namespace
