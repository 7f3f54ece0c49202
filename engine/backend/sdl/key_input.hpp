#pragma once
// KeyInput: what a key press on the desktop means.
//
//   const KeyCommand c = keyCommand(e.key);   // for SDL_KEYDOWN
//   if (c.kind == KeyCommand::Kind::Scene) director.dispatchKey(c.key);
//
// The window's own keys (F11 and Alt+Enter toggle full screen, Ctrl+Q quits)
// are kept by the back end; Escape, Space and P go to the running scene.
// Auto-repeat presses mean nothing: holding a key presses once.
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
