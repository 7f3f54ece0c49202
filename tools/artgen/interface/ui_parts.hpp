#pragma once
// The interface images, split by where they appear. Each function paints its
// images into `dir` (the asset folder) under the names the game loads.
#include <cmath>
#include <string>

#include "tools/artgen/interface/paint_widgets.hpp"

void Paint_Ui_Hud(const std::string& dir);       // play screen strips, plates, HUD buttons
void Paint_Ui_Boards(const std::string& dir);    // pause, game over, settings, level complete, hint shop
void Paint_Ui_Menus(const std::string& dir);     // main menu, bunch and level selection
void Paint_Ui_Pointers(const std::string& dir);  // the focus ring's corner, the controller's cursor

/// Whole design units an image must grow by on each side for a shadow that
/// reaches `beyond` past its edge (nothing when it stays inside).
inline int Room_For(double beyond) { return beyond > 0 ? static_cast<int>(std::ceil(beyond)) : 0; }

// Shared by the three: one look for every round icon button and every title.
// `shadow_room`: the image grows on every side by as much as the button's
// shadow reaches, so that the shadow is drawn whole (the main menu's buttons
// stand alone on the backdrop); without it the image is the button's size.
void Save_Round_Button(const std::string& path, int size, paint::Rgb colour, paint::Icon_Kind icon,
                       double icon_scale = 0.5, bool shadow_room = false);
void Save_Title(const std::string& path, int w, int h, const std::string& words, paint::Rgb colour, double text_size);
/// A pill button with words and an icon on one side; `glow` > 0 adds a yellow halo of that width.
/// Throws std::runtime_error when the words do not fit at `size`.
void Save_Word_Button(const std::string& path, int w, int h, paint::Rgb colour, const std::string& words, double size,
                      paint::Icon_Kind icon, bool icon_right, double glow = 0, bool shadow_room = false);
