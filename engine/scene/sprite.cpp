#include "engine/scene/sprite.hpp"

#include <algorithm>

#include "engine/scene/director.hpp"
#include "engine/scene/renderer.hpp"

namespace engine {

std::unique_ptr<Sprite> Sprite::create(const std::string& imageName) { return std::make_unique<Sprite>(imageName); }

Sprite::Sprite(const std::string& imageName) { setTexture(imageName); }

void Sprite::setTexture(const std::string& imageName) {
    image_ = imageName;
    std::optional<Size> size;
    // An empty name is a deliberate blank sprite, not a missing file.
    if (!imageName.empty())
        if (Director* d = Director::current()) size = d->assets().imageSize(imageName);
    hasImage_ = size.has_value();
    // With no current director a named image gets no size either, so it stays a 96x96 placeholder
    // until setTexture() runs again.
    setContentSize(size.value_or(imageName.empty() ? Size{} : kPlaceholderSize));
}

void Sprite::draw(Renderer& renderer, const AffineTransform& world, float opacity) {
    if (outsideView(renderer, world, contentSize())) return;
    if (hasImage_) {
        renderer.drawSprite(*this, world, opacity);
    } else if (isPlaceholder()) {
        // The box the picture would fill, as it lies on screen.
        const Size s = contentSize();
        const Vec2 corners[] = {world.apply({0, 0}), world.apply({s.width, 0}), world.apply({0, s.height}),
                                world.apply({s.width, s.height})};
        // fillRect() takes only upright rectangles, so a turned box is widened to its bounds:
        // 96x96 turned by 45 degrees covers about 136x136.
        float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
        for (const Vec2& c : corners) {
            x0 = std::min(x0, c.x);
            x1 = std::max(x1, c.x);
            y0 = std::min(y0, c.y);
            y1 = std::max(y1, c.y);
        }
        renderer.fillRect({{x0, y0}, {x1 - x0, y1 - y0}}, {0.85f, 0.2f, 0.65f, 0.8f * opacity});
    }
}

}  // namespace engine
