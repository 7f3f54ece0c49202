// What a key press on the desktop means: the window's keys, the scene's
// keys, and what is nobody's.
#include <gtest/gtest.h>

#include "engine/backend/sdl/key_input.hpp"

namespace {

using engine::Key;
using engine::sdl::KeyCommand;
using Kind = KeyCommand::Kind;

// Builds the event by hand, so the table needs no window, event queue or SDL_Init. The braces zero
// every field not set below, and the defaults give a first press with no modifier held.
SDL_KeyboardEvent Press(SDL_Keycode sym, Uint16 mod = KMOD_NONE, bool repeat = false) {
    SDL_KeyboardEvent e{};
    e.type = SDL_KEYDOWN;
    e.state = SDL_PRESSED;
    e.repeat = repeat ? 1 : 0;
    // Only the key code is filled in. The scancode stays 0 (unknown), so a mapping that went by
    // physical key position would fail these rows.
    e.keysym.sym = sym;
    // Modifiers are bits, one for each side of the keyboard: KMOD_RCTRL | KMOD_LSHIFT is right
    // Ctrl and left Shift held together.
    e.keysym.mod = mod;
    return e;
}

// Each row is judged on its own, and the same key can change meaning with modifier and repeat:
// Return is the scene's Enter, with left Alt it toggles fullscreen, and repeated it is nobody's.
TEST(SdlKeys, MapsThePressesTheGameKnows) {
    const struct {
        SDL_KeyboardEvent event;
        Kind kind;
        // Counts only in rows of Kind::Scene; in the others Key::Escape just fills the place and
        // is not compared.
        Key key;
        const char* what;
    } cases[] = {
        {Press(SDLK_ESCAPE), Kind::Scene, Key::Escape, "Escape"},
        {Press(SDLK_SPACE), Kind::Scene, Key::Space, "Space"},
        {Press(SDLK_p), Kind::Scene, Key::P, "P"},
        {Press(SDLK_p, KMOD_LSHIFT), Kind::Scene, Key::P, "Shift+P (caps)"},
        {Press(SDLK_F11), Kind::ToggleFullscreen, Key::Escape, "F11"},
        {Press(SDLK_RETURN, KMOD_LALT), Kind::ToggleFullscreen, Key::Escape, "Alt+Enter"},
        {Press(SDLK_KP_ENTER, KMOD_RALT), Kind::ToggleFullscreen, Key::Escape, "Alt+keypad Enter"},
        {Press(SDLK_q, KMOD_LCTRL), Kind::Quit, Key::Escape, "Ctrl+Q"},
        {Press(SDLK_q, KMOD_RCTRL | KMOD_LSHIFT), Kind::Quit, Key::Escape, "Ctrl+Shift+Q"},
        // The view's keys; held, they repeat.
        {Press(SDLK_EQUALS, KMOD_LSHIFT), Kind::Scene, Key::Plus, "+ (Shift+=)"},
        {Press(SDLK_EQUALS), Kind::Scene, Key::Plus, "= (+ unshifted)"},
        {Press(SDLK_KP_PLUS), Kind::Scene, Key::Plus, "keypad +"},
        {Press(SDLK_MINUS), Kind::Scene, Key::Minus, "-"},
        {Press(SDLK_KP_MINUS, KMOD_NONE, true), Kind::Scene, Key::Minus, "repeated keypad -"},
        {Press(SDLK_0), Kind::Scene, Key::Zero, "0"},
        {Press(SDLK_KP_0), Kind::Scene, Key::Zero, "keypad 0"},
        {Press(SDLK_LEFT, KMOD_NONE, true), Kind::Scene, Key::Left, "repeated Left"},
        {Press(SDLK_RIGHT), Kind::Scene, Key::Right, "Right"},
        {Press(SDLK_UP), Kind::Scene, Key::Up, "Up"},
        {Press(SDLK_DOWN), Kind::Scene, Key::Down, "Down"},
        // The buttons' keys: the hint, the primary or focused button, the focus ring.
        {Press(SDLK_h), Kind::Scene, Key::H, "H"},
        {Press(SDLK_RETURN), Kind::Scene, Key::Enter, "Enter"},
        {Press(SDLK_KP_ENTER), Kind::Scene, Key::Enter, "keypad Enter"},
        {Press(SDLK_TAB), Kind::Scene, Key::Tab, "Tab"},
        {Press(SDLK_TAB, KMOD_RSHIFT), Kind::Scene, Key::BackTab, "Shift+Tab"},
        {Press(SDLK_TAB, KMOD_LALT), Kind::None, Key::Escape, "Alt+Tab (the desktop's)"},
        {Press(SDLK_RETURN, KMOD_NONE, true), Kind::None, Key::Escape, "repeated Enter (presses once)"},
        {Press(SDLK_0, KMOD_NONE, true), Kind::None, Key::Escape, "repeated 0 (a reset presses once)"},
        {Press(SDLK_MINUS, KMOD_LCTRL), Kind::None, Key::Escape, "Ctrl+- (the desktop's)"},
        // Nobody's: plain Q, the game's keys with Ctrl or Alt, held keys
        // repeating, releases.
        {Press(SDLK_q), Kind::None, Key::Escape, "Q"},
        {Press(SDLK_p, KMOD_LCTRL), Kind::None, Key::Escape, "Ctrl+P"},
        {Press(SDLK_SPACE, KMOD_LALT), Kind::None, Key::Escape, "Alt+Space"},
        {Press(SDLK_ESCAPE, KMOD_NONE, true), Kind::None, Key::Escape, "repeated Escape"},
        {Press(SDLK_F11, KMOD_NONE, true), Kind::None, Key::Escape, "repeated F11"},
    };
    // The checks are EXPECT, not ASSERT, so one wrong row is reported by its text and the rest
    // still run.
    for (const auto& c : cases) {
        const KeyCommand got = engine::sdl::keyCommand(c.event);
        EXPECT_EQ(got.kind, c.kind) << c.what;
        if (c.kind == Kind::Scene) {
            EXPECT_EQ(got.key, c.key) << c.what;
        }
    }
    // Escape maps to a scene key when pressed (first row). Only the type changes here, while state
    // still says SDL_PRESSED, so the None has to come from the event type.
    SDL_KeyboardEvent release = Press(SDLK_ESCAPE);
    release.type = SDL_KEYUP;
    EXPECT_EQ(engine::sdl::keyCommand(release).kind, Kind::None);
}

}  // namespace
