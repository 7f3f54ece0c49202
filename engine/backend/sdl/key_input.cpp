/*
 * Sorts one keyboard event in a fixed order: window shortcuts first, since two of them need a
 * modifier held, then the modifier filter, then the scene's keys. Whatever matches none returns
 * the default Kind::None.
 */
#include "engine/backend/sdl/key_input.hpp"

namespace engine::sdl {

KeyCommand keyCommand(const SDL_KeyboardEvent& e) {
    using Kind = KeyCommand::Kind;
    if (e.type != SDL_KEYDOWN || e.repeat) return {};
    const Uint16 mod = e.keysym.mod;
    const bool ctrl = mod & KMOD_CTRL, alt = mod & KMOD_ALT, gui = mod & KMOD_GUI;
    const SDL_Keycode k = e.keysym.sym;
    if (k == SDLK_F11 && !ctrl && !alt) return {Kind::ToggleFullscreen};
    if ((k == SDLK_RETURN || k == SDLK_KP_ENTER) && alt && !ctrl) return {Kind::ToggleFullscreen};
    if (k == SDLK_q && ctrl && !alt) return {Kind::Quit};
    // The game's keys only bare: Ctrl+P or Alt+Space belong to someone else.
    if (ctrl || alt || gui) return {};
    // Shift is not filtered out above, so Shift+P still reaches the scene as P.
    switch (k) {
        case SDLK_ESCAPE:
            return {Kind::Scene, Key::Escape};
        case SDLK_SPACE:
            return {Kind::Scene, Key::Space};
        case SDLK_p:
            return {Kind::Scene, Key::P};
        default:
            return {};
    }
}

}  // namespace engine::sdl
