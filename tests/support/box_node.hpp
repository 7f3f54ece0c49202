#pragma once
// A sprite-like node with a size that always draws and has no image file:
// drawing, culling and hit tests without asset loading in the way.
#include "engine/scene/renderer.hpp"
#include "engine/scene/sprite.hpp"

namespace qm_test {

class Box : public engine::Sprite {
public:
    explicit Box(engine::Size s = {10, 10}) : engine::Sprite("") { setContentSize(s); }
    void draw(engine::Renderer& r, const engine::AffineTransform& world, float opacity) override {
        r.drawSprite(*this, world, opacity);
    }
};

}  // namespace qm_test
