#pragma once
// The game-over panel: "Better Luck Next Time !", the total score, and
// home, restart and levels, each of which leaves the scene. It has no close
// button: game over only ends with a scene change.
//
//   Game_Over_Panel over(scene, dimmer, {.On_Home = ..., .On_Restart = ..., .On_Levels = ...});
//   over.Show();
#include <functional>

#include "engine/scene/label.hpp"
#include "game/play/board_panel.hpp"

class Game_Over_Panel : public Board_Panel {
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
