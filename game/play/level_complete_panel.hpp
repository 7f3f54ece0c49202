#pragma once
// The level-complete panel: the ribbon and one to three stars, the total
// score, the gift (one normal hint, claimed by starting a rewarded video)
// and the next button. The rating and the records are the scene's; the
// panel shows them.
//
// ```cpp
//   engine::Sprite* dimmer = Add_Dimmer(*this);
//   bool is_Touch_Lock = false;  // the scene's: set while a video is asked for
//   // the scene keeps the panel (a member) and hands it every touch while it is open
//   Level_Complete_Panel done(*this, *dimmer, is_Touch_Lock, {.On_Next = [] {}, .On_Gift = [] {}});
//   done.Show([&done](engine::Node*) { done.Show_Stars(3); });  // once the board has grown
//   done.Start_Claim([&done] { done.Show_Claimed(); });         // the gift's video started
// ```
#include <cstdint>
#include <functional>

#include "engine/scene/label.hpp"
#include "game/play/play_scene_panel.hpp"

class Level_Complete_Panel : public Play_Scene_Panel {
public:
    struct Actions {
        std::function<void()> On_Next;
        /// A tap on the unclaimed gift (the claim button or the box).
        std::function<void()> On_Gift;
    };
    /// The gift is ignored while `touch_lock` (the scene's) is set.
    Level_Complete_Panel(engine::Scene& scene, engine::Sprite& dimmer, const bool& touch_lock, Actions actions);

    /// Plays the level-complete sound when effects are on, shows the stored
    /// total and grows the board (a little smaller on wide screens); `grown`
    /// runs once it has.
    void Show(std::function<void(engine::Node*)> grown);
    /// Fills `stars` (1..3) one after another; three also show the ribbon.
    void Show_Stars(int stars);
    /// The video is about to start: the claim button shrinks away, then
    /// `awarded` runs.
    void Start_Claim(std::function<void()> awarded);
    /// The gift is taken: marked, the caption changes, next moves up and pulses.
    void Show_Claimed();

    /// Only Enter: the next button.
    const engine::Node* Key_Button(engine::Key key) const override;
    Focus_Ring::Buttons Focus_Buttons() const override;

    engine::Sprite* Lc_Ribbon = nullptr;
    engine::Sprite* Lc_Star_Back = nullptr;
    engine::Sprite* Lc_Star[3] = {};
    engine::Sprite* Lc_Score_Back = nullptr;
    engine::Label* Lc_Score_Label = nullptr;
    engine::Label* Lc_Gift_Label = nullptr;
    engine::Sprite* Lc_Claim_Btn = nullptr;
    engine::Sprite* Lc_Next_Btn = nullptr;
    engine::Sprite* Lc_Gift_Box = nullptr;

private:
    const bool& Touch_Lock;
};
