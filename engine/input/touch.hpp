#pragma once
// Single-touch input: one finger (or the left mouse button) at a time.
//
// Points are in y-up screen coordinates (origin bottom-left of the visible
// area), which equal a scene's own coordinates.
#include <functional>

#include "engine/base/geometry.hpp"

namespace engine {

enum class TouchPhase { Began, Moved, Ended, Cancelled };

struct Touch {
    Vec2 location;       ///< y-up screen point, in pixels
    Vec2 startLocation;  ///< where this touch began
};

/// The one listener a scene has. Swallowing: a touch whose began handler
/// returns true is claimed, and its moved/ended events come to this listener.
struct TouchListener {
    std::function<bool(const Touch&)> onBegan{};
    std::function<void(const Touch&)> onMoved{};
    std::function<void(const Touch&)> onEnded{};
    bool swallow = true;
};

}  // namespace engine
