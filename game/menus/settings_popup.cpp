// The settings popup of the main menu: built hidden with the scene, grown out
// of the centre over a dimmed backdrop, and routed every touch until its
// closing animation has ended.
#include "engine/action/action.hpp"
#include "engine/scene/director.hpp"
#include "game/app/globals.hpp"
#include "game/app/scaling.hpp"
#include "game/app/store_keys.hpp"
#include "game/menus/main_screen.hpp"
#include "game/ui/button_hit.hpp"
#include "game/ui/button_press.hpp"
#include "game/ui/sound_effects.hpp"

namespace {

engine::Director& D() { return engine::Director::instance(); }

// Children of the board, in the board's own unscaled coordinates.
struct Board_Row { const char* image; float x, y; };
constexpr Board_Row TITLE{"settings_title.png", 226, 452};
constexpr Board_Row UPPER_LABEL{"setting_sound.png", 127, 308};  // beside the music switch
constexpr Board_Row LOWER_LABEL{"setting_music.png", 127, 221};  // beside the effects switch
constexpr Board_Row MUSIC_SWITCH{"pause_sound_on.png", 290, 308};
constexpr Board_Row EFFECTS_SWITCH{"pause_sound_on.png", 290, 221};
constexpr Board_Row CLOSE{"pause_close.png", 448, 479};

constexpr float ANIM_SECONDS = 0.5f;
constexpr float LOCK_SECONDS = 0.5f;

const char* Switch_Image(int value) {
    return value == 1 ? "pause_sound_on.png" : "pause_sound_off.png";
}

engine::Sprite* Add_To_Board(engine::Sprite* board, const Board_Row& row, const char* image) {
    auto s = engine::Sprite::create(image);
    s->setPosition(row.x, row.y);
    return board->addChild(std::move(s));
}

}  // namespace

void Main_Screen::Set_Setting_Popup() {
    const engine::Size vs = D().visibleSize();
    auto layer = engine::Sprite::create("black_layer.png");
    layer->setPosition(vs.width * 0.5f, vs.height * 0.5f);
    layer->setScale(0.0f, 0.0f);
    Black_Layer = addChild(std::move(layer), 1000);

    auto board = engine::Sprite::create("setting_board.png");
    board->setPosition(512 * SCALE_X, 384 * SCALE_Y);
    board->setScale(0.0f);
    Setting_Board = addChild(std::move(board), 1000);

    Setting_Title = Add_To_Board(Setting_Board, TITLE, TITLE.image);
    Sound_Text = Add_To_Board(Setting_Board, UPPER_LABEL, UPPER_LABEL.image);
    Music_Text = Add_To_Board(Setting_Board, LOWER_LABEL, LOWER_LABEL.image);
    Music1_Switch = Add_To_Board(Setting_Board, MUSIC_SWITCH, Switch_Image(MUSIC1));
    Music2_Switch = Add_To_Board(Setting_Board, EFFECTS_SWITCH, Switch_Image(MUSIC2));
    Setting_Close = Add_To_Board(Setting_Board, CLOSE, CLOSE.image);
}

void Main_Screen::Show_Setting_Panel() {
    is_Setting_Open = true;
    Black_Layer->setScale(SCALE_X, SCALE_Y);
    Setting_Board->runAction(
        engine::sequence(engine::easeBackOut(engine::scaleTo(ANIM_SECONDS, SCALE_XY))));
}

void Main_Screen::Hide_Setting_Panel() {
    Black_Layer->setScale(0.0f, 0.0f);
    Setting_Board->runAction(engine::sequence(
        engine::easeBackIn(engine::scaleTo(ANIM_SECONDS, 0.0f)),
        engine::callFuncN([this](engine::Node* board) { Touch_disable(board); })));
}

void Main_Screen::Touch_disable(engine::Node*) { is_Setting_Open = false; }

bool Main_Screen::onKeyPressed(engine::Key key) {
    if (key != engine::Key::Escape || !is_Setting_Open) return false;
    return Press_By_Key(Setting_Close);
}

void Main_Screen::Setting_Touch(engine::Vec2 world) {
    const engine::Vec2 p = Setting_Board->convertToNodeSpace(world);
    if (!is_Touch_Lock && Is_Hit(Setting_Close, p)) {
        is_Touch_Lock = true;
        scheduleOnce([this](float dt) { Multi_Touch_Enable(dt); }, LOCK_SECONDS, "Multi_Touch_Enable");
        Button_Press(Setting_Close, 0.9f, 1.0f);
        click_Sound();
        Hide_Setting_Panel();
    } else if (Is_Hit(Music2_Switch, p)) {
        // The click is decided before the toggle: switching effects off
        // still clicks, switching them on is silent.
        Button_Press(Music2_Switch, 0.9f, 1.0f);
        click_Sound();
        Toggle_Switch(Music2_Switch, Store_Key::MUSIC2, MUSIC2, false);
    } else if (Is_Hit(Music1_Switch, p)) {
        Button_Press(Music1_Switch, 0.9f, 1.0f);
        click_Sound();
        Toggle_Switch(Music1_Switch, Store_Key::MUSIC1, MUSIC1, true);
    }
}

void Main_Screen::Toggle_Switch(engine::Sprite* sw, const char* key, int& mirror, bool music) {
    auto& store = D().store();
    auto& audio = D().audio();
    mirror = store.getInteger(key);
    const bool was_on = mirror == 1;
    sw->setTexture(was_on ? "pause_sound_off.png" : "pause_sound_on.png");
    const float volume = was_on ? 0.0f : 1.0f;
    if (music) audio.setBackgroundMusicVolume(volume);
    else audio.setEffectsVolume(volume);
    store.setInteger(key, was_on ? 0 : 1);
    store.flush();
    mirror = store.getInteger(key);
}
