#pragma once
// The hint shop: a board with one offer, a rewarded video that earns a
// normal hint, and a close button. It opens when the hint button is pressed
// with no hint left; what its buttons mean is the scene's.
//
// ```cpp
//   engine::Sprite* dimmer = Add_Dimmer(*this);
//   bool is_Touch_Lock = false;  // the scene's: set while a video is asked for
//   // the scene keeps the panel (a member) and hands it every touch while it is open
//   Hint_Shop shop(*this, *dimmer, is_Touch_Lock, {.On_Close = [] {}, .On_Video = [] {}});
//   shop.Show();
//   shop.Hide([] { /* shut: the hint button works again */ });
// ```
#include <functional>

#include "game/play/play_scene_panel.hpp"

class Hint_Shop : public Play_Scene_Panel {
public:
    struct Actions {
        std::function<void()> On_Close;
        std::function<void()> On_Video;
    };
    /// Both buttons are ignored while `touch_lock` (the scene's) is set.
    Hint_Shop(engine::Scene& scene, engine::Sprite& dimmer, const bool& touch_lock, Actions actions);

    void Show();
    /// `closed` runs once the board is shut.
    void Hide(std::function<void()> closed);

    /// Escape is the close button, Enter the video button (the claim of a hint).
    const engine::Node* Key_Button(engine::Key key) const override;
    Focus_Ring::Buttons Focus_Buttons() const override;

    engine::Sprite* Shop_Title = nullptr;
    engine::Sprite* Shop_Video_Btn = nullptr;
    engine::Sprite* Shop_Close_Btn = nullptr;

private:
    const bool& Touch_Lock;
};
