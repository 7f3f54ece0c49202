#pragma once
// Opening and closing a panel board with its dimmer. Every panel of the game
// (the settings popup, the pause, game-over, level-complete and hint-shop
// panels) is a board at the design centre above a full-screen dimmer, both
// built hidden at scale 0 when the scene is created:
//
// ```cpp
//   engine::Sprite* Black_Layer = Add_Dimmer(*this);
//   engine::Sprite* Setting_Board = Add_Panel_Board(*this, "setting_board.png");
//   Open_Board(Setting_Board, Black_Layer, SCALE_XY);
//   Close_Board(Setting_Board, Black_Layer, [] { /* the popup is shut */ });
// ```
//
// The scene owns both; the handles live as long as the scene.
#include <functional>
#include <optional>

#include "engine/base/geometry.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/sprite.hpp"

/// Seconds a board takes to open or to close.
inline constexpr float PANEL_SECONDS = 0.5f;
/// The z-order of the dimmer and of every board above the scene's own nodes.
inline constexpr int PANEL_Z = 1000;

/// "black_layer.png" at the centre of the visible area, hidden (scale 0),
/// at PANEL_Z. Add it before the boards so they draw above it.
engine::Sprite* Add_Dimmer(engine::Scene& scene);
/// `image` at the design centre (512, 384), hidden (scale 0), at PANEL_Z.
engine::Sprite* Add_Panel_Board(engine::Scene& scene, const char* image);

/// The dimmer covers the screen at once (x SCALE_X, y SCALE_Y); the board
/// grows to `scale` (usually SCALE_XY) over PANEL_SECONDS under a back-out
/// ease, overshooting slightly before it settles. With is_Reduced_Motion it
/// is at `scale` at once and fades in over PANEL_SECONDS instead.
void Open_Board(engine::Node* board, engine::Node* dimmer, float scale);
/// The dimmer goes at once; then Shrink_Board. Actions already running on
/// the board go on: a caller whose board may still be closing stops them
/// first.
void Close_Board(engine::Node* board, engine::Node* dimmer, std::function<void()> on_closed = {});
/// The board alone, the dimmer left as it is: it shrinks to 0 over
/// PANEL_SECONDS under a back-in ease (with is_Reduced_Motion it fades out
/// over that time and is then set to scale 0), then `on_closed` runs (when
/// given).
void Shrink_Board(engine::Node* board, std::function<void()> on_closed = {});

/// `world` in the board's own coordinates; none while the board is hidden
/// (scale 0 on either axis), whose children can then not be hit.
std::optional<engine::Vec2> Board_Point(const engine::Node* board, engine::Vec2 world);
