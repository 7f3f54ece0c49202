#pragma once
// Label: one line of text in a TrueType font, anchored at its centre.
//
// ```cpp
//   auto l = engine::Label::create("Score : 07", "fonts/WendyOne-Regular.ttf", 28);
//   l->setColor({84, 30, 3});
//   l->setString("Score : 100");     // content size is measured again
// ```
//
// The content size is the measured size of the text in the font at `fontSize`
// points (through the director's text metrics). A missing font logs once and
// measures as zero.
#include <memory>
#include <string>

#include "engine/scene/node.hpp"

namespace engine {

class Label : public Node {
public:
    static std::unique_ptr<Label> create(const std::string& text, const std::string& fontFile, float fontSize);
    Label(const std::string& text, const std::string& fontFile, float fontSize);

    void setString(const std::string& text);
    const std::string& string() const { return text_; }
    const std::string& fontFile() const { return font_; }
    float fontSize() const { return fontSize_; }
    void setTextColor(Color3B c) { setColor(c); }

    void draw(Renderer& renderer, const AffineTransform& world, float opacity) override;

private:
    void measure();
    std::string text_;
    std::string font_;
    float fontSize_;
};

}  // namespace engine
