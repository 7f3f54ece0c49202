#pragma once
// The game-over panel: "Better Luck Next Time !", the total score, and
// home, restart and levels, each of which leaves the scene. It has no close
// button: game over only ends with a scene change.
//
// ```cpp
//   engine::Sprite* dimmer = Add_Dimmer(*this);
//   // the scene keeps the panel (a member) and hands it every touch while it is open
//   Game_Over_Panel over(*this, *dimmer,
//                        {.On_Home = [] { Fade_Change(Main_Screen::createScene()); },
//                         .On_Restart = [] { Fade_Change(Game_Play3::createScene()); },
//                         .On_Levels = [] { Fade_Change(Level_Screen::createScene()); }});
//   over.Show();
// ```
#include <functional>

#include "engine/scene/label.hpp"
#include "game/play/play_scene_panel.hpp"

class Game_Over_Panel : public Play_Scene_Panel {
public:
    struct Actions {
        std::function<void()> On_Home;
        std::function<void()> On_Restart;
        std::function<void()> On_Levels;
    };
    Game_Over_Panel(engine::Scene& scene, engine::Sprite& dimmer, Actions actions);

    /// Plays "game_over.mp3" when effects are on and opens on the stored total.
    void Show();

    /// Only Enter: the restart button (another try), the panel's main choice.
    const engine::Node* Key_Button(engine::Key key) const override;
    Focus_Ring::Buttons Focus_Buttons() const override;

    engine::Sprite* Go_Title = nullptr;
    engine::Sprite* Go_Score_Back = nullptr;
    engine::Label* Go_Text1 = nullptr;
    engine::Label* Go_Text2 = nullptr;
    engine::Label* Go_Score_Label = nullptr;
    engine::Sprite* Go_Home_Btn = nullptr;
    engine::Sprite* Go_Restart_Btn = nullptr;
    engine::Sprite* Go_Levels_Btn = nullptr;
};
