/*
 * Turns the touches of one view into taps, pans and pinches through a small state machine. The
 * first finger makes it Pending and starts the hold timer; a lift in place taps, the timer taps
 * and moves on to Tapped, and a drag or second finger leads to Gesture, which lasts until no
 * finger is left. Moves are reported as steps from lastCentre_ and lastSpread_, so both are
 * measured afresh when a finger joins or leaves others.
 */
#include "engine/input/gesture_recognizer.hpp"

#include <algorithm>
#include <cmath>

#include "engine/scene/node.hpp"

namespace engine {

namespace {

constexpr const char* kHoldKey = "gesture.hold";

float distance(Vec2 a, Vec2 b) { return std::hypot(a.x - b.x, a.y - b.y); }

}  // namespace

GestureRecognizer::GestureRecognizer(Node& owner, GestureHandlers handlers, GestureSettings settings)
    : owner_(owner), handlers_(std::move(handlers)), settings_(settings) {}

GestureRecognizer::~GestureRecognizer() = default;

// Points into fingers_, so the result holds only until a finger is added or removed.
GestureRecognizer::Finger* GestureRecognizer::find(int id) {
    auto it = std::find_if(fingers_.begin(), fingers_.end(), [id](const Finger& f) { return f.id == id; });
    return it == fingers_.end() ? nullptr : &*it;
}

void GestureRecognizer::remove(int id) {
    std::erase_if(fingers_, [id](const Finger& f) { return f.id == id; });
}

// With no finger both outputs keep their values; a third finger counts for nothing until one of
// the first two leaves.
void GestureRecognizer::measure(Vec2& centre, float& spread) const {
    if (fingers_.empty()) return;
    if (fingers_.size() == 1) {
        centre = fingers_[0].at;
        spread = 0;
        return;
    }
    centre = (fingers_[0].at + fingers_[1].at) * 0.5f;
    spread = distance(fingers_[0].at, fingers_[1].at);
}

void GestureRecognizer::startGesture() {
    state_ = State::Gesture;
    owner_.unschedule(kHoldKey);
}

void GestureRecognizer::began(const Touch& touch) {
    if (Finger* again = find(touch.id)) {
        again->at = touch.location;  // a lost end: the finger starts over
    } else {
        fingers_.push_back({touch.id, touch.location});
    }
    if (state_ == State::Idle) {
        state_ = State::Pending;
        downAt_ = touch.location;
        owner_.scheduleOnce([this](float) { holdElapsed(); }, settings_.tapSeconds, kHoldKey);
    } else {
        // A second finger: a pinch (or a two-finger tap), never a tap.
        startGesture();
    }
    measure(lastCentre_, lastSpread_);
}

void GestureRecognizer::holdElapsed() {
    if (state_ != State::Pending) return;
    // The lift that follows finds Tapped, not Pending, so the same finger cannot tap twice.
    state_ = State::Tapped;
    if (handlers_.onTap) handlers_.onTap(downAt_);
}

void GestureRecognizer::moved(const Touch& touch) {
    Finger* f = find(touch.id);
    if (!f) return;
    f->at = touch.location;
    if (state_ == State::Pending || state_ == State::Tapped) {
        // Moves inside the slop return before lastCentre_ changes, so the first pan covers the
        // whole way: down at (100,100), then at (115,100) with a slop of 10, pans by (15,0).
        if (distance(touch.location, downAt_) <= settings_.tapSlop) return;
        // Out of the slop: a drag. It pans from the touch-down point, so the
        // view keeps under the finger.
        const bool wasPending = state_ == State::Pending;
        startGesture();
        if (wasPending) lastCentre_ = downAt_;
    }
    Vec2 centre;
    float spread = 0;
    measure(centre, spread);
    if (fingers_.size() >= 2) {
        // One step: what lay under the midpoint moves to the new midpoint,
        // grown by the fingers' spread.
        const float factor = lastSpread_ > 0 && spread > 0 ? spread / lastSpread_ : 1.0f;
        // A spread going from 100 to 150 gives 1.5; a zero spread before or after gives 1, which
        // avoids dividing by zero. A third finger's move changes neither value, so nothing is
        // reported.
        if (handlers_.onPinch && (factor != 1 || centre != lastCentre_)) handlers_.onPinch(lastCentre_, centre, factor);
    } else {
        const Vec2 by = centre - lastCentre_;
        if ((by.x != 0 || by.y != 0) && handlers_.onPan) handlers_.onPan(by);
    }
    lastCentre_ = centre;
    lastSpread_ = spread;
}

void GestureRecognizer::ended(const Touch& touch) {
    if (!find(touch.id)) return;
    if (state_ == State::Pending && fingers_.size() == 1) {
        const bool still = distance(touch.location, downAt_) <= settings_.tapSlop;
        fingers_.clear();
        // Idle is set before onTap runs, so a handler that asks sees no finger down.
        state_ = State::Idle;
        owner_.unschedule(kHoldKey);
        if (still && handlers_.onTap) handlers_.onTap(downAt_);
        return;
    }
    remove(touch.id);
    if (fingers_.empty()) {
        state_ = State::Idle;
        owner_.unschedule(kHoldKey);
        return;
    }
    // The fingers left carry on from where they are: no jump.
    measure(lastCentre_, lastSpread_);
}

void GestureRecognizer::cancelled(const Touch& touch) {
    if (!find(touch.id)) return;
    remove(touch.id);
    if (fingers_.empty()) {
        state_ = State::Idle;
        owner_.unschedule(kHoldKey);
    } else {
        startGesture();
        measure(lastCentre_, lastSpread_);
    }
}

}  // namespace engine
