/*
 * Shows the ten levels of the chosen bunch with their stars and starts the one that is picked. The
 * global SEL_BUNCH, set by the bunch screen, decides which numbers appear, and the pick goes on to
 * the play screen in SEL_LEVELS. Setting up builds the tiles and corner buttons, then the table of
 * actions that touches run through, then the focus ring, which has an order of its own. With a
 * bunch outside 1 to 5 the tiles are skipped, and the corner buttons still work.
 */
#include "game/menus/level_screen.hpp"

#include "engine/scene/director.hpp"
#include "game/ads/ad_names.hpp"
#include "game/ads/listeners.hpp"
#include "game/app/globals.hpp"
#include "game/app/scaling.hpp"
#include "game/app/store_keys.hpp"
#include "game/levels/screen_art.hpp"
#include "game/menus/bunch_screen.hpp"
#include "game/menus/main_screen.hpp"
#include "game/play/game_play3.hpp"
#include "game/ui/board_children.hpp"
#include "game/ui/board_row.hpp"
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

// Rows of four, two and four.
constexpr engine::Vec2 GRID[LEVELS_PER_BUNCH] = {{144, 488}, {387, 488}, {627, 488}, {868, 488}, {370, 300},
                                                 {652, 300}, {144, 121}, {387, 121}, {627, 121}, {868, 121}};
// Each tile starts with the picture for no stars; init then swaps in the one for the stored count.
constexpr Board_Row STAR{"Lvl_Satr_0.png", 105, 146};  // in the button's own coordinates
constexpr engine::Vec2 TITLE_POS{511, 717};
constexpr engine::Vec2 BACK_POS{58, 633};
constexpr engine::Vec2 HOME_POS{154, 633};
constexpr engine::Vec2 MUSIC_POS{965, 633};
// Wide screens rest the buttons at SCALE_XY x 0.8 and press them to x 0.7.
constexpr float BUTTON_WIDE = 0.8f;
constexpr float BUTTON_WIDE_PRESSED = 0.7f;

// Counts from 1, unlike the loops here, which therefore pass i + 1. In bunch 3 the fourth tile is
// 10 * (3 - 1) + 4 = 24.
int Level_Of(int i) { return Bunch_Level(SEL_BUNCH, i); }

engine::Sprite* Add_Corner(engine::Scene& scene, const char* image, engine::Vec2 pos) {
    return Add_Sprite(scene, image, pos, Resting_Scale(BUTTON_WIDE));
}

}  // namespace

// Null when init fails. The bunch screen passes this function itself to its fade, so the scene is
// not built at the moment of the tap.
std::unique_ptr<engine::Scene> Level_Screen::createScene() {
    auto scene = std::make_unique<Level_Screen>();
    if (!scene->init()) return nullptr;
    return scene;
}

bool Level_Screen::init() {
    if (!Scene::init()) return false;
    auto& store = D().store();
    MUSIC1 = store.getInteger(Store_Key::MUSIC1);
    MUSIC2 = store.getInteger(Store_Key::MUSIC2);

    // Advertising set-up; no placement is hidden here.
    D().admob().cache(Ad_Name::GAMEOVER);
    D().chartboost().cache(Ad_Name::LEVEL_COMPLETE);
    Install_Menu_Listeners();

    Apply_Switch_Volumes(Odd_Switch::Silences);

    Level_Bg = Add_Full_Screen(*this, "Main_BG.png");
    Level_Title = Add_Sprite(*this, "level_title.png", TITLE_POS, SCALE_XY);

    Panel = Build_Hint_Score_Panel(*this);

    // Skipping this leaves the tile pointers null, and the tap table and the ring below both allow
    // for that.
    if (Is_Bunch(SEL_BUNCH)) {
        for (int i = 0; i < LEVELS_PER_BUNCH; ++i) {
            auto b = engine::Sprite::create(Str_Format("Level_Num_%d.png", Level_Of(i + 1)));
            b->setScale(Resting_Scale(BUTTON_WIDE));
            // The scene takes ownership here; the member keeps a plain pointer, which is valid for
            // as long as the scene holds the sprite.
            Level_Btn[i] = addChild(std::move(b));
            // The star belongs to the tile and not to the scene, so it moves with the tile when
            // the position is set further down and shrinks with it on a press.
            Level_Star[i] = Add_Board_Sprite(Level_Btn[i], STAR);
        }
        for (int i = 0; i < LEVELS_PER_BUNCH; ++i) {
            // The count goes straight into the file name, so 2 stars show Lvl_Satr_2.png. It has
            // to lie in 0 to 3, the pictures that Level_Screen_Art names for this screen.
            const int stars = store.getInteger(Store_Key::Lvl_Star(Level_Of(i + 1)));
            Level_Star[i]->setTexture(Str_Format("Lvl_Satr_%d.png", stars));
        }
        for (int i = 0; i < LEVELS_PER_BUNCH; ++i) Level_Btn[i]->setPosition(Design_Pos(GRID[i].x, GRID[i].y));
    }

    Back_Btn = Add_Corner(*this, "Main_Back.png", BACK_POS);
    Home_Btn = Add_Corner(*this, "Main_Home.png", HOME_POS);
    Music_Btn = Add_Corner(*this, Music_Switch(CORNER_SWITCH).Image(), MUSIC_POS);

    // Comes after the tiles and the corner buttons, whose pointers go into the rows.
    Set_Level_Taps();
    // Reading order: back before home, as they stand.
    Ring.Build(*this, [this] {
        // Listed by hand because the tap table has home before back. The null test keeps missing
        // tiles out of the walk.
        Focus_Ring::Buttons walk{Back_Btn, Home_Btn, Music_Btn};
        for (const engine::Sprite* level : Level_Btn)
            if (level) walk.push_back(level);
        return walk;
    });

    setTouchListener({.onBegan = [this](const engine::Touch& t) { return onTouchBegan(t); },
                      .onMoved = [](const engine::Touch&) {},
                      .onEnded = [this](const engine::Touch& t) { onTouchEnded(t); },
                      .swallow = true});
    setKeyListener({.onPressed = [this](engine::Key k) { return onKeyPressed(k); }});
    return true;
}

// Goes by the mirror alone and does not read the store, so MUSIC2 must be current; init loads it.
void Level_Screen::click_Sound() {
    if (MUSIC2 == 1) Play_Effect("click.mp3");
}

void Level_Screen::Set_Level_Taps() {
    // The corner buttons' press.
    const auto press = [](engine::Sprite* button) {
        Button_Press(button, Pressed_Scale(BUTTON_WIDE_PRESSED), Resting_Scale(BUTTON_WIDE));
    };
    // Touches try home, back and music before the tiles, which are added at the end.
    Level_Taps = {
        {Home_Btn,
         [this, press] {
             click_Sound();
             press(Home_Btn);
             D().admob().removeListener();
             D().chartboost().removeListener();
             Fade_Change(Main_Screen::createScene());
         }},
        {Back_Btn,
         [this, press] {
             click_Sound();
             press(Back_Btn);
             // The bunch screen's init installs the menu listeners again when it opens.
             Fade_Change_When_Ready(Bunch_Screen_Art(), &Bunch_Screen::createScene);  // the listeners stay installed
         }},
        {Music_Btn,
         [this, press] {
             click_Sound();
             press(Music_Btn);
             Music_Switch(CORNER_SWITCH, Music_Btn).Flip();
         }},
    };
    const auto open_level = [this](int i) {
        click_Sound();
        // Only wide screens pulse, and they settle at 0.85, not back at the
        // resting 0.8: the tile grows a little as the scene fades out.
        if (is_Iphone) Button_Press(Level_Btn[i], SCALE_XY * 0.75f, SCALE_XY * 0.85f);
        // Must come before the fade, since the art is chosen by this number. In bunch 2 the fifth
        // tile has i = 4 and gives level 15.
        SEL_LEVELS = Level_Of(i + 1);
        D().admob().removeListener();
        // Stops this scene's scheduled callbacks, so that none of them runs while the fade waits
        // for the art or plays.
        unscheduleAllCallbacks();
        Fade_Change_When_Ready(Play_Screen_Art(SEL_LEVELS), &Game_Play3::createScene);
    };
    // A bunch outside 1..5 has no tiles: their rows' buttons are null, never hit.
    for (int i = 0; i < LEVELS_PER_BUNCH; ++i) Level_Taps.push_back({Level_Btn[i], [open_level, i] { open_level(i); }});
}

bool Level_Screen::onTouchBegan(const engine::Touch& touch) {
    Run_First_Hit(Level_Taps, touch.location);
    return true;
}

// Escape goes one step back to the bunches, not home; other keys go to the ring, whose answer is
// returned.
bool Level_Screen::onKeyPressed(engine::Key key) {
    if (key == engine::Key::Escape) return Press_By_Key(Back_Btn);
    return Ring.Key(key);
}

// Has no part in the buttons, which have already acted when the touch began. The position is
// logged unscaled, where the bunch screen halves it.
void Level_Screen::onTouchEnded(const engine::Touch& touch) {
    const engine::Vec2 p = convertToNodeSpace(touch.location);
    D().log().debug(Str_Format("POSX====%f,POSY====%f", p.x, p.y));
}
