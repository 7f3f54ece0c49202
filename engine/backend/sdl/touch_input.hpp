#pragma once
// TouchInput: SDL mouse and finger events to the director's single touch.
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
// One touch at a time: the left mouse button or the first finger down, never
// both, and never a second finger. A touch screen also sends mouse events
// made up from the finger (which == SDL_TOUCH_MOUSEID); they are dropped so a
// touch counts once. Points are y-up pixels of the visible area.
#include <SDL.h>

namespace engine {
class Director;
}

namespace engine::sdl {

class SdlPlatform;

class TouchInput {
public:
    TouchInput(const SdlPlatform& platform, Director& director) : platform_(platform), director_(director) {}
    /// True when the event was a touch for the game (and was dispatched).
    bool handle(const SDL_Event& e);
    bool isDown() const { return down_ != Source::None; }

private:
    enum class Source { None, Mouse, Finger };

    const SdlPlatform& platform_;
    Director& director_;
    Source down_ = Source::None;
    SDL_FingerID finger_ = 0;
};

}  // namespace engine::sdl
