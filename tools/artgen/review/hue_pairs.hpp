#pragma once
// Two items of one level that a player who cannot tell red from green
// could not tell apart: the same silhouette and the same pattern of light
// and dark, so that their pictures differ mainly by hue (a red and a green
// apple drawn alike). The review lists such pairs; a level should have none.
//
//   Look_Likeness l = Compare_Looks(a, b);        // two item images
//   if (l.Hue_Only()) ...
//   std::vector<Hue_Pair> p = Hue_Only_Pairs(7);  // over the level's items
//
// Both images are fitted into a LIKENESS_GRID square (aspect kept,
// centred), upright. Shape is the overlap of their silhouettes
// (intersection over union of the pixels more than half covered); shade is
// the correlation of their luminance over the common silhouette, each
// taken against its own mean, so a recolouring that keeps the light and
// dark of the drawing scores near 1 whatever the colours.
#include <string>
#include <vector>

#include "tools/artgen/items/item_art.hpp"

inline constexpr int LIKENESS_GRID = 32;
inline constexpr double HUE_ONLY_SHAPE = 0.86;  // silhouettes this alike ...
inline constexpr double HUE_ONLY_SHADE = 0.65;  // ... and light and dark this alike

struct Look_Likeness {
    double Shape = 0;  // 0..1
    double Shade = 0;  // -1..1
    bool Hue_Only() const { return Shape >= HUE_ONLY_SHAPE && Shade >= HUE_ONLY_SHADE; }
};

/// Premultiplied ARGB images as Render_Item_Art gives them.
Look_Likeness Compare_Looks(const Item_Art_Image& a, const Item_Art_Image& b);

struct Hue_Pair {
    int A = 0, B = 0;  // item numbers 1..10, A < B
    Look_Likeness Likeness;
};
/// The pairs of a level's items (upright pictures) that differ mainly by hue.
std::vector<Hue_Pair> Hue_Only_Pairs(int level);
