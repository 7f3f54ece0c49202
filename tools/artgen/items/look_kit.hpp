#pragma once
// What every look of an item draws with: the look's context (its canvas,
// size, turn, random choices and colours), the 128 x 128 box the drawings
// are made in, and the glyphs' rule for drawn parts (no dark outline, a rim
// a little darker than the part, shading lighter towards the upper left).
//
//   void Look_Mug(items::Look_Ctx& c) {
//       items::Enter_Box(c);                          // box units from here on
//       Rounded_Rect(c.cr, 30, 36, 58, 64, 10);
//       items::Fill_Outline(c.cr, c.colour);
//       items::Leave_Box(c);
//   }
//
// Used by the looks (emoji_looks.cpp, drawn_looks.cpp, second_forms.cpp)
// and the painting of an item (item_art.cpp); the rest of the generator
// sees items/item_art.hpp.
#include <cairo.h>

#include <cstdint>
#include <numbers>
#include <string>
#include <vector>

#include "tools/artgen/painting/colour.hpp"
#include "tools/artgen/painting/emoji.hpp"
#include "tools/artgen/painting/rng.hpp"
#include "tools/artgen/painting/shapes.hpp"

namespace items {

// ---------------------------------------------------------------------------
// Randomness and colour

// The backgrounds' generator, under the names the looks use.
struct Rng : Bg_Rng {
    using Bg_Rng::Bg_Rng;
    std::uint64_t next() { return Next(); }
    double unit() { return Unit(); }
    double range(double lo, double hi) { return Range(lo, hi); }
    int pick(int n) { return Int(0, n - 1); }
};

inline Rgb Mix(Rgb a, Rgb b, double t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }
inline Rgb Shade(Rgb c, double f) { return {c.r * f, c.g * f, c.b * f}; }
inline Rgb Lighter(Rgb c, double t) { return Mix(c, {1, 1, 1}, t); }
inline void Set(cairo_t* cr, Rgb c, double a = 1) { cairo_set_source_rgba(cr, c.r, c.g, c.b, a); }

inline constexpr double PI = std::numbers::pi;

/// One colour of a list, chosen by the look's random source.
template <size_t N>
Rgb Pick(Rng& rng, const Rgb (&list)[N]) {
    return list[rng.pick(static_cast<int>(N))];
}

// ---------------------------------------------------------------------------
// Drawing context

/// What one look needs to draw one item: its size and turn on the canvas,
/// its random choices and its colours.
struct Look_Ctx {
    cairo_t* cr;
    double cx, cy;  // canvas centre
    double size;    // glyph cell in pixels
    double angle;   // degrees, clockwise
    bool flip;
    Rng rng;                               // for the look's own choices
    Emoji_Style style;                     // tint of the emoji glyphs
    Rgb colour;                            // main colour of a drawn look
    const char* emoji;                     // chosen glyph of an emoji look
    std::vector<std::string> level_names;  // the ten names of the item's level (empty outside 1..50)
    std::vector<std::string> painted;      // every glyph the look drew, in order
};

/// Draw_Emoji for the looks: also notes the glyph, so what an item shows
/// can be checked against the other names of its level.
void Draw_Glyph(Look_Ctx& c, const std::string& utf8, double cx, double cy, double size_px, double angle_deg,
                const Emoji_Style& style = {});

/// Enters the look's 128 x 128 box (centre 64, 64, y down), turned and
/// scaled; Draw_Emoji calls inside it use box units too.
void Enter_Box(Look_Ctx& c);
void Leave_Box(Look_Ctx& c);

/// An ellipse as a new sub-path of the current path.
void Ellipse(cairo_t* cr, double cx, double cy, double rx, double ry);

// The clutter's glyphs have no dark outlines: their parts are told apart by
// a rim a little darker than the part and by shading that is lighter
// towards the upper left, where the scenes' light comes from. The drawn
// looks keep to that rule; a line drawing among them would be found first.
inline constexpr double RIM_SHADE = 0.8;     // the rim's tone against its part
inline constexpr double RIM_WIDTH = 0.55;    // of the line width a look asks for
inline constexpr double SHADE_LIGHT = 0.16;  // white over the lit corner
inline constexpr double SHADE_DARK = 0.14;   // black over the far one

/// Shades the current path (kept) like a glyph: lighter to the upper left,
/// darker to the lower right, across the path's own extent.
void Glyph_Shading(cairo_t* cr);
/// Fills the current path in its colour, shades it and gives it a rim of a
/// darker tone of the same colour; the path is consumed.
void Fill_Outline(cairo_t* cr, Rgb c, double line = 4.0);
/// A thick stroke with its rim: the darker stroke first, the colour on top.
void Stroke_Outline(cairo_t* cr, Rgb c, double width, double line = 4.0);
/// Fills the current path with a white highlight.
void Shine(cairo_t* cr, double alpha = 0.38);
/// A thick stroke along the current path in one flat colour (no outline).
void Plain_Stroke(cairo_t* cr, Rgb c, double width, double alpha = 1);

}  // namespace items
