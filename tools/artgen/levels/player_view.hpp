#pragma once
// The picture a player sees: the level's background as the game loads it
// (decoded from its JPEG) with the ten item images drawn over it, each
// centred on its catalogue spot. The review's player view and its
// stand-out figures are made from it.
//
//   Bg_Image bg = Read_Jpeg_File(dir + "/Level_BG_7.jpg");
//   std::vector<Item_Art_Image> items = ...;   // the level's ten PNGs
//   Bg_Image view = Compose_Player_View(bg, 7, items, 1);
//   Bg_Image same = Level_Player_View(7);      // the same, made in memory
#include <algorithm>
#include <cmath>
#include <vector>

#include "tools/artgen/items/item_art.hpp"
#include "tools/artgen/levels/level_background.hpp"
#include "tools/artgen/painting/jpeg_code.hpp"
#include "tools/artgen/scenes/clutter.hpp"
#include "tools/artgen/scenes/difficulty.hpp"
#include "tools/artgen/scenes/scene.hpp"

/// The top-left pixel of an item image of `width` x `height` real pixels
/// centred on item k's spot, at `density`.
struct Pixel_Spot {
    int X = 0, Y = 0;
};
Pixel_Spot Item_Top_Left(int level, int k, int width, int height, int density);

/// Item k of a level as the generator writes it: drawn at the size its
/// scene gave it, lit by the scene's light where it stands, and without
/// the pixels the things of `clutter` standing in front of it cover (the
/// picture shows them there). `picture` is the level's picture before its
/// coding, at `density`.
/// `draw_down` (0..1, from Item_Draw_Downs) says how far it is drawn
/// down towards the clutter's own energy: colours part of the way to its
/// mean, a soft inside.
Item_Art_Image Level_Item_Image(int level, int k, const Bg_Layout& layout, const std::vector<Decoy>& clutter,
                                const Bg_Image& picture, int density, double draw_down);

/// The most an item of a level may stand out (the stand-out score, 50 is
/// like the clutter): calm levels let their items stand out somewhat, hard
/// ones not beyond the clutter's own middle.
/// The allowance falls fastest over the first bunches.
inline constexpr double STAND_OUT_ALLOWED_CALM = 68, STAND_OUT_ALLOWED_HARD = 40;
inline double Stand_Out_Allowed(int level) {
    return STAND_OUT_ALLOWED_CALM +
           (STAND_OUT_ALLOWED_HARD - STAND_OUT_ALLOWED_CALM) * std::pow(Level_Difficulty(level), 0.7);
}
inline constexpr int DRAW_DOWN_STEPS = 4;
/// How far each of a level's items is drawn down: measured on `picture`
/// (its design density, before coding) with the items as the game draws
/// them, an item standing out beyond Stand_Out_Allowed is drawn down in
/// steps of 1 / DRAW_DOWN_STEPS until it does not, or as far as it goes.
/// The other densities take the same amounts.
std::vector<double> Item_Draw_Downs(int level, const Bg_Layout& layout, const std::vector<Decoy>& clutter,
                                    const Bg_Image& picture);

/// Leaves out of an image at `at` (real pixels) what the covers of item k
/// in `clutter` hide: its alpha times what the covers leave uncovered.
void Cut_Covered_Pixels(Item_Art_Image& img, const std::vector<Decoy>& clutter, int k, Pixel_Spot at, int density);

/// Gives an item image placed at `at` on `picture` (both real pixels, the
/// picture before its coding) the softening of the picture's JPEG coding:
/// drawn over the coded picture it shows what coding the picture with the
/// item painted in would show.
/// `quality` below the picture's own softens less (see Item_Coding_Quality).
void Code_Like_The_Picture(Item_Art_Image& img, const Bg_Image& picture, Pixel_Spot at, int quality = BG_JPEG_QUALITY);

/// The quality an item of a level is coded at: the first levels keep their
/// items a little crisper than the picture (they may stand out somewhat),
/// from ITEM_CODING_SAME on an item is coded as its picture.
inline constexpr int ITEM_CODING_CALM = 95;
inline constexpr double ITEM_CODING_SAME = 0.2;  // difficulty
inline int Item_Coding_Quality(int level) {
    const double d = std::min(1.0, Level_Difficulty(level) / ITEM_CODING_SAME);
    return static_cast<int>(std::lround(ITEM_CODING_CALM + (BG_JPEG_QUALITY - ITEM_CODING_CALM) * d));
}

/// The background with the item images over it (an empty image is left
/// out); `items` in item order.
Bg_Image Compose_Player_View(const Bg_Image& background, int level, const std::vector<Item_Art_Image>& items,
                             int density);

/// Picture, coding and items of a level made in memory at `density`,
/// exactly as the generator writes and the game draws them.
Bg_Image Level_Player_View(int level, int density = 1);
