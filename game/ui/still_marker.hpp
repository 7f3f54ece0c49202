#pragma once
// The still marker that stands in for a moving particle effect when the
// player asked for reduced motion: a ring of gold stars that does not move,
// where the hint's stars circle and a find's stars burst.
//
// ```cpp
//   engine::Node& parent = *this;
//   auto ring = Still_Star_Ring();
//   ring->setScale(SCALE_XY);  // as the particle system it replaces
//   ring->setPosition(Design_Pos(512, 384));
//   parent.addChild(std::move(ring), 200);
// ```
//
// The ring is in the particle files' units: centred on its position, as
// wide as the hint's circling stars. Fade it to make it go; it never moves.
#include <memory>

#include "engine/scene/node.hpp"

/// A node with the ring's stars as children, at opacity 255.
std::unique_ptr<engine::Node> Still_Star_Ring();
