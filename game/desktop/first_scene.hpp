#pragma once
// The scene the game opens on, made by the launcher as its last step.
//
// ```cpp
//   D().runWithScene(First_Scene());
// ```
#include <memory>

#include "engine/scene/scene.hpp"

/// A new main menu.
std::unique_ptr<engine::Scene> First_Scene();
