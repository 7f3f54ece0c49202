// The picture's zoom and pan: one view (play_view.hpp) moves the picture's
// node, from the whole picture at the start of every level up to 3 times,
// never past the picture's edges. Pinches and pans of fingers come through
// the tap rule; the wheel, a right- or middle-button drag, a touchpad's
// pinch and the keys come straight from the engine. When the hint's star is
// out of view, a marker at the picture's edge points at it; a press on the
// marker pans there, and is neither a find nor a miss.
#include <cmath>

#include "engine/scene/director.hpp"
#include "game/app/globals.hpp"
#include "game/app/scaling.hpp"
#include "game/play/game_play3.hpp"

namespace {

// The edge marker: the back arrow, small, a little inside the picture's
// edge; the image points left (180 degrees).
constexpr const char* MARKER_IMAGE = "Main_Back.png";
constexpr float MARKER_SCALE = 0.7f;       // times the HUD's scale
constexpr float MARKER_INSET = 8;          // design px between the marker and the edge
constexpr float MARKER_POINTS_DEG = 180;   // where the image's arrow points, anticlockwise from +x
constexpr float MARKER_HIT_GROWTH = 1.4f;  // the marker takes presses a little around it too

}  // namespace

void Game_Play3::Set_View() {
    View.Fit(D().visibleSize());

    auto marker = engine::Sprite::create(MARKER_IMAGE);
    marker->setScale(Hud_Scale() * MARKER_SCALE);
    marker->setVisible(false);
    Hint_Marker = addChild(std::move(marker));

    Gestures = std::make_unique<engine::GestureRecognizer>(
        *this, engine::GestureHandlers{.onTap = [this](engine::Vec2 at) { Picture_Tap(at); },
                                       .onPan = [this](engine::Vec2 by) { Pan_View(by); },
                                       .onPinch = [this](engine::Vec2 from, engine::Vec2 to,
                                                         float factor) { Pinch_View(from, to, factor); }});
    setViewListener(
        {.onWheel = [this](engine::Vec2 at, float steps) { Zoom_View(at, std::pow(Play_Zoom::STEP, steps)); },
         .onPan = [this](engine::Vec2 by) { Pan_View(by); },
         .onPinch = [this](engine::Vec2 centre, float factor) { Zoom_View(centre, factor); }});
    Apply_View();
}

engine::Rect Game_Play3::Picture_Area() const {
    // Between the footer's top and the header's bottom: the header and the
    // footer cover the rest of the picture.
    const float low = Play_Footer->boundingBox().maxY();
    const float high = Play_Header->boundingBox().minY();
    return {{0, low}, {contentSize().width, high - low}};
}

engine::Vec2 Game_Play3::On_Screen(const engine::Node* in_picture) const {
    return View.To_Screen(in_picture->position());
}

void Game_Play3::Zoom_View(engine::Vec2 about, float factor) {
    if (!Picture_Free()) return;
    View.Zoom_About(about, factor);
    Apply_View();
}

void Game_Play3::Pan_View(engine::Vec2 by) {
    if (!Picture_Free()) return;
    View.Pan_By(by);
    Apply_View();
}

void Game_Play3::Pinch_View(engine::Vec2 from, engine::Vec2 to, float factor) {
    if (!Picture_Free()) return;
    View.Pinch(from, to, factor);
    Apply_View();
}

void Game_Play3::Reset_View() {
    if (!Picture_Free()) return;
    View.Reset();
    Apply_View();
}

void Game_Play3::Apply_View() {
    Picture->setPosition(View.Offset());
    Picture->setScale(View.Zoom());
    Place_Hint_Marker();
    // The desktop's checks read where the view went.
    D().log().debugf("view: zoom %.4f offset %.2f %.2f", static_cast<double>(View.Zoom()),
                     static_cast<double>(View.Offset().x), static_cast<double>(View.Offset().y));
}

void Game_Play3::Place_Hint_Marker() {
    const engine::Vec2 star = Hint_Particle->position();
    const bool shown = star.x != Play_Layout::PARKED || star.y != Play_Layout::PARKED;
    const engine::Rect area = Picture_Area();
    const engine::Vec2 at = View.To_Screen(star);
    if (!shown || area.containsPoint(at)) {
        Hint_Marker->setVisible(false);
        return;
    }
    // On the edge, on the line from the view's centre to the star.
    // Half its diagonal: inside the edge whichever way it turns.
    const engine::Size size = Hint_Marker->contentSize();
    const float half = std::hypot(size.width * Hint_Marker->scaleX(), size.height * Hint_Marker->scaleY()) / 2 +
                       MARKER_INSET * SCALE_XY;
    const engine::Vec2 centre{area.minX() + area.size.width / 2, area.minY() + area.size.height / 2};
    const engine::Vec2 d = at - centre;
    const float reach_x = area.size.width / 2 - half, reach_y = area.size.height / 2 - half;
    const float t = std::min(std::fabs(d.x) > 0 ? reach_x / std::fabs(d.x) : 1e9f,
                             std::fabs(d.y) > 0 ? reach_y / std::fabs(d.y) : 1e9f);
    Hint_Marker->setPosition(centre + d * std::min(t, 1.0f));
    const float towards = std::atan2(d.y, d.x) * 180 / 3.14159265f;
    Hint_Marker->setRotation(MARKER_POINTS_DEG - towards);
    Hint_Marker->setVisible(true);
}

bool Game_Play3::Hint_Marker_Touch(engine::Vec2 p) {
    if (!Hint_Marker->isVisible()) return false;
    const engine::Rect box = Hint_Marker->boundingBox();
    const float grow_x = box.size.width * (MARKER_HIT_GROWTH - 1) / 2;
    const float grow_y = box.size.height * (MARKER_HIT_GROWTH - 1) / 2;
    const engine::Rect hit{{box.minX() - grow_x, box.minY() - grow_y},
                           {box.size.width + 2 * grow_x, box.size.height + 2 * grow_y}};
    if (!hit.containsPoint(p)) return false;
    const engine::Rect area = Picture_Area();
    View.Show_At(Hint_Particle->position(), {area.minX() + area.size.width / 2, area.minY() + area.size.height / 2});
    Apply_View();
    return true;
}

void Game_Play3::Picture_Press(engine::Vec2 p) {
    // Only the picture's part of the screen is picture: the header and the
    // footer cover the rest, whatever lies under them.
    if (!Picture_Area().containsPoint(p)) return;
    if (Hint_Marker_Touch(p)) return;
    Picture_Touch(View.To_Picture(p), p);
}
