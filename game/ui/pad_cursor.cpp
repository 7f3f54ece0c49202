#include "game/ui/pad_cursor.hpp"

#include <cmath>
#include <cstdlib>

#include "engine/scene/sprite.hpp"
#include "game/app/globals.hpp"

namespace {

// The arrow's tip, where a tap lands, in the image's own 0..1 (y up): the
// image is 64 design px square with the tip 8 px in from its top-left.
constexpr const char* CURSOR_IMAGE = "Main_Pad_Cursor.png";
constexpr engine::Vec2 CURSOR_TIP{8.0f / 64, 1 - 8.0f / 64};

}  // namespace

float Forced_Cursor_Speed = 0;

float Parse_Cursor_Speed(const std::string& text) {
    if (text.empty()) return 0;
    char* end = nullptr;
    const float v = std::strtof(text.c_str(), &end);
    if (end != text.c_str() + text.size() || !std::isfinite(v)) return 0;
    return v >= CURSOR_SPEED_MIN && v <= CURSOR_SPEED_MAX ? v : 0;
}

void Install_Pad_Cursor(engine::Director& director) {
    auto cursor = engine::Sprite::create(CURSOR_IMAGE);
    cursor->setAnchorPoint(CURSOR_TIP);
    cursor->setScale(SCALE_XY);
    director.pointer().setNode(std::move(cursor));

    float speed = Forced_Cursor_Speed;
    if (speed <= 0 && director.settings().has(SETTING_CURSOR_SPEED)) {
        const std::string text = director.settings().get(SETTING_CURSOR_SPEED);
        speed = Parse_Cursor_Speed(text);
        if (speed <= 0)
            director.log().write("warning", std::string("settings: ") + SETTING_CURSOR_SPEED + " = \"" + text +
                                                "\" is not a speed from 0.25 to 4; the cursor moves at 1");
    }
    director.pointer().setSpeed(speed > 0 ? speed : 1);
}
