#pragma once
// Play_View: how the play screen's picture is zoomed and panned.
//
// ```cpp
//   Play_View view;
//   view.Fit({1024, 768});                         // the whole picture, zoom 1
//   view.Zoom_About({700, 468}, 1.25f);            // that screen point keeps its picture point
//   view.Pan_By({40, 0});                          // the picture follows a finger 40 px right
//   engine::Vec2 p = view.To_Picture({512, 384});  // where a tap there lands on the picture
// ```
//
// The picture fills the screen at zoom 1 (its own space is the screen's at
// zoom 1, y up). Zoom stays within MIN_ZOOM..MAX_ZOOM and the view never
// shows anything beyond the picture's edges: every change is clamped so.
// The play scene applies it to the node that holds the picture.
#include "engine/base/geometry.hpp"

namespace Play_Zoom {
inline constexpr float MIN_ZOOM = 1;
inline constexpr float MAX_ZOOM = 3;
/// One notch of the wheel, one press of + or -.
inline constexpr float STEP = 1.25f;
/// One press of an arrow key pans this share of the screen.
inline constexpr float KEY_PAN_SHARE = 0.1f;
}  // namespace Play_Zoom

class Play_View {
public:
    /// The whole picture on a screen of `screen` pixels.
    void Fit(engine::Size screen);
    float Zoom() const { return Scale; }
    /// Where the picture's origin (bottom-left) lies on screen; never above 0.
    engine::Vec2 Offset() const { return Origin; }
    engine::Vec2 To_Screen(engine::Vec2 picture) const { return Origin + picture * Scale; }
    engine::Vec2 To_Picture(engine::Vec2 screen) const { return (screen - Origin) * (1.0f / Scale); }
    /// The part of the picture on screen, in picture units.
    engine::Rect Shown() const;

    /// Zooms by `factor` about a screen point: the picture point under it stays.
    void Zoom_About(engine::Vec2 screen_point, float factor);
    /// Moves the picture by `by` screen pixels (a finger's or the mouse's drag).
    void Pan_By(engine::Vec2 by);
    /// Two fingers' step: the picture point at screen point `from` goes to
    /// `to`, zoomed by `factor`.
    void Pinch(engine::Vec2 from, engine::Vec2 to, float factor);
    /// Pans so that picture point `picture` shows at screen point `at`, as
    /// near as the picture's edges allow.
    void Show_At(engine::Vec2 picture, engine::Vec2 at);
    /// Back to the whole picture.
    void Reset() { Fit(Screen); }

private:
    void Clamp();

    engine::Size Screen{};
    float Scale = 1;
    engine::Vec2 Origin{};
};
