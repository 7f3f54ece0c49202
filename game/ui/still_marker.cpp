#include "game/ui/still_marker.hpp"

#include <algorithm>
#include <cmath>

#include "engine/scene/sprite.hpp"

namespace {

// The hint's particles circle between radius 42 and 56, 30 units across at
// birth; the still stars sit on the middle of that band, a little larger,
// so the mark is as plain to see as the moving one.
constexpr const char* RING_STAR_IMAGE = "fil_star.png";
constexpr int RING_STARS = 8;
constexpr float RING_RADIUS = 49;
constexpr float RING_STAR_SIZE = 32;
// The first star straight above the centre.
constexpr float RING_FIRST_DEG = 90;

}  // namespace

std::unique_ptr<engine::Node> Still_Star_Ring() {
    auto ring = std::make_unique<engine::Node>();
    for (int i = 0; i < RING_STARS; ++i) {
        const float a = (RING_FIRST_DEG + 360.0f * static_cast<float>(i) / RING_STARS) * 3.14159265f / 180.0f;
        auto star = engine::Sprite::create(RING_STAR_IMAGE);
        const float across = std::max(star->contentSize().width, star->contentSize().height);
        if (across > 0) star->setScale(RING_STAR_SIZE / across);
        star->setPosition(RING_RADIUS * std::cos(a), RING_RADIUS * std::sin(a));
        ring->addChild(std::move(star));
    }
    return ring;
}
