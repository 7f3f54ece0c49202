#pragma once
// View input: what a desktop's mouse and touchpad offer to move a view
// besides touches: the wheel, a drag with the right or middle button, and a
// touchpad's pinch. The scene decides what they do (zoom, pan) and where.
//
// ```cpp
//   // in a scene:
//   setViewListener({.onWheel = [this](engine::Vec2 at, float steps) {
//                        setScale(scale() * (steps > 0 ? 1.25f : 0.8f));
//                        (void)at;
//                    },
//                    .onPan = [this](engine::Vec2 by) { setPosition(position() + by); }});
// ```
//
// Points and distances are y-up screen pixels, as for touches. Like touches,
// these go to the running scene only; during a fade or under an overlay they
// are dropped.
#include <functional>

#include "engine/base/geometry.hpp"

namespace engine {

struct ViewListener {
    /// The wheel turned by `steps` notches (fractions from smooth wheels)
    /// with the cursor at `at`; positive turns away from the user.
    std::function<void(Vec2 at, float steps)> onWheel{};
    /// A right- or middle-button drag moved by `by` since its last event.
    std::function<void(Vec2 by)> onPan{};
    /// A touchpad pinch about `centre`: the distance between the fingers
    /// grew by `factor` (above 1 spreads them) since its last event.
    std::function<void(Vec2 centre, float factor)> onPinch{};
};

}  // namespace engine
