#pragma once
// The compiled-in content of the 50 levels: for each level its picture and
// ten items (display name, image, design position). Constant data; nothing
// of it is loaded from a file or changes at run time.
//
// ```cpp
//   const Level_Entry* e = Level_Catalogue(7);  // nullptr outside 1..50
//   if (!e) return 1;
//   std::string name = e->Items[0].Display_Name;  // "RedApple"
//   std::string file = Level_Item_File(7, 1);     // "Level7_obj_1.png"
//   engine::Vec2 at = Level_Item_Screen_Pos(e->Items[5], SCALE_X, SCALE_Y);
// ```
#include <string>

#include "engine/base/geometry.hpp"
#include "game/levels/level_counts.hpp"

inline constexpr int ITEMS_PER_LEVEL = 10;

struct Level_Item {
    const char* Display_Name;  // shown exactly as stored
    double Design_X;           // centre in the 1024 x 768 design frame
    double Design_Y;
    bool Whole_Number;  // authored as a whole number (placed in single precision)
};

struct Level_Entry {
    int Level;
    Level_Item Items[ITEMS_PER_LEVEL];  // item k is Items[k - 1]
};

/// The entry of level n (1..50), else nullptr.
const Level_Entry* Level_Catalogue(int level);
/// "Level_BG_%d.jpg".
std::string Level_Bg_File(int level);
/// "Level%d_obj_%d.png", level first, item number k (1..10) second.
std::string Level_Item_File(int level, int k);
/// Screen position of an item: products in double precision rounded to
/// single, except whole-number positions, formed in single precision.
engine::Vec2 Level_Item_Screen_Pos(const Level_Item& item, float scale_x, float scale_y);
