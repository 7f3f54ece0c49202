/*
 * Builds the main menu and turns touches on it into actions. init reads the sound switches,
 * creates the sprites and the settings popup, then connects the key ring and the listeners to
 * them. A touch goes to the popup while it is open, otherwise through Menu_Taps, where the first
 * button hit acts unless is_Touch_Lock is set. That lock, shared with the popup's close button, is
 * released by a timer or by the end of reward polling, and is kept once Play is leaving the scene.
 * Hint totals travel from the store through global mirrors into the panel's label.
 */
#include "game/menus/main_screen.hpp"

#include "engine/scene/director.hpp"
#include "game/ads/ad_names.hpp"
#include "game/ads/listeners.hpp"
#include "game/ads/reward_video.hpp"
#include "game/app/globals.hpp"
#include "game/app/scaling.hpp"
#include "game/app/store_keys.hpp"
#include "game/levels/screen_art.hpp"
#include "game/menus/bunch_screen.hpp"
#include "game/ui/board_row.hpp"
#include "game/ui/button_press.hpp"
#include "game/ui/button_table.hpp"
#include "game/ui/scene_change.hpp"
#include "game/ui/screen_sprites.hpp"
#include "game/ui/sound_effects.hpp"
#include "game/ui/str_format.hpp"
#include "game/ui/switch_volumes.hpp"

namespace {

// Layout rows: design position, then the resting and pressed factors of
// SCALE_XY on wide screens (normal screens rest at SCALE_XY and dip to
// x 0.9). A hidden row is built at scale 0 and never shown; its factors are
// only those of its own press feedback.
struct Menu_Row {
    Board_Row At;
    float Wide_Rest, Wide_Pressed;
    bool Hidden = false;
};
constexpr Menu_Row TITLE{{"Main_Title.png", 507, 537}, 0.8f, 0.8f};  // never pressed
constexpr Menu_Row PLAY{{"Main_Play.png", 512, 322}, 0.85f, 0.75f};
constexpr Menu_Row MORE{{"Main_More.png", 813, 181}, 0.85f, 0.75f};
constexpr Menu_Row SETTING{{"Main_Setting.png", 69, 633}, 0.85f, 0.75f};
constexpr Menu_Row RATE{{"Main_Rate.png", 511, 130}, 0.85f, 0.75f};
constexpr Menu_Row SHARE{{"Main_Share.png", 966, 632}, 0.85f, 0.75f, true};
constexpr Menu_Row REWARD{{"Main_Reward.png", 73, 509}, 1.0f, 0.9f};  // SCALE_XY on every screen
constexpr Menu_Row LEADER{{"gamecenter_big.png", 954, 412}, 1.0f, 0.9f, true};

constexpr float LOCK_SECONDS = 0.5f;
constexpr float INAPP_INTERVAL = 0.2f;

// A hidden row gets scale 0, which leaves its box empty, so its entry in Menu_Taps can stay
// without ever being hit.
engine::Sprite* Add_Button(engine::Scene& scene, const Menu_Row& row) {
    return Add_Sprite(scene, row.At.image, {row.At.x, row.At.y}, row.Hidden ? 0.0f : Resting_Scale(row.Wide_Rest));
}

void Press(engine::Sprite* button, const Menu_Row& row) {
    Button_Press(button, Pressed_Scale(row.Wide_Pressed), Resting_Scale(row.Wide_Rest));
}

}  // namespace

std::unique_ptr<engine::Scene> Main_Screen::createScene() {
    auto scene = std::make_unique<Main_Screen>();
    if (!scene->init()) return nullptr;
    return scene;
}

bool Main_Screen::init() {
    if (!Scene::init()) return false;
    is_Touch_Lock = false;

    auto& store = D().store();
    // Both mirrors must be filled before Apply_Switch_Volumes, which is handed only the rule for
    // odd values and no switch values.
    MUSIC1 = store.getInteger(Store_Key::MUSIC1);
    MUSIC2 = store.getInteger(Store_Key::MUSIC2);
    Apply_Switch_Volumes(Odd_Switch::Keeps_Volume);

    // Advertising set-up.
    D().admob().cache(Ad_Name::REWARDED);
    D().admob().cache(Ad_Name::GAMEOVER);
    D().chartboost().cache(Ad_Name::LEVEL_COMPLETE);
    Install_Menu_Listeners();

    // Layout, in drawing order.
    Main_Bg = Add_Full_Screen(*this, "Main_BG.png");
    Main_Title = Add_Button(*this, TITLE);
    Play_Btn = Add_Button(*this, PLAY);
    More_Btn = Add_Button(*this, MORE);
    Setting_Btn = Add_Button(*this, SETTING);
    Rate_Btn = Add_Button(*this, RATE);
    Share_Btn = Add_Button(*this, SHARE);
    Reward_Btn = Add_Button(*this, REWARD);
    Leader_Btn = Add_Button(*this, LEADER);
    Panel = Build_Hint_Score_Panel(*this);

    // Needs the finished sprites: the table copies the button pointers as it is built, so a button
    // created later would be entered as null.
    Set_Menu_Taps();
    Set_Setting_Popup();
    Ring.Build(
        *this,
        [this]() -> Focus_Ring::Buttons {
            if (is_Setting_Open) return {Setting_Close, Music1_Switch, Music2_Switch};
            // Reading order; the hidden share and leaderboard buttons are never shown, so never walked.
            return {Setting_Btn, Share_Btn, Reward_Btn, Leader_Btn, Play_Btn, More_Btn, Rate_Btn};
        },
        [this]() -> const engine::Node* { return is_Setting_Open ? nullptr : Play_Btn; });
    // The screens past the menu, on their way while the player looks at it.
    D().assetFetcher().prefetch(Interface_Art());
    D().assetFetcher().prefetch(Next_Level_Art(store));

    setTouchListener({.onBegan = [this](const engine::Touch& t) { return onTouchBegan(t); },
                      .onMoved = [](const engine::Touch&) {},
                      .onEnded = [this](const engine::Touch& t) { onTouchEnded(t); },
                      .swallow = true});
    setKeyListener({.onPressed = [this](engine::Key k) { return onKeyPressed(k); }});
    return true;
}

// The leading :: picks the free function; without it the method would call itself endlessly.
void Main_Screen::click_Sound() { ::click_Sound(); }

void Main_Screen::Multi_Touch_Enable(float) { is_Touch_Lock = false; }

// The release is an ordinary scheduled callback, so unscheduleAllCallbacks cancels it too; code
// that calls that must settle is_Touch_Lock itself.
void Main_Screen::Lock_Touch() {
    is_Touch_Lock = true;
    scheduleOnce([this](float dt) { Multi_Touch_Enable(dt); }, LOCK_SECONDS, "Multi_Touch_Enable");
}

void Main_Screen::Set_Menu_Taps() {
    // Every button but Play locks the touch for a moment, clicks and dips, then acts.
    const auto locking = [this](engine::Sprite* button, const Menu_Row& row, std::function<void()> then) {
        // The action keeps row by reference, which holds because the rows passed in are namespace
        // constants that outlive the scene; the button pointer and then are stored by value.
        return Button_Row{button, [this, button, &row, then = std::move(then)] {
                              Lock_Touch();
                              click_Sound();
                              Press(button, row);
                              then();
                          }};
    };
    Menu_Taps = {
        {Play_Btn,
         [this] {
             is_Touch_Lock = true;  // never released: the scene is left
             click_Sound();
             Press(Play_Btn, PLAY);
             D().admob().hide(Ad_Name::HOME);
             D().admob().removeListener();
             // Stops any reward polling still running: its last tick clears is_Touch_Lock, which
             // would let the menu take taps again while the next scene's art is awaited.
             unscheduleAllCallbacks();
             Fade_Change_When_Ready(Bunch_Screen_Art(), &Bunch_Screen::createScene);
         }},
        locking(Setting_Btn, SETTING, [this] { Show_Setting_Panel(); }),
        locking(More_Btn, MORE, [this] { Open_Publisher_Page(); }),
        locking(Rate_Btn, RATE, [this] { Open_Game_Page(); }),
        locking(Leader_Btn, LEADER, [] { FINAL_SCORE = D().store().getInteger(Store_Key::SCORE); }),
        locking(Share_Btn, SHARE, [this] { Screen_Capture(); }),
        locking(Reward_Btn, REWARD,
                [this] {
                    Rewarded_Video_Request(
                        [this] { schedule([this](float dt) { Update_Inapp(dt); }, "Update_Inapp", INAPP_INTERVAL); });
                }),
    };
}

bool Main_Screen::onTouchBegan(const engine::Touch& touch) {
    if (is_Setting_Open) {
        // Passed on even while the lock is set, since the popup's rows decide for themselves:
        // close waits for the lock, the switches do not.
        Setting_Touch(touch.location);
        return true;
    }
    // A locked button counts as a miss, so with the lock set nothing acts.
    if (!is_Touch_Lock) Run_First_Hit(Menu_Taps, touch.location);
    return true;
}

// The label is refreshed before the flag is tested, so the tick that ends the polling still shows
// the latest stored total. With 2 normal, 1 selected and 0 flash hints it reads "Hints : 03".
void Main_Screen::Update_Inapp(float) {
    auto& store = D().store();
    Normal_Hints = store.getInteger(Store_Key::NHINTS);
    Selected_Hints = store.getInteger(Store_Key::SHINTS);
    Flash_Hints = store.getInteger(Store_Key::FHINTS);
    Panel.Hint_Label->setString(Hint_Total_Text());
    if (is_Reward_comp) {
        // Released by hand, because the unscheduleAllCallbacks below also drops a
        // Multi_Touch_Enable still waiting, and the menu would then stay locked.
        is_Touch_Lock = false;
        is_Reward_comp = false;
        unscheduleAllCallbacks();  // Update_Inapp included
    }
}

// Buttons act when a touch begins; its end only logs the position, halved, so a point at x 1024 is
// logged as 512.
void Main_Screen::onTouchEnded(const engine::Touch& touch) {
    const engine::Vec2 p = convertToNodeSpace(touch.location);
    D().log().debug(Str_Format("POSX====%f,POSY====%f", p.x * 0.5f, p.y * 0.5f));
}
