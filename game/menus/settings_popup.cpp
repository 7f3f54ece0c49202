// The settings popup of the main menu: built hidden with the scene, grown out
// of the centre over a dimmed backdrop, and routed every touch until its
// closing animation has ended.
#include "engine/scene/director.hpp"
#include "game/app/globals.hpp"
#include "game/menus/main_screen.hpp"
#include "game/ui/board_children.hpp"
#include "game/ui/board_open_close.hpp"
#include "game/ui/board_row.hpp"
#include "game/ui/button_hit.hpp"
#include "game/ui/button_press.hpp"
#include "game/ui/sound_effects.hpp"
#include "game/ui/sound_switch.hpp"

namespace {

// Children of the board, in the board's own unscaled coordinates.
constexpr Board_Row TITLE{"settings_title.png", 226, 452};
constexpr Board_Row UPPER_LABEL{"setting_sound.png", 127, 308};  // beside the music switch
constexpr Board_Row LOWER_LABEL{"setting_music.png", 127, 221};  // beside the effects switch
constexpr Board_Row MUSIC_SWITCH{"pause_sound_on.png", 290, 308};
constexpr Board_Row EFFECTS_SWITCH{"pause_sound_on.png", 290, 221};
constexpr Board_Row CLOSE{"pause_close.png", 448, 479};

/// The host's own controls that belong with the settings (the browser page's
/// export and import buttons, shown over the board's free lower part); a
/// host without any has no such method.
void Tell_Host(const char* method) {
    if (auto call = engine::Director::instance().bridge().findStaticBool("Page", method, "()Z")) call();
}

}  // namespace

void Main_Screen::Set_Setting_Popup() {
    Black_Layer = Add_Dimmer(*this);
    Setting_Board = Add_Panel_Board(*this, "setting_board.png");

    Setting_Title = Add_Board_Sprite(Setting_Board, TITLE);
    Sound_Text = Add_Board_Sprite(Setting_Board, UPPER_LABEL);
    Music_Text = Add_Board_Sprite(Setting_Board, LOWER_LABEL);
    Music1_Switch = Add_Board_Sprite(Setting_Board, MUSIC_SWITCH, Music_Switch(PANEL_SWITCH).Image());
    Music2_Switch = Add_Board_Sprite(Setting_Board, EFFECTS_SWITCH, Effects_Switch(PANEL_SWITCH).Image());
    Setting_Close = Add_Board_Sprite(Setting_Board, CLOSE);

    // Only the close button waits out the touch lock; the switches take
    // every tap.
    Setting_Taps = {
        {Setting_Close,
         [this] {
             Lock_Touch();
             Button_Press(Setting_Close, 0.9f, 1.0f);
             click_Sound();
             Hide_Setting_Panel();
         },
         [this] { return !is_Touch_Lock; }},
        {Music2_Switch,
         [this] {
             // The click is decided before the toggle: switching effects off
             // still clicks, switching them on is silent.
             Button_Press(Music2_Switch, 0.9f, 1.0f);
             click_Sound();
             Effects_Switch(PANEL_SWITCH, Music2_Switch).Toggle();
         }},
        {Music1_Switch,
         [this] {
             Button_Press(Music1_Switch, 0.9f, 1.0f);
             click_Sound();
             Music_Switch(PANEL_SWITCH, Music1_Switch).Toggle();
         }},
    };
}

void Main_Screen::Show_Setting_Panel() {
    is_Setting_Open = true;
    Open_Board(Setting_Board, Black_Layer, SCALE_XY);
    Tell_Host("showProgressButtons");
}

void Main_Screen::Hide_Setting_Panel() {
    Tell_Host("hideProgressButtons");
    Close_Board(Setting_Board, Black_Layer, [this] { Touch_disable(Setting_Board); });
}

void Main_Screen::Touch_disable(engine::Node*) { is_Setting_Open = false; }

bool Main_Screen::onKeyPressed(engine::Key key) {
    if (key == engine::Key::Escape) return is_Setting_Open && Press_By_Key(Setting_Close);
    return Ring.Key(key);
}

void Main_Screen::Setting_Touch(engine::Vec2 world) {
    Run_First_Hit(Setting_Taps, Setting_Board->convertToNodeSpace(world));
}
