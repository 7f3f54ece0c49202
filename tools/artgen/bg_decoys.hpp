#pragma once
// Decoys: the clutter of emoji objects scattered over a level's picture so
// that its ten items have to be searched for.
//
//   auto decoys = Plan_Decoys(12);            // deterministic for a level
//   for (auto& d : decoys) Draw_Emoji(cr, d.Emoji, d.X, d.Y, d.Size, d.Angle);
//
// A plan never shows a thing one of the level's names could mean (see
// Decoy_Exclusions) and keeps every decoy clear of every item's box.
// Coordinates are image pixels of the 1024 x 768 picture, y down.
#include <set>
#include <string>
#include <vector>

struct Decoy {
    std::string Emoji;  // one glyph, UTF-8
    double X = 0;       // centre, image pixels (y down)
    double Y = 0;
    double Size = 0;    // glyph size in pixels
    double Angle = 0;   // degrees, clockwise
};

struct Bg_Rect {
    double X0, Y0, X1, Y1;  // image pixels, y down
    bool Overlaps(const Bg_Rect& o) const { return X0 < o.X1 && o.X0 < X1 && Y0 < o.Y1 && o.Y0 < Y1; }
};

/// Around an item decoys keep out of its picture's box, grown for the
/// play screen's scaling (items follow the uniform HUD scale while the
/// picture is stretched, so on some screens an item covers up to ~10 % more
/// of the picture) plus a margin. A fixed 100 px square would leave a bare
/// ring around the smaller items that gives them away.
inline constexpr double ITEM_SCALE_ALLOWANCE = 1.12;
inline constexpr double ITEM_CLEAR_MARGIN = 8.0;  // pixels
/// An item smaller than this still keeps this much clear (pixels).
inline constexpr double ITEM_CLEAR_MIN_SIDE = 56.0;

/// The box around item k (1..10) of a level that decoys keep out of.
Bg_Rect Item_Clear_Box(int level, int k);
/// The square a decoy covers, rotation included.
Bg_Rect Decoy_Box(const Decoy& d);

/// Glyphs that could be taken for the named thing (generous: look-alikes
/// too). Empty for a name the table does not know.
const std::set<std::string>& Decoy_Exclusions(const std::string& display_name);
/// True when the table knows the name (every catalogue name must be known).
bool Decoy_Name_Known(const std::string& display_name);
/// The union of the exclusions of a level's ten names.
std::set<std::string> Level_Exclusions(int level);

/// The decoys of a level in drawing order (later ones overlap earlier).
std::vector<Decoy> Plan_Decoys(int level);
