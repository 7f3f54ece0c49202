// The three-minute countdown, what pausing and game over do to the scene,
// and the ways out of it. The pause and game-over panels themselves are
// pause_panel.cpp and game_over_panel.cpp.
#include "game/app/globals.hpp"
#include "game/levels/screen_art.hpp"
#include "game/menus/bunch_screen.hpp"
#include "game/menus/level_screen.hpp"
#include "game/menus/main_screen.hpp"
#include "game/play/game_play3.hpp"
#include "game/ui/scene_change.hpp"
#include "game/ui/str_format.hpp"

// --- countdown ---------------------------------------------------------------

void Game_Play3::Schedule_Timer() {
    using namespace Play_Layout;
    schedule([this](float dt) { timer(dt); }, "timer", TICK_SECONDS, engine::Node::kRepeatForever, TICK_SECONDS);
}

void Game_Play3::Stop_Timer() { unschedule("timer"); }

void Game_Play3::timer(float dt) {
    (void)dt;
    if (Timer_Min == 0 && Timer_Sec == 0) {
        Stop_Timer();
        // Ten finds win the level, however late the last: the countdown runs
        // on until the level-complete panel stops it, up to 1.9 s later, and
        // passing 00:00 in that time must not lose the level again.
        if (!All_Found()) Show_Go_Panel();
        return;
    }
    if (Timer_Sec != 0) {
        --Timer_Sec;
    } else {
        Timer_Sec = 59;
        --Timer_Min;
    }
    Timer_Label->setString(Str_Format("%02d:%02d", Timer_Min, Timer_Sec));
}

// --- pause -------------------------------------------------------------------

void Game_Play3::Set_Pause_Panel() {
    Pause_Panel::Actions act;
    act.On_Close = [this] { Hide_Pause_Panel(); };
    act.On_Restart = [this] {
        unscheduleAllCallbacks();
        Play_Level(Level);
    };
    act.On_Home = [this] {
        unscheduleAllCallbacks();
        Leave_To(&Main_Screen::createScene);
    };
    Pause = std::make_unique<Pause_Panel>(*this, *Black_Layer, std::move(act));
}

void Game_Play3::Show_Pause_Panel() {
    Stop_Timer();
    is_Pause_Shown = true;
    Pause->Show();
}

void Game_Play3::Hide_Pause_Panel() {
    // The panel keeps the touches until it has closed.
    Pause->Hide([this] {
        is_Pause_Shown = false;
        Schedule_Timer();
    });
}

// --- game over -----------------------------------------------------------------

void Game_Play3::Set_Go_Panel() {
    // Each way out leaves nothing running behind it.
    Game_Over_Panel::Actions act;
    act.On_Home = [this] {
        Stop_Play();
        Leave_To(&Main_Screen::createScene);
    };
    act.On_Restart = [this] {
        Stop_Play();
        Play_Level(Level);
    };
    act.On_Levels = [this] {
        Stop_Play();
        Leave_To(&Level_Screen::createScene);
    };
    Game_Over = std::make_unique<Game_Over_Panel>(*this, *Black_Layer, std::move(act));
}

void Game_Play3::Show_Go_Panel() {
    Stop_Timer();
    is_Playing = false;
    is_Go_Shown = true;
    Game_Over->Show();
}

// --- leaving -------------------------------------------------------------------

void Game_Play3::Stop_Play() {
    Stop_Timer();
    unscheduleUpdate();
}

void Game_Play3::Leave_To(Scene_Factory factory) {
    // Points first, so the next scene reads a score that holds them.
    Settle_Score_Popups();
    // The main menu's art is there from the start; the other screens' art
    // may still be on its way.
    std::vector<std::string> art;
    if (factory == &Level_Screen::createScene)
        art = Level_Screen_Art(SEL_BUNCH);
    else if (factory == &Bunch_Screen::createScene)
        art = Bunch_Screen_Art();
    Fade_Change_When_Ready(art, factory);
}

void Game_Play3::Play_Level(int level) {
    Settle_Score_Popups();
    SEL_LEVELS = level;
    Fade_Change_When_Ready(Play_Screen_Art(level), &Game_Play3::createScene);
}
