#include "engine/backend/sdl/touch_input.hpp"

#include "engine/backend/sdl/sdl_platform.hpp"
#include "engine/scene/director.hpp"

namespace engine::sdl {

namespace {

// A touchpad's pinch arrives as the change of the fingers' distance in pad
// units (the pad's diagonal is about 1); this makes a full spread about a
// doubling, as a pinch on the screen would be.
constexpr float kPadPinchGain = 1.5f;

int fingerId(SDL_FingerID id) { return static_cast<int>(id); }

}  // namespace

bool TouchInput::onScreen(SDL_TouchID device) {
    // The browser's and the desktop's touch screens say "direct"; a device
    // SDL cannot name (0 or an error) is taken as the screen, as before.
    // Without video SDL has no devices to ask about (and would crash asking).
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return true;
    const SDL_TouchDeviceType type = SDL_GetTouchDeviceType(device);
    return type != SDL_TOUCH_DEVICE_INDIRECT_ABSOLUTE && type != SDL_TOUCH_DEVICE_INDIRECT_RELATIVE;
}

bool TouchInput::handle(const SDL_Event& e) {
    auto mouseAt = [this](Sint32 x, Sint32 y) {
        return platform_.toScreen(static_cast<float>(x), static_cast<float>(y));
    };
    auto fingerAt = [this](const SDL_TouchFingerEvent& f) { return platform_.fingerToScreen(f.x, f.y); };
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.which == SDL_TOUCH_MOUSEID) return false;
            cursor_ = mouseAt(e.button.x, e.button.y);
            if (e.button.button == SDL_BUTTON_LEFT) {
                // The mouse while fingers are on the screen is nobody's.
                if (mouseDown_ || fingersDown_ > 0) return false;
                mouseDown_ = true;
                director_.dispatchTouch(TouchPhase::Began, cursor_);
                return true;
            }
            if ((e.button.button == SDL_BUTTON_RIGHT || e.button.button == SDL_BUTTON_MIDDLE) && panButton_ == 0) {
                panButton_ = e.button.button;
                panAt_ = cursor_;
                return true;
            }
            return false;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return false;
            cursor_ = mouseAt(e.motion.x, e.motion.y);
            if (panButton_ != 0) {
                const Vec2 by = cursor_ - panAt_;
                panAt_ = cursor_;
                if (by.x != 0 || by.y != 0) director_.dispatchPan(by);
            }
            if (!mouseDown_) return panButton_ != 0;
            director_.dispatchTouch(TouchPhase::Moved, cursor_);
            return true;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID) return false;
            cursor_ = mouseAt(e.button.x, e.button.y);
            if (e.button.button == panButton_) {
                const Vec2 by = cursor_ - panAt_;
                panButton_ = 0;
                if (by.x != 0 || by.y != 0) director_.dispatchPan(by);
                return true;
            }
            if (e.button.button != SDL_BUTTON_LEFT || !mouseDown_) return false;
            mouseDown_ = false;
            director_.dispatchTouch(TouchPhase::Ended, cursor_);
            return true;
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID) return false;
#if SDL_VERSION_ATLEAST(2, 0, 18)
            float steps = e.wheel.preciseY;
#else
            float steps = static_cast<float>(e.wheel.y);
#endif
            if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) steps = -steps;
            if (steps != 0) director_.dispatchWheel(cursor_, steps);
            return true;
        }
        case SDL_MULTIGESTURE:
            // The screen's own fingers pinch as touches; this is the touchpad.
            if (onScreen(e.mgesture.touchId)) return false;
            director_.dispatchPinch(cursor_, 1.0f + e.mgesture.dDist * kPadPinchGain);
            return true;
        case SDL_FINGERDOWN:
            // Fingers while the left button is down likewise.
            if (!onScreen(e.tfinger.touchId) || mouseDown_) return false;
            ++fingersDown_;
            director_.dispatchTouch(TouchPhase::Began, fingerAt(e.tfinger), TouchSource::Finger,
                                    fingerId(e.tfinger.fingerId));
            return true;
        case SDL_FINGERMOTION:
            if (!onScreen(e.tfinger.touchId) || fingersDown_ == 0) return false;
            director_.dispatchTouch(TouchPhase::Moved, fingerAt(e.tfinger), TouchSource::Finger,
                                    fingerId(e.tfinger.fingerId));
            return true;
        case SDL_FINGERUP:
            if (!onScreen(e.tfinger.touchId) || fingersDown_ == 0) return false;
            --fingersDown_;
            director_.dispatchTouch(TouchPhase::Ended, fingerAt(e.tfinger), TouchSource::Finger,
                                    fingerId(e.tfinger.fingerId));
            return true;
        default:
            return false;
    }
}

}  // namespace engine::sdl
