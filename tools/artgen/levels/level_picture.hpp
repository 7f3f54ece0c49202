#pragma once
// Where a level's items stand and how big they are, shared by the placement
// tool (which chooses the spots) and the generator (which paints the scene
// around them and writes the item images at that size).
//
//   int side = Item_Side_At(7, 3, 0.8);       // longest side at depth 0.8
//   Bg_Layout lay = Level_Layout(7);          // the scene, with surfaces under the fixed items
//   Bg_Image pic = Render_Picture(lay, Plan_Clutter(lay, Level_Names_Of(7)));
#include <cstdint>
#include <string>
#include <vector>

#include "tools/artgen/levels/level_background.hpp"
#include "tools/artgen/scenes/clutter.hpp"
#include "tools/artgen/scenes/scene.hpp"

/// No item is drawn smaller than this (pixels of the design frame): a
/// finger on a phone needs it.
inline constexpr int ITEM_SIDE_MIN = 40;
inline constexpr int ITEM_SIDE_MAX = 86;

/// An item's longest side at a depth: its natural size, drawn per level and
/// item, scaled like the clutter at that depth.
int Item_Side_At(int level, int k, double depth);

/// Depth of the floor or ground at an image row (below the horizon).
double Ground_Depth(const Bg_Layout& layout, double y);

/// The ten display names of a level, in item order.
std::vector<std::string> Level_Names_Of(int level);

/// An item whose position was authored: its centre (image pixels) and the
/// size the scene gives it there.
struct Fixed_Item {
    int K = 0;
    double X = 0, Y = 0;
    int Side = 0, Width = 0, Height = 0;
};
std::vector<Fixed_Item> Fixed_Items(int level);

/// The scene of a level with a surface under each fixed item.
Bg_Layout Level_Layout(int level);

/// The finished picture of a layout and its clutter: scene, clutter, front
/// plane, the scene's light and a paper grain. Deterministic. `density` 2
/// paints the same picture at 2048 x 1536.
/// `items`, when given, get their contact shadows.
Bg_Image Render_Picture(const Bg_Layout& layout, const std::vector<Decoy>& clutter, int density = 1,
                        const std::vector<Clutter_Item>& items = {});
/// The paper grain of a level's picture at a design pixel, in levels of 255
/// added to each channel: the same for every density.
double Paper_Grain(int level, int design_x, int design_y);
/// Multiplies premultiplied ARGB pixels of an image whose top-left corner is
/// at (x0, y0) in the picture (design pixels) by the scene's light there;
/// the image has `density` pixels to a design pixel.
void Apply_Light_To_Image(const Bg_Layout& layout, double x0, double y0, int width, int height,
                          std::vector<std::uint32_t>& pixels, int density = 1);
