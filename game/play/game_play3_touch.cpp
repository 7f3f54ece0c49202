// Touch and key dispatch of the play scene: the open panel takes the touch,
// else the picture and the header do. Fingers on the picture go through the
// tap rule first (a pinch, a pan or a two-finger tap never finds or
// misses); the mouse, and a finger on a button or a panel, are judged at
// their press. The header's pause and back buttons and the layout log live
// here too; the other branches live with their concern (hints, search,
// zoom).
#include "engine/scene/director.hpp"
#include "game/app/scaling.hpp"
#include "game/menus/level_screen.hpp"
#include "game/play/game_play3.hpp"
#include "game/ui/button_hit.hpp"
#include "game/ui/button_table.hpp"

Play_Scene_Panel* Game_Play3::Open_Panel() const {
    // The pause panel sits over a live scene (is_Playing stays set) and keeps
    // the touches until it has closed; the others replace play, and while
    // the hint shop closes no panel is open.
    if (is_Playing) return is_Pause_Shown ? Pause.get() : nullptr;
    if (is_Go_Shown) return Game_Over.get();
    if (is_Lc_Shown) return Level_Complete.get();
    if (is_Shop_Shown) return Shop.get();
    return nullptr;
}

bool Game_Play3::Picture_Free() const { return is_Playing && !Open_Panel(); }

// --- every touch -------------------------------------------------------------

void Game_Play3::Touch_Began(const engine::Touch& touch) {
    // Fingers already in a gesture take every new finger, wherever it lands.
    if (touch.source == engine::TouchSource::Finger && !Gestures->idle()) {
        Gestures->began(touch);
        return;
    }
    // One touch at a time otherwise, as a single touch always was.
    if (Single.Down) return;
    if (touch.source == engine::TouchSource::Finger && Picture_Free() && Picture_Area().containsPoint(touch.location)) {
        Gestures->began(touch);
        return;
    }
    Single = {true, touch.source, touch.id};
    onTouchBegan(touch);
}

void Game_Play3::Touch_Moved(const engine::Touch& touch) {
    if (Single.Down && Single.Source == touch.source && Single.Id == touch.id)
        onTouchMoved(touch);
    else if (touch.source == engine::TouchSource::Finger)
        Gestures->moved(touch);
}

void Game_Play3::Touch_Ended(const engine::Touch& touch) {
    if (Single.Down && Single.Source == touch.source && Single.Id == touch.id) {
        Single.Down = false;
        onTouchEnded(touch);
    } else if (touch.source == engine::TouchSource::Finger) {
        Gestures->ended(touch);
        onTouchEnded(touch);  // the layout aid logs every lift
    }
}

void Game_Play3::Touch_Cancelled(const engine::Touch& touch) {
    if (Single.Down && Single.Source == touch.source && Single.Id == touch.id)
        Single.Down = false;
    else if (touch.source == engine::TouchSource::Finger)
        Gestures->cancelled(touch);
}

void Game_Play3::Picture_Tap(engine::Vec2 p) {
    // The rule decides at the lift or after the hold: a panel may have opened
    // since the finger went down (the countdown ran out), and takes nothing.
    if (Picture_Free()) Picture_Press(p);
}

// --- the single touch ----------------------------------------------------------

bool Game_Play3::onTouchBegan(const engine::Touch& touch) {
    const engine::Vec2 world = touch.location;
    if (Play_Scene_Panel* open = Open_Panel()) {
        open->Touch(world);
    } else if (is_Playing) {
        // One tap is tried against all three, in this order.
        const engine::Vec2 p = convertToNodeSpace(world);
        Hint_Btn_Touch(p);
        Picture_Press(p);
        Play_Btns_Touch(p);
    }
    // Every touch is claimed, whether or not anything reacted.
    return true;
}

bool Game_Play3::onKeyPressed(engine::Key key) {
    using engine::Key;
    // The game-over and level-complete panels have no close button: Escape
    // leaves their choice to the player. Enter is the ring's: the focused
    // button, else the panel's primary one.
    if (const Play_Scene_Panel* open = Open_Panel()) {
        if (key != Key::Enter)
            if (const engine::Node* button = open->Key_Button(key)) return Press_By_Key(button);
        return Ring.Key(key);
    }
    if (!is_Playing) return false;
    // While playing the arrows pan; Tab walks the HUD's buttons.
    if (Ring.Key(key, false)) return true;
    const float pan = Play_Zoom::KEY_PAN_SHARE;
    const engine::Size screen = D().visibleSize();
    const engine::Vec2 centre{screen.width / 2, screen.height / 2};
    // The arrows move the view over the picture: Right shows what lies to
    // the right, so the picture moves left.
    switch (key) {
        case Key::Escape:
            return Press_By_Key(Back_Btn);
        case Key::Space:
        case Key::P:
            return Press_By_Key(Pause_Btn);
        case Key::H:
            return Press_By_Key(Hint_Btn);
        case Key::Plus:
            Zoom_View(centre, Play_Zoom::STEP);
            return true;
        case Key::Minus:
            Zoom_View(centre, 1 / Play_Zoom::STEP);
            return true;
        case Key::Zero:
            Reset_View();
            return true;
        case Key::Left:
            Pan_View({screen.width * pan, 0});
            return true;
        case Key::Right:
            Pan_View({-screen.width * pan, 0});
            return true;
        case Key::Up:
            Pan_View({0, -screen.height * pan});
            return true;
        case Key::Down:
            Pan_View({0, screen.height * pan});
            return true;
        case Key::Enter:
        case Key::Tab:
        case Key::BackTab:
            return false;  // the ring's, above
    }
    return false;
}

void Game_Play3::Set_Play_Btns() {
    Play_Btns = {
        {Pause_Btn,
         [this] {
             click_Sound();
             Press_Hud_Button(Pause_Btn);
             Show_Pause_Panel();
         },
         [this] { return !is_Go_Shown && !is_Lc_Shown; }},
        {Back_Btn,
         [this] {
             Stop_Play();
             click_Sound();
             Press_Hud_Button(Back_Btn);
             Leave_To(&Level_Screen::createScene);
         }},
    };
}

void Game_Play3::Play_Btns_Touch(engine::Vec2 p) { Run_First_Hit(Play_Btns, p); }

void Game_Play3::onTouchMoved(const engine::Touch& touch) { (void)convertToNodeSpace(touch.location); }

void Game_Play3::onTouchEnded(const engine::Touch& touch) {
    // Layout aid: where the finger lifted, in half-scale units, ready to paste
    // into an item table.
    const engine::Vec2 p = convertToNodeSpace(touch.location);
    D().log().debugf("Use_Obj[%d]->setPosition(Vec2(SCALE_X*%f02,SCALE_Y*%f02));", Place_Log_Index,
                     static_cast<double>(p.x * 0.5f), static_cast<double>(p.y * 0.5f));
    ++Place_Log_Index;
}
