#include "engine/backend/simulated_ads/ad_overlay.hpp"

#include <algorithm>
#include <cmath>

namespace engine::ads {

namespace {

// Layout as fractions of the screen height, so the screen reads the same on
// a phone and on a desktop window.
constexpr float kButtonSide = 0.10f;    // close button edge
constexpr float kButtonMargin = 0.03f;  // from the top and right edges
constexpr float kCaptionY = 0.62f;      // caption centre
constexpr float kCaptionSize = 0.05f;
constexpr float kCountdownY = 0.45f;  // countdown centre
constexpr float kCountdownSize = 0.12f;
constexpr float kButtonTextSize = 0.06f;

constexpr Color4F kDim{0, 0, 0, 0.92f};  // the game stays faintly visible behind the test ad
constexpr Color4F kText{1, 1, 1, 1};
constexpr Color4F kButton{0.8f, 0.8f, 0.8f, 1};
constexpr Color4F kButtonText{0, 0, 0, 1};

}  // namespace

AdOverlay::AdOverlay(Director& director, std::function<double()> secondsLeft, std::function<void()> onClose)
    : director_(director), secondsLeft_(std::move(secondsLeft)), onClose_(std::move(onClose)) {}

void AdOverlay::setActive(bool active) {
    active_ = active;
    pressed_ = false;
}

void AdOverlay::update(float) {
    // The network's scheduler drives the video; nothing to step here.
}

Rect AdOverlay::closeButtonRect(Size visible) {
    float side = visible.height * kButtonSide;
    float margin = visible.height * kButtonMargin;
    return {{visible.width - margin - side, visible.height - margin - side}, {side, side}};
}

void AdOverlay::draw(Renderer& renderer, Size visible) {
    if (!active_) return;
    renderer.fillScreen(kDim);
    renderer.drawText(kCaption, {visible.width * 0.5f, visible.height * kCaptionY}, visible.height * kCaptionSize,
                      kText);
    // Whole seconds left, rounded up so "0" shows only at the very end.
    double left = std::max(0.0, secondsLeft_ ? secondsLeft_() : 0.0);
    int shown = static_cast<int>(std::ceil(left - 1e-6));
    renderer.drawText(std::to_string(shown) + " s", {visible.width * 0.5f, visible.height * kCountdownY},
                      visible.height * kCountdownSize, kText);
    Rect button = closeButtonRect(visible);
    renderer.fillRect(button, kButton);
    renderer.drawText("X", {button.minX() + button.size.width * 0.5f, button.minY() + button.size.height * 0.5f},
                      visible.height * kButtonTextSize, kButtonText);
}

void AdOverlay::onTouch(TouchPhase phase, Vec2 point) {
    if (!active_) return;
    bool onButton = closeButtonRect(director_.visibleSize()).containsPoint(point);
    switch (phase) {
        case TouchPhase::Began:
            pressed_ = onButton;
            break;
        case TouchPhase::Moved:
            break;
        case TouchPhase::Ended:
            if (pressed_ && onButton && onClose_) {
                pressed_ = false;
                onClose_();
            }
            pressed_ = false;
            break;
        case TouchPhase::Cancelled:
            pressed_ = false;
            break;
    }
}

}  // namespace engine::ads
