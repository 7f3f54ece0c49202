#pragma once
// The one way from screen to screen: a 0.5 s fade through black to a newly
// created scene.
//
// ```cpp
//   Fade_Change(Main_Screen::createScene());
//   Fade_Change_When_Ready(Bunch_Screen_Art(), &Bunch_Screen::createScene);
// ```
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/scene.hpp"

/// Replaces the running scene through a 0.5 s fade through black; nothing
/// happens when `next` is null (its creation failed).
void Fade_Change(std::unique_ptr<engine::Scene> next);

using Screen_Factory = std::unique_ptr<engine::Scene> (*)();
/// Builds the scene `make` makes and fades to it once the files in `art`
/// are present: at once where all art is on disk; a browser page may first
/// download them, showing its progress over the current screen.
void Fade_Change_When_Ready(const std::vector<std::string>& art, Screen_Factory make);
