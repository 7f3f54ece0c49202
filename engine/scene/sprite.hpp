#pragma once
// Sprite: a node that draws one image file at its content size.
//
// ```cpp
//   auto s = engine::Sprite::create("Main_Play.png");   // size from the file
//   s->setTexture("Main_Sound_off.png");                // swap image, size follows
// ```
//
// The content size is in design units whatever the texture density (see
// Assets): a sprite of a 2x image is as large, placed and hit as its 1x
// twin; only the renderer's texture has more pixels.
//
// A missing, unreadable or oversized image logs one line naming it and
// gives a placeholder: a sprite of kPlaceholderSize that draws a plain
// box, so a button whose picture is gone can still be seen and pressed.
// It never throws. An empty name is a deliberate blank: 0x0, drawing nothing.
#include <memory>
#include <string>

#include "engine/scene/node.hpp"

namespace engine {

class Sprite : public Node {
public:
    /// Image name relative to the asset folder, e.g. "Level_BG_3.jpg".
    static std::unique_ptr<Sprite> create(const std::string& imageName);
    explicit Sprite(const std::string& imageName);

    void setTexture(const std::string& imageName);
    const std::string& textureName() const { return image_; }
    /// False when the image could not be read (the sprite is then a placeholder).
    bool hasImage() const { return hasImage_; }
    /// True when a named image could not be read and a box stands in for it.
    bool isPlaceholder() const { return !hasImage_ && !image_.empty(); }
    /// Design units of a placeholder: large enough to find and press.
    static constexpr Size kPlaceholderSize{96, 96};

    void draw(Renderer& renderer, const AffineTransform& world, float opacity) override;

private:
    std::string image_;
    bool hasImage_ = false;
};

}  // namespace engine
