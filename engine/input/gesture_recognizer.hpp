#pragma once
// GestureRecognizer: fingers on a view turned into taps, pans and pinches,
// so that the start of a gesture is never taken for a tap.
//
// ```cpp
//   #include <memory>
//   // in a scene; the listener keeps the recogniser as long as the scene lives
//   auto gestures = std::make_shared<engine::GestureRecognizer>(
//       *this, engine::GestureHandlers{.onTap = [](engine::Vec2 at) { (void)at; },
//                                      .onPan = [this](engine::Vec2 by) { setPosition(position() + by); },
//                                      .onPinch = [this](engine::Vec2 from, engine::Vec2 to, float factor) {
//                                          setPosition(position() + (to - from));
//                                          setScale(scale() * factor);
//                                      }});
//   setMultiTouchListener({.onBegan = [gestures](const engine::Touch& t) { gestures->began(t); },
//                          .onMoved = [gestures](const engine::Touch& t) { gestures->moved(t); },
//                          .onEnded = [gestures](const engine::Touch& t) { gestures->ended(t); },
//                          .onCancelled = [gestures](const engine::Touch& t) { gestures->cancelled(t); }});
// ```
//
// The rule: a finger becomes a tap, reported at its touch-down point, once it
// cannot be the start of a gesture any more: it lifted within `tapSlop`
// pixels of where it went down, or it stayed that close for `tapSeconds`
// (then it taps without lifting), and no second finger joined before. A
// finger that wanders further pans (from where it went down, so the view
// follows it exactly); a second finger makes the gesture a pinch about the
// two fingers' midpoint, which pans as the midpoint moves (one step at a
// time: what lay under the old midpoint goes to the new one, grown by the
// change of the fingers' distance, so it stays under the fingers). A gesture lasts
// until the last finger lifts; nothing in it ever taps. A tap therefore
// comes at the lift (a quick tap) or `tapSeconds` after the touch-down (a
// finger held still), never later.
//
// The hold is timed by a one-shot call-back on `owner` (the scene), so it
// runs on the director's clock. What it does not do: mouse presses (a scene
// judges those at once), double taps, flings.
#include <functional>
#include <vector>

#include "engine/input/touch.hpp"

namespace engine {

class Node;

struct GestureSettings {
    /// Screen pixels a finger may move and still tap. Usually 10.
    float tapSlop = 10;
    /// Seconds a still finger waits before it taps without lifting.
    float tapSeconds = 0.3f;
};

struct GestureHandlers {
    /// A tap at this touch-down point (y-up screen pixels).
    std::function<void(Vec2 at)> onTap{};
    /// One finger moved by `by` since the last call.
    std::function<void(Vec2 by)> onPan{};
    /// Two fingers: their midpoint went from `from` to `to` and their
    /// distance grew by `factor` (1 for a two-finger pan).
    std::function<void(Vec2 from, Vec2 to, float factor)> onPinch{};
};

class GestureRecognizer {
public:
    GestureRecognizer(Node& owner, GestureHandlers handlers, GestureSettings settings = {});
    ~GestureRecognizer();
    GestureRecognizer(const GestureRecognizer&) = delete;
    GestureRecognizer& operator=(const GestureRecognizer&) = delete;

    void began(const Touch& touch);
    void moved(const Touch& touch);
    void ended(const Touch& touch);
    /// A finger taken away (a fade, an overlay): it neither taps nor moves.
    void cancelled(const Touch& touch);

    /// No finger down.
    bool idle() const { return fingers_.empty(); }
    /// Fingers down and no tap can come of them any more.
    bool inGesture() const { return state_ == State::Gesture; }
    const GestureSettings& settings() const { return settings_; }

private:
    enum class State { Idle, Pending, Tapped, Gesture };
    struct Finger {
        int id;
        Vec2 at;
    };

    Finger* find(int id);
    void remove(int id);
    void holdElapsed();
    void startGesture();
    /// Midpoint and spread of the first two fingers (spread 0 for one).
    void measure(Vec2& centre, float& spread) const;

    Node& owner_;
    GestureHandlers handlers_;
    GestureSettings settings_;
    State state_ = State::Idle;
    std::vector<Finger> fingers_;  // in the order they went down
    Vec2 downAt_;                  // the first finger's touch-down point
    Vec2 lastCentre_;
    float lastSpread_ = 0;
};

}  // namespace engine
