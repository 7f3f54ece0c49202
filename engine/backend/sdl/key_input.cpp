#include "engine/backend/sdl/key_input.hpp"

namespace engine::sdl {

KeyCommand keyCommand(const SDL_KeyboardEvent& e) {
    using Kind = KeyCommand::Kind;
    if (e.type != SDL_KEYDOWN) return {};
    const Uint16 mod = e.keysym.mod;
    const bool ctrl = mod & KMOD_CTRL, alt = mod & KMOD_ALT, gui = mod & KMOD_GUI;
    const SDL_Keycode k = e.keysym.sym;
    // Held, the keys that move a view repeat; every other key presses once.
    const bool viewKey = k == SDLK_PLUS || k == SDLK_EQUALS || k == SDLK_KP_PLUS || k == SDLK_MINUS ||
                         k == SDLK_KP_MINUS || k == SDLK_LEFT || k == SDLK_RIGHT || k == SDLK_UP || k == SDLK_DOWN;
    if (e.repeat && !viewKey) return {};
    if (k == SDLK_F11 && !ctrl && !alt) return {Kind::ToggleFullscreen};
    if ((k == SDLK_RETURN || k == SDLK_KP_ENTER) && alt && !ctrl) return {Kind::ToggleFullscreen};
    if (k == SDLK_q && ctrl && !alt) return {Kind::Quit};
    // The game's keys only bare: Ctrl+P or Alt+Space belong to someone else.
    if (ctrl || alt || gui) return {};
    // Shift only tells Tab from Shift+Tab; the other keys take it as it comes.
    if (k == SDLK_TAB) return {Kind::Scene, (mod & KMOD_SHIFT) ? Key::BackTab : Key::Tab};
    switch (k) {
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return {Kind::Scene, Key::Enter};
        case SDLK_h:
            return {Kind::Scene, Key::H};
        case SDLK_ESCAPE:
            return {Kind::Scene, Key::Escape};
        case SDLK_SPACE:
            return {Kind::Scene, Key::Space};
        case SDLK_p:
            return {Kind::Scene, Key::P};
        case SDLK_PLUS:
        case SDLK_EQUALS:
        case SDLK_KP_PLUS:
            return {Kind::Scene, Key::Plus};
        case SDLK_MINUS:
        case SDLK_KP_MINUS:
            return {Kind::Scene, Key::Minus};
        case SDLK_0:
        case SDLK_KP_0:
            return {Kind::Scene, Key::Zero};
        case SDLK_LEFT:
            return {Kind::Scene, Key::Left};
        case SDLK_RIGHT:
            return {Kind::Scene, Key::Right};
        case SDLK_UP:
            return {Kind::Scene, Key::Up};
        case SDLK_DOWN:
            return {Kind::Scene, Key::Down};
        default:
            return {};
    }
}

}  // namespace engine::sdl
