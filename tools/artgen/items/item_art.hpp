#pragma once
// The look of every findable item: one to three pictures per display name
// (colour emoji where they fit, vector drawings in the same style where
// none does), taken in turn by the levels that list the name and varied per
// level and item number in size, angle and tint, so that the ten items of a
// level and the same name in two levels differ. An item never shows a thing
// another name of its level means (a basket holds no fruit the level lists).
//
//   Item_Art_Image img = Render_Item_Art("Owl", 1, 8);   // trimmed, premultiplied ARGB
//   Measure_Item_Art("Owl", 1, 8);                       // {img.Width, img.Height}
//
// The image is trimmed to its drawn pixels, so its size is the item's hit
// box; the placement tool and the asset generator both call this code, so
// the sizes they see are the same. Deterministic; safe from several threads.
#include <cstdint>
#include <string>
#include <vector>

struct Item_Art_Size {
    int Width = 0;
    int Height = 0;
};

struct Item_Art_Image {
    int Width = 0;
    int Height = 0;
    std::vector<std::uint32_t> Pixels;  // premultiplied ARGB32 (cairo's layout), rows packed
};

/// Item k (1..10) of a level (1..50) whose display name is `name`. An
/// unknown name gets a plain tag shape, so nothing is ever missing.
/// longest_side > 0 asks for that longest side in pixels (the scene decides
/// how big an item is at its depth); 0 leaves it to the look. `density` 2
/// paints the same item with twice the pixels on each side: exactly twice
/// the width and height of the design image, its content at twice the
/// coordinates.
Item_Art_Image Render_Item_Art(const std::string& name, int level, int k, int longest_side = 0, int density = 1);
Item_Art_Size Measure_Item_Art(const std::string& name, int level, int k, int longest_side = 0);
/// The same picture at its look's own size, neither turned nor mirrored:
/// for comparing the shapes of two items.
Item_Art_Image Render_Item_Art_Upright(const std::string& name, int level, int k);

/// True when `name` has a drawing of its own (not the tag shape).
bool Item_Art_Known(const std::string& name);

/// Every emoji glyph (UTF-8) that any picture of `name` may paint, the
/// fruits a basket may hold included: the clutter of a level keeps these out,
/// so no decoy shows what a listed name means. Empty for a drawn-only name.
std::vector<std::string> Item_Art_Glyphs(const std::string& name);

/// Further glyphs that show what `name` means though its pictures do not
/// paint them (a chestnut for "Walnut", a purse for "Wallet", a medal for
/// "Coin"): look-alikes the clutter of a level must leave out as well.
std::vector<std::string> Item_Art_Look_Alikes(const std::string& name);

/// The glyphs item k of a level actually paints (a subset of
/// Item_Art_Glyphs of its name).
std::vector<std::string> Item_Art_Painted_Glyphs(const std::string& name, int level, int k);

/// How many different pictures (forms) `name` has, and which one item k of
/// a level shows (0-based). The occurrences of a name across the levels take
/// the forms in turn.
int Item_Art_Form_Count(const std::string& name);
int Item_Art_Form(const std::string& name, int level, int k);

/// Longest side the images keep to (pixels at scale 1).
inline constexpr int ITEM_ART_MIN_SIDE = 40;
inline constexpr int ITEM_ART_MAX_SIDE = 90;
