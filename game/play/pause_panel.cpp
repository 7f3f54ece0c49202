// The pause panel's board, its buttons and its two sound switches.
#include "game/play/pause_panel.hpp"

#include "engine/scene/director.hpp"
#include "game/app/globals.hpp"
#include "game/app/store_keys.hpp"
#include "game/menus/menu_common.hpp"

namespace {

// Children in the board's own unscaled coordinates, in adding order.
constexpr const char* PAUSE_BOARD_IMAGE = "setting_board.png";
constexpr const char* SWITCH_ON = "pause_sound_on.png";
constexpr const char* SWITCH_OFF = "pause_sound_off.png";

constexpr Board_Spot PAUSE_TITLE = {"pause_title.png", 236, 453};
constexpr Board_Spot PAUSE_SOUND_TEXT = {"setting_sound.png", 122, 311};
constexpr Board_Spot PAUSE_MUSIC_TEXT = {"setting_music.png", 122, 230};
constexpr Board_Spot MUSIC1_SWITCH = {nullptr, 289, 311};  // beside "setting_sound.png": music
constexpr Board_Spot MUSIC2_SWITCH = {nullptr, 289, 230};  // beside "setting_music.png": effects
constexpr Board_Spot PAUSE_HOME = {"Main_Home.png", 118, 99};
constexpr Board_Spot PAUSE_RESTART = {"pause_restart.png", 226, 99};
constexpr Board_Spot PAUSE_RESUME = {"pause_resume.png", 334, 99};
constexpr Board_Spot PAUSE_CLOSE = {"pause_close.png", 438, 475};

engine::Director& D() { return engine::Director::instance(); }

}  // namespace

Pause_Panel::Pause_Panel(engine::Scene& scene, engine::Sprite& dimmer, Actions actions)
    : Board_Panel(scene, dimmer, PAUSE_BOARD_IMAGE), Act(std::move(actions)) {
    Pause_Title = Add_Sprite(PAUSE_TITLE);
    Pause_Sound_Text = Add_Sprite(PAUSE_SOUND_TEXT);
    Pause_Music_Text = Add_Sprite(PAUSE_MUSIC_TEXT);
    // The pictures start from the globals as the scene found them.
    Music1_Switch = Add_Sprite(MUSIC1 == 1 ? SWITCH_ON : SWITCH_OFF, MUSIC1_SWITCH.X, MUSIC1_SWITCH.Y);
    Music2_Switch = Add_Sprite(MUSIC2 == 1 ? SWITCH_ON : SWITCH_OFF, MUSIC2_SWITCH.X, MUSIC2_SWITCH.Y);
    Pause_Home_Btn = Add_Sprite(PAUSE_HOME);
    Pause_Restart_Btn = Add_Sprite(PAUSE_RESTART);
    Pause_Resume_Btn = Add_Sprite(PAUSE_RESUME);
    Pause_Close_Btn = Add_Sprite(PAUSE_CLOSE);
}

void Pause_Panel::Show() {
    Open(SCALE_XY);
}

void Pause_Panel::Hide(std::function<void()> closed) {
    // An earlier close's end call-back left running would act later, under
    // whatever panel the player has opened by then.
    Board->stopAllActions();
    Close(std::move(closed));
}

void Pause_Panel::Shrink_Away() {
    Shrink();
}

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
        Toggle_Music2();
    } else if (Is_Hit(Music1_Switch, p)) {
        Press(Music1_Switch);
        Toggle_Music1();
    }
}

const engine::Node* Pause_Panel::Key_Button(engine::Key key) const {
    return key == engine::Key::Escape ? Pause_Close_Btn : Pause_Resume_Btn;
}

void Pause_Panel::Toggle_Music2() {
    auto& store = D().store();
    MUSIC2 = store.getInteger(Store_Key::MUSIC2);
    if (MUSIC2 == 1) {
        Music2_Switch->setTexture(SWITCH_OFF);
        D().audio().setEffectsVolume(0.0f);
        store.setInteger(Store_Key::MUSIC2, 0);
    } else {
        Music2_Switch->setTexture(SWITCH_ON);
        D().audio().setEffectsVolume(1.0f);
        store.setInteger(Store_Key::MUSIC2, 1);
    }
    store.flush();
    MUSIC2 = store.getInteger(Store_Key::MUSIC2);
}

void Pause_Panel::Toggle_Music1() {
    // Only the volume changes: the music itself plays from launch to exit.
    auto& store = D().store();
    MUSIC1 = store.getInteger(Store_Key::MUSIC1);
    if (MUSIC1 == 1) {
        Music1_Switch->setTexture(SWITCH_OFF);
        D().audio().setBackgroundMusicVolume(0.0f);
        store.setInteger(Store_Key::MUSIC1, 0);
    } else {
        Music1_Switch->setTexture(SWITCH_ON);
        D().audio().setBackgroundMusicVolume(1.0f);
        store.setInteger(Store_Key::MUSIC1, 1);
    }
    store.flush();
    MUSIC1 = store.getInteger(Store_Key::MUSIC1);
}
