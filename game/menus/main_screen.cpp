#include "game/menus/main_screen.hpp"

#include "engine/scene/director.hpp"
#include "game/ads/ad_names.hpp"
#include "game/ads/listeners.hpp"
#include "game/ads/reward_video.hpp"
#include "game/app/globals.hpp"
#include "game/app/scaling.hpp"
#include "game/app/store_keys.hpp"
#include "game/menus/bunch_screen.hpp"
#include "game/menus/screen_art.hpp"
#include "game/ui/button_hit.hpp"
#include "game/ui/button_press.hpp"
#include "game/ui/scene_change.hpp"
#include "game/ui/screen_sprites.hpp"
#include "game/ui/sound_effects.hpp"
#include "game/ui/str_format.hpp"

namespace {

engine::Director& D() { return engine::Director::instance(); }

// Layout rows: design position and the wide-screen factor of the resting
// scale (0 means the node is built at scale 0 and never shown).
struct Row { const char* image; float x, y, wide; };
constexpr Row TITLE{"Main_Title.png", 507, 537, 0.8f};
constexpr Row PLAY{"Main_Play.png", 512, 322, 0.85f};
constexpr Row MORE{"Main_More.png", 813, 181, 0.85f};
constexpr Row SETTING{"Main_Setting.png", 69, 633, 0.85f};
constexpr Row RATE{"Main_Rate.png", 511, 130, 0.85f};
constexpr Row SHARE{"Main_Share.png", 966, 632, 0};
constexpr Row REWARD{"Main_Reward.png", 73, 509, 1.0f};
constexpr Row LEADER{"gamecenter_big.png", 954, 412, 0};

constexpr float LOCK_SECONDS = 0.5f;
constexpr float INAPP_INTERVAL = 0.2f;

// Volumes follow the switches only for the two values a switch can write;
// anything else in the store leaves the volume as it is.
void Apply_Stored_Volumes() {
    auto& audio = D().audio();
    if (MUSIC1 == 0) audio.setBackgroundMusicVolume(0.0f);
    else if (MUSIC1 == 1) audio.setBackgroundMusicVolume(1.0f);
    if (MUSIC2 == 0) audio.setEffectsVolume(0.0f);
    else if (MUSIC2 == 1) audio.setEffectsVolume(1.0f);
}

engine::Sprite* Add_Button(engine::Scene& scene, const Row& row) {
    return Add_Sprite(scene, row.image, {row.x, row.y}, row.wide == 0 ? 0.0f : Resting_Scale(row.wide));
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
    MUSIC1 = store.getInteger(Store_Key::MUSIC1);
    MUSIC2 = store.getInteger(Store_Key::MUSIC2);
    Apply_Stored_Volumes();

    // Advertising set-up.
    D().admob().cache(Ad_Name::REWARDED);
    D().admob().cache(Ad_Name::GAMEOVER);
    D().chartboost().cache(Ad_Name::LEVEL_COMPLETE);
    D().admob().setListener(&IMListener::Shared());
    D().chartboost().setListener(&IMListener1::Shared());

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

    Set_Setting_Popup();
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

void Main_Screen::click_Sound() { ::click_Sound(); }

void Main_Screen::Multi_Touch_Enable(float) { is_Touch_Lock = false; }

void Main_Screen::Lock_Touch() {
    is_Touch_Lock = true;
    scheduleOnce([this](float dt) { Multi_Touch_Enable(dt); }, LOCK_SECONDS, "Multi_Touch_Enable");
}

bool Main_Screen::onTouchBegan(const engine::Touch& touch) {
    if (is_Setting_Open) {
        Setting_Touch(touch.location);
        return true;
    }
    const engine::Vec2 p = touch.location;
    // A locked button counts as a miss, so with the lock set nothing acts.
    auto hit = [&](engine::Sprite* b) { return !is_Touch_Lock && Is_Hit(b, p); };
    auto press = [](engine::Sprite* b, float wide) {
        const float rest = Resting_Scale(wide);
        Button_Press(b, rest - SCALE_XY * 0.1f, rest);
    };

    if (hit(Play_Btn)) {
        is_Touch_Lock = true;  // never released: the scene is left
        click_Sound();
        press(Play_Btn, PLAY.wide);
        D().admob().hide(Ad_Name::HOME);
        D().admob().removeListener();
        unscheduleAllCallbacks();
        Fade_Change_When_Ready(Bunch_Screen_Art(), &Bunch_Screen::createScene);
    } else if (hit(Setting_Btn)) {
        Lock_Touch();
        click_Sound();
        press(Setting_Btn, SETTING.wide);
        Show_Setting_Panel();
    } else if (hit(More_Btn)) {
        Lock_Touch();
        click_Sound();
        press(More_Btn, MORE.wide);
        Open_Publisher_Page();
    } else if (hit(Rate_Btn)) {
        Lock_Touch();
        click_Sound();
        press(Rate_Btn, RATE.wide);
        Open_Game_Page();
    } else if (hit(Leader_Btn)) {
        Lock_Touch();
        click_Sound();
        Button_Press(Leader_Btn, SCALE_XY * 0.9f, SCALE_XY);
        FINAL_SCORE = D().store().getInteger(Store_Key::SCORE);
    } else if (hit(Share_Btn)) {
        Lock_Touch();
        click_Sound();
        press(Share_Btn, 0.85f);  // its feedback row is the 0.85 one, though it rests at 0
        Screen_Capture();
    } else if (hit(Reward_Btn)) {
        Lock_Touch();
        click_Sound();
        Button_Press(Reward_Btn, SCALE_XY * 0.9f, SCALE_XY);
        Rewarded_Video_Request([this] {
            schedule([this](float dt) { Update_Inapp(dt); }, "Update_Inapp", INAPP_INTERVAL);
        });
    }
    return true;
}

void Main_Screen::Update_Inapp(float) {
    auto& store = D().store();
    Normal_Hints = store.getInteger(Store_Key::NHINTS);
    Selected_Hints = store.getInteger(Store_Key::SHINTS);
    Flash_Hints = store.getInteger(Store_Key::FHINTS);
    Panel.Hint_Label->setString(Hint_Total_Text());
    if (is_Reward_comp) {
        is_Touch_Lock = false;
        is_Reward_comp = false;
        unscheduleAllCallbacks();  // Update_Inapp included
    }
}

void Main_Screen::onTouchEnded(const engine::Touch& touch) {
    const engine::Vec2 p = convertToNodeSpace(touch.location);
    D().log().debug(Str_Format("POSX====%f,POSY====%f", p.x * 0.5f, p.y * 0.5f));
}
