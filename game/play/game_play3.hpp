#pragma once
// Game_Play3: the play screen. One level of ten hidden items against a
// three-minute countdown, with its pause, game-over and level-complete
// panels and the hint shop.
//
// ```cpp
//   SEL_LEVELS = 7;
//   D().replaceScene(Game_Play3::createScene());   // a fresh attempt
// ```
//
// Every entry (level selection, restart, next level) builds a new instance,
// so an attempt always starts at 03:00 with nothing found. The level is
// taken from SEL_LEVELS once, by createScene; the scene never reads the
// global again, so whatever sets it for the next scene can't touch this
// one's records. All nodes are built at creation and owned by the scene
// tree; the node members are non-owning handles. The four panels are objects
// of their own (pause_panel, game_over_panel, level_complete_panel,
// hint_shop), owned by the scene; each builds its board and takes the touch
// while it is the open one. The scene keeps the state and says what the
// panels' buttons mean, spread over files by concern:
//   game_play3_create.cpp     createScene, the creation sequence, the HUD layout
//   game_play3_touch.cpp      touch and key dispatch, pause and back, the layout log
//   game_play3_zoom.cpp       the picture's zoom and pan, the hint's edge marker
//   game_play3_search.cpp     finds, misses and the score pop-ups
//   game_play3_hints.cpp      hint button, the shop's buttons, per-frame update
//   game_play3_countdown.cpp  timer, pause and game over, leaving the scene
//   game_play3_complete.cpp   completion check, stars and records, gift
// What it does not do: it never reads the catalogue after creation, and it
// stores nothing but the keys of the progress store.
#include <functional>
#include <memory>
#include <vector>

#include "engine/input/gesture_recognizer.hpp"
#include "engine/scene/label.hpp"
#include "engine/scene/particle_system.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/sprite.hpp"
#include "game/levels/level_catalogue.hpp"
#include "game/play/game_over_panel.hpp"
#include "game/play/hint_shop.hpp"
#include "game/play/level_complete_panel.hpp"
#include "game/play/pause_panel.hpp"
#include "game/play/play_rules.hpp"
#include "game/play/play_view.hpp"
#include "game/ui/button_table.hpp"
#include "game/ui/focus_ring.hpp"

// Layout and timing of the scene itself. Each panel keeps the table of its
// own children in its own file.
namespace Play_Layout {
inline constexpr int ITEMS = ITEMS_PER_LEVEL;
inline constexpr int SLOTS = 5;
/// Design x of name slots 1..5 (index 0..4); slot s lists item s, then item s+5.
inline constexpr float SLOT_X[SLOTS] = {186, 366, 546, 726, 907};
inline constexpr float SLOT_NAME_Y = 55;
inline constexpr float SLOT_BACK_Y = 56;
/// Wide screens draw the HUD and the items a little smaller.
inline constexpr float WIDE_HUD_FACTOR = 0.85f;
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
    /// Per-frame update while a rewarded video is pending (game_play3_hints.cpp).
    void update(float dt) override;
    /// The creation sequence (game_play3_create.cpp).
    bool init() override;
    /// The program ends here: points still flying and a rating not yet
    /// stored are booked as leaving the scene books them (game_play3_complete.cpp).
    void onQuit() override;
    /// Every touch, mouse and fingers (game_play3_touch.cpp): the mouse, and a
    /// finger that lands on a button or a panel, go one at a time to the
    /// single-touch handlers below; fingers on the picture go to the tap rule
    /// (`Gestures`), which makes taps, pans and pinches of them.
    void Touch_Began(const engine::Touch& touch);
    void Touch_Moved(const engine::Touch& touch);
    void Touch_Ended(const engine::Touch& touch);
    void Touch_Cancelled(const engine::Touch& touch);
    /// The single touch's handlers (game_play3_touch.cpp): judged at its press.
    bool onTouchBegan(const engine::Touch& touch);
    void onTouchEnded(const engine::Touch& touch);
    void onTouchMoved(const engine::Touch& touch);
    /// Keys press the buttons on screen (game_play3_touch.cpp): Escape the open
    /// panel's close button or the back button, Space and P the pause button
    /// (and resume on the pause panel), H the hint button; +, -, 0 and the
    /// arrows move the view. Tab (and on a panel the arrows) moves the focus
    /// ring, Enter presses the focused button or the panel's primary one.
    bool onKeyPressed(engine::Key key);

    // --- the picture's view (game_play3_zoom.cpp) ------------------------------------
    /// Zoom by `factor` about a screen point; pan by screen pixels; back to
    /// the whole picture. Each does nothing while a panel is open.
    void Zoom_View(engine::Vec2 about, float factor);
    void Pan_View(engine::Vec2 by);
    /// Two fingers' step: the picture at `from` goes to `to`, zoomed by `factor`.
    void Pinch_View(engine::Vec2 from, engine::Vec2 to, float factor);
    void Reset_View();
    /// The screen between the footer and the header, where the picture shows.
    engine::Rect Picture_Area() const;
    /// Where a node of the picture shows on screen now.
    engine::Vec2 On_Screen(const engine::Node* in_picture) const;
    /// Shows the hint's edge marker when the star is outside the view.
    void Place_Hint_Marker();

    // --- countdown, pause, game over (game_play3_countdown.cpp) ------------------
    /// One tick of the countdown, every second while scheduled.
    void timer(float dt);
    void Set_Pause_Panel();
    void Show_Pause_Panel();
    void Hide_Pause_Panel();
    void Set_Go_Panel();
    void Show_Go_Panel();

    // --- level complete (game_play3_complete.cpp) --------------------------------
    void Set_Lc_Panel();
    /// One-shot, 0.7 s after a successful completion check.
    void Show_Lc_Panel(float dt);
    /// Called with the level-complete board once it has grown; the argument
    /// is not used.
    void Calculate_Star(engine::Node* board);
    /// Stores the level's rating (the best ever reached), once.
    void Book_Stars(int stars);

    // --- hints (game_play3_hints.cpp) -------------------------------------------
    void Set_Hint_Shop();
    void Show_Hint_Shop();
    void Hide_Hint_Shop();
    void Get_Hint1();
    /// One-shot: releases the short touch lock.
    void Multi_Touch_Enable(float dt);

    // --- search and score (game_play3_search.cpp) --------------------------------
    /// Runs the pop-up on a find's label; adds FIND_POINTS at its end.
    void Score_Pluse(engine::Label* popup);
    /// Runs the pop-up on a miss's label; adds MISS_POINTS at its end.
    void Score_Minuse(engine::Label* popup);
    void click_Sound();
    void right_Sound();

    // --- HUD, built by the creation sequence --------------------------------
    /// The picture under the view: background, items, the hint's star. Its
    /// position and scale are the view's; everything else stays fixed.
    engine::Node* Picture = nullptr;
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
    /// The hint's stars: the circling particles, or with reduced motion a
    /// still ring (game/ui/still_marker.hpp). Parked off the picture when
    /// no hint is shown.
    engine::Node* Hint_Particle = nullptr;
    /// At the picture's edge, pointing at the hint's star when it is out of view.
    engine::Sprite* Hint_Marker = nullptr;
    /// The dimmer under every panel.
    engine::Sprite* Black_Layer = nullptr;

    // --- the panels, built hidden by Set_Pause_Panel .. Set_Hint_Shop --------
    std::unique_ptr<Pause_Panel> Pause;
    std::unique_ptr<Game_Over_Panel> Game_Over;
    std::unique_ptr<Level_Complete_Panel> Level_Complete;
    std::unique_ptr<Hint_Shop> Shop;

    // --- state ----------------------------------------------------------------
    /// The keys' way through the HUD's and the open panel's buttons.
    Focus_Ring Ring;
    Play_View View;
    /// The tap rule for fingers on the picture.
    std::unique_ptr<engine::GestureRecognizer> Gestures;
    int Timer_Min = Play_Layout::START_MIN;
    int Timer_Sec = Play_Layout::START_SEC;
    int Obj_Found[Play_Layout::ITEMS] = {};
    int Level_Score = 0;
    bool is_Playing = true;
    bool is_Hint_Pending = false;
    bool is_Go_Shown = false;
    bool is_Lc_Shown = false;
    bool is_Star_Due = false;  // the completion is stored; its rating follows the board's growth
    bool is_Star_Booked = false;
    bool is_Pause_Shown = false;
    bool is_Shop_Shown = false;
    bool is_Touch_Lock = false;
    int Place_Log_Index = 1;

private:
    // Creation steps (game_play3_create.cpp).
    void Set_Ads();
    void Set_Volumes();
    void Set_Hud();
    void Set_Items();

    /// The panel that takes every touch now, or nullptr while the picture
    /// and the header do (game_play3_touch.cpp).
    Play_Scene_Panel* Open_Panel() const;

    // The picture and the header, tried in this order for one touch.
    void Hint_Btn_Touch(engine::Vec2 p);   // game_play3_hints.cpp
    void Picture_Press(engine::Vec2 p);    // game_play3_zoom.cpp: the marker, else the search
    void Play_Btns_Touch(engine::Vec2 p);  // game_play3_touch.cpp
    /// The header's pause and back buttons as a touch tries them (game_play3_touch.cpp).
    void Set_Play_Btns();
    Button_Table Play_Btns;
    /// A finger's tap on the picture, once the tap rule has made it one.
    void Picture_Tap(engine::Vec2 p);
    /// The view may change and the picture take taps: playing, no panel.
    bool Picture_Free() const;
    /// A press on the marker pans to the star; true when it was one.
    bool Hint_Marker_Touch(engine::Vec2 p);  // game_play3_zoom.cpp
    void Apply_View();                       // game_play3_zoom.cpp
    void Set_View();                         // game_play3_zoom.cpp: the view, its marker and listeners

    // Search (game_play3_search.cpp). `picture` is the tap's point on the picture,
    // `screen` where it was on screen.
    void Picture_Touch(engine::Vec2 picture, engine::Vec2 screen);
    bool Is_Findable(int k) const;
    bool All_Found() const;
    void Find_Item(int k);
    /// The stars where a find was made: a burst, or a still ring that fades.
    void Add_Find_Burst(engine::Vec2 at);
    void Miss(engine::Vec2 screen);
    engine::Label* Add_Score_Popup(const Play_Points& points, engine::Vec2 at);
    void Run_Score_Popup(engine::Label* popup, int delta);
    void Add_Points(int delta);
    /// Books the points of pop-ups still flying, before the scene is left.
    void Settle_Score_Popups();

    // Countdown and leaving (game_play3_countdown.cpp).
    void Schedule_Timer();
    void Stop_Timer();
    /// Fade change to the scene `factory` makes, after booking pending points.
    using Scene_Factory = std::unique_ptr<engine::Scene> (*)();
    void Leave_To(Scene_Factory factory);
    /// Fade change to a new play scene for `level` (restart, next level).
    void Play_Level(int level);
    /// Stops the countdown and the per-frame update: the scene is being left.
    void Stop_Play();

    // Level complete (game_play3_complete.cpp).
    void Completion_Check();
    void Next_Level();
    void Claim_Gift();
    void Gift_Award();
    void Close_Pause_For_Complete();

    // Hints (game_play3_hints.cpp).
    /// The play scene's step just before a rewarded video is shown.
    void Before_Show(const std::function<void()>& own_action);
    void Lock_Touch();
    void Shop_Video();

    // Shared by the files: the HUD scale and the scene-level press feedback.
    float Hud_Scale() const;
    void Press_Hud_Button(engine::Node* button);

    struct Score_Popup {
        engine::Label* Label;
        int Delta;
        bool Booked;
    };
    std::vector<Score_Popup> Score_Popups;

    // The touch handled as one, at its press (game_play3_touch.cpp).
    struct Single_Touch {
        bool Down = false;
        engine::TouchSource Source = engine::TouchSource::Mouse;
        int Id = 0;
    };
    Single_Touch Single;
};
