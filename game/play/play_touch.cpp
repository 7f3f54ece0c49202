// Touch and key dispatch of the play scene: the open panel takes the touch,
// else the picture and the header do. The header's pause and back buttons
// and the layout log live here too; the other branches live with their
// concern (hints, search).
#include "engine/scene/director.hpp"
#include "game/menus/level_screen.hpp"
#include "game/play/game_play3.hpp"
#include "game/ui/button_hit.hpp"

Board_Panel* Game_Play3::Open_Panel() const {
    // The pause panel sits over a live scene (is_Playing stays set) and keeps
    // the touches until it has closed; the others replace play, and while
    // the hint shop closes no panel is open.
    if (is_Playing) return is_Pause_Shown ? Pause.get() : nullptr;
    if (is_Go_Shown) return Game_Over.get();
    if (is_Lc_Shown) return Level_Complete.get();
    if (is_Shop_Shown) return Shop.get();
    return nullptr;
}

bool Game_Play3::onTouchBegan(const engine::Touch& touch) {
    const engine::Vec2 world = touch.location;
    if (Board_Panel* open = Open_Panel()) {
        open->Touch(world);
    } else if (is_Playing) {
        // One tap is tried against all three, in this order.
        const engine::Vec2 p = convertToNodeSpace(world);
        Hint_Btn_Touch(p);
        Picture_Touch(p);
        Play_Btns_Touch(p);
    }
    // Every touch is claimed, whether or not anything reacted.
    return true;
}

bool Game_Play3::onKeyPressed(engine::Key key) {
    // The game-over and level-complete panels have no close button: their
    // choices stay with the player's tap.
    if (const Board_Panel* open = Open_Panel()) return Press_By_Key(open->Key_Button(key));
    if (is_Playing) return Press_By_Key(key == engine::Key::Escape ? Back_Btn : Pause_Btn);
    return false;
}

void Game_Play3::Play_Btns_Touch(engine::Vec2 p) {
    if (Is_Hit(Pause_Btn, p) && !is_Go_Shown && !is_Lc_Shown) {
        click_Sound();
        Press_Hud_Button(Pause_Btn);
        Show_Pause_Panel();
    } else if (Is_Hit(Back_Btn, p)) {
        Stop_Play();
        click_Sound();
        Press_Hud_Button(Back_Btn);
        Leave_To(&Level_Screen::createScene);
    }
}

void Game_Play3::onTouchMoved(const engine::Touch& touch) { (void)convertToNodeSpace(touch.location); }

void Game_Play3::onTouchEnded(const engine::Touch& touch) {
    // Layout aid: where the finger lifted, in half-scale units, ready to paste
    // into an item table.
    const engine::Vec2 p = convertToNodeSpace(touch.location);
    engine::Director::instance().log().debugf("Use_Obj[%d]->setPosition(Vec2(SCALE_X*%f02,SCALE_Y*%f02));",
                                              Place_Log_Index, static_cast<double>(p.x * 0.5f),
                                              static_cast<double>(p.y * 0.5f));
    ++Place_Log_Index;
}
