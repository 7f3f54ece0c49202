#pragma once
// KeyInput: what a key press on the desktop means.
//
// ```cpp
//   SDL_Event e;
//   while (SDL_PollEvent(&e)) {
//       if (e.type != SDL_KEYDOWN) continue;
//       const engine::sdl::KeyCommand c = engine::sdl::keyCommand(e.key);
//       if (c.kind == engine::sdl::KeyCommand::Kind::Scene) engine::Director::instance().dispatchKey(c.key);
//   }
// ```
//
// The window's own keys (F11 and Alt+Enter toggle full screen, Ctrl+Q quits)
// are kept by the back end; Escape, Space, P, + (and =), -, 0 and the arrows
// go to the running scene. Auto-repeat presses mean nothing (holding a key
// presses once), except for +, - and the arrows, which move a view while held.
#include <SDL.h>

#include "engine/input/keys.hpp"

namespace engine::sdl {

struct KeyCommand {
    enum class Kind { None, Scene, ToggleFullscreen, Quit };
    Kind kind = Kind::None;
    Key key = Key::Escape;  ///< for Kind::Scene
};

KeyCommand keyCommand(const SDL_KeyboardEvent& e);

}  // namespace engine::sdl
