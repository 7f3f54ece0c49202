#pragma once
// Adding a scene-level sprite in the design frame.
//
// ```cpp
//   engine::Sprite* Main_Bg = Add_Full_Screen(*this, "Main_BG.png");
//   engine::Sprite* Home_Btn = Add_Sprite(*this, "Main_Home.png", {49, 650}, Resting_Scale(0.8f));
// ```
//
// The scene keeps them; the handles live as long as the scene.
#include <string>

#include "engine/base/geometry.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/sprite.hpp"

/// A full-screen picture centred in the visible area, stretched by
/// (SCALE_X, SCALE_Y) so a 1024 x 768 image fills the screen exactly.
engine::Sprite* Add_Full_Screen(engine::Scene& scene, const std::string& image);
/// A sprite placed at a design point with one uniform scale.
engine::Sprite* Add_Sprite(engine::Scene& scene, const std::string& image, engine::Vec2 design, float scale);
