#pragma once
// Screen scaling: every layout is given in a 1024 x 768 design frame (y up)
// and placed through these helpers, on the screen the director runs.
//
// ```cpp
//   Compute_Scaling(D().visibleSize());  // the launcher, once
//   auto title = engine::Sprite::create("Main_Title.png");
//   title->setPosition(Design_Pos(507, 537));
//   title->setScale(SCALE_XY);
//   addChild(std::move(title));
// ```
#include "engine/base/geometry.hpp"
#include "engine/scene/director.hpp"

/// Writes SCALE_X, SCALE_Y, SCALE_XY and is_Iphone from the visible size,
/// in single precision as the layouts were authored.
void Compute_Scaling(engine::Size visible);

/// A design point placed on this screen: (x * SCALE_X, y * SCALE_Y).
engine::Vec2 Design_Pos(float x, float y);

/// The game's one font.
inline constexpr const char* GAME_FONT = "fonts/WendyOne-Regular.ttf";

/// The running director, which every screen lays out on, plays through and
/// stores through: `D().store()`, `D().visibleSize()`.
inline engine::Director& D() { return engine::Director::instance(); }
