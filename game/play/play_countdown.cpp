// The three-minute countdown, the pause panel (four buttons, two sound
// switches), the game-over panel, and the play screen's pause and back
// buttons.
#include "engine/action/action.hpp"
#include "engine/scene/director.hpp"
#include "game/app/globals.hpp"
#include "game/app/scaling.hpp"
#include "game/app/store_keys.hpp"
#include "game/menus/bunch_screen.hpp"
#include "game/menus/level_screen.hpp"
#include "game/menus/main_screen.hpp"
#include "game/menus/menu_common.hpp"
#include "game/menus/screen_art.hpp"
#include "game/play/game_play3.hpp"

namespace {

// Panel children, in the board's own unscaled coordinates, in adding order.
struct Board_Spot {
    // Doubles as a label's first text in Add_Label, and is null for the two switches, whose
    // picture depends on a setting.
    const char* image;
    float x, y;
};
constexpr const char* PANEL_BOARD_IMAGE = "setting_board.png";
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

constexpr Board_Spot GO_TITLE = {"try_again_title.png", 228, 452};
constexpr Board_Spot GO_SCORE_BACK = {"number_background_.png", 220, 206};
constexpr Board_Spot GO_TEXT1 = {"Better Luck ", 226, 336};   // the captions end in a blank
constexpr Board_Spot GO_TEXT2 = {"Next Time ! ", 230, 292};
constexpr Board_Spot GO_SCORE = {"100000", 219, 204};          // replaced before it is seen
constexpr Board_Spot GO_HOME = {"Main_Home.png", 118, 99};
constexpr Board_Spot GO_RESTART = {"pause_restart.png", 226, 99};
constexpr Board_Spot GO_LEVELS = {"level_menu.png", 334, 99};
constexpr float GO_TEXT_SIZE = 40;
constexpr float GO_SCORE_SIZE = 30;
constexpr engine::Color3B GO_TEXT_COLOUR = {84, 30, 3};

engine::Director& D() { return engine::Director::instance(); }

// The board is handed the sprite, so the returned pointer is only a way to reach it and must not
// be deleted by the caller.
engine::Sprite* Add_Sprite(engine::Node* board, const char* image, float x, float y) {
    auto sprite = engine::Sprite::create(image);
    sprite->setPosition(x, y);
    return board->addChild(std::move(sprite));
}

// Only for spots that name an image. MUSIC1_SWITCH and MUSIC2_SWITCH hold null, so they go through
// the overload above with a picture picked by the caller.
engine::Sprite* Add_Sprite(engine::Node* board, const Board_Spot& spot) {
    return Add_Sprite(board, spot.image, spot.x, spot.y);
}

// Here spot.image is the text to show, not a file name.
engine::Label* Add_Label(engine::Node* board, const Board_Spot& spot, float size, engine::Color3B colour) {
    auto label = engine::Label::create(spot.image, GAME_FONT, size);
    label->setTextColor(colour);
    label->setPosition(spot.x, spot.y);
    return board->addChild(std::move(label));
}

}  // namespace

// --- countdown ---------------------------------------------------------------

void Game_Play3::Schedule_Timer() {
    using namespace Play_Layout;
    // The key "timer" is what Stop_Timer cancels by, so the two strings must stay the same.
    schedule([this](float dt) { timer(dt); }, "timer", TICK_SECONDS, engine::Node::kRepeatForever,
             TICK_SECONDS);
}

// Also called when the countdown has already stopped: timer() stops it at zero and Show_Go_Panel
// then stops it again. The time left stays in Timer_Min and Timer_Sec, so a later Schedule_Timer
// carries on from there.
void Game_Play3::Stop_Timer() {
    unschedule("timer");
}

// Each counting call takes off exactly one second whatever dt says, so the pace rests on the
// scheduled interval alone.
void Game_Play3::timer(float dt) {
    (void)dt;
    // Once the tenth item is found the level is won; a countdown restarted by
    // closing the pause panel in the last 1.9 s must not lose it again.
    if (All_Found()) {
        Stop_Timer();
        return;
    }
    // Tested before the subtraction, so the player sees 00:00 for one whole tick: from 00:01 one
    // tick shows 00:00 and the next one opens the game-over panel. It also keeps the borrow below
    // from taking the minutes under zero.
    if (Timer_Min == 0 && Timer_Sec == 0) {
        Stop_Timer();
        Show_Go_Panel();
        return;
    }
    // At 02:00 the seconds are used up, so a minute is borrowed and the label reads 01:59; at
    // 01:59 only the seconds drop, to 01:58.
    if (Timer_Sec != 0) {
        --Timer_Sec;
    } else {
        Timer_Sec = 59;
        --Timer_Min;
    }
    Timer_Label->setString(Str_Format("%02d:%02d", Timer_Min, Timer_Sec));
}

// --- panels shared steps -------------------------------------------------------

void Game_Play3::Show_Black_Layer() {
    // The layer is shown and hidden by its scale, not by its visibility, so it stays in the scene
    // all along.
    Black_Layer->setScale(SCALE_X, SCALE_Y);
}

void Game_Play3::Hide_Black_Layer() {
    Black_Layer->setScale(0.0f, 0.0f);
}

// The back-out easing grows the board slightly past its target scale before it settles. Nothing
// here marks the panel as shown; the callers set their own flag.
void Game_Play3::Open_Board(engine::Node* board, float scale) {
    board->runAction(engine::easeBackOut(engine::scaleTo(Play_Layout::PANEL_SECONDS, scale)));
}

void Game_Play3::Leave_To(Scene_Factory factory) {
    // Points first, so the next scene reads a score that holds them.
    Settle_Score_Popups();
    // The main menu's art is there from the start; the other screens' art
    // may still be on its way.
    std::vector<std::string> art;
    // The factory's address decides which art to wait for, so callers must pass createScene
    // itself. A wrapper around it would match neither test and the change would be asked for with
    // an empty list, as it is for the main menu.
    if (factory == &Level_Screen::createScene) art = Level_Screen_Art(SEL_BUNCH);
    else if (factory == &Bunch_Screen::createScene) art = Bunch_Screen_Art();
    Fade_Change_When_Ready(art, factory);
}

void Game_Play3::Play_Level(int level) {
    // As in Leave_To, the points are settled before the next scene is asked for.
    Settle_Score_Popups();
    // The factory carries no level number, so the choice is left in this global before the change
    // is requested.
    SEL_LEVELS = level;
    Fade_Change_When_Ready(Play_Screen_Art(level), &Game_Play3::createScene);
}

// --- pause panel ---------------------------------------------------------------

void Game_Play3::Set_Pause_Panel() {
    using namespace Play_Layout;
    Pause_Board = Add_Panel_Board(PANEL_BOARD_IMAGE);

    Pause_Title = Add_Sprite(Pause_Board, PAUSE_TITLE);
    Pause_Sound_Text = Add_Sprite(Pause_Board, PAUSE_SOUND_TEXT);
    Pause_Music_Text = Add_Sprite(Pause_Board, PAUSE_MUSIC_TEXT);
    // Only the value 1 counts as on; anything else shows the off picture. The toggles apply the
    // same test to the stored value.
    Music1_Switch = Add_Sprite(Pause_Board, MUSIC1 == 1 ? SWITCH_ON : SWITCH_OFF, MUSIC1_SWITCH.x, MUSIC1_SWITCH.y);
    Music2_Switch = Add_Sprite(Pause_Board, MUSIC2 == 1 ? SWITCH_ON : SWITCH_OFF, MUSIC2_SWITCH.x, MUSIC2_SWITCH.y);
    Pause_Home_Btn = Add_Sprite(Pause_Board, PAUSE_HOME);
    Pause_Restart_Btn = Add_Sprite(Pause_Board, PAUSE_RESTART);
    Pause_Resume_Btn = Add_Sprite(Pause_Board, PAUSE_RESUME);
    Pause_Close_Btn = Add_Sprite(Pause_Board, PAUSE_CLOSE);
}

void Game_Play3::Show_Pause_Panel() {
    Stop_Timer();
    // Raised before the board starts to grow, while Hide_Pause_Panel lowers it only after the
    // board has shrunk, so the flag covers both animations.
    is_Pause_Shown = true;
    Show_Black_Layer();
    Open_Board(Pause_Board, SCALE_XY);
}

void Game_Play3::Hide_Pause_Panel() {
    // The dark layer goes at once, while the board still takes PANEL_SECONDS to shrink.
    Hide_Black_Layer();
    // A second press while closing replaces the first closing: an earlier
    // end-of-close call-back left running would restart the countdown later,
    // under whatever panel the player has opened by then.
    Pause_Board->stopAllActions();
    // The panel keeps the touches until it has closed.
    Pause_Board->runAction(engine::sequence(engine::easeBackIn(engine::scaleTo(Play_Layout::PANEL_SECONDS, 0.0f)),
                                            engine::callFunc([this] {
                                                // Runs only if the shrinking finishes. When
                                                // Close_Pause_For_Complete stops the board's actions
                                                // first, this is dropped with them and the countdown
                                                // stays stopped.
                                                is_Pause_Shown = false;
                                                Schedule_Timer();
                                            })));
}

void Game_Play3::Pause_Panel_Touch(engine::Vec2 world) {
    // The buttons are placed in the board's coordinates, so the touch is converted before any hit
    // test. Without a converted point the touch is ignored.
    const std::optional<engine::Vec2> at = Board_Point(Pause_Board, world);
    if (!at) return;
    const engine::Vec2 p = *at;
    if (Is_Hit(Pause_Close_Btn, p)) {
        Press_Panel_Button(Pause_Close_Btn);
        click_Sound();
        Hide_Pause_Panel();
    } else if (Is_Hit(Pause_Restart_Btn, p)) {
        // Restart and home leave this scene, so every scheduled callback goes, not just the
        // countdown. Close and resume must not do this, because the scene plays on after them.
        unscheduleAllCallbacks();
        Press_Panel_Button(Pause_Restart_Btn);
        click_Sound();
        // Restarting builds a new scene for the same level instead of resetting this one.
        Play_Level(Level);
    } else if (Is_Hit(Pause_Resume_Btn, p)) {
        Press_Panel_Button(Pause_Resume_Btn);
        click_Sound();
        Hide_Pause_Panel();
    } else if (Is_Hit(Pause_Home_Btn, p)) {
        unscheduleAllCallbacks();
        Press_Panel_Button(Pause_Home_Btn);
        click_Sound();
        Leave_To(&Main_Screen::createScene);
    } else if (Is_Hit(Music2_Switch, p)) {
        Press_Panel_Button(Music2_Switch);
        click_Sound();  // before the flip: switching effects off still clicks
        Toggle_Music2();
    } else if (Is_Hit(Music1_Switch, p)) {
        Press_Panel_Button(Music1_Switch);
        click_Sound();
        Toggle_Music1();
    }
}

void Game_Play3::Toggle_Music2() {
    auto& store = D().store();
    // The stored value decides, not the global, and is then flipped: 1 becomes 0, anything else
    // becomes 1. Picture, volume and store change together in each branch.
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
    // Brings the global in line with the store, since Show_Go_Panel tests the global before
    // playing its sound.
    MUSIC2 = store.getInteger(Store_Key::MUSIC2);
}

void Game_Play3::Toggle_Music1() {
    // Only the volume changes: the music itself plays from launch to exit.
    auto& store = D().store();
    // The same flip as in Toggle_Music2, acting on the background music's volume and its own key.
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

// --- game-over panel -------------------------------------------------------------

void Game_Play3::Set_Go_Panel() {
    using namespace Play_Layout;
    Go_Board = Add_Panel_Board(PANEL_BOARD_IMAGE);

    Go_Title = Add_Sprite(Go_Board, GO_TITLE);
    Go_Score_Back = Add_Sprite(Go_Board, GO_SCORE_BACK);
    Go_Text1 = Add_Label(Go_Board, GO_TEXT1, GO_TEXT_SIZE, GO_TEXT_COLOUR);
    Go_Text2 = Add_Label(Go_Board, GO_TEXT2, GO_TEXT_SIZE, GO_TEXT_COLOUR);
    Go_Score_Label = Add_Label(Go_Board, GO_SCORE, GO_SCORE_SIZE, engine::Color3B::white());
    Go_Home_Btn = Add_Sprite(Go_Board, GO_HOME);
    Go_Restart_Btn = Add_Sprite(Go_Board, GO_RESTART);
    Go_Levels_Btn = Add_Sprite(Go_Board, GO_LEVELS);
}

// Reached from timer() on the tick after 00:00.
void Game_Play3::Show_Go_Panel() {
    // The global, not the store: the last read is recent enough here.
    if (MUSIC2 == 1) Play_Effect("game_over.mp3");
    Stop_Timer();
    is_Playing = false;
    // From here on Play_Btns_Touch refuses the pause button, so the pause board cannot open over
    // this one.
    is_Go_Shown = true;
    FINAL_SCORE = D().store().getInteger(Store_Key::SCORE);
    // This is the stored total, padded to at least two digits and never cut: 7 shows as 07, 1250
    // as 1250.
    Go_Score_Label->setString(Str_Format("%02d", FINAL_SCORE));
    Show_Black_Layer();
    Open_Board(Go_Board, SCALE_XY);
}

void Game_Play3::Go_Panel_Touch(engine::Vec2 world) {
    const std::optional<engine::Vec2> at = Board_Point(Go_Board, world);
    if (!at) return;
    const engine::Vec2 p = *at;
    // The button is found first, because all three share the leaving steps below. A touch that
    // misses them returns before anything has been stopped.
    engine::Sprite* pressed = nullptr;
    if (Is_Hit(Go_Home_Btn, p)) {
        pressed = Go_Home_Btn;
    } else if (Is_Hit(Go_Restart_Btn, p)) {
        pressed = Go_Restart_Btn;
    } else if (Is_Hit(Go_Levels_Btn, p)) {
        pressed = Go_Levels_Btn;
    } else {
        return;
    }
    Stop_Timer();
    click_Sound();
    // All three buttons leave the scene, so the per-frame update ends along with the countdown.
    unscheduleUpdate();
    Press_Panel_Button(pressed);
    if (pressed == Go_Home_Btn) {
        Leave_To(&Main_Screen::createScene);
    } else if (pressed == Go_Restart_Btn) {
        Play_Level(Level);
    } else {
        Leave_To(&Level_Screen::createScene);
    }
}

// --- pause and back buttons ------------------------------------------------------

void Game_Play3::Play_Btns_Touch(engine::Vec2 p) {
    // With the game-over or level-complete panel up, this condition fails and the touch goes on to
    // the back button's test.
    if (Is_Hit(Pause_Btn, p) && !is_Go_Shown && !is_Lc_Shown) {
        click_Sound();
        Press_Hud_Button(Pause_Btn);
        // Stops the countdown itself, so no Stop_Timer is needed here. The per-frame update is
        // left running, unlike in the back branch, which leaves the scene.
        Show_Pause_Panel();
    } else if (Is_Hit(Back_Btn, p)) {
        Stop_Timer();
        unscheduleUpdate();
        click_Sound();
        Press_Hud_Button(Back_Btn);
        Leave_To(&Level_Screen::createScene);
    }
}
