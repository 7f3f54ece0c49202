#pragma once
// Game_Play3: the play screen. One level of ten hidden items against a
// three-minute countdown, with its pause, game-over and level-complete
// panels and the hint shop.
//
//   SEL_LEVELS = 7;
//   director.replaceScene(Game_Play3::createScene());   // a fresh attempt
//
// Every entry (level selection, restart, next level) builds a new instance,
// so an attempt always starts at 03:00 with nothing found. The level is taken
// from SEL_LEVELS once, by createScene; the scene never reads the global again,
// so whatever sets it for the next scene can't change this one's records. All nodes are
// built at creation and owned by the scene tree; the members below are
// non-owning handles. The class is spread over files by concern:
//   play_create.cpp     createScene, the creation sequence, the HUD layout
//   play_touch.cpp      touch dispatch and the layout log
//   play_search.cpp     finds, misses and the score pop-ups
//   play_hints.cpp      hint button, hint shop, per-frame update
//   play_countdown.cpp  timer, pause and game-over panels, pause and back
//   play_complete.cpp   completion check, level-complete panel, stars, gift
// What it does not do: it never reads the catalogue after creation, and it
// stores nothing but the keys of the progress store.
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/scene/label.hpp"
#include "engine/scene/particle_system.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/sprite.hpp"
#include "game/play/level_catalogue.hpp"
#include "game/play/play_rules.hpp"

// Layout and timing shared by the play files. Each panel keeps the table of
// its own children in the file that builds it.
namespace Play_Layout {
inline constexpr int ITEMS = ITEMS_PER_LEVEL;
inline constexpr int SLOTS = 5;
/// Design x of name slots 1..5 (index 0..4); slot s lists item s, then item s+5.
inline constexpr float SLOT_X[SLOTS] = {186, 366, 546, 726, 907};
inline constexpr float SLOT_NAME_Y = 55;
inline constexpr float SLOT_BACK_Y = 56;
/// Wide screens draw the HUD and the items a little smaller.
inline constexpr float WIDE_HUD_FACTOR = 0.85f;
/// Panels: board at the design centre, above the dimmer.
inline constexpr float BOARD_X = 512;
inline constexpr float BOARD_Y = 384;
inline constexpr int PANEL_Z = 1000;
inline constexpr float PANEL_SECONDS = 0.5f;
/// Where the hint marker waits while no hint is shown (scene units, unscaled).
inline constexpr float PARKED = 1000000;
/// A short lock keeps a panel button from acting twice.
inline constexpr float TOUCH_LOCK_SECONDS = 0.5f;
/// The countdown every level runs against.
inline constexpr int START_MIN = 3;
inline constexpr int START_SEC = 0;
inline constexpr float TICK_SECONDS = 1.0f;
}  // namespace Play_Layout

class Game_Play3 : public engine::Scene {
public:
    /// A new scene for SEL_LEVELS, or nullptr when the base initialisation fails.
    static std::unique_ptr<engine::Scene> createScene();

    /// The scene of `level` (1..50; another number builds an empty level).
    explicit Game_Play3(int level);
    ~Game_Play3() override;

    /// The level played here, fixed at creation.
    const int Level;

    // --- engine hooks, in slot order ------------------------------------
    /// Per-frame update while a rewarded video is pending (play_hints.cpp).
    void update(float dt) override;
    /// The creation sequence (play_create.cpp).
    bool init() override;
    /// Touch handlers (play_touch.cpp). Began always claims the touch.
    bool onTouchBegan(const engine::Touch& touch);
    void onTouchEnded(const engine::Touch& touch);
    void onTouchMoved(const engine::Touch& touch);
    /// Keys press the buttons on screen (play_touch.cpp): Escape the open
    /// panel's close button or the back button, Space and P the pause button
    /// (and resume on the pause panel).
    bool onKeyPressed(engine::Key key);

    // --- countdown, pause, game over (play_countdown.cpp) ------------------
    /// One tick of the countdown, every second while scheduled.
    void timer(float dt);
    void Set_Pause_Panel();
    void Show_Pause_Panel();
    void Hide_Pause_Panel();
    void Set_Go_Panel();
    void Show_Go_Panel();

    // --- level complete (play_complete.cpp) --------------------------------
    void Set_Lc_Panel();
    /// One-shot, 0.7 s after a successful completion check.
    void Show_Lc_Panel(float dt);
    /// Called with Lc_Board once it has grown; the argument is not used.
    void Calculate_Star(engine::Node* board);

    // --- hints (play_hints.cpp) -------------------------------------------
    void Set_Hint_Shop();
    void Show_Hint_Shop();
    void Hide_Hint_Shop();
    void Get_Hint1();
    /// One-shot: releases the short touch lock.
    void Multi_Touch_Enable(float dt);

    // --- search and score (play_search.cpp) --------------------------------
    /// Runs the pop-up on a find's label; adds FIND_POINTS at its end.
    void Score_Pluse(engine::Label* popup);
    /// Runs the pop-up on a miss's label; adds MISS_POINTS at its end.
    void Score_Minuse(engine::Label* popup);
    void click_Sound();
    void right_Sound();

    // --- HUD, built by the creation sequence --------------------------------
    engine::Sprite* Level_Bg = nullptr;
    engine::Sprite* Play_Header = nullptr;
    engine::Sprite* Play_Footer = nullptr;
    engine::Sprite* Play_Panel[3] = {};
    engine::Label* Level_Label = nullptr;
    engine::Label* Score_Label = nullptr;
    engine::Label* Timer_Label = nullptr;
    engine::Sprite* Obj_Panel[Play_Layout::SLOTS] = {};
    engine::Label* Done_Label[Play_Layout::SLOTS] = {};
    engine::Sprite* Hint_Btn = nullptr;
    engine::Sprite* Hint_Panel = nullptr;
    engine::Label* Hint_Count_Label = nullptr;
    engine::Sprite* Pause_Btn = nullptr;
    engine::Sprite* Back_Btn = nullptr;
    engine::Label* Obj_Name[Play_Layout::ITEMS] = {};
    engine::Sprite* Obj_Sprite[Play_Layout::ITEMS] = {};
    engine::ParticleSystem* Hint_Particle = nullptr;
    engine::Sprite* Black_Layer = nullptr;

    // --- pause panel --------------------------------------------------------
    engine::Sprite* Pause_Board = nullptr;
    engine::Sprite* Pause_Title = nullptr;
    engine::Sprite* Pause_Sound_Text = nullptr;
    engine::Sprite* Pause_Music_Text = nullptr;
    engine::Sprite* Music1_Switch = nullptr;
    engine::Sprite* Music2_Switch = nullptr;
    engine::Sprite* Pause_Home_Btn = nullptr;
    engine::Sprite* Pause_Restart_Btn = nullptr;
    engine::Sprite* Pause_Resume_Btn = nullptr;
    engine::Sprite* Pause_Close_Btn = nullptr;

    // --- game-over panel ----------------------------------------------------
    engine::Sprite* Go_Board = nullptr;
    engine::Sprite* Go_Title = nullptr;
    engine::Sprite* Go_Score_Back = nullptr;
    engine::Label* Go_Text1 = nullptr;
    engine::Label* Go_Text2 = nullptr;
    engine::Label* Go_Score_Label = nullptr;
    engine::Sprite* Go_Home_Btn = nullptr;
    engine::Sprite* Go_Restart_Btn = nullptr;
    engine::Sprite* Go_Levels_Btn = nullptr;

    // --- level-complete panel -----------------------------------------------
    engine::Sprite* Lc_Board = nullptr;
    engine::Sprite* Lc_Ribbon = nullptr;
    engine::Sprite* Lc_Star_Back = nullptr;
    engine::Sprite* Lc_Star[3] = {};
    engine::Sprite* Lc_Score_Back = nullptr;
    engine::Label* Lc_Score_Label = nullptr;
    engine::Label* Lc_Gift_Label = nullptr;
    engine::Sprite* Lc_Claim_Btn = nullptr;
    engine::Sprite* Lc_Next_Btn = nullptr;
    engine::Sprite* Lc_Gift_Box = nullptr;

    // --- hint shop ------------------------------------------------------------
    engine::Sprite* Shop_Board = nullptr;
    engine::Sprite* Shop_Title = nullptr;
    engine::Sprite* Shop_Video_Btn = nullptr;
    engine::Sprite* Shop_Close_Btn = nullptr;

    // --- state ----------------------------------------------------------------
    int Timer_Min = Play_Layout::START_MIN;
    int Timer_Sec = Play_Layout::START_SEC;
    int Obj_Found[Play_Layout::ITEMS] = {};
    int Level_Score = 0;
    bool is_Playing = true;
    bool is_Hint_Pending = false;
    bool is_Go_Shown = false;
    bool is_Lc_Shown = false;
    bool is_Pause_Shown = false;
    bool is_Shop_Shown = false;
    bool is_Touch_Lock = false;
    int Place_Log_Index = 1;

private:
    // Creation steps (play_create.cpp).
    void Set_Ads();
    void Set_Volumes();
    void Set_Hud();
    void Set_Items();
    /// A panel's board, shrunk to nothing at the design centre above the
    /// dimmer until its panel grows it.
    engine::Sprite* Add_Panel_Board(const char* image);

    // Touch branches, one per state or control (each in its concern's file).
    void Hint_Btn_Touch(engine::Vec2 p);      // play_hints.cpp
    void Hint_Shop_Touch(engine::Vec2 world);  // play_hints.cpp
    void Picture_Touch(engine::Vec2 p);       // play_search.cpp
    void Play_Btns_Touch(engine::Vec2 p);     // play_countdown.cpp
    void Pause_Panel_Touch(engine::Vec2 world);
    void Go_Panel_Touch(engine::Vec2 world);
    void Lc_Panel_Touch(engine::Vec2 world);  // play_complete.cpp

    // Search (play_search.cpp).
    bool Is_Findable(int k) const;
    bool All_Found() const;
    void Find_Item(int k);
    void Miss(engine::Vec2 p);
    engine::Label* Add_Score_Popup(const Play_Points& points, engine::Vec2 at);
    void Run_Score_Popup(engine::Label* popup, int delta);
    void Add_Points(int delta);
    /// Books the points of pop-ups still flying, before the scene is left.
    void Settle_Score_Popups();

    // Countdown (play_countdown.cpp).
    void Schedule_Timer();
    void Stop_Timer();
    void Show_Black_Layer();
    void Hide_Black_Layer();
    void Open_Board(engine::Node* board, float scale);
    /// Pause panel switches.
    void Toggle_Music1();
    void Toggle_Music2();
    /// Fade change to the scene `factory` makes, after booking pending points.
    using Scene_Factory = std::unique_ptr<engine::Scene> (*)();
    void Leave_To(Scene_Factory factory);
    /// Fade change to a new play scene for `level` (restart, next level).
    void Play_Level(int level);

    // Level complete (play_complete.cpp).
    void Completion_Check();
    void Gift_Award();
    void Close_Pause_For_Complete();

    // Hints (play_hints.cpp).
    /// The play scene's step just before a rewarded video is shown.
    void Before_Show(const std::function<void()>& own_action);
    void Lock_Touch();

    // Shared by the files: the HUD scale and the scene-level press feedback.
    float Hud_Scale() const;
    void Press_Hud_Button(engine::Node* button);
    void Press_Panel_Button(engine::Node* button);
    /// `world` in a board's own space, or nothing while the board is at scale 0
    /// (a closed board can't be hit).
    static std::optional<engine::Vec2> Board_Point(const engine::Node* board, engine::Vec2 world);

    struct Score_Popup {
        engine::Label* Label;
        int Delta;
        bool Booked;
    };
    std::vector<Score_Popup> Score_Popups;
};
