#pragma once
// Main_Screen: the menu the game opens on and every home button returns to.
// Play leads to the bunch selection; settings opens the popup; rate and more
// games open the game's and the publisher's listing pages; the reward button
// plays a rewarded video for one normal hint; the hint and score panel sits
// on top. Files:
//   main_screen.cpp     creation, layout, touch dispatch, reward polling
//   settings_popup.cpp  the settings popup and its two switches
//   listing_links.cpp   the two listing pages
//   screen_capture.cpp  the share button's capture
#include <memory>

#include "engine/scene/scene.hpp"
#include "engine/scene/sprite.hpp"
#include "game/menus/hint_score_panel.hpp"
#include "game/ui/button_table.hpp"
#include "game/ui/focus_ring.hpp"

class Main_Screen : public engine::Scene {
public:
    static std::unique_ptr<engine::Scene> createScene();
    bool init() override;

    // Shared pieces and call-backs.
    void click_Sound();
    void Multi_Touch_Enable(float dt);
    void Update_Inapp(float dt);

    // Settings popup.
    void Set_Setting_Popup();
    void Show_Setting_Panel();
    void Hide_Setting_Panel();
    void Touch_disable(engine::Node* board);

    // Listing pages and capture.
    void Open_Game_Page();
    void Open_Publisher_Page();
    void Screen_Capture();
    void Share_Call(float dt);

    // Read by tests and tools: the layout as built.
    engine::Sprite* Main_Bg = nullptr;
    engine::Sprite* Main_Title = nullptr;
    engine::Sprite* Play_Btn = nullptr;
    engine::Sprite* More_Btn = nullptr;
    engine::Sprite* Setting_Btn = nullptr;
    engine::Sprite* Rate_Btn = nullptr;
    engine::Sprite* Share_Btn = nullptr;
    engine::Sprite* Reward_Btn = nullptr;
    engine::Sprite* Leader_Btn = nullptr;
    Hint_Score_Panel Panel;
    engine::Sprite* Black_Layer = nullptr;
    engine::Sprite* Setting_Board = nullptr;
    engine::Sprite* Setting_Title = nullptr;
    engine::Sprite* Sound_Text = nullptr;
    engine::Sprite* Music_Text = nullptr;
    engine::Sprite* Music1_Switch = nullptr;  // background music (MUSIC1)
    engine::Sprite* Music2_Switch = nullptr;  // sound effects (MUSIC2)
    engine::Sprite* Setting_Close = nullptr;

    bool is_Touch_Lock = false;
    bool is_Setting_Open = false;
    /// The keys' way through the menu's buttons, or the popup's while open.
    Focus_Ring Ring;

private:
    bool onTouchBegan(const engine::Touch& touch);
    /// Escape closes the settings popup as its close button does; the ring
    /// takes Tab, the arrows and Enter (Play, when nothing is focused).
    bool onKeyPressed(engine::Key key);
    void onTouchEnded(const engine::Touch& touch);
    void Lock_Touch();
    void Setting_Touch(engine::Vec2 world);
    /// The menu's buttons and the popup's, in the order a touch tries them.
    void Set_Menu_Taps();
    Button_Table Menu_Taps;
    Button_Table Setting_Taps;
};
