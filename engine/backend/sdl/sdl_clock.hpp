#pragma once
// The desktop back end's one clock for timing its own work: seconds on
// SDL's performance counter, for differences only.
//
// ```cpp
// const double start = engine::sdl::secondsNow();
// return engine::sdl::secondsNow() - start;  // the time spent between
// ```
#include <SDL.h>

namespace engine::sdl {

inline double secondsNow() {
    return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
}

}  // namespace engine::sdl
