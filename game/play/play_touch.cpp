// Touch dispatch of the play scene: which state gets a touch, in a fixed
// order, first state wins. The branches themselves live with their concern
// (hints, search, countdown, completion); this file only routes.
#include "engine/scene/director.hpp"
#include "game/play/game_play3.hpp"
#include "game/ui/button_hit.hpp"

bool Game_Play3::onTouchBegan(const engine::Touch& touch) {
    const engine::Vec2 world = touch.location;
    const engine::Vec2 p = convertToNodeSpace(world);

    if (is_Playing) {
        if (is_Pause_Shown) {
            // The open pause panel takes the touch alone.
            Pause_Panel_Touch(world);
        } else {
            // One tap is tried against all three, in this order.
            Hint_Btn_Touch(p);
            Picture_Touch(p);
            Play_Btns_Touch(world);
        }
    } else if (is_Go_Shown) {
        Go_Panel_Touch(world);
    } else if (is_Lc_Shown) {
        Lc_Panel_Touch(world);
    } else if (is_Shop_Shown) {
        Hint_Shop_Touch(world);
    }
    // Every touch is claimed, whether or not anything reacted.
    return true;
}

bool Game_Play3::onKeyPressed(engine::Key key) {
    const bool escape = key == engine::Key::Escape;
    if (is_Playing && is_Pause_Shown) return Press_By_Key(escape ? Pause_Close_Btn : Pause_Resume_Btn);
    if (is_Playing) return Press_By_Key(escape ? Back_Btn : Pause_Btn);
    if (is_Shop_Shown && escape) return Press_By_Key(Shop_Close_Btn);
    // The game-over and level-complete panels have no close button: their
    // choices stay with the player's tap.
    return false;
}

void Game_Play3::onTouchMoved(const engine::Touch& touch) {
    (void)convertToNodeSpace(touch.location);
}

void Game_Play3::onTouchEnded(const engine::Touch& touch) {
    // Layout aid: where the finger lifted, in half-scale units, ready to paste
    // into an item table.
    const engine::Vec2 p = convertToNodeSpace(touch.location);
    engine::Director::instance().log().debugf(
        "Use_Obj[%d]->setPosition(Vec2(SCALE_X*%f02,SCALE_Y*%f02));", Place_Log_Index,
        static_cast<double>(p.x * 0.5f), static_cast<double>(p.y * 0.5f));
    ++Place_Log_Index;
}
