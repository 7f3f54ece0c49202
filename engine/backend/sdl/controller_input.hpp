#pragma once
// ControllerInput: game controllers (SDL's game controller interface) to the
// director's pointer, touches, view input and keys.
//
// ```cpp
//   engine::sdl::ControllerInput pads(engine::Director::instance());
//   SDL_Event e;
//   while (SDL_PollEvent(&e)) pads.handle(e);     // plugs, buttons, sticks
//   pads.step(1.0 / 60);                          // once a frame: the cursor moves
// ```
//
// Any number of controllers, plugged in and out at any time (none is fine):
// each one's sticks add up. The left stick moves the pointer (pointer.hpp)
// over the screen, faster the further it leans and the longer it is held,
// times the pointer's speed; A taps at the pointer (a touch of source Mouse
// with an id of its own, so the scene judges it at its press as it does the
// mouse's); the triggers turn the wheel about the pointer (right in, left
// out); the right stick pans the view. B is Escape, Start is P, Y is H, and
// the d-pad walks the focus ring (down and right Tab, up and left BackTab);
// after the d-pad, A presses the focused button (Enter) until a stick moves
// the pointer again. The pointer shows while a controller is in use and
// hides when the mouse moves or the last controller goes. A controller
// pulled out while A is held ends that touch (SDL lets go of its buttons
// first; failing that, the touch is cancelled).
//
// It opens SDL's controller subsystem for as long as it lives; when that
// cannot start, one warning says so and the game goes on without.
#include <SDL.h>

#include <memory>
#include <vector>

#include "engine/base/geometry.hpp"

namespace engine {
class Director;
}

namespace engine::sdl {

struct ControllerSettings {
    /// Screen widths a second the pointer crosses at full lean and full
    /// speed, before the pointer's own speed. Usually 1.1.
    float cursorWidthsPerSecond = 1.1f;
    /// Seconds a stick must be held to reach full speed (it starts at
    /// `startShare` of it): slow for aiming, fast for crossing. Usually 0.35.
    float rampSeconds = 0.35f;
    float startShare = 0.4f;
    /// Screen widths a second the right stick pans at full lean. Usually 0.9.
    float panWidthsPerSecond = 0.9f;
    /// Wheel notches a second at a fully pressed trigger. Usually 4.
    float zoomStepsPerSecond = 4;
    /// Share of a stick's or a trigger's travel that counts as rest. Usually 0.2.
    float deadZone = 0.2f;
};

class ControllerInput {
public:
    /// The touch id a controller's tap carries (source Mouse).
    static constexpr int kTouchId = 0x7061;

    explicit ControllerInput(Director& director, ControllerSettings settings = {});
    ~ControllerInput();
    ControllerInput(const ControllerInput&) = delete;
    ControllerInput& operator=(const ControllerInput&) = delete;

    /// True when the event was a controller's (and was acted on).
    bool handle(const SDL_Event& e);
    /// One frame of `dt` seconds: the sticks move the pointer and pan, the
    /// triggers zoom.
    void step(double dt);
    /// A stick or a trigger is out of rest: frames must keep coming.
    bool isMoving() const;
    /// The mouse moved: the pointer hides until a controller is used again.
    void mouseMoved();
    /// Controllers open now.
    int count() const { return static_cast<int>(pads_.size()); }

private:
    struct Close {
        void operator()(SDL_GameController* c) const { SDL_GameControllerClose(c); }
    };
    struct Pad {
        std::unique_ptr<SDL_GameController, Close> controller;
        SDL_JoystickID id = -1;
    };
    /// -1..1 (a trigger 0..1), as SDL holds it now.
    static float axis(const Pad& pad, SDL_GameControllerAxis a);

    void open(int deviceIndex);
    void close(SDL_JoystickID id);
    void button(SDL_JoystickID id, Uint8 button, bool down);
    /// The pointer, shown where it is (the screen's centre at the start).
    Vec2 showPointer();
    /// The sum of every pad's two axes, within the unit circle.
    Vec2 stick(SDL_GameControllerAxis x, SDL_GameControllerAxis y) const;
    /// 0..1 past the dead zone, squared: fine near rest, full at the rim.
    float lean(float travel) const;

    Director& director_;
    ControllerSettings settings_;
    bool ready_ = false;
    std::vector<Pad> pads_;
    bool focusMode_ = false;     // the d-pad was used last: A presses the focused button
    SDL_JoystickID tapBy_ = -1;  // the pad whose A is down, or -1
    double heldFor_ = 0;         // seconds the left stick has been out of rest
};

}  // namespace engine::sdl
