#pragma once
// Bunch_Screen: pick one of the five bunches of ten levels. Sets SEL_BUNCH
// and fades to the level selection; also home and music buttons and the
// hint and score panel. No touch lock: a tap acts at once.
#include <memory>

#include "engine/scene/scene.hpp"
#include "engine/scene/sprite.hpp"
#include "game/levels/level_counts.hpp"
#include "game/menus/hint_score_panel.hpp"
#include "game/ui/button_table.hpp"
#include "game/ui/focus_ring.hpp"

class Bunch_Screen : public engine::Scene {
public:
    static std::unique_ptr<engine::Scene> createScene();
    bool init() override;
    void click_Sound();

    engine::Sprite* Bunch_Bg = nullptr;
    engine::Sprite* Bunch_Title = nullptr;
    Hint_Score_Panel Panel;
    engine::Sprite* Bunch_Btn[BUNCH_COUNT] = {};
    engine::Sprite* Home_Btn = nullptr;
    engine::Sprite* Music_Btn = nullptr;
    /// The keys' way through the buttons.
    Focus_Ring Ring;

private:
    bool onTouchBegan(const engine::Touch& touch);
    /// Escape goes home, as the home button does (the way back from here);
    /// the ring takes Tab, the arrows and Enter.
    bool onKeyPressed(engine::Key key);
    void onTouchEnded(const engine::Touch& touch);
    /// The buttons in the order a touch tries them.
    void Set_Bunch_Taps();
    Button_Table Bunch_Taps;
};
