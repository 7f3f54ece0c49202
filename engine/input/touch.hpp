#pragma once
// Touch input: the left mouse button and every finger on the screen.
//
// Points are in y-up screen coordinates (origin bottom-left of the visible
// area), which equal a scene's own coordinates.
//
// A scene listens in one of two ways. The single-touch listener sees one
// touch at a time: the first one down (the mouse or a finger) until it lifts;
// other fingers meanwhile are not its business. The multi-touch listener sees
// every touch, each with its own id and source, and decides for itself (a
// scene that zooms and pans with two fingers). A scene with a multi-touch
// listener gets every touch there and none through the single one.
#include <functional>

#include "engine/base/geometry.hpp"

namespace engine {

enum class TouchPhase { Began, Moved, Ended, Cancelled };

/// What made a touch. A mouse press is judged at once; a finger may still
/// turn out to be the start of a gesture.
enum class TouchSource { Mouse, Finger };

struct Touch {
    Vec2 location;       ///< y-up screen point, in pixels
    Vec2 startLocation;  ///< where this touch began
    int id = 0;          ///< tells the fingers down apart (the mouse is 0)
    TouchSource source = TouchSource::Mouse;
};

/// The one listener a scene has. Swallowing: a touch whose began handler
/// returns true is claimed, and its moved/ended events come to this listener.
struct TouchListener {
    std::function<bool(const Touch&)> onBegan{};
    std::function<void(const Touch&)> onMoved{};
    std::function<void(const Touch&)> onEnded{};
    bool swallow = true;
};

/// Every touch of a scene, fingers told apart by id. Set (onBegan given), it
/// replaces the single-touch listener: each touch that begins on the scene
/// comes here, and so do its moves and its end (or its cancel, when a fade or
/// an overlay takes over before it lifts).
struct MultiTouchListener {
    std::function<void(const Touch&)> onBegan{};
    std::function<void(const Touch&)> onMoved{};
    std::function<void(const Touch&)> onEnded{};
    std::function<void(const Touch&)> onCancelled{};
};

}  // namespace engine
