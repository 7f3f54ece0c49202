// The pause panel's board, its buttons and its two sound switches.
#include "game/play/pause_panel.hpp"

#include "game/app/globals.hpp"
#include "game/ui/board_children.hpp"
#include "game/ui/board_row.hpp"
#include "game/ui/button_hit.hpp"
#include "game/ui/sound_switch.hpp"

namespace {

// Children in the board's own unscaled coordinates, in adding order.
constexpr const char* PAUSE_BOARD_IMAGE = "setting_board.png";

constexpr Board_Row PAUSE_TITLE = {"pause_title.png", 236, 453};
constexpr Board_Row PAUSE_SOUND_TEXT = {"setting_sound.png", 122, 311};
constexpr Board_Row PAUSE_MUSIC_TEXT = {"setting_music.png", 122, 230};
constexpr Board_Row MUSIC1_SWITCH = {nullptr, 289, 311};  // beside "setting_sound.png": music
constexpr Board_Row MUSIC2_SWITCH = {nullptr, 289, 230};  // beside "setting_music.png": effects
constexpr Board_Row PAUSE_HOME = {"Main_Home.png", 118, 99};
constexpr Board_Row PAUSE_RESTART = {"pause_restart.png", 226, 99};
constexpr Board_Row PAUSE_RESUME = {"pause_resume.png", 334, 99};
constexpr Board_Row PAUSE_CLOSE = {"pause_close.png", 438, 475};

}  // namespace

Pause_Panel::Pause_Panel(engine::Scene& scene, engine::Sprite& dimmer, Actions actions)
    : Play_Scene_Panel(scene, dimmer, PAUSE_BOARD_IMAGE), Act(std::move(actions)) {
    Pause_Title = Add_Board_Sprite(Board, PAUSE_TITLE);
    Pause_Sound_Text = Add_Board_Sprite(Board, PAUSE_SOUND_TEXT);
    Pause_Music_Text = Add_Board_Sprite(Board, PAUSE_MUSIC_TEXT);
    // The pictures start from the globals as the scene found them.
    Music1_Switch = Add_Board_Sprite(Board, MUSIC1_SWITCH, Music_Switch(PANEL_SWITCH).Image());
    Music2_Switch = Add_Board_Sprite(Board, MUSIC2_SWITCH, Effects_Switch(PANEL_SWITCH).Image());
    Pause_Home_Btn = Add_Board_Sprite(Board, PAUSE_HOME);
    Pause_Restart_Btn = Add_Board_Sprite(Board, PAUSE_RESTART);
    Pause_Resume_Btn = Add_Board_Sprite(Board, PAUSE_RESUME);
    Pause_Close_Btn = Add_Board_Sprite(Board, PAUSE_CLOSE);
}

void Pause_Panel::Show() { Open(SCALE_XY); }

void Pause_Panel::Hide(std::function<void()> closed) {
    // An earlier close's end call-back left running would act later, under
    // whatever panel the player has opened by then.
    Board->stopAllActions();
    Close(std::move(closed));
}

void Pause_Panel::Shrink_Away() { Shrink(); }

void Pause_Panel::Touch(engine::Vec2 world) {
    const std::optional<engine::Vec2> at = Board_Point(world);
    if (!at) return;
    const engine::Vec2 p = *at;
    if (Is_Hit(Pause_Close_Btn, p)) {
        Press(Pause_Close_Btn);
        Act.On_Close();
    } else if (Is_Hit(Pause_Restart_Btn, p)) {
        Press(Pause_Restart_Btn);
        Act.On_Restart();
    } else if (Is_Hit(Pause_Resume_Btn, p)) {
        Press(Pause_Resume_Btn);
        Act.On_Close();
    } else if (Is_Hit(Pause_Home_Btn, p)) {
        Press(Pause_Home_Btn);
        Act.On_Home();
    } else if (Is_Hit(Music2_Switch, p)) {
        Press(Music2_Switch);  // the click comes first: switching effects off still clicks
        Effects_Switch(PANEL_SWITCH, Music2_Switch).Toggle();
    } else if (Is_Hit(Music1_Switch, p)) {
        Press(Music1_Switch);
        Music_Switch(PANEL_SWITCH, Music1_Switch).Toggle();
    }
}

const engine::Node* Pause_Panel::Key_Button(engine::Key key) const {
    if (key == engine::Key::Escape) return Pause_Close_Btn;
    const bool resume = key == engine::Key::Space || key == engine::Key::P || key == engine::Key::Enter;
    return resume ? Pause_Resume_Btn : nullptr;
}

Focus_Ring::Buttons Pause_Panel::Focus_Buttons() const {
    return {Pause_Close_Btn, Music1_Switch, Music2_Switch, Pause_Home_Btn, Pause_Restart_Btn, Pause_Resume_Btn};
}
