#pragma once
// The pause panel: home, restart, resume and close, and the two sound
// switches (music beside "setting_sound.png", effects beside
// "setting_music.png"). The switches are the panel's own business; the four
// buttons report to the scene, which decides what pausing means.
//
// ```cpp
//   engine::Sprite* dimmer = Add_Dimmer(*this);
//   // the scene keeps the panel (a member) and hands it every touch while it is open
//   Pause_Panel pause(*this, *dimmer,
//                     {.On_Close = [] {}, .On_Restart = [] {}, .On_Home = [] { Fade_Change(Main_Screen::createScene());
//                     }});
//   pause.Show();
//   pause.Hide([] { /* shut: the countdown runs again */ });
// ```
#include <functional>

#include "game/play/play_scene_panel.hpp"

class Pause_Panel : public Play_Scene_Panel {
public:
    struct Actions {
        /// Close and resume alike.
        std::function<void()> On_Close;
        std::function<void()> On_Restart;
        std::function<void()> On_Home;
    };
    Pause_Panel(engine::Scene& scene, engine::Sprite& dimmer, Actions actions);

    void Show();
    /// `closed` runs once the board is shut; a second Hide while closing
    /// replaces the first, so only the last `closed` runs.
    void Hide(std::function<void()> closed);
    /// Closes the board for the panel that takes its place (the dimmer stays,
    /// nothing runs after).
    void Shrink_Away();

    /// Escape is the close button, the pause keys and Enter the resume button.
    const engine::Node* Key_Button(engine::Key key) const override;
    Focus_Ring::Buttons Focus_Buttons() const override;

    engine::Sprite* Pause_Title = nullptr;
    engine::Sprite* Pause_Sound_Text = nullptr;
    engine::Sprite* Pause_Music_Text = nullptr;
    engine::Sprite* Music1_Switch = nullptr;
    engine::Sprite* Music2_Switch = nullptr;
    engine::Sprite* Pause_Home_Btn = nullptr;
    engine::Sprite* Pause_Restart_Btn = nullptr;
    engine::Sprite* Pause_Resume_Btn = nullptr;
    engine::Sprite* Pause_Close_Btn = nullptr;
};
