/*
 * Creates sprites, places and scales them, then moves each into the scene and returns the handle
 * addChild gives. Full-screen pictures are centred on the visible size and stretched per axis,
 * while other sprites go through Design_Pos and keep their proportions.
 */
#include "game/ui/screen_sprites.hpp"

#include "engine/scene/director.hpp"
#include "game/app/globals.hpp"
#include "game/app/scaling.hpp"

engine::Sprite* Add_Full_Screen(engine::Scene& scene, const std::string& image) {
    const engine::Size vs = engine::Director::instance().visibleSize();
    auto s = engine::Sprite::create(image);
    s->setPosition(vs.width * 0.5f, vs.height * 0.5f);
    s->setScale(SCALE_X, SCALE_Y);
    return scene.addChild(std::move(s));
}

engine::Sprite* Add_Sprite(engine::Scene& scene, const std::string& image, engine::Vec2 design, float scale) {
    auto s = engine::Sprite::create(image);
    s->setPosition(Design_Pos(design.x, design.y));
    s->setScale(scale);
    return scene.addChild(std::move(s));
}
