// The pause panel's board, its buttons and its two sound switches.
#include "game/play/pause_panel.hpp"

#include "game/app/globals.hpp"
#include "game/ui/board_children.hpp"
#include "game/ui/board_row.hpp"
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
    : Play_Scene_Panel(scene, dimmer, PAUSE_BOARD_IMAGE) {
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

    Taps = {
        Pressing(Pause_Close_Btn, actions.On_Close),
        Pressing(Pause_Restart_Btn, std::move(actions.On_Restart)),
        Pressing(Pause_Resume_Btn, std::move(actions.On_Close)),
        Pressing(Pause_Home_Btn, std::move(actions.On_Home)),
        // The click comes first: switching effects off still clicks.
        Pressing(Music2_Switch, [this] { Effects_Switch(PANEL_SWITCH, Music2_Switch).Toggle(); }),
        Pressing(Music1_Switch, [this] { Music_Switch(PANEL_SWITCH, Music1_Switch).Toggle(); }),
    };
}

void Pause_Panel::Show() { Open(SCALE_XY); }

void Pause_Panel::Hide(std::function<void()> closed) {
    // An earlier close's end call-back left running would act later, under
    // whatever panel the player has opened by then.
    Board->stopAllActions();
    Close(std::move(closed));
}

void Pause_Panel::Shrink_Away() { Shrink(); }

const engine::Node* Pause_Panel::Key_Button(engine::Key key) const {
    if (key == engine::Key::Escape) return Pause_Close_Btn;
    const bool resume = key == engine::Key::Space || key == engine::Key::P || key == engine::Key::Enter;
    return resume ? Pause_Resume_Btn : nullptr;
}

Focus_Ring::Buttons Pause_Panel::Focus_Buttons() const {
    return {Pause_Close_Btn, Music1_Switch, Music2_Switch, Pause_Home_Btn, Pause_Restart_Btn, Pause_Resume_Btn};
}
