// Keys on the play screen press its buttons: the same dispatch as a tap on
// the button, so the panels' states and the touch lock decide. H is the hint
// button, Enter the open panel's primary button or the focused one, Tab
// walks the focus ring (the arrows too on a panel; while playing they pan).
#include "engine/scene/director.hpp"
#include "game/menus/level_screen.hpp"
#include "tests/game/play/play_fixture.hpp"

namespace {

using engine::Key;
using play_test::Play_Test;

class Play_Keys_Test : public Play_Test {
protected:
    bool Press(Key k) { return D().dispatchKey(k); }

public:
    // Each panel opened, grown; and what its primary button does (public:
    // the table below points at them).
    void Open_Pause() {
        Start(7);
        Press(Key::P);
        h->advance(0.5);
    }
    bool Resumed() {
        h->advance(0.5);
        return !play->is_Pause_Shown && play->is_Playing;
    }
    void Run_Out() {
        Start(7);
        h->advance(182);
    }
    bool Restarted() {
        const Game_Play3* before = play;
        h->advance(0.6);
        const Game_Play3* now = Running<Game_Play3>();
        return now && now != before && now->Level == 7 && now->Timer_Label->string() == "03:00";
    }
    void Complete() {
        Start(7);
        Find_All();
        h->advance(2.5);
    }
    bool On_To_Next() {
        h->advance(0.6);
        const Game_Play3* now = Running<Game_Play3>();
        return now && now->Level == 8;
    }
    void Open_Shop() {
        store().setInteger(Store_Key::NHINTS, 0);
        store().flush();
        Start(7);
        Press(Key::H);
        h->advance(0.5);
    }
    bool Video_Asked() {
        h->advance(2);
        return !ads->shows().empty() && ads->shows().back() == "rewarded";
    }
};

// Space or P pauses (the countdown stands), Escape closes the panel as its
// close button does, P on the panel resumes as the resume button does.
TEST_F(Play_Keys_Test, PauseKeysAndEscapeOnThePausePanel) {
    const struct { Key open, close; } cases[] = {{Key::Space, Key::Escape}, {Key::P, Key::P}, {Key::P, Key::Space}};
    for (const auto& c : cases) {
        Start(7);
        h->advance(1.0);
        ASSERT_EQ(play->Timer_Label->string(), "02:59");
        EXPECT_TRUE(Press(c.open));
        EXPECT_TRUE(play->is_Pause_Shown);
        h->advance(3.0);
        EXPECT_EQ(play->Timer_Label->string(), "02:59") << "the countdown ran under the pause panel";
        const int clicks = Effects_Named("click.mp3");
        EXPECT_TRUE(Press(c.close));
        EXPECT_EQ(Effects_Named("click.mp3"), clicks + 1);
        h->advance(0.5);
        EXPECT_FALSE(play->is_Pause_Shown);
        EXPECT_FLOAT_EQ(play->Pause->Board->scale(), 0.0f);
        h->advance(1.0);
        EXPECT_EQ(play->Timer_Label->string(), "02:58");
        EXPECT_NE(Running<Game_Play3>(), nullptr);
    }
}

// Escape while playing is the back button: to the level selection.
TEST_F(Play_Keys_Test, EscapeWhilePlayingGoesBack) {
    Start(7);
    EXPECT_TRUE(Press(Key::Escape));
    // Keys are dropped during the fade, as taps are.
    EXPECT_FALSE(Press(Key::Space));
    h->advance(0.6);
    EXPECT_NE(Running<Level_Screen>(), nullptr);
}

// The hint shop closes on Escape through its close button, whose short lock
// holds for the key too: a second Escape at once does nothing more.
TEST_F(Play_Keys_Test, EscapeClosesTheHintShopOnceUnderItsLock) {
    store().setInteger(Store_Key::NHINTS, 0);
    store().flush();
    Start(7);
    Tap(play->Hint_Btn);
    ASSERT_TRUE(play->is_Shop_Shown);
    h->advance(0.5);
    const int clicks = Effects_Named("click.mp3");
    EXPECT_TRUE(Press(Key::Escape));
    EXPECT_TRUE(play->is_Touch_Lock);
    EXPECT_FALSE(play->is_Shop_Shown);
    Press(Key::Escape);
    EXPECT_EQ(Effects_Named("click.mp3"), clicks + 1);
    // The pause keys do nothing in the shop: it has no pause.
    h->advance(0.5);
    EXPECT_FALSE(play->is_Pause_Shown);
}

// Game over and level complete have no close button: the keys leave them be.
TEST_F(Play_Keys_Test, PanelsWithoutCloseIgnoreKeys) {
    Start(7);
    h->advance(181);
    ASSERT_TRUE(play->is_Go_Shown);
    for (Key k : {Key::Escape, Key::Space, Key::P}) EXPECT_FALSE(Press(k));
    h->advance(1.0);
    EXPECT_TRUE(play->is_Go_Shown);
    EXPECT_NE(Running<Game_Play3>(), nullptr);
}

// H is the hint button: a hint spent and shown as a tap gives it, and with
// none left the shop opens.
TEST_F(Play_Keys_Test, HPressesTheHintButton) {
    Start(7);
    EXPECT_TRUE(Press(Key::H));
    EXPECT_EQ(store().getInteger(Store_Key::NHINTS), 2);
    EXPECT_EQ(play->Hint_Particle->position(), play->Obj_Sprite[0]->position());
    store().setInteger(Store_Key::NHINTS, 0);
    store().flush();
    Start(7);
    EXPECT_TRUE(Press(Key::H));
    EXPECT_TRUE(play->is_Shop_Shown);
    EXPECT_FALSE(Press(Key::H)) << "the shop has no hint button";
}

// Enter with nothing focused presses the open panel's primary button:
// resume, try again, next level, the shop's video.
TEST_F(Play_Keys_Test, EnterPressesThePanelsPrimaryButton) {
    const struct {
        const char* panel;
        void (Play_Keys_Test::*open)();
        bool (Play_Keys_Test::*pressed)();
    } cases[] = {
        {"pause", &Play_Keys_Test::Open_Pause, &Play_Keys_Test::Resumed},
        {"game over", &Play_Keys_Test::Run_Out, &Play_Keys_Test::Restarted},
        {"level complete", &Play_Keys_Test::Complete, &Play_Keys_Test::On_To_Next},
        {"hint shop", &Play_Keys_Test::Open_Shop, &Play_Keys_Test::Video_Asked},
    };
    for (const auto& c : cases) {
        (this->*c.open)();
        EXPECT_EQ(play->Ring.Focused(), nullptr) << c.panel;
        EXPECT_TRUE(Press(Key::Enter)) << c.panel;
        EXPECT_TRUE((this->*c.pressed)()) << c.panel;
    }
}

// Tab walks the HUD while playing, the arrows still pan; a panel that opens
// takes the ring, and there the arrows walk its buttons too.
TEST_F(Play_Keys_Test, TabWalksTheHudThenThePanel) {
    Start(7);
    EXPECT_TRUE(Press(Key::Tab));
    EXPECT_EQ(play->Ring.Focused(), play->Hint_Btn);
    Press(Key::Plus);
    const engine::Vec2 before = play->View.Offset();
    EXPECT_TRUE(Press(Key::Right));
    EXPECT_NE(play->View.Offset().x, before.x) << "the arrows pan while playing";
    EXPECT_EQ(play->Ring.Focused(), play->Hint_Btn);
    EXPECT_TRUE(Press(Key::Tab));
    ASSERT_EQ(play->Ring.Focused(), play->Pause_Btn);
    EXPECT_TRUE(Press(Key::Enter));
    ASSERT_TRUE(play->is_Pause_Shown);
    h->advance(0.5);
    EXPECT_EQ(play->Ring.Focused(), nullptr) << "the HUD is not the panel's";
    EXPECT_TRUE(Press(Key::Tab));
    EXPECT_EQ(play->Ring.Focused(), play->Pause->Pause_Close_Btn);
    EXPECT_TRUE(Press(Key::Down));
    EXPECT_EQ(play->Ring.Focused(), play->Pause->Music1_Switch);
    EXPECT_TRUE(Press(Key::Up));
    EXPECT_TRUE(Press(Key::Enter));  // the close button, focused
    h->advance(0.5);
    EXPECT_FALSE(play->is_Pause_Shown);
    EXPECT_FALSE(play->Ring.Ring->isVisible());
}

}  // namespace
