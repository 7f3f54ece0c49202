// Keys on the play screen press its buttons: the same dispatch as a tap on
// the button, so the panels' states and the touch lock decide.
#include "engine/scene/director.hpp"
#include "game/menus/level_screen.hpp"
#include "tests/game/play/play_fixture.hpp"

namespace {

using engine::Key;
using play_test::Play_Test;

class Play_Keys_Test : public Play_Test {
protected:
    bool Press(Key k) { return D().dispatchKey(k); }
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

}  // namespace
