// A game controller on the play screen, through SDL's virtual joystick and
// its dummy video driver: the events SDL makes of a real pad, fed to the
// same ControllerInput the desktop loop feeds. The stick moves the cursor,
// A taps there (judged as the mouse is), B is Escape, Start pauses, the
// triggers zoom about the cursor, the right stick pans, and a pad pulled out
// mid-level leaves the game to the mouse.
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/backend/sdl/controller_input.hpp"
#include "tests/game/play/play_fixture.hpp"

namespace {

using play_test::Play_Test;

constexpr double FRAME = 1.0 / 60;

class Controller_Test : public Play_Test {
protected:
    void SetUp() override {
        Play_Test::SetUp();
        if (IsSkipped()) return;
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
        pads = std::make_unique<engine::sdl::ControllerInput>(D());
        Start(7);
        Plug();
    }
    void TearDown() override {
        pads.reset();
        for (SDL_Joystick* j : sticks) SDL_JoystickClose(j);
        sticks.clear();
        SDL_Quit();
        Play_Test::TearDown();
    }

    /// A new virtual controller (a pad with every button and axis).
    void Plug() {
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = "test pad";
        const int index = SDL_JoystickAttachVirtualEx(&desc);
        ASSERT_GE(index, 0) << SDL_GetError();
        SDL_Joystick* j = SDL_JoystickOpen(index);
        ASSERT_NE(j, nullptr) << SDL_GetError();
        sticks.push_back(j);
        Pump();
    }
    /// Pulls pad `n` out.
    void Unplug(std::size_t n) {
        const int index = Device_Index(sticks[n]);
        SDL_JoystickClose(sticks[n]);
        sticks.erase(sticks.begin() + static_cast<long>(n));
        ASSERT_EQ(SDL_JoystickDetachVirtual(index), 0) << SDL_GetError();
        Pump();
    }
    static int Device_Index(SDL_Joystick* j) {
        const SDL_JoystickID id = SDL_JoystickInstanceID(j);
        for (int i = 0; i < SDL_NumJoysticks(); ++i)
            if (SDL_JoystickGetDeviceInstanceID(i) == id) return i;
        return -1;
    }

    // The virtual pad's axes and buttons are those of SDL's controller
    // mapping for it: axis k is SDL_GameControllerAxis k, button k likewise.
    void Axis(SDL_GameControllerAxis a, float share, std::size_t pad = 0) {
        SDL_JoystickSetVirtualAxis(sticks[pad], a, static_cast<Sint16>(share * 32767));
        Pump();
    }
    void Button(SDL_GameControllerButton b, bool down, std::size_t pad = 0) {
        SDL_JoystickSetVirtualButton(sticks[pad], b, down ? 1 : 0);
        Pump();
    }
    void Press(SDL_GameControllerButton b) {
        Button(b, true);
        Button(b, false);
    }
    void Pump() {
        SDL_PumpEvents();
        SDL_Event e;
        while (SDL_PollEvent(&e)) pads->handle(e);
    }
    /// `seconds` of frames, as the desktop loop runs them.
    void Frames(double seconds) {
        for (double t = 0; t < seconds - 1e-9; t += FRAME) {
            Pump();
            pads->step(FRAME);
            h->step(1);
        }
    }
    engine::Pointer& Cursor() { return D().pointer(); }

    std::unique_ptr<engine::sdl::ControllerInput> pads;
    std::vector<SDL_Joystick*> sticks;
};

// The left stick moves the cursor its way (SDL's y grows downwards, the
// screen's upwards), slowly at first and faster the longer it is held; the
// speed setting scales it. At rest the loop may sleep.
TEST_F(Controller_Test, TheStickMovesTheCursorFasterTheLongerItIsHeld) {
    ASSERT_EQ(pads->count(), 1);
    EXPECT_FALSE(Cursor().isShown()) << "no cursor before the pad is used";
    EXPECT_FALSE(pads->isMoving());
    Axis(SDL_CONTROLLER_AXIS_LEFTX, 1);
    Axis(SDL_CONTROLLER_AXIS_LEFTY, -0.05f);  // inside the dead zone on its own, yet part of the lean
    EXPECT_TRUE(pads->isMoving());
    const engine::Vec2 start = Cursor().position();
    Frames(0.2);
    EXPECT_TRUE(Cursor().isShown());
    const float first = Cursor().position().x - start.x;
    EXPECT_GT(first, 0);
    EXPECT_GE(Cursor().position().y, start.y) << "the stick leant up a little: the cursor may not sink";
    const float at = Cursor().position().x;
    Frames(0.2);
    const float second = Cursor().position().x - at;
    EXPECT_GT(second, first * 1.4f) << "held longer, the cursor goes faster";

    Axis(SDL_CONTROLLER_AXIS_LEFTX, 0);
    Axis(SDL_CONTROLLER_AXIS_LEFTY, 0);
    EXPECT_FALSE(pads->isMoving());
    // Twice the speed: twice the way in the same lean and time.
    Cursor().moveTo({100, 400});
    Axis(SDL_CONTROLLER_AXIS_LEFTX, 0.6f);
    Frames(0.5);
    const float normal = Cursor().position().x - 100;
    Axis(SDL_CONTROLLER_AXIS_LEFTX, 0);
    Frames(FRAME);  // the ramp starts again
    Cursor().setSpeed(2);
    Cursor().moveTo({100, 400});
    Axis(SDL_CONTROLLER_AXIS_LEFTX, 0.6f);
    Frames(0.5);
    EXPECT_NEAR(Cursor().position().x - 100, 2 * normal, 1.0f);
    // The cursor stays on the screen.
    Axis(SDL_CONTROLLER_AXIS_LEFTX, 1);
    Frames(3);
    EXPECT_FLOAT_EQ(Cursor().position().x, D().visibleSize().width);
}

// A taps at the cursor as a mouse press there would: on an item a find
// (+100), on nothing a miss (-50), both at the press.
TEST_F(Controller_Test, ATapsAtTheCursor) {
    const struct {
        const char* where;
        bool on_item;
        int found, points;
    } cases[] = {{"item 1", true, 1, 100}, {"nothing", false, 1, 50}};
    for (const auto& c : cases) {
        Cursor().moveTo(c.on_item ? Item_Point(1) : Empty_Point());
        Button(SDL_CONTROLLER_BUTTON_A, true);
        EXPECT_EQ(play->Obj_Found[0], c.found) << c.where;
        Button(SDL_CONTROLLER_BUTTON_A, false);
        h->advance(1.5);  // the pop-up books its points
        EXPECT_EQ(play->Level_Score, c.points) << c.where;
    }
}

// Start pauses (the countdown stands), B closes the panel as Escape does.
TEST_F(Controller_Test, StartPausesAndBCloses) {
    h->advance(1);
    Press(SDL_CONTROLLER_BUTTON_START);
    ASSERT_TRUE(play->is_Pause_Shown);
    h->advance(2);
    EXPECT_EQ(play->Timer_Label->string(), "02:59");
    Press(SDL_CONTROLLER_BUTTON_B);
    h->advance(0.5);
    EXPECT_FALSE(play->is_Pause_Shown);
    h->advance(1);
    EXPECT_EQ(play->Timer_Label->string(), "02:58");
}

// The d-pad walks the focus ring; after it, A presses the focused button
// (here the hint), until the stick takes the cursor again.
TEST_F(Controller_Test, TheDpadWalksTheRingAndAPressesTheFocusedButton) {
    Press(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    ASSERT_EQ(play->Ring.Focused(), play->Hint_Btn);
    Press(SDL_CONTROLLER_BUTTON_A);
    EXPECT_EQ(store().getInteger(Store_Key::NHINTS), 2);
    EXPECT_EQ(play->Level_Score, 0) << "no tap at the cursor";
    Axis(SDL_CONTROLLER_AXIS_LEFTX, 0.5f);
    Frames(0.1);
    Axis(SDL_CONTROLLER_AXIS_LEFTX, 0);
    Cursor().moveTo(Item_Point(1));
    Press(SDL_CONTROLLER_BUTTON_A);
    EXPECT_EQ(play->Obj_Found[0], 1) << "after the stick, A taps at the cursor again";
}

// The right trigger zooms in about the cursor (the picture point under it
// stays), the right stick then pans, the left trigger zooms out.
TEST_F(Controller_Test, TheTriggersZoomAboutTheCursorAndTheRightStickPans) {
    const engine::Vec2 at{300, 400};
    Cursor().moveTo(at);
    const engine::Vec2 under = play->View.To_Picture(at);
    Axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 1);
    EXPECT_TRUE(pads->isMoving());
    Frames(0.25);
    Axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0);
    EXPECT_GT(play->View.Zoom(), 1.2f);
    const engine::Vec2 still = play->View.To_Screen(under);
    EXPECT_NEAR(still.x, at.x, 0.5f);
    EXPECT_NEAR(still.y, at.y, 0.5f);

    const engine::Vec2 before = play->View.Offset();
    Axis(SDL_CONTROLLER_AXIS_RIGHTX, 1);  // to what lies right: the picture moves left
    Frames(0.1);
    Axis(SDL_CONTROLLER_AXIS_RIGHTX, 0);
    EXPECT_LT(play->View.Offset().x, before.x);

    const float zoomed = play->View.Zoom();
    Axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 1);
    Frames(0.1);
    EXPECT_LT(play->View.Zoom(), zoomed);
}

// Two pads add up and either one plays; pulled out while its A is held, a
// pad's touch ends, so the mouse is not held up behind it; with the last
// one gone the cursor hides and the mouse plays on.
TEST_F(Controller_Test, UnpluggingMidLevelLeavesTheGameToTheMouse) {
    Plug();
    ASSERT_EQ(pads->count(), 2);
    Cursor().moveTo({300, 400});
    Axis(SDL_CONTROLLER_AXIS_LEFTX, 1, 1);
    Frames(0.1);
    Axis(SDL_CONTROLLER_AXIS_LEFTX, 0, 1);
    EXPECT_GT(Cursor().position().x, 300) << "the second pad moves the cursor too";
    Unplug(1);
    ASSERT_EQ(pads->count(), 1);
    EXPECT_TRUE(Cursor().isShown());

    Cursor().moveTo(Empty_Point());
    Button(SDL_CONTROLLER_BUTTON_A, true);  // a miss, judged at the press
    Axis(SDL_CONTROLLER_AXIS_LEFTX, 1);
    Unplug(0);
    EXPECT_EQ(pads->count(), 0);
    EXPECT_FALSE(Cursor().isShown());
    EXPECT_FALSE(pads->isMoving()) << "a stick that went with its pad holds nothing";
    Frames(0.2);

    Tap_Item(2);
    EXPECT_EQ(play->Obj_Found[1], 1) << "the mouse finds after the pads are gone";
    h->advance(1.5);
    EXPECT_EQ(play->Level_Score, 100 - 50);
    EXPECT_NE(Running<Game_Play3>(), nullptr);
}

}  // namespace
