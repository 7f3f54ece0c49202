#pragma once
// What the play scene's four panels have in common. A panel is a board at
// the design centre, above the full-screen dimmer, built at scale 0 with the
// scene; its children sit in the board's own unscaled coordinates, so the
// whole panel grows and shrinks with the board. While it is the open panel
// the scene hands it every touch, and the keys that stand for its buttons.
//
//   class Quiz_Panel : public Board_Panel {
//   public:
//       Quiz_Panel(engine::Scene& s, engine::Sprite& dim) : Board_Panel(s, dim, "quiz.png") {}
//       void Touch(engine::Vec2 world) override;
//   };
//
// The scene tree owns the nodes; a panel keeps non-owning handles, and the
// scene keeps the panel for as long as it lives.
#include <functional>
#include <optional>

#include "engine/input/keys.hpp"
#include "engine/scene/label.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/sprite.hpp"

/// The z-order of the dimmer and of every board; a board added after the
/// dimmer draws above it.
inline constexpr int PANEL_Z = 1000;

/// One child of a board: its image (or a label's first text) and its place
/// in the board's unscaled coordinates.
struct Board_Spot {
    const char* Content;
    float X, Y;
};

class Board_Panel {
public:
    virtual ~Board_Panel() = default;
    Board_Panel(const Board_Panel&) = delete;
    Board_Panel& operator=(const Board_Panel&) = delete;

    /// A touch while this is the open panel, in world coordinates.
    virtual void Touch(engine::Vec2 world) = 0;
    /// The button `key` presses on this panel, or nullptr: a panel without a
    /// close button leaves the choice to the player's tap.
    virtual const engine::Node* Key_Button(engine::Key key) const;

    /// The board: scale 0 while closed.
    engine::Sprite* const Board;

protected:
    Board_Panel(engine::Scene& scene, engine::Sprite& dimmer, const char* board_image);

    /// Dims the scene and grows the board to `scale`; `grown` runs once it
    /// has (the board is its argument).
    void Open(float scale, std::function<void(engine::Node*)> grown = {});
    /// Lifts the dimmer at once and shrinks the board; `closed` runs once it
    /// is shut.
    void Close(std::function<void()> closed);
    /// Shrinks the board and leaves the dimmer for the panel that follows.
    void Shrink();

    /// `world` in the board's own space, or nothing while the board is at
    /// scale 0 (a closed board can't be hit).
    std::optional<engine::Vec2> Board_Point(engine::Vec2 world) const;
    /// A button on a board pressed: the click, and its dip to 0.9 and back.
    static void Press(engine::Node* button);

    engine::Sprite* Add_Sprite(const char* image, float x, float y);
    engine::Sprite* Add_Sprite(const Board_Spot& spot) { return Add_Sprite(spot.Content, spot.X, spot.Y); }
    engine::Label* Add_Label(const Board_Spot& spot, float size, engine::Color3B colour);

private:
    engine::Sprite& Dimmer;
};
