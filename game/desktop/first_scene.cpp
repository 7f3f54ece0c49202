/*
 * Gives the launcher a fresh Main_Screen scene, which the caller owns.
 */
#include "game/desktop/first_scene.hpp"

#include "game/menus/main_screen.hpp"

std::unique_ptr<engine::Scene> First_Scene() { return Main_Screen::createScene(); }
