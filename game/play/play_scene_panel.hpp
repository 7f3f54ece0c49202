#pragma once
// What the play scene's four panels have in common: a panel board of the
// interface kit (at the design centre above the dimmer, built at scale 0
// with the scene, its children in the board's own unscaled coordinates), the
// table of its buttons through which the scene hands it every touch, and the
// keys that stand for its buttons, while it is the open panel.
//
// ```cpp
//   class Notice_Panel : public Play_Scene_Panel {
//   public:
//       Notice_Panel(engine::Scene& s, engine::Sprite& dim) : Play_Scene_Panel(s, dim, "setting_board.png") {
//           Ok_Btn = Add_Board_Sprite(Board, {"level_next.png", 226, 99});
//           Taps = {Pressing(Ok_Btn, [this] { Close([] {}); })};
//       }
//       void Show() { Open(SCALE_XY); }
//       Focus_Ring::Buttons Focus_Buttons() const override { return Table_Buttons(Taps); }
//       engine::Sprite* Ok_Btn = nullptr;
//   };
//   Notice_Panel notice(*this, *Add_Dimmer(*this));
//   notice.Show();
// ```
//
// The scene tree owns the nodes; a panel keeps non-owning handles, and the
// scene keeps the panel for as long as it lives.
#include <functional>
#include <optional>

#include "engine/input/keys.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/sprite.hpp"
#include "game/ui/button_table.hpp"
#include "game/ui/focus_ring.hpp"

class Play_Scene_Panel {
public:
    virtual ~Play_Scene_Panel() = default;
    Play_Scene_Panel(const Play_Scene_Panel&) = delete;
    Play_Scene_Panel& operator=(const Play_Scene_Panel&) = delete;

    /// A touch while this is the open panel, in world coordinates: the first
    /// row of `Taps` whose button it hits acts; a closed board takes nothing.
    void Touch(engine::Vec2 world);
    /// The button `key` presses on this panel, or nullptr: a panel without a
    /// close button leaves the choice to the player's tap.
    virtual const engine::Node* Key_Button(engine::Key key) const;
    /// The buttons the focus ring walks while this panel is open, in
    /// reading order (game/ui/focus_ring.hpp); Enter with none focused
    /// presses Key_Button(Enter), the panel's primary button.
    virtual Focus_Ring::Buttons Focus_Buttons() const = 0;

    /// The board: scale 0 while closed.
    engine::Sprite* const Board;

protected:
    Play_Scene_Panel(engine::Scene& scene, engine::Sprite& dimmer, const char* board_image);

    /// Dims the scene and grows the board to `scale`; `grown` runs once it
    /// has (the board is its argument).
    void Open(float scale, std::function<void(engine::Node*)> grown = {});
    /// Lifts the dimmer at once and shrinks the board; `closed` runs once it
    /// is shut.
    void Close(std::function<void()> closed);
    /// Stops what the board is doing and shrinks it, leaving the dimmer for
    /// the panel that follows.
    void Shrink();

    /// `world` in the board's own space, or nothing while the board is at
    /// scale 0 (a closed board can't be hit).
    std::optional<engine::Vec2> Board_Point(engine::Vec2 world) const;
    /// A button on a board pressed: the click, and its dip to 0.9 and back.
    static void Press(engine::Node* button);
    /// A row of `Taps`: the button's press, then `then`; `enabled` as the
    /// row's own (unset: always).
    static Button_Row Pressing(engine::Node* button, std::function<void()> then, std::function<bool()> enabled = {});

    /// The panel's buttons in the order a touch tries them; its constructor
    /// fills it once the buttons are built.
    Button_Table Taps;

private:
    engine::Sprite& Dimmer;
};
