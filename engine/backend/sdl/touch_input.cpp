/*
 * Turns SDL's mouse and finger events into a single run of Began, Moved and Ended for the
 * director. `down_` records which device holds the touch: a press is taken only while it is None,
 * and moves and releases count only from the holder. A refused press therefore has its later moves
 * and release refused too.
 */
#include "engine/backend/sdl/touch_input.hpp"

#include "engine/backend/sdl/sdl_platform.hpp"
#include "engine/scene/director.hpp"

namespace engine::sdl {

bool TouchInput::handle(const SDL_Event& e) {
    auto mouseAt = [this](Sint32 x, Sint32 y) {
        return platform_.toScreen(static_cast<float>(x), static_cast<float>(y));
    };
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || isDown()) return false;
            down_ = Source::Mouse;
            director_.dispatchTouch(TouchPhase::Began, mouseAt(e.button.x, e.button.y));
            return true;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID || down_ != Source::Mouse) return false;
            director_.dispatchTouch(TouchPhase::Moved, mouseAt(e.motion.x, e.motion.y));
            return true;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || down_ != Source::Mouse)
                return false;
            // Cleared before the dispatch, so code run by Ended already sees isDown() as false.
            down_ = Source::None;
            director_.dispatchTouch(TouchPhase::Ended, mouseAt(e.button.x, e.button.y));
            return true;
        case SDL_FINGERDOWN:
            if (isDown()) return false;
            down_ = Source::Finger;
            // Set with each accepted press and compared only while `down_` is Finger: if finger 7
            // holds the touch, lifting finger 8 returns false and 7 carries on.
            finger_ = e.tfinger.fingerId;
            // SDL gives finger positions as fractions of the window, not pixels as for the mouse,
            // hence the separate conversion.
            director_.dispatchTouch(TouchPhase::Began, platform_.fingerToScreen(e.tfinger.x, e.tfinger.y));
            return true;
        case SDL_FINGERMOTION:
            if (down_ != Source::Finger || e.tfinger.fingerId != finger_) return false;
            director_.dispatchTouch(TouchPhase::Moved, platform_.fingerToScreen(e.tfinger.x, e.tfinger.y));
            return true;
        case SDL_FINGERUP:
            if (down_ != Source::Finger || e.tfinger.fingerId != finger_) return false;
            down_ = Source::None;
            director_.dispatchTouch(TouchPhase::Ended, platform_.fingerToScreen(e.tfinger.x, e.tfinger.y));
            return true;
        default:
            return false;
    }
}

}  // namespace engine::sdl
