// Hints: the hint button marks the lowest unfound item with a star effect
// and spends one normal hint; with none left it opens the hint shop, whose
// rewarded video earns one. The per-frame update watches for the reward.
#include "engine/action/action.hpp"
#include "engine/scene/director.hpp"
#include "game/ads/reward_video.hpp"
#include "game/app/globals.hpp"
#include "game/app/scaling.hpp"
#include "game/app/store_keys.hpp"
#include "game/menus/menu_common.hpp"
#include "game/play/game_play3.hpp"

namespace {

// Hint shop children, in the board's own unscaled coordinates.
constexpr const char* SHOP_BOARD_IMAGE = "Play_Shop_Bord.png";
struct Shop_Spot {
    const char* image;
    float x, y;
};
constexpr Shop_Spot SHOP_TITLE = {"Play_Shop_Title.png", 225, 509};
constexpr int SHOP_VIDEO_IMAGE_NUMBER = 7;  // "Play_Shop_Hint%d.png"
constexpr float SHOP_VIDEO_X = 225, SHOP_VIDEO_Y = 69;
constexpr Shop_Spot SHOP_CLOSE = {"pause_close.png", 438, 530};

engine::Director& D() { return engine::Director::instance(); }

engine::Sprite* Add_Shop_Sprite(engine::Node* board, const std::string& image, float x, float y) {
    auto sprite = engine::Sprite::create(image);
    sprite->setPosition(x, y);
    return board->addChild(std::move(sprite));
}

}  // namespace

// --- hint button -------------------------------------------------------------

void Game_Play3::Hint_Btn_Touch(engine::Vec2 p) {
    // While a hint is shown the button does nothing, not even click.
    if (!Is_Hit(Hint_Btn, p) || is_Hint_Pending) return;
    click_Sound();
    is_Hint_Pending = true;
    Press_Hud_Button(Hint_Btn);
    if (!All_Found()) Get_Hint1();
}

void Game_Play3::Get_Hint1() {
    auto& store = D().store();
    Normal_Hints = store.getInteger(Store_Key::NHINTS);
    // A count below zero can only come from a damaged store; it buys nothing.
    if (Normal_Hints > 0) {
        MUSIC2 = store.getInteger(Store_Key::MUSIC2);
        if (MUSIC2 == 1) Play_Effect("hint.mp3");
        --Normal_Hints;
        store.setInteger(Store_Key::NHINTS, Normal_Hints);
        store.flush();
        Hint_Count_Label->setString(Str_Format("%02d", Normal_Hints));
        for (int k = 0; k < Play_Layout::ITEMS; ++k) {
            if (Obj_Found[k] == 0) {
                Hint_Particle->setPosition(Obj_Sprite[k]->position());
                break;
            }
        }
    } else if (!is_Go_Shown && !is_Lc_Shown) {
        // The button stays blocked (is_Hint_Pending) until the shop closes.
        is_HINTS_TYPE1 = HINTS_TYPE_SHOP;
        Show_Hint_Shop();
    }
}

// --- hint shop -------------------------------------------------------------------

void Game_Play3::Set_Hint_Shop() {
    using namespace Play_Layout;
    Shop_Board = Add_Panel_Board(SHOP_BOARD_IMAGE);

    Shop_Title = Add_Shop_Sprite(Shop_Board, SHOP_TITLE.image, SHOP_TITLE.x, SHOP_TITLE.y);
    Shop_Video_Btn = Add_Shop_Sprite(Shop_Board, Str_Format("Play_Shop_Hint%d.png", SHOP_VIDEO_IMAGE_NUMBER),
                                     SHOP_VIDEO_X, SHOP_VIDEO_Y);
    Shop_Close_Btn = Add_Shop_Sprite(Shop_Board, SHOP_CLOSE.image, SHOP_CLOSE.x, SHOP_CLOSE.y);
}

void Game_Play3::Show_Hint_Shop() {
    Stop_Timer();
    is_Playing = false;
    is_Shop_Shown = true;
    Show_Black_Layer();
    Open_Board(Shop_Board, SCALE_XY);
}

void Game_Play3::Hide_Hint_Shop() {
    Hide_Black_Layer();
    is_Hint_Pending = false;
    is_Shop_Shown = false;
    // No state takes touches while the shop closes.
    Shop_Board->runAction(engine::sequence(engine::easeBackIn(engine::scaleTo(Play_Layout::PANEL_SECONDS, 0.0f)),
                                           engine::callFunc([this] {
                                               Schedule_Timer();
                                               is_Playing = true;
                                           })));
}

void Game_Play3::Lock_Touch() {
    is_Touch_Lock = true;
    scheduleOnce([this](float dt) { Multi_Touch_Enable(dt); }, Play_Layout::TOUCH_LOCK_SECONDS,
                 "Multi_Touch_Enable");
}

void Game_Play3::Multi_Touch_Enable(float dt) {
    (void)dt;
    is_Touch_Lock = false;
}

void Game_Play3::Hint_Shop_Touch(engine::Vec2 world) {
    const std::optional<engine::Vec2> at = Board_Point(Shop_Board, world);
    if (!at || is_Touch_Lock) return;
    const engine::Vec2 p = *at;
    if (Is_Hit(Shop_Close_Btn, p)) {
        Lock_Touch();
        click_Sound();
        Press_Panel_Button(Shop_Close_Btn);
        Hide_Hint_Shop();
    } else if (Is_Hit(Shop_Video_Btn, p)) {
        Lock_Touch();
        click_Sound();
        Press_Panel_Button(Shop_Video_Btn);
        D().log().debugf("===================%d", is_HINTS_TYPE1);
        Rewarded_Video_Request([this] { Before_Show(nullptr); });
    }
}

// --- rewarded video --------------------------------------------------------------

void Game_Play3::Before_Show(const std::function<void()>& own_action) {
    scheduleUpdate();
    if (own_action) own_action();
}

void Game_Play3::update(float dt) {
    (void)dt;
    auto& store = D().store();
    Normal_Hints = store.getInteger(Store_Key::NHINTS);
    Selected_Hints = store.getInteger(Store_Key::SHINTS);
    Flash_Hints = store.getInteger(Store_Key::FHINTS);
    Hint_Count_Label->setString(Str_Format("%02d", Normal_Hints));
    if (is_Reward_comp) {
        is_Touch_Lock = false;
        is_Reward_comp = false;
        // The video has paid out: nothing the scene scheduled is waited on
        // any more (the countdown is already stopped in the shop and on the
        // level-complete panel), the update included.
        unscheduleAllCallbacks();
    }
}
