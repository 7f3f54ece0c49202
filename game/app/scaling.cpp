#include "game/app/scaling.hpp"

#include "game/app/globals.hpp"

void Compute_Scaling(engine::Size visible) {
    const float w = visible.width;
    const float h = visible.height;
    SCALE_X = w * 0.0009765625f;
    SCALE_Y = h / 768.0f;
    // The quotient stays single precision and is compared with the double
    // 1.4, so exactly 1.4 (1400 x 1000) is not wide.
    const float ratio = w / h;
    is_Iphone = static_cast<double>(ratio) > 1.4;
    SCALE_XY = (SCALE_X + SCALE_Y) * 0.5f;
}

engine::Vec2 Design_Pos(float x, float y) { return {x * SCALE_X, y * SCALE_Y}; }
