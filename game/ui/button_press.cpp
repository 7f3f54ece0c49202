/*
 * Animates a button's press and derives its scales from SCALE_XY and is_Iphone.
 */
#include "game/ui/button_press.hpp"

#include "engine/action/action.hpp"
#include "game/app/globals.hpp"

namespace {
constexpr float PRESS_SECONDS = 0.1f;
constexpr float RELEASE_SECONDS = 0.2f;
constexpr float NORMAL_PRESSED = 0.9f;
}  // namespace

void Button_Press(engine::Node* button, float pressed, float resting) {
    // Both targets are absolute, so repeated presses don't shrink the button further.
    button->runAction(
        engine::sequence(engine::scaleTo(PRESS_SECONDS, pressed), engine::scaleTo(RELEASE_SECONDS, resting)));
}

float Resting_Scale(float wide_factor) { return is_Iphone ? SCALE_XY * wide_factor : SCALE_XY; }

// With SCALE_XY 2 and factor 0.75 this gives 1.5 on wide screens, 1.8 elsewhere.
float Pressed_Scale(float wide_factor) { return SCALE_XY * (is_Iphone ? wide_factor : NORMAL_PRESSED); }
