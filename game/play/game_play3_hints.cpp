// Hints: the hint button marks the lowest unfound item with a star effect
// and spends one normal hint; with none left it opens the hint shop, whose
// rewarded video earns one. The per-frame update watches for the reward.
// The shop's board is hint_shop.cpp.
#include "engine/base/saturating.hpp"
#include "engine/scene/director.hpp"
#include "game/ads/reward_video.hpp"
#include "game/app/globals.hpp"
#include "game/app/scaling.hpp"
#include "game/app/store_keys.hpp"
#include "game/play/game_play3.hpp"
#include "game/ui/button_hit.hpp"
#include "game/ui/sound_effects.hpp"
#include "game/ui/str_format.hpp"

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
    // Any count but 0 spends one, a negative one (a damaged store) too; the
    // bottom of the range stays where it is rather than wrap.
    if (Normal_Hints != 0) {
        MUSIC2 = store.getInteger(Store_Key::MUSIC2);
        if (MUSIC2 == 1) Play_Effect("hint.mp3");
        Normal_Hints = engine::saturatingAdd(Normal_Hints, -1);
        store.setInteger(Store_Key::NHINTS, Normal_Hints);
        store.flush();
        Hint_Count_Label->setString(Str_Format("%02d", Normal_Hints));
        for (int k = 0; k < Play_Layout::ITEMS; ++k) {
            if (Obj_Found[k] == 0) {
                Hint_Particle->setPosition(Obj_Sprite[k]->position());
                Place_Hint_Marker();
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
    Hint_Shop::Actions act;
    act.On_Close = [this] {
        Lock_Touch();
        Hide_Hint_Shop();
    };
    act.On_Video = [this] { Shop_Video(); };
    Shop = std::make_unique<Hint_Shop>(*this, *Black_Layer, is_Touch_Lock, std::move(act));
}

void Game_Play3::Show_Hint_Shop() {
    Stop_Timer();
    is_Playing = false;
    is_Shop_Shown = true;
    Shop->Show();
}

void Game_Play3::Hide_Hint_Shop() {
    is_Hint_Pending = false;
    is_Shop_Shown = false;
    // No state takes touches while the shop closes.
    Shop->Hide([this] {
        Schedule_Timer();
        is_Playing = true;
    });
}

void Game_Play3::Shop_Video() {
    Lock_Touch();
    D().log().debugf("===================%d", is_HINTS_TYPE1);
    Rewarded_Video_Request([this] { Before_Show(nullptr); });
}

void Game_Play3::Lock_Touch() {
    is_Touch_Lock = true;
    scheduleOnce([this](float dt) { Multi_Touch_Enable(dt); }, Play_Layout::TOUCH_LOCK_SECONDS, "Multi_Touch_Enable");
}

void Game_Play3::Multi_Touch_Enable(float dt) {
    (void)dt;
    is_Touch_Lock = false;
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
