#pragma once
// Placeholder declaration: the menus work replaces this file with the full class.
#include <memory>

#include "engine/scene/scene.hpp"

class Level_Screen : public engine::Scene {
public:
    static std::unique_ptr<engine::Scene> createScene();
};
