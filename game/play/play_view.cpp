#include "game/play/play_view.hpp"

#include <algorithm>

void Play_View::Fit(engine::Size screen) {
    Screen = screen;
    Scale = Play_Zoom::MIN_ZOOM;
    Origin = {};
}

engine::Rect Play_View::Shown() const {
    const engine::Vec2 low = To_Picture({0, 0});
    return {low, {Screen.width / Scale, Screen.height / Scale}};
}

void Play_View::Zoom_About(engine::Vec2 screen_point, float factor) {
    if (!(factor > 0)) return;
    const engine::Vec2 fixed = To_Picture(screen_point);
    Scale = std::clamp(Scale * factor, Play_Zoom::MIN_ZOOM, Play_Zoom::MAX_ZOOM);
    Origin = screen_point - fixed * Scale;
    Clamp();
}

void Play_View::Pinch(engine::Vec2 from, engine::Vec2 to, float factor) {
    if (!(factor > 0)) return;
    // One change, clamped once: a pan clamped apart from its zoom would
    // lose what the zoom makes room for (at zoom 1 nothing may pan).
    const engine::Vec2 held = To_Picture(from);
    Scale = std::clamp(Scale * factor, Play_Zoom::MIN_ZOOM, Play_Zoom::MAX_ZOOM);
    Origin = to - held * Scale;
    Clamp();
}

void Play_View::Pan_By(engine::Vec2 by) {
    Origin = Origin + by;
    Clamp();
}

void Play_View::Show_At(engine::Vec2 picture, engine::Vec2 at) {
    Origin = at - picture * Scale;
    Clamp();
}

void Play_View::Clamp() {
    // The picture, Scale times the screen, must cover the whole screen.
    Origin.x = std::clamp(Origin.x, Screen.width * (1 - Scale), 0.0f);
    Origin.y = std::clamp(Origin.y, Screen.height * (1 - Scale), 0.0f);
}
