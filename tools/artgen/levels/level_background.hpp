#pragma once
// Rendering a level's finished picture: the scene, its clutter fitted
// around the level's items, the front plane, the light and a paper grain.
// Used by the background generator and its tests.
//
//   Bg_Image img = Render_Background(7);     // 1024 x 768, RGB
//   Write_Jpeg(img, "Level_BG_7.jpg", 88);
#include <cstdint>
#include <string>
#include <vector>

#include "tools/artgen/painting/rgb_image.hpp"

struct Decoy;
struct Clutter_Item;
/// The boxes of a level's ten items (catalogue centre, size from the scene).
std::vector<Clutter_Item> Level_Item_Boxes(int level);
/// The clutter of a level as painted, fitted around its items.
std::vector<Decoy> Plan_Decoys(int level);
/// The full picture of a level (1..50). Deterministic.
Bg_Image Render_Background(int level);
/// Writes a baseline JPEG; false (and a log line) when the file cannot be written.
bool Write_Jpeg(const Bg_Image& img, const std::string& path, int quality);
