#include "engine/scene/label.hpp"

#include "engine/scene/director.hpp"
#include "engine/scene/renderer.hpp"

namespace engine {

std::unique_ptr<Label> Label::create(const std::string& text, const std::string& fontFile, float fontSize) {
    return std::make_unique<Label>(text, fontFile, fontSize);
}

Label::Label(const std::string& text, const std::string& fontFile, float fontSize)
    : text_(text), font_(fontFile), fontSize_(fontSize) {
    measure();
}

void Label::setString(const std::string& text) {
    text_ = text;
    measure();
}

void Label::measure() {
    Director* d = Director::current();
    setContentSize(d ? d->assets().measureText(font_, fontSize_, text_) : Size{});
}

void Label::draw(Renderer& renderer, const AffineTransform& world, float opacity) {
    // Nothing measured (empty text, missing font): nothing to draw.
    // Rendered glyphs may stand a little outside the measured box.
    if (!text_.empty() && contentSize().width > 0 &&
        !outsideView(renderer, world, contentSize(), contentSize().height * 0.5f))
        renderer.drawLabel(*this, world, opacity);
}

}  // namespace engine
