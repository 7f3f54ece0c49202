#pragma once
// TouchInput: SDL mouse, finger and touchpad events to the director's
// touches and view input.
//
// ```cpp
//   #include "engine/backend/sdl/sdl_platform.hpp"
//   engine::StderrLog log;
//   engine::sdl::SdlPlatform platform(engine::RunOptions{}, log);
//   engine::Director director(platform, log, engine::DirectorConfig{});
//   engine::sdl::TouchInput input(platform, director);
//   SDL_Event e;
//   while (SDL_PollEvent(&e))
//       if (!input.handle(e)) { /* not input */ }
// ```
//
// The left mouse button is a touch (source Mouse); every finger on a touch
// screen is a touch of its own (source Finger, its SDL finger id), and the
// director decides who sees which (touch.hpp). A touch screen also sends
// mouse events made up from the first finger (which == SDL_TOUCH_MOUSEID);
// they are dropped so a touch counts once. The wheel, a drag with the right
// or middle button, and a touchpad's pinch (SDL's multi-gesture from a
// device that is not the screen, about the cursor) are view input
// (view_input.hpp); a touchpad's own fingers are not touches of the screen
// and are dropped. Points are y-up pixels of the visible area.
#include <SDL.h>

#include "engine/base/geometry.hpp"

namespace engine {
class Director;
}

namespace engine::sdl {

class SdlPlatform;

class TouchInput {
public:
    TouchInput(const SdlPlatform& platform, Director& director) : platform_(platform), director_(director) {}
    /// True when the event was input for the game (and was dispatched).
    bool handle(const SDL_Event& e);
    /// The left button or a finger is down.
    bool isDown() const { return mouseDown_ || fingersDown_ > 0; }

private:
    /// True for fingers on the screen itself (not a touchpad's).
    static bool onScreen(SDL_TouchID device);

    const SdlPlatform& platform_;
    Director& director_;
    bool mouseDown_ = false;
    int fingersDown_ = 0;
    Uint8 panButton_ = 0;  // the right or middle button dragging, or 0
    Vec2 panAt_;
    Vec2 cursor_;
};

}  // namespace engine::sdl
