#include "engine/backend/sdl/controller_input.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/scene/director.hpp"

namespace engine::sdl {

namespace {

constexpr float kAxisFull = 32767.0f;

float length(Vec2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }

}  // namespace

float ControllerInput::axis(const Pad& pad, SDL_GameControllerAxis a) {
    return std::clamp(static_cast<float>(SDL_GameControllerGetAxis(pad.controller.get(), a)) / kAxisFull, -1.0f, 1.0f);
}

ControllerInput::ControllerInput(Director& director, ControllerSettings settings)
    : director_(director), settings_(settings) {
    ready_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!ready_) {
        director_.log().write("warning", std::string("game controllers unavailable: ") + SDL_GetError());
        return;
    }
    // Controllers already plugged in announce themselves with an added event
    // once the events are pumped; opening them here would open them twice.
    const Size screen = director_.visibleSize();
    director_.pointer().moveTo({screen.width / 2, screen.height / 2});
}

ControllerInput::~ControllerInput() {
    pads_.clear();
    if (ready_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

bool ControllerInput::handle(const SDL_Event& e) {
    if (!ready_) return false;
    switch (e.type) {
        case SDL_CONTROLLERDEVICEADDED:
            open(e.cdevice.which);
            return true;
        case SDL_CONTROLLERDEVICEREMOVED:
            close(e.cdevice.which);
            return true;
        case SDL_CONTROLLERAXISMOTION:
            // The axes are read as they stand (step, isMoving): SDL keeps
            // a stick's first lean to itself when it never saw it at rest
            // (the browser's pads), yet its state has it. The event wakes
            // the loop. Let go, the stick starts slow again next time.
            if (lean(length(stick(SDL_CONTROLLER_AXIS_LEFTX, SDL_CONTROLLER_AXIS_LEFTY))) == 0) heldFor_ = 0;
            return true;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            button(e.cbutton.which, e.cbutton.button, e.type == SDL_CONTROLLERBUTTONDOWN);
            return true;
        default:
            return false;
    }
}

void ControllerInput::open(int deviceIndex) {
    SDL_GameController* c = SDL_GameControllerOpen(deviceIndex);
    if (!c) {
        director_.log().write("warning", std::string("a game controller could not be opened: ") + SDL_GetError());
        return;
    }
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
    // Opening twice hands back the same controller with one more reference.
    if (std::any_of(pads_.begin(), pads_.end(), [&](const Pad& p) { return p.id == id; })) {
        SDL_GameControllerClose(c);
        return;
    }
    Pad pad;
    pad.controller.reset(c);
    pad.id = id;
    pads_.push_back(std::move(pad));
    const char* name = SDL_GameControllerName(c);
    director_.log().debugf("game controller %d connected: %s", static_cast<int>(id), name ? name : "(no name)");
}

void ControllerInput::close(SDL_JoystickID id) {
    auto pad = std::find_if(pads_.begin(), pads_.end(), [&](const Pad& p) { return p.id == id; });
    if (pad == pads_.end()) return;
    pads_.erase(pad);
    director_.log().debugf("game controller %d disconnected", static_cast<int>(id));
    if (tapBy_ == id) {
        // SDL lets go of a removed pad's buttons before it says it is gone;
        // should its A still be down here, the tap is taken back, not
        // finished, so the mouse's touches are not held up behind it.
        tapBy_ = -1;
        director_.dispatchTouch(TouchPhase::Cancelled, director_.pointer().position(), TouchSource::Mouse, kTouchId);
    }
    if (pads_.empty()) {
        director_.pointer().setShown(false);
        heldFor_ = 0;
    }
}

Vec2 ControllerInput::showPointer() {
    Pointer& pointer = director_.pointer();
    pointer.setShown(true);
    return pointer.position();
}

void ControllerInput::button(SDL_JoystickID id, Uint8 button, bool down) {
    if (std::none_of(pads_.begin(), pads_.end(), [&](const Pad& p) { return p.id == id; })) return;
    if (button == SDL_CONTROLLER_BUTTON_A) {
        if (down && tapBy_ < 0) {
            if (focusMode_) {
                director_.dispatchKey(Key::Enter);
                return;
            }
            tapBy_ = id;
            director_.dispatchTouch(TouchPhase::Began, showPointer(), TouchSource::Mouse, kTouchId);
        } else if (!down && tapBy_ == id) {
            tapBy_ = -1;
            director_.dispatchTouch(TouchPhase::Ended, director_.pointer().position(), TouchSource::Mouse, kTouchId);
        }
        return;
    }
    if (!down) return;
    switch (button) {
        case SDL_CONTROLLER_BUTTON_B:
            director_.dispatchKey(Key::Escape);
            break;
        case SDL_CONTROLLER_BUTTON_START:
            director_.dispatchKey(Key::P);
            break;
        case SDL_CONTROLLER_BUTTON_Y:
            director_.dispatchKey(Key::H);
            break;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            focusMode_ = true;
            director_.dispatchKey(Key::Tab);
            break;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            focusMode_ = true;
            director_.dispatchKey(Key::BackTab);
            break;
        default:
            break;
    }
}

Vec2 ControllerInput::stick(SDL_GameControllerAxis x, SDL_GameControllerAxis y) const {
    Vec2 sum{};
    for (const Pad& p : pads_) sum = sum + Vec2{axis(p, x), axis(p, y)};
    const float len = length(sum);
    return len > 1 ? sum * (1 / len) : sum;
}

float ControllerInput::lean(float travel) const {
    if (travel <= settings_.deadZone) return 0;
    const float t = std::min(1.0f, (travel - settings_.deadZone) / (1 - settings_.deadZone));
    return t * t;
}

bool ControllerInput::isMoving() const {
    const Vec2 left = stick(SDL_CONTROLLER_AXIS_LEFTX, SDL_CONTROLLER_AXIS_LEFTY);
    const Vec2 right = stick(SDL_CONTROLLER_AXIS_RIGHTX, SDL_CONTROLLER_AXIS_RIGHTY);
    if (lean(length(left)) > 0 || lean(length(right)) > 0) return true;
    return std::any_of(pads_.begin(), pads_.end(), [this](const Pad& p) {
        return lean(axis(p, SDL_CONTROLLER_AXIS_TRIGGERLEFT)) > 0 ||
               lean(axis(p, SDL_CONTROLLER_AXIS_TRIGGERRIGHT)) > 0;
    });
}

void ControllerInput::step(double dt) {
    if (pads_.empty() || dt <= 0) return;
    const float seconds = static_cast<float>(dt);
    const Size screen = director_.visibleSize();
    Pointer& pointer = director_.pointer();

    // Left stick: the pointer, along the stick's lean (SDL's y points down).
    const Vec2 left = stick(SDL_CONTROLLER_AXIS_LEFTX, SDL_CONTROLLER_AXIS_LEFTY);
    const float leftTravel = length(left);
    if (const float amount = lean(leftTravel); amount > 0) {
        focusMode_ = false;
        heldFor_ += dt;
        const float ramp =
            settings_.startShare +
            (1 - settings_.startShare) * std::min(1.0f, static_cast<float>(heldFor_) / settings_.rampSeconds);
        const float pixels = screen.width * settings_.cursorWidthsPerSecond * pointer.speed() * amount * ramp * seconds;
        const Vec2 from = showPointer();
        const Vec2 dir = left * (1 / leftTravel);
        const Vec2 to{std::clamp(from.x + dir.x * pixels, 0.0f, screen.width),
                      std::clamp(from.y - dir.y * pixels, 0.0f, screen.height)};
        pointer.moveTo(to);
        if (tapBy_ >= 0) director_.dispatchTouch(TouchPhase::Moved, to, TouchSource::Mouse, kTouchId);
    } else {
        heldFor_ = 0;
    }

    // Right stick: the view. Leaning right shows what lies to the right, so
    // the picture moves left; leaning up (SDL's negative y) moves it down.
    const Vec2 right = stick(SDL_CONTROLLER_AXIS_RIGHTX, SDL_CONTROLLER_AXIS_RIGHTY);
    const float rightTravel = length(right);
    if (const float amount = lean(rightTravel); amount > 0) {
        const float pixels = screen.width * settings_.panWidthsPerSecond * amount * seconds;
        const Vec2 dir = right * (1 / rightTravel);
        director_.dispatchPan({-dir.x * pixels, dir.y * pixels});
    }

    // Triggers: the wheel about the pointer, right in, left out.
    float in = 0, out = 0;
    for (const Pad& p : pads_) {
        in = std::max(in, lean(axis(p, SDL_CONTROLLER_AXIS_TRIGGERRIGHT)));
        out = std::max(out, lean(axis(p, SDL_CONTROLLER_AXIS_TRIGGERLEFT)));
    }
    if (in != out) director_.dispatchWheel(showPointer(), (in - out) * settings_.zoomStepsPerSecond * seconds);
}

void ControllerInput::mouseMoved() {
    // A tap in progress keeps its pointer until A comes up.
    if (tapBy_ < 0) director_.pointer().setShown(false);
}

}  // namespace engine::sdl
