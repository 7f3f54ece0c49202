#pragma once
// Placeholder declaration: the play-screen work replaces this file with the full class.
#include <memory>

#include "engine/scene/scene.hpp"

class Game_Play3 : public engine::Scene {
public:
    static std::unique_ptr<engine::Scene> createScene();
};
