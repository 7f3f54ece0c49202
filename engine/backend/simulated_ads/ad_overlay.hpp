#pragma once
// The test-ad screen a simulated rewarded video puts above every scene: a
// dimmed screen, a caption, the seconds left and a close button. While it is
// up it takes every touch; a tap (began and ended) on the close button asks
// the network to close the video early.
//
// ```cpp
//   engine::Director& director = engine::Director::instance();
//   double secondsLeft = 5.0;
//   engine::ads::AdOverlay overlay(director, [&] { return secondsLeft; }, [&] { secondsLeft = 0; });
//   overlay.setActive(true);
//   director.addOverlay(&overlay);  // removed again before the overlay goes
//   director.removeOverlay(&overlay);
// ```
//
// It draws with Renderer::fillScreen, fillRect and drawText only.
#include <functional>
#include <string>

#include "engine/scene/director.hpp"

namespace engine::ads {

class AdOverlay : public Overlay {
public:
    /// `secondsLeft` feeds the countdown; `onClose` runs on a tap of the close
    /// button (once per tap, from the touch dispatch).
    AdOverlay(Director& director, std::function<double()> secondsLeft, std::function<void()> onClose);

    bool isActive() const override { return active_; }
    void setActive(bool active);
    void update(float dt) override;
    void draw(Renderer& renderer, Size visible) override;
    void onTouch(TouchPhase phase, Vec2 point) override;

    /// Where the close button sits on a screen of `visible` pixels.
    static Rect closeButtonRect(Size visible);
    /// The caption drawn above the countdown.
    static constexpr const char* kCaption = "Test ad: rewarded video";

private:
    Director& director_;
    std::function<double()> secondsLeft_;
    std::function<void()> onClose_;
    bool active_ = false;
    bool pressed_ = false;  // a touch began on the close button
};

}  // namespace engine::ads
