#pragma once
// Clutter: the everyday things lying about a level's place, among which its
// ten items hide. Clutter rests on the scene's surfaces, mostly in piles of
// overlapping things drawn back to front, each with a soft contact shadow,
// sized by its depth; only what hangs or flies (pictures, clocks, kites,
// balloons) is on the wall or in the sky.
//
//   Bg_Layout lay = Plan_Layout(12, fixed);
//   auto plan = Plan_Clutter(lay, names);        // without the items
//   Fit_Clutter_To_Items(plan, lay, names, items);  // piles run under the items
//   Draw_Clutter(cr, plan, lay);
//
// A plan never shows a thing one of the level's names could mean (see
// Decoy_Exclusions). Coordinates are image pixels of the 1024 x 768
// picture, y down.
//
// What lies about in each place and what each name could mean are tables
// in clutter_tables.cpp; the planning is in clutter.cpp, the painting in
// clutter_paint.cpp.
#include <cairo/cairo.h>

#include <set>
#include <string>
#include <vector>

#include "tools/artgen/painting/colour.hpp"
#include "tools/artgen/scenes/scene.hpp"

struct Bg_Rect {
    double X0, Y0, X1, Y1;  // image pixels, y down
    bool Overlaps(const Bg_Rect& o) const { return X0 < o.X1 && o.X0 < X1 && Y0 < o.Y1 && o.Y0 < Y1; }
    double Area() const { return (X1 - X0) * (Y1 - Y0); }
};

struct Decoy {
    std::string Emoji;  // one glyph, UTF-8
    double X = 0;       // centre of the glyph's cell, image pixels (y down)
    double Y = 0;
    double Size = 0;     // cell size in pixels
    double Angle = 0;    // degrees, clockwise
    double Base_Y = -1;  // the surface line it rests on; < 0 when it hangs or flies
    double Depth = 0.5;  // 0 far .. 1 near
    int Layer = 0;       // within a pile: 0 back row, 1 on top, 2 front row
    double Brightness = 1;
    Bg_Rect Box{0, 0, 0, 0};  // the drawn pixels (rotation included)
    /// The item (1..10) this thing stands in front of, 0 for none: the
    /// item's image leaves out what it covers (see Cut_Covered_Pixels).
    int Covers = 0;
};

/// An item as the clutter sees it: its image box, the surface it is on and
/// its mean colour (r < 0 when unknown), which hard levels give some of its
/// neighbours.
struct Clutter_Item {
    Bg_Rect Box;
    double Depth = 0.5;
    Rgb Colour{-1, -1, -1};
    /// The item image's alpha (Box's size rounded, rows packed); empty when
    /// unknown, and then nothing stands in front of the item.
    int Width = 0, Height = 0;
    std::vector<unsigned char> Alpha;
};

/// At most this share of an item's drawn pixels is covered by the things
/// standing in front of it, and at most ITEM_COVER_TOP_MAX of its upper
/// half, where the look that names it is (a head, a dial, a handle's end).
inline constexpr double ITEM_COVER_MAX = 0.3;
inline constexpr double ITEM_COVER_TOP_MAX = 0.06;

/// Things in a picture before its items are fitted in: the first level's
/// few, the last level's many (the difficulty curve in between).
inline constexpr double CLUTTER_CALM = 90;
inline constexpr double CLUTTER_HARD = 190;

/// No clutter picture appears more often than this in one level's picture:
/// the same thing many times over is a pattern the eye notices.
inline constexpr int CLUTTER_MAX_COPIES = 4;

/// Size of a thing at a depth: natural size x (0.6 + 0.4 x depth).
inline double Depth_Scale(double depth) { return 0.6 + 0.4 * depth; }

/// The drawn part of a glyph in units of its cell, relative to the cell's
/// centre (x right, y down), measured once per glyph.
Bg_Rect Emoji_Extent(const std::string& utf8);
/// The box a glyph covers at a centre, size and angle.
Bg_Rect Glyph_Box(const std::string& utf8, double cx, double cy, double size, double angle);

/// Glyphs that could be taken for the named thing (generous: look-alikes
/// too). Empty for a name the table does not know.
const std::set<std::string>& Decoy_Exclusions(const std::string& display_name);
/// True when the table knows the name (every catalogue name must be known).
bool Decoy_Name_Known(const std::string& display_name);
/// The union of the exclusions of a level's names, with what their item
/// pictures paint and their look-alikes (see item_art.hpp).
std::set<std::string> Names_Exclusions(const std::vector<std::string>& names);

/// The clutter of a place before its items are known, in drawing order.
std::vector<Decoy> Plan_Clutter(const Bg_Layout& layout, const std::vector<std::string>& names);
/// Lets the clutter touch and run under each item: drops what an item would
/// all but cover, adds neighbours beside items that stand too free and, the
/// harder the level the more often, a thing in front of an item's lower
/// corner (Decoy::Covers, within ITEM_COVER_MAX).
void Fit_Clutter_To_Items(std::vector<Decoy>& plan, const Bg_Layout& layout, const std::vector<std::string>& names,
                          const std::vector<Clutter_Item>& items);
/// Paints the plan: contact shadows, then the glyphs.
void Draw_Clutter(cairo_t* cr, const std::vector<Decoy>& plan);
/// The coverage (0..255) of the glyphs of `plan` that cover item k, over an
/// image of width x height real pixels whose top-left corner is the real
/// pixel (x0, y0) of a picture at `density`: the same pixels the picture
/// paints them on.
std::vector<unsigned char> Cover_Mask(const std::vector<Decoy>& plan, int k, int x0, int y0, int width, int height,
                                      int density);
/// How far an item's bottom sinks into the surface it stands on (pixels).
inline constexpr double ITEM_SINK = 3;
/// The contact shadows of the items, drawn into the picture under the
/// places where the game will draw them (they stand like the clutter).
void Draw_Item_Shadows(cairo_t* cr, const std::vector<Clutter_Item>& items);
