#pragma once
// Sprite: a node that draws one image file at its content size.
//
//   auto s = engine::Sprite::create("Main_Play.png");   // size from the file
//   s->setTexture("Main_Sound_off.png");                // swap image, size follows
//
// The content size is in design units whatever the texture density (see
// Assets): a sprite of a 2x image is as large, placed and hit as its 1x
// twin; only the renderer's texture has more pixels.
//
// A missing or unreadable image logs one line naming it and gives a
// zero-size sprite that draws nothing; it never throws.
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
    /// False when the image could not be read (the sprite is then 0x0).
    bool hasImage() const { return hasImage_; }

    void draw(Renderer& renderer, const AffineTransform& world, float opacity) override;

private:
    std::string image_;
    bool hasImage_ = false;
};

}  // namespace engine
