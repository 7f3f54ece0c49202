#pragma once
// Level_Screen: the ten levels of the bunch in SEL_BUNCH, each button showing
// the best stars reached; a tap sets SEL_LEVELS and opens the play scene.
// Back (bunch selection), home (main menu) and music buttons, and the hint
// and score panel. No touch lock: a tap acts at once.
#include <memory>

#include "engine/scene/scene.hpp"
#include "engine/scene/sprite.hpp"
#include "game/levels/level_counts.hpp"
#include "game/menus/hint_score_panel.hpp"
#include "game/ui/button_table.hpp"
#include "game/ui/focus_ring.hpp"

class Level_Screen : public engine::Scene {
public:
    static std::unique_ptr<engine::Scene> createScene();
    bool init() override;
    void click_Sound();

    engine::Sprite* Level_Bg = nullptr;
    engine::Sprite* Level_Title = nullptr;
    Hint_Score_Panel Panel;
    engine::Sprite* Level_Btn[LEVELS_PER_BUNCH] = {};   // null when SEL_BUNCH is outside 1..5
    engine::Sprite* Level_Star[LEVELS_PER_BUNCH] = {};  // child of Level_Btn[i]
    engine::Sprite* Back_Btn = nullptr;
    engine::Sprite* Home_Btn = nullptr;
    engine::Sprite* Music_Btn = nullptr;
    /// The keys' way through the buttons.
    Focus_Ring Ring;

private:
    bool onTouchBegan(const engine::Touch& touch);
    /// Escape goes back to the bunch selection, as the back button does;
    /// the ring takes Tab, the arrows and Enter.
    bool onKeyPressed(engine::Key key);
    void onTouchEnded(const engine::Touch& touch);
    /// The buttons in the order a touch tries them.
    void Set_Level_Taps();
    Button_Table Level_Taps;
};
