/*
 * Shows the five bunches and leads from the main menu to the level selection. Setting up builds
 * the sprites first, then a table pairing each button with its action, then the focus ring for the
 * keys, which takes its buttons from that table. A touch runs the first button it hits as soon as
 * it begins, and its end is merely logged. The chosen bunch travels to the next screen in the
 * global SEL_BUNCH, while the sound settings live in the store with MUSIC1 and MUSIC2 as mirrors.
 */
#include "game/menus/bunch_screen.hpp"

#include "engine/scene/director.hpp"
#include "game/ads/ad_names.hpp"
#include "game/ads/listeners.hpp"
#include "game/app/globals.hpp"
#include "game/app/scaling.hpp"
#include "game/app/store_keys.hpp"
#include "game/levels/screen_art.hpp"
#include "game/menus/level_screen.hpp"
#include "game/menus/main_screen.hpp"
#include "game/ui/button_hit.hpp"
#include "game/ui/button_press.hpp"
#include "game/ui/button_table.hpp"
#include "game/ui/scene_change.hpp"
#include "game/ui/screen_sprites.hpp"
#include "game/ui/sound_effects.hpp"
#include "game/ui/sound_switch.hpp"
#include "game/ui/str_format.hpp"
#include "game/ui/switch_volumes.hpp"

namespace {

// Two rows of two with bunch 5 in the middle between them.
constexpr engine::Vec2 BUNCH_POS[BUNCH_COUNT] = {{212, 475}, {814, 475}, {212, 175}, {814, 175}, {513, 326}};
// Wide screens rest the bunches at SCALE_XY x 0.85 and press them to x 0.75.
constexpr float BUNCH_WIDE = 0.85f;
constexpr float BUNCH_WIDE_PRESSED = 0.75f;
constexpr engine::Vec2 TITLE_POS{511, 717};
constexpr engine::Vec2 HOME_POS{49, 650};
constexpr engine::Vec2 MUSIC_POS{978, 650};
// The corner buttons: x 0.8, pressed x 0.7.
constexpr float CORNER_WIDE = 0.8f;
constexpr float CORNER_WIDE_PRESSED = 0.7f;

// Called before a fade to the main menu or to the levels; the level screen installs listeners
// again in its own init.
void Remove_Both_Listeners() {
    D().admob().removeListener();
    D().chartboost().removeListener();
}

}  // namespace

// A scene whose init fails is destroyed here and the caller gets null, so no half-built screen is
// returned.
std::unique_ptr<engine::Scene> Bunch_Screen::createScene() {
    auto scene = std::make_unique<Bunch_Screen>();
    if (!scene->init()) return nullptr;
    return scene;
}

bool Bunch_Screen::init() {
    if (!Scene::init()) return false;

    // Advertising set-up.
    D().admob().hide(Ad_Name::HOME);
    D().admob().cache(Ad_Name::GAMEOVER);
    D().chartboost().cache(Ad_Name::LEVEL_COMPLETE);
    Install_Menu_Listeners();

    auto& store = D().store();
    // Both mirrors are loaded before a tap can arrive, because click_Sound decides by MUSIC2.
    MUSIC1 = store.getInteger(Store_Key::MUSIC1);
    MUSIC2 = store.getInteger(Store_Key::MUSIC2);
    Apply_Switch_Volumes(Odd_Switch::Silences);

    Bunch_Bg = Add_Full_Screen(*this, "Main_BG.png");
    Bunch_Title = Add_Sprite(*this, "Bunch_Title.png", TITLE_POS, SCALE_XY);

    Panel = Build_Hint_Score_Panel(*this);

    // Pictures count from 1 and the array from 0, so the button in the middle, index 4, shows
    // Sel_bunch_5.png.
    for (int i = 0; i < BUNCH_COUNT; ++i) {
        Bunch_Btn[i] =
            Add_Sprite(*this, Str_Format("Sel_bunch_%d.png", i + 1), BUNCH_POS[i], Resting_Scale(BUNCH_WIDE));
    }

    Home_Btn = Add_Sprite(*this, "Main_Home.png", HOME_POS, Resting_Scale(CORNER_WIDE));

    MUSIC1 = store.getInteger(Store_Key::MUSIC1);
    Music_Btn = Add_Sprite(*this, Music_Switch(CORNER_SWITCH).Image(), MUSIC_POS, Resting_Scale(CORNER_WIDE));

    // Has to follow the sprites, since the rows take the button pointers as they are now; before
    // this point they are null.
    Set_Bunch_Taps();
    // The ring walks the buttons as a touch tries them: the corners, then the bunches.
    Ring.Build(*this, [this] { return Table_Buttons(Bunch_Taps); });

    setTouchListener({.onBegan = [this](const engine::Touch& t) { return onTouchBegan(t); },
                      .onMoved = [](const engine::Touch&) {},
                      .onEnded = [this](const engine::Touch& t) { onTouchEnded(t); },
                      .swallow = true});
    setKeyListener({.onPressed = [this](engine::Key k) { return onKeyPressed(k); }});
    return true;
}

// This screen's click reads MUSIC1 into its mirror and decides by the MUSIC2
// mirror, which every switch keeps current.
void Bunch_Screen::click_Sound() {
    MUSIC1 = D().store().getInteger(Store_Key::MUSIC1);
    if (MUSIC2 == 1) Play_Effect("click.mp3");
}

void Bunch_Screen::Set_Bunch_Taps() {
    // The order of rows matters: where two buttons overlap, the earlier row gets the touch.
    Bunch_Taps = {
        {Home_Btn,
         [this] {
             click_Sound();
             Button_Press(Home_Btn, Pressed_Scale(CORNER_WIDE_PRESSED), Resting_Scale(CORNER_WIDE));
             Remove_Both_Listeners();
             // The main menu's pictures are there from the start, so this fade has no list of art
             // to wait for, unlike the one to the levels.
             Fade_Change(Main_Screen::createScene());
         }},
        {Music_Btn,
         [this] {
             click_Sound();
             Button_Press(Music_Btn, Pressed_Scale(CORNER_WIDE_PRESSED), Resting_Scale(CORNER_WIDE));
             Music_Switch(CORNER_SWITCH, Music_Btn).Flip();
         }},
    };
    const auto open_bunch = [this](int i) {
        click_Sound();
        Button_Press(Bunch_Btn[i], Pressed_Scale(BUNCH_WIDE_PRESSED), Resting_Scale(BUNCH_WIDE));
        Remove_Both_Listeners();
        // Set before the next line, which names the art by it, and before the level screen is
        // built, which reads it for its numbers. The third button has i = 2, so SEL_BUNCH becomes
        // 3 and the screen shows levels 21 to 30.
        SEL_BUNCH = i + 1;
        Fade_Change_When_Ready(Level_Screen_Art(SEL_BUNCH), &Level_Screen::createScene);
    };
    // Both captures are copies, because the table outlives this function's locals and the loop's
    // counter.
    for (int i = 0; i < BUNCH_COUNT; ++i) Bunch_Taps.push_back({Bunch_Btn[i], [open_bunch, i] { open_bunch(i); }});
}

// Returns true for a miss as well as for a hit.
bool Bunch_Screen::onTouchBegan(const engine::Touch& touch) {
    Run_First_Hit(Bunch_Taps, touch.location);
    return true;
}

bool Bunch_Screen::onKeyPressed(engine::Key key) {
    if (key == engine::Key::Escape) return Press_By_Key(Home_Btn);
    return Ring.Key(key);
}

// Logs half the position, so a touch at x = 400 shows as 200.
void Bunch_Screen::onTouchEnded(const engine::Touch& touch) {
    const engine::Vec2 p = convertToNodeSpace(touch.location);
    D().log().debug(Str_Format("POSX====%f,POSY====%f", p.x * 0.5f, p.y * 0.5f));
}
