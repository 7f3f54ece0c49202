/*
 * Ties a node's content size to its image: setTexture() looks the size up through the director's
 * assets, and draw() skips sprites without an image or outside the view.
 */
#include "engine/scene/sprite.hpp"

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
    // Without a size the sprite shrinks to zero, so a failed swap does not keep the old image's
    // dimensions.
    setContentSize(size.value_or(Size{}));
}

void Sprite::draw(Renderer& renderer, const AffineTransform& world, float opacity) {
    if (hasImage_ && !outsideView(renderer, world, contentSize())) renderer.drawSprite(*this, world, opacity);
}

}  // namespace engine
