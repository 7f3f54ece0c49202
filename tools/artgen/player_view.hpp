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
#include <vector>

#include "tools/artgen/bg_render.hpp"
#include "tools/artgen/bg_scene.hpp"
#include "tools/artgen/item_art.hpp"

/// Item k of a level as the generator writes it: drawn at the size its
/// scene gave it and lit by the scene's light where it stands. `picture`
/// is the level's picture before its coding, at `density`.
Item_Art_Image Level_Item_Image(int level, int k, const Bg_Layout& layout, const Bg_Image& picture, int density);

/// The top-left pixel of an item image of `width` x `height` real pixels
/// centred on item k's spot, at `density`.
struct Pixel_Spot {
    int X = 0, Y = 0;
};
Pixel_Spot Item_Top_Left(int level, int k, int width, int height, int density);

/// Gives an item image placed at `at` on `picture` (both real pixels, the
/// picture before its coding) the softening of the picture's JPEG coding:
/// drawn over the coded picture it shows what coding the picture with the
/// item painted in would show.
void Code_Like_The_Picture(Item_Art_Image& img, const Bg_Image& picture, Pixel_Spot at);

/// The background with the item images over it (an empty image is left
/// out); `items` in item order.
Bg_Image Compose_Player_View(const Bg_Image& background, int level, const std::vector<Item_Art_Image>& items,
                             int density);

/// Picture, coding and items of a level made in memory at `density`,
/// exactly as the generator writes and the game draws them.
Bg_Image Level_Player_View(int level, int density = 1);
