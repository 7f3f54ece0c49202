/*
 * Paints the interface's buttons, wood panels, plates, slots, ribbons, stars, gift box and icons
 * as stacked cairo layers. The functions that take a Canvas start with a blurred shadow, apart
 * from the unfilled star, then paint from back to front so each layer trims the one below it.
 * Fill_Vertical and Fill_Radial keep the current path, and cairo_save and cairo_restore do not
 * touch it, so the path has to be used up or cleared before the next shape is added. Clips are
 * held between a save and a restore so they end with the layer that needed them. Icon works
 * differently: it collects path functions in a list, and Paint_Parts replays that list once per
 * pass.
 */
#include "tools/artgen/interface/paint_widgets.hpp"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace paint {

namespace {

// Small deterministic generator for wood grain and specks.
struct Lcg {
    unsigned s;
    // Advances the state modulo 2^32 (unsigned overflow wraps by definition) and returns a value
    // in [0, 1). The low 8 bits are dropped because they are the least random ones in such a
    // generator; the remaining 24 bits divided by 2^24 (16777216) stay below 1.
    double Next() {
        s = s * 1664525u + 1013904223u;
        return (s >> 8) / 16777216.0;
    }
};

// Draws wavy horizontal strokes and a few flattened rings over the given box. Nothing here clips,
// and waves, knots and pen width can cross the box edge, so callers set a clip first. The same
// seed and box give the same grain; adding, removing or reordering a Next() call changes all the
// grain drawn after it.
void Grain(cairo_t* cr, double x, double y, double w, double h, unsigned seed, double alpha) {
    Lcg rng{seed};
    cairo_save(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // About one line per 5 pixels of height, but at least 4: h = 60 gives 12 lines, h = 12 still
    // gives 4.
    const int lines = std::max(4, static_cast<int>(h / 5));
    for (int i = 0; i < lines; ++i) {
        // Each line starts from its own slot of height h / lines and is jittered over at most 80%
        // of it, so base heights stay in order and do not coincide.
        const double ly = y + h * (i + rng.Next() * 0.8) / lines;
        const double amp = 0.6 + rng.Next() * 1.6, freq = 0.01 + rng.Next() * 0.02, ph = rng.Next() * 6.28;
        cairo_new_path(cr);
        // Steps of 6 pixels are short against the wave, whose frequency is at most 0.03 radians
        // per pixel, so the straight segments look curved. The last point can fall up to 6 pixels
        // short of the right edge.
        for (double px = x; px <= x + w; px += 6) {
            const double py = ly + amp * std::sin(px * freq + ph);
            // The exact comparison is sound here: px starts as a copy of x, so it matches on the
            // first step and not on later ones.
            if (px == x)
                cairo_move_to(cr, px, py);
            else
                cairo_line_to(cr, px, py);
        }
        // Roughly two lines in three are dark brown, the rest pale highlights.
        const bool dark = rng.Next() < 0.65;
        cairo_set_source_rgba(cr, dark ? 0.25 : 1.0, dark ? 0.12 : 0.9, dark ? 0.03 : 0.7,
                              alpha * (0.4 + rng.Next() * 0.6));
        cairo_set_line_width(cr, 0.8 + rng.Next() * 1.4);
        cairo_stroke(cr);
    }
    // A few knots.
    for (int k = 0; k < static_cast<int>(w * h / 40000) + 1; ++k) {
        // One knot plus one per 40000 square pixels: a 400 x 300 area gets 4. Their centres keep
        // to the middle 60% of the height, away from the long edges.
        const double kx = x + rng.Next() * w, ky = y + h * (0.2 + 0.6 * rng.Next());
        cairo_save(cr);
        cairo_translate(cr, kx, ky);
        // The squash applies to the path alone. Restoring before the stroke keeps the pen round,
        // so the flattened ring has the same line width all the way round.
        cairo_scale(cr, 1.0, 0.4);
        Circle(cr, 0, 0, 3 + rng.Next() * 4);
        cairo_restore(cr);
        cairo_set_source_rgba(cr, 0.3, 0.14, 0.04, alpha * 0.8);
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

/// Strokes the edge of the current path, then fills it with a vertical
/// gradient from `top` (at y0) to `bottom` (at y1); the path is used up.
void Edged_Fill(cairo_t* cr, double line_w, Rgb edge, Rgb top, Rgb bottom, double y0, double y1) {
    // The stroke is centred on the path and the fill then covers its inner half, so only line_w /
    // 2 of edge shows, outside the shape: 3.5 leaves 1.75 pixels.
    cairo_set_line_width(cr, line_w);
    Set(cr, edge);
    cairo_stroke_preserve(cr);
    Fill_Vertical(cr, top, bottom, y0, y1);
    cairo_new_path(cr);
}

}  // namespace

namespace {

// The shadows' offset and blur; Soft_Shadow's blur (three box passes of
// blur / 2) spreads a shape by three times blur / 2.
double Round_Shadow_Drop(double r) { return r * 0.08 + 1; }
// The cast truncates, and the added 2 keeps the blur at 2 or more for small shapes: r = 40 gives 7
// + 2 = 9.
int Round_Shadow_Blur(double r) { return static_cast<int>(r * 0.18) + 2; }
constexpr double PILL_SHADOW_DROP = 2;
int Pill_Shadow_Blur(double h) { return static_cast<int>(h * 0.12) + 2; }
// The halving is integer division, so blur 9 counts as 4 and spreads 12 pixels. This has to stay
// in step with how Soft_Shadow blurs, or the reach functions report the wrong margin.
double Blur_Spread(int blur) { return 3.0 * std::max(blur / 2, 1); }

}  // namespace

// Distance the shadow extends below the circle's bottom edge. It uses the same drop and blur
// helpers as Round_Button, so tuning them changes both together. For r = 40: drop 4.2 plus spread
// 12 gives 16.2.
double Round_Button_Shadow_Reach(double r) { return Round_Shadow_Drop(r) + Blur_Spread(Round_Shadow_Blur(r)); }

// The counterpart for Pill_Button, measured down from y + h. For h = 72 the blur is 8 + 2 = 10,
// the spread 15, and the reach 17.
double Pill_Button_Shadow_Reach(double h) { return PILL_SHADOW_DROP + Blur_Spread(Pill_Shadow_Blur(h)); }

// Builds the button from a dark rim disc, a shaded face, a lighter inner disc and a gloss, all
// sized as fractions of r so it looks alike at any size.
void Round_Button(Canvas& c, double cx, double cy, double r, Rgb base) {
    cairo_t* cr = c.cr;
    Soft_Shadow(
        c, [&](cairo_t* m) { Circle(m, cx, cy, r); }, 0, Round_Shadow_Drop(r), Round_Shadow_Blur(r), 0.45);
    // Rim and a darker lip below (a pressed-in edge reads as a button).
    Circle(cr, cx, cy + r * 0.05, r);
    Set(cr, Shade(base, -0.55));
    cairo_fill(cr);
    // The face is smaller than the rim and not shifted with it, which makes the rim uneven: for r
    // = 100 it shows 1 pixel at the top and 11 at the bottom, and that reads as thickness.
    Circle(cr, cx, cy, r * 0.94);
    Fill_Vertical(cr, Shade(base, 0.25), Shade(base, -0.25), cy - r, cy + r);
    // The fill kept the face path; without clearing it the inner disc would be added to it and the
    // radial gradient would cover the whole face.
    cairo_new_path(cr);
    Circle(cr, cx, cy - r * 0.02, r * 0.8);
    // The light centre sits 0.35 r above the middle, so the disc looks lit from above and falls
    // back to the base colour lower down.
    Fill_Radial(cr, Shade(base, 0.35), base, cx, cy - r * 0.35, r * 1.0);
    cairo_new_path(cr);
    // Gloss crescent on the top.
    cairo_save(cr);
    // Same circle as the inner disc, used as a clip so the gloss ellipse cannot spill onto the
    // face around it.
    Circle(cr, cx, cy - r * 0.02, r * 0.8);
    cairo_clip(cr);
    cairo_save(cr);
    cairo_translate(cr, cx, cy - r * 0.42);
    cairo_scale(cr, 1.0, 0.55);
    Circle(cr, 0, 0, r * 0.62);
    cairo_restore(cr);
    // The ellipse runs from about cy - 0.76 r to cy - 0.08 r, and the gradient is already clear at
    // cy - 0.1 r, so the gloss fades out without a visible lower edge. It is built after the scale
    // is undone, so its coordinates are plain canvas ones.
    cairo_pattern_t* p = cairo_pattern_create_linear(0, cy - r * 0.8, 0, cy - r * 0.1);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 0.55);
    cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, 0.0);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    // The context holds its own reference to the source pattern, so dropping ours here frees
    // nothing still in use.
    cairo_pattern_destroy(p);
    cairo_restore(cr);
}

// Keeps the whole button within h: the dark lip and the body are both h - lip tall, and the lip is
// set lower by exactly lip. A negative radius asks for fully round ends, h / 2.
void Pill_Button(Canvas& c, double x, double y, double w, double h, Rgb base, double radius) {
    cairo_t* cr = c.cr;
    const double r = radius < 0 ? h / 2 : radius;
    // The lip is 8% of the height but at least 3 pixels, a floor that applies below h = 37.5; h =
    // 72 gives 5.76.
    const double lip = std::max(3.0, h * 0.08);
    Soft_Shadow(
        c, [&](cairo_t* m) { Rounded_Rect(m, x, y + lip, w, h - lip, r); }, 0, PILL_SHADOW_DROP, Pill_Shadow_Blur(h),
        0.45);
    Rounded_Rect(cr, x, y + lip, w, h - lip, r);
    Set(cr, Shade(base, -0.55));
    cairo_fill(cr);
    Rounded_Rect(cr, x, y, w, h - lip, r);
    Set(cr, Shade(base, -0.4));
    cairo_fill(cr);
    // The face is inset by 5% of the height, at least 2.5 pixels, and its radius shrinks by the
    // same amount so the rim stays evenly wide round the corners.
    const double in = std::max(2.5, h * 0.05);
    Rounded_Rect(cr, x + in, y + in, w - 2 * in, h - lip - 2 * in, r - in);
    Fill_Vertical(cr, Shade(base, 0.3), Shade(base, -0.12), y, y + h - lip);
    cairo_new_path(cr);
    // Gloss clips to the current path, so the face outline has to be in place when it is called.
    Rounded_Rect(cr, x + in, y + in, w - 2 * in, h - lip - 2 * in, r - in);
    Gloss(cr, x + in, y + in, w - 2 * in, h - lip - 2 * in, 0.4);
    cairo_new_path(cr);
}

// Paints a plain plank with square corners, no shadow and no frame. The rectangle is added to
// whatever path is current, so the caller should arrive with an empty one. Different seeds keep
// neighbouring strips from showing identical grain.
void Wood_Strip(cairo_t* cr, double x, double y, double w, double h, unsigned seed) {
    cairo_save(cr);
    cairo_rectangle(cr, x, y, w, h);
    Fill_Vertical(cr, Shade(kWood, 0.12), Shade(kWood, -0.18), y, y + h);
    // Fill_Vertical left the rectangle in place, so it can serve as the clip too; cairo_clip then
    // uses it up, and Grain starts with no path.
    cairo_clip(cr);
    Grain(cr, x, y, w, h, seed, 0.35);
    cairo_restore(cr);
}

// Layers a dark edge, a grained wooden frame and a cream panel inset by `frame` on each side. The
// panel is w - 2 * frame by h - 2 * frame, so frame must stay below half the shorter side.
void Wood_Board(Canvas& c, double x, double y, double w, double h, double radius, double frame) {
    cairo_t* cr = c.cr;
    Soft_Shadow(
        c, [&](cairo_t* m) { Rounded_Rect(m, x, y, w, h, radius); }, 0, 5, 14, 0.5);
    // Frame: dark edge, wood, grain, bevel light on top.
    Rounded_Rect(cr, x, y, w, h, radius);
    Set(cr, kWoodDark);
    cairo_fill(cr);
    cairo_save(cr);
    Rounded_Rect(cr, x + 3, y + 3, w - 6, h - 6, radius - 3);
    Fill_Vertical(cr, Shade(kWood, 0.15), Shade(kWood, -0.15), y, y + h);
    cairo_clip(cr);
    // The seed comes from the size, so a board of given dimensions repeats its grain on each run:
    // 600 x 400 gives 4600. The grain covers the full board and the clip trims it to the part
    // inside the dark edge.
    Grain(cr, x, y, w, h, static_cast<unsigned>(w * 7 + h), 0.3);
    cairo_restore(cr);
    // A 2-pixel line centred 4 pixels in covers pixels 3 to 5, so the light bevel touches the
    // inner side of the 3-pixel dark edge.
    Rounded_Rect(cr, x + 4, y + 4, w - 8, h - 8, radius - 4);
    cairo_set_line_width(cr, 2);
    cairo_set_source_rgba(cr, 1, 0.9, 0.7, 0.35);
    cairo_stroke(cr);
    // Cream inside with an inner shadow along its top.
    const double ix = x + frame, iy = y + frame, iw = w - 2 * frame, ih = h - 2 * frame;
    // The inner corner is tighter than the outer one but not below 6: radius 28 with frame 24
    // gives 13.6, while radius 16 with that frame would give 1.6 and is raised to 6.
    const double ir = std::max(6.0, radius - frame * 0.6);
    // Two pixels larger than the cream on each side, so a thin dark line remains around the panel
    // once the cream is painted.
    Rounded_Rect(cr, ix - 2, iy - 2, iw + 4, ih + 4, ir + 2);
    Set(cr, Shade(kWoodDark, -0.2));
    cairo_fill(cr);
    Rounded_Rect(cr, ix, iy, iw, ih, ir);
    Fill_Vertical(cr, kCream, kCreamDeep, iy, iy + ih);
    cairo_new_path(cr);
    cairo_save(cr);
    Rounded_Rect(cr, ix, iy, iw, ih, ir);
    cairo_clip(cr);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, iy, 0, iy + 18);
    cairo_pattern_add_color_stop_rgba(p, 0, 0.35, 0.18, 0.05, 0.35);
    cairo_pattern_add_color_stop_rgba(p, 1, 0.35, 0.18, 0.05, 0.0);
    cairo_set_source(cr, p);
    // Painting fills the whole clip, but beyond the last stop the gradient continues with its end
    // colour, which has zero alpha, so only the top 18 pixels darken.
    cairo_paint(cr);
    cairo_pattern_destroy(p);
    // Faint dotted pattern so the cream does not look flat.
    for (double py = iy + 14; py < iy + ih; py += 22)
        for (double px = ix + 14 + (static_cast<int>((py - iy) / 22) % 2) * 11; px < ix + iw; px += 22) {
            // Odd rows start 11 pixels further right, half the 22-pixel spacing, which staggers
            // the dots. The row number comes from (py - iy) / 22: offsets 14, 36 and 58 give rows
            // 0, 1 and 2. Dots that cross the panel edge are cut by the clip.
            Circle(cr, px, py, 1.6);
            cairo_set_source_rgba(cr, 0.75, 0.55, 0.3, 0.18);
            cairo_fill(cr);
        }
    cairo_restore(cr);
}

// A dark recessed panel with a 3-pixel light rim. The recess comes from reversing the usual
// shading: darker at the top, lighter at the bottom, with a shadow under the top edge.
void Plate(Canvas& c, double x, double y, double w, double h, double radius) {
    cairo_t* cr = c.cr;
    Soft_Shadow(
        c, [&](cairo_t* m) { Rounded_Rect(m, x, y, w, h, radius); }, 0, 2, 5, 0.4);
    Rounded_Rect(cr, x, y, w, h, radius);
    Set(cr, Hex(0xf7d99a));
    cairo_fill(cr);
    Rounded_Rect(cr, x + 3, y + 3, w - 6, h - 6, radius - 3);
    Fill_Vertical(cr, Hex(0x3d1f0a), Hex(0x6a3a18), y, y + h);
    cairo_new_path(cr);
    // Inner shadow on top edge.
    cairo_save(cr);
    Rounded_Rect(cr, x + 3, y + 3, w - 6, h - 6, radius - 3);
    cairo_clip(cr);
    // The inner shadow scales with the plate, fading out over 35% of its height: 14 pixels for h =
    // 40.
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y + 3, 0, y + 3 + h * 0.35);
    cairo_pattern_add_color_stop_rgba(p, 0, 0, 0, 0, 0.45);
    cairo_pattern_add_color_stop_rgba(p, 1, 0, 0, 0, 0);
    cairo_set_source(cr, p);
    cairo_paint(cr);
    cairo_pattern_destroy(p);
    cairo_restore(cr);
}

// Stacks a dark edge, a wood band and a cream face. Wood and cream share the same left and right
// limits, so along the straight sides only the dark rim of side_rim pixels shows beside the cream.
void Cream_Slot(Canvas& c, double x, double y, double w, double h, double radius, double side_rim) {
    cairo_t* cr = c.cr;
    // The shadow falls below only: slots set side by side must not darken each other.
    Soft_Shadow(
        c, [&](cairo_t* m) { Rounded_Rect(m, x + radius / 2, y, w - radius, h, radius); }, 0, 3, 5, 0.45);
    // The shadow shape above is pulled in by radius / 2 on each side to absorb the sideways blur.
    // Blur 5 spreads 6 pixels, so with radius 16 the shadow ends 2 pixels inside the slot; a
    // radius below 12 would let it reach the neighbours.
    Rounded_Rect(cr, x, y, w, h, radius);
    Set(cr, kWoodDark);
    cairo_fill(cr);
    const double band = 7;  // wood above and below the cream
    // The wood starts 2.5 pixels down and the cream 7, which leaves 4.5 pixels of wood visible
    // above and the same below.
    Rounded_Rect(cr, x + side_rim, y + 2.5, w - 2 * side_rim, h - 5, radius - 1);
    Fill_Vertical(cr, Hex(0xe6a85a), Hex(0xb7712f), y, y + h);
    cairo_new_path(cr);
    // The cream runs out to the thin side rims, so the face is as wide as
    // the slot allows; the rounded corners show the wood band above and below.
    Rounded_Rect(cr, x + side_rim, y + band, w - 2 * side_rim, h - 2 * band, radius - 4);
    Fill_Vertical(cr, kCream, kCreamDeep, y + band, y + h - band);
    cairo_new_path(cr);
    cairo_save(cr);
    Rounded_Rect(cr, x + side_rim, y + band, w - 2 * side_rim, h - 2 * band, radius - 4);
    cairo_clip(cr);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y + band, 0, y + band + 8);
    cairo_pattern_add_color_stop_rgba(p, 0, 0.4, 0.2, 0.05, 0.3);
    cairo_pattern_add_color_stop_rgba(p, 1, 0.4, 0.2, 0.05, 0);
    cairo_set_source(cr, p);
    cairo_paint(cr);
    cairo_pattern_destroy(p);
    cairo_restore(cr);
}

// Paints tails, folds, body, stitching and words in that order, since each covers part of what
// came before. The body is centred on cx and the tails reach 0.13 w beyond it on each side, so the
// outline spans 0.98 w: 392 pixels for w = 400.
void Ribbon(Canvas& c, double cx, double cy, double w, double h, Rgb base, const std::string& words, double text_size) {
    cairo_t* cr = c.cr;
    const double body_w = w * 0.72, tail_w = w * 0.13, x0 = cx - body_w / 2, x1 = cx + body_w / 2;
    const double y0 = cy - h * 0.36, y1 = cy + h * 0.3, drop = h * 0.14;
    // Adds both tails to the path. Each starts 0.4 tail widths inside the body's edge, so no gap
    // opens where the body later covers it.
    auto tails = [&](cairo_t* m) {
        for (int side = -1; side <= 1; side += 2) {
            const double inner = side < 0 ? x0 + tail_w * 0.4 : x1 - tail_w * 0.4;
            const double outer = side < 0 ? x0 - tail_w : x1 + tail_w;
            cairo_new_sub_path(m);
            cairo_move_to(m, inner, y0 + drop);
            cairo_line_to(m, outer, y0 + drop);
            // The notch point moves back towards the centre on both sides: side is -1 on the left
            // and +1 on the right, so the negated term points inward each time.
            cairo_line_to(m, outer + side * -tail_w * 0.35, (y0 + y1) / 2 + drop);
            cairo_line_to(m, outer, y1 + drop);
            cairo_line_to(m, inner, y1 + drop);
            cairo_close_path(m);
        }
    };
    // Top and bottom edges bow upwards by the same amount, keeping the band evenly thick. The
    // control points are raised 0.06 h, which lifts the middle of the curve by three quarters of
    // that, 0.045 h.
    auto body = [&](cairo_t* m) {
        cairo_new_sub_path(m);
        cairo_move_to(m, x0, y0);
        cairo_curve_to(m, cx - body_w * 0.2, y0 - h * 0.06, cx + body_w * 0.2, y0 - h * 0.06, x1, y0);
        cairo_line_to(m, x1, y1);
        cairo_curve_to(m, cx + body_w * 0.2, y1 - h * 0.06, cx - body_w * 0.2, y1 - h * 0.06, x0, y1);
        cairo_close_path(m);
    };
    Soft_Shadow(
        c,
        [&](cairo_t* m) {
            tails(m);
            body(m);
        },
        0, 4, 8, 0.45);
    tails(cr);
    Fill_Vertical(cr, Shade(base, -0.12), Shade(base, -0.3), y0, y1 + drop);
    cairo_set_line_width(cr, 3);
    Set(cr, Shade(base, -0.65));
    cairo_stroke(cr);
    // Fold shadows where the tails tuck behind.
    for (int side = -1; side <= 1; side += 2) {
        const double ex = side < 0 ? x0 : x1, inner = side < 0 ? x0 + tail_w * 0.4 : x1 - tail_w * 0.4;
        cairo_new_path(cr);
        // A dark triangle from the body's bottom corner down to the lower edge of the tail. It
        // fills the step of height drop between the two, so the tail seems to fold behind the
        // body.
        cairo_move_to(cr, ex, y1);
        cairo_line_to(cr, inner, y1 + drop);
        cairo_line_to(cr, ex, y1 + drop);
        cairo_close_path(cr);
        Set(cr, Shade(base, -0.7));
        cairo_fill(cr);
    }
    body(cr);
    Fill_Vertical(cr, Shade(base, 0.2), Shade(base, -0.15), y0, y1);
    cairo_set_line_width(cr, 3);
    Set(cr, Shade(base, -0.6));
    cairo_stroke(cr);
    // Stitching along both edges.
    cairo_save(cr);
    // The dash pattern is part of the saved state; without the restore after the loop, later
    // strokes on this context would be dashed as well.
    const double dash[] = {6, 5};
    cairo_set_dash(cr, dash, 2, 0);
    cairo_set_line_width(cr, 1.6);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.55);
    for (double e : {y0 + 6.0, y1 - 6.0}) {
        cairo_new_path(cr);
        cairo_move_to(cr, x0 + 8, e);
        // Uses the same bow as the body's edges, so the stitches keep a constant 6-pixel distance
        // from them, apart from the slightly shorter ends.
        cairo_curve_to(cr, cx - body_w * 0.2, e - h * 0.06, cx + body_w * 0.2, e - h * 0.06, x1 - 8, e);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
    // The words sit a little above the band's middle to follow its upward bow, and they shrink if
    // wider than the body less 30 pixels: 258 for w = 400.
    Outlined_Text(cr, words, cx, (y0 + y1) / 2 - h * 0.03, text_size, kWhite, Shade(base, -0.65), text_size * 0.09,
                  body_w - 30);
}

// Draws either a golden star with shadow and shine or an empty socket of the same outline, so the
// two can stand in the same row and line up.
void Star(Canvas& c, double cx, double cy, double r, bool filled) {
    cairo_t* cr = c.cr;
    cairo_save(cr);
    // Round joins keep the tips within r: the path reaches 0.93 r and half the 0.14 r edge adds
    // 0.07 r. Mitred joins would poke out much further at such sharp points.
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    if (filled) {
        Soft_Shadow(
            c, [&](cairo_t* m) { Star_Path(m, cx, cy, r, r * 0.5); }, 0, r * 0.06 + 1, static_cast<int>(r * 0.15) + 2,
            0.45);
        Star_Path(cr, cx, cy, r * 0.93, r * 0.47);
        Edged_Fill(cr, r * 0.14, Hex(0xa75b00), Hex(0xfff08a), Hex(0xf5a300), cy - r, cy + r * 0.8);
        // A smaller star, shifted slightly down, leaves a lighter band around itself that reads as
        // a bevel.
        Star_Path(cr, cx, cy + r * 0.04, r * 0.62, r * 0.3);
        Fill_Vertical(cr, Hex(0xffe066), Hex(0xffb81c), cy - r * 0.6, cy + r * 0.6);
        cairo_new_path(cr);
        // Shine.
        cairo_save(cr);
        cairo_translate(cr, cx - r * 0.28, cy - r * 0.3);
        cairo_rotate(cr, -0.6);
        cairo_scale(cr, 1, 0.45);
        Circle(cr, 0, 0, r * 0.16);
        cairo_restore(cr);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.85);
        cairo_fill(cr);
    } else {
        Star_Path(cr, cx, cy, r * 0.93, r * 0.47);
        Edged_Fill(cr, r * 0.12, Hex(0xf6dfb4), Hex(0x5a3416), Hex(0x8a5a30), cy - r, cy + r);
        cairo_save(cr);
        Star_Path(cr, cx, cy, r * 0.93, r * 0.47);
        cairo_clip(cr);
        // Shadow inside the socket. With the even-odd rule, points in both the lowered star and
        // the big rectangle count twice and stay unpainted, while the rest counts once and is
        // darkened. The clip to the real star leaves just a strip along its upper edges, up to
        // 0.12 r deep.
        Star_Path(cr, cx, cy + r * 0.12, r * 0.93, r * 0.47);
        cairo_rectangle(cr, cx - 2 * r, cy - 2 * r, 4 * r, 4 * r);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        cairo_set_source_rgba(cr, 0, 0, 0, 0.35);
        cairo_fill(cr);
        cairo_restore(cr);
    }
    cairo_restore(cr);
}

// A flat four-pointed glint; the inner radius of a quarter of r makes the arms thin. It clears any
// leftover path first, so it can be called between other drawing steps.
void Sparkle(cairo_t* cr, double x, double y, double r, Rgb colour, double alpha) {
    cairo_new_path(cr);
    Star_Path(cr, x, y, r, r * 0.25, 4);
    Set(cr, colour, alpha);
    cairo_fill(cr);
}

// Sizes derive from s. With s = 100 the box spans cy - 8 to cy + 42, the lid cy - 22 to cy - 6,
// overlapping the box by 2 pixels so no seam shows, and the bow rises to about cy - 42.
void Gift_Box(Canvas& c, double cx, double cy, double s) {
    cairo_t* cr = c.cr;
    const double bw = s * 0.72, bh = s * 0.5, bx = cx - bw / 2, by = cy - s * 0.08;
    const double lw = s * 0.82, lh = s * 0.16, lx = cx - lw / 2, ly = by - lh + s * 0.02;
    Soft_Shadow(
        c, [&](cairo_t* m) { Rounded_Rect(m, bx, ly, bw, by + bh - ly, 6); }, 0, 4, 8, 0.4);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    const Rgb box = Hex(0xe8473b), band = Hex(0xffd23f), edge = Hex(0x6e1410);
    // Bow loops.
    for (int side = -1; side <= 1; side += 2) {
        cairo_new_path(cr);
        cairo_move_to(cr, cx, ly + 2);
        // The control points pull the loop up and outwards, though the curve itself rises only
        // about 0.2 s. The loops are painted before the lid, which hides their roots.
        cairo_curve_to(cr, cx + side * s * 0.05, ly - s * 0.3, cx + side * s * 0.42, ly - s * 0.24,
                       cx + side * s * 0.08, ly + 2);
        cairo_close_path(cr);
        Edged_Fill(cr, 3.5, Hex(0x8a5a00), Hex(0xffe680), Hex(0xf0a800), ly - s * 0.3, ly);
    }
    // Box.
    Rounded_Rect(cr, bx, by, bw, bh, 6);
    Edged_Fill(cr, 3.5, edge, Shade(box, 0.1), Shade(box, -0.25), by, by + bh);
    // Lid.
    Rounded_Rect(cr, lx, ly, lw, lh, 5);
    Edged_Fill(cr, 3.5, edge, Shade(box, 0.3), box, ly, ly + lh);
    // Bands.
    const double band_w = s * 0.14;
    // The box and the lid each get their own piece of band with its own gradient, so the ribbon is
    // shaded like the part it lies on. The 1.5-pixel inset keeps it off the top and bottom edge
    // lines of its part.
    for (auto [y, h] : {std::pair{by, bh}, std::pair{ly, lh}}) {
        cairo_rectangle(cr, cx - band_w / 2, y + 1.5, band_w, h - 3);
        Fill_Vertical(cr, Shade(band, 0.3), Shade(band, -0.15), y, y + h);
        cairo_new_path(cr);
    }
    // Knot and a shine on the lid.
    Circle(cr, cx, ly + 1, s * 0.07);
    cairo_set_line_width(cr, 3);
    Set(cr, Hex(0x8a5a00));
    cairo_stroke_preserve(cr);
    Set(cr, Hex(0xffd23f));
    cairo_fill(cr);
    Rounded_Rect(cr, lx + 6, ly + 3, lw * 0.3, lh * 0.3, 3);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.5);
    cairo_fill(cr);
}

namespace {

// An icon is a list of filled or stroked parts, painted twice: first fat in
// the outline colour, then in the fill colour, so the parts merge cleanly.
struct Part {
    // Adds the part's path to the context it is given, without painting or clearing. It runs once
    // in each pass, so it must add the same path every time.
    std::function<void(cairo_t*)> path;
    // Line width of a stroked part, before the outline is added.
    double stroke_w;  // 0: filled
};

// The pass loop is the outer one on purpose: all parts get their outline before any gets its fill,
// so a fill covers the outlines of parts it touches and the icon looks like one piece.
void Paint_Parts(cairo_t* cr, const std::vector<Part>& parts, Rgb fill, Rgb outline, double ow) {
    cairo_save(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int pass = 0; pass < 3; ++pass) {
        // pass 0: soft drop shadow, 1: outline, 2: fill
        for (const Part& part : parts) {
            cairo_save(cr);
            // Moving the origin before the path is built shifts the whole part down by 0.7 ow; the
            // outline and fill passes then hide all but the lower strip of this shadow.
            if (pass == 0) cairo_translate(cr, 0, ow * 0.7);
            cairo_new_path(cr);
            part.path(cr);
            // Twice ow because a stroke grows on both sides. With ow = 3, a line of width 10 is
            // drawn 16 wide and then 10 wide, leaving 3 pixels of outline on each side.
            const double extra = pass == 2 ? 0 : ow * 2;
            if (pass == 0)
                Set(cr, Shade(outline, -0.4), 0.35);
            else if (pass == 1)
                Set(cr, outline);
            else
                Set(cr, fill);
            if (part.stroke_w > 0) {
                cairo_set_line_width(cr, part.stroke_w + extra);
                cairo_stroke(cr);
            } else {
                // Filled parts are widened by a stroke of their own edge, half of which falls
                // inside and is covered by the fill. In the last pass extra is 0 and the plain
                // shape is filled.
                if (extra > 0) {
                    cairo_set_line_width(cr, extra);
                    cairo_stroke_preserve(cr);
                }
                cairo_fill(cr);
            }
            cairo_restore(cr);
        }
    }
    cairo_restore(cr);
}

}  // namespace

// Describes the icon as parts around (cx, cy) in units of u, half the icon size, then hands them
// to Paint_Parts. A kind without a case would leave the list empty and draw nothing.
void Icon(cairo_t* cr, Icon_Kind kind, double cx, double cy, double s, Rgb fill, Rgb outline, double ow) {
    // A negative ow selects the default of 6% of the size, at least 1.5 pixels: s = 40 gives 2.4,
    // and below s = 25 the floor applies.
    if (ow < 0) ow = std::max(1.5, s * 0.06);
    const double u = s / 2;  // half-size unit
    std::vector<Part> parts;
    // The path functions run later, in Paint_Parts, after loop counters and case-local values are
    // gone. That is why the shapes below capture by value; capturing those by reference would
    // leave them dangling.
    auto fill_part = [&](std::function<void(cairo_t*)> f) { parts.push_back({std::move(f), 0}); };
    // The width must be above 0, because Paint_Parts treats 0 as a filled part.
    auto line_part = [&](double w, std::function<void(cairo_t*)> f) { parts.push_back({std::move(f), w}); };
    switch (kind) {
        case Icon_Kind::Play:
            fill_part([=](cairo_t* m) {
                cairo_move_to(m, cx - u * 0.55, cy - u * 0.75);
                cairo_line_to(m, cx + u * 0.8, cy);
                cairo_line_to(m, cx - u * 0.55, cy + u * 0.75);
                cairo_close_path(m);
            });
            break;
        case Icon_Kind::Pause:
            for (int i = -1; i <= 1; i += 2)
                fill_part([=](cairo_t* m) {
                    Rounded_Rect(m, cx + i * u * 0.38 - u * 0.2, cy - u * 0.7, u * 0.4, u * 1.4, u * 0.1);
                });
            break;
        case Icon_Kind::Home:
            fill_part([=](cairo_t* m) {
                cairo_move_to(m, cx, cy - u * 0.85);
                cairo_line_to(m, cx + u * 0.9, cy - u * 0.02);
                cairo_line_to(m, cx + u * 0.62, cy - u * 0.02);
                cairo_line_to(m, cx + u * 0.62, cy + u * 0.75);
                cairo_line_to(m, cx + u * 0.2, cy + u * 0.75);
                cairo_line_to(m, cx + u * 0.2, cy + u * 0.3);
                cairo_line_to(m, cx - u * 0.2, cy + u * 0.3);
                cairo_line_to(m, cx - u * 0.2, cy + u * 0.75);
                cairo_line_to(m, cx - u * 0.62, cy + u * 0.75);
                cairo_line_to(m, cx - u * 0.62, cy - u * 0.02);
                cairo_line_to(m, cx - u * 0.9, cy - u * 0.02);
                cairo_close_path(m);
            });
            break;
        case Icon_Kind::Back:
        case Icon_Kind::Next: {
            // Mirrors the x offsets, so one arrow outline serves both directions.
            const double d = kind == Icon_Kind::Back ? -1 : 1;
            fill_part([=](cairo_t* m) {
                cairo_move_to(m, cx + d * u * 0.8, cy);
                cairo_line_to(m, cx + d * u * 0.05, cy - u * 0.72);
                cairo_line_to(m, cx + d * u * 0.05, cy - u * 0.3);
                cairo_line_to(m, cx - d * u * 0.75, cy - u * 0.3);
                cairo_line_to(m, cx - d * u * 0.75, cy + u * 0.3);
                cairo_line_to(m, cx + d * u * 0.05, cy + u * 0.3);
                cairo_line_to(m, cx + d * u * 0.05, cy + u * 0.72);
                cairo_close_path(m);
            });
            break;
        }
        case Icon_Kind::Close:
            // Both diagonals belong to one part as separate subpaths, so the cross is stroked as a
            // single shape.
            line_part(u * 0.38, [=](cairo_t* m) {
                cairo_move_to(m, cx - u * 0.5, cy - u * 0.5);
                cairo_line_to(m, cx + u * 0.5, cy + u * 0.5);
                cairo_move_to(m, cx + u * 0.5, cy - u * 0.5);
                cairo_line_to(m, cx - u * 0.5, cy + u * 0.5);
            });
            break;
        case Icon_Kind::Restart: {
            // A clockwise arrow round almost the whole circle, head at the end.
            const double R = u * 0.56, oy = cy + u * 0.04;
            // Angles grow clockwise because y points down. The arc starts just right of the top
            // and sweeps 1.62 pi, about 292 degrees, leaving a gap of about 68 degrees for the
            // head.
            const double a0 = -M_PI / 2 + 0.55, a1 = a0 + 1.62 * M_PI;
            // The shaft stops 0.15 radians early, which at radius 0.56 u is 0.084 u, the same
            // distance the head's base lies behind a1. Its round cap is therefore hidden inside
            // the head.
            line_part(u * 0.24, [=](cairo_t* m) { cairo_arc(m, cx, oy, R, a0, a1 - 0.15); });
            fill_part([=](cairo_t* m) {
                const double ex = cx + R * std::cos(a1), ey = oy + R * std::sin(a1);
                const double tx = -std::sin(a1), ty = std::cos(a1);  // direction of travel
                const double nx = std::cos(a1), ny = std::sin(a1);   // outward
                const double hl = u * 0.42, hw = u * 0.34;
                cairo_move_to(m, ex + tx * hl, ey + ty * hl);
                cairo_line_to(m, ex + nx * hw - tx * hl * 0.2, ey + ny * hw - ty * hl * 0.2);
                cairo_line_to(m, ex - nx * hw - tx * hl * 0.2, ey - ny * hw - ty * hl * 0.2);
                cairo_close_path(m);
            });
            break;
        }
        case Icon_Kind::Gear:
            fill_part([=](cairo_t* m) {
                const int teeth = 8;
                for (int i = 0; i < teeth * 4; ++i) {
                    const double a = i * 2 * M_PI / (teeth * 4);
                    // Four points per tooth, two on the outer radius and two on the inner, 11.25
                    // degrees apart for 8 teeth.
                    const double r = (i % 4 < 2) ? u * 0.86 : u * 0.64;
                    const double x = cx + r * std::cos(a + M_PI / (teeth * 4)),
                                 y = cy + r * std::sin(a + M_PI / (teeth * 4));
                    if (i == 0)
                        cairo_move_to(m, x, y);
                    else
                        cairo_line_to(m, x, y);
                }
                cairo_close_path(m);
                cairo_new_sub_path(m);
                // The hole runs against the direction of the teeth, so the default winding rule
                // leaves it empty. The new subpath before it prevents a line from the rim to the
                // hole.
                cairo_arc_negative(m, cx, cy, u * 0.26, 2 * M_PI, 0);
                cairo_close_path(m);
            });
            break;
        case Icon_Kind::Speaker_On:
        case Icon_Kind::Speaker_Off:
        case Icon_Kind::Note:
            if (kind == Icon_Kind::Note) {
                fill_part([=](cairo_t* m) {
                    // The scale flattens just the note head; it is undone before the stem is
                    // added, and the outline stroke keeps an even width.
                    cairo_save(m);
                    cairo_translate(m, cx - u * 0.3, cy + u * 0.5);
                    cairo_scale(m, 1.25, 0.95);
                    Circle(m, 0, 0, u * 0.28);
                    cairo_restore(m);
                    cairo_rectangle(m, cx - u * 0.06, cy - u * 0.8, u * 0.16, u * 1.3);
                });
                line_part(u * 0.18, [=](cairo_t* m) {
                    cairo_move_to(m, cx + u * 0.02, cy - u * 0.75);
                    cairo_curve_to(m, cx + u * 0.3, cy - u * 0.55, cx + u * 0.7, cy - u * 0.45, cx + u * 0.55,
                                   cy - u * 0.05);
                });
                // Leaves the switch, so the note does not also get the loudspeaker below.
                break;
            }
            fill_part([=](cairo_t* m) {
                cairo_move_to(m, cx - u * 0.8, cy - u * 0.28);
                cairo_line_to(m, cx - u * 0.4, cy - u * 0.28);
                cairo_line_to(m, cx + u * 0.1, cy - u * 0.72);
                cairo_line_to(m, cx + u * 0.1, cy + u * 0.72);
                cairo_line_to(m, cx - u * 0.4, cy + u * 0.28);
                cairo_line_to(m, cx - u * 0.8, cy + u * 0.28);
                cairo_close_path(m);
            });
            if (kind == Icon_Kind::Speaker_On) {
                // Angle 0 points right, so the two arcs open symmetrically around the horizontal
                // as sound waves.
                line_part(u * 0.14, [=](cairo_t* m) { cairo_arc(m, cx + u * 0.12, cy, u * 0.36, -0.8, 0.8); });
                line_part(u * 0.14, [=](cairo_t* m) { cairo_arc(m, cx + u * 0.12, cy, u * 0.66, -0.85, 0.85); });
            } else {
                line_part(u * 0.16, [=](cairo_t* m) {
                    cairo_move_to(m, cx + u * 0.35, cy - u * 0.3);
                    cairo_line_to(m, cx + u * 0.85, cy + u * 0.3);
                    cairo_move_to(m, cx + u * 0.85, cy - u * 0.3);
                    cairo_line_to(m, cx + u * 0.35, cy + u * 0.3);
                });
            }
            break;
        case Icon_Kind::Grid:
            // Tiles are 0.44 u wide at a pitch of 0.56 u, which centres the grid from -0.78 u to
            // +0.78 u. The 0.12 u gap equals the default outline width, so the outlines of
            // neighbours fill it completely.
            for (int i = 0; i < 3; ++i)
                for (int j = 0; j < 3; ++j)
                    fill_part([=](cairo_t* m) {
                        Rounded_Rect(m, cx - u * 0.78 + i * u * 0.56, cy - u * 0.78 + j * u * 0.56, u * 0.44, u * 0.44,
                                     u * 0.08);
                    });
            break;
        case Icon_Kind::Share:
            line_part(u * 0.14, [=](cairo_t* m) {
                cairo_move_to(m, cx + u * 0.45, cy - u * 0.5);
                cairo_line_to(m, cx - u * 0.45, cy);
                cairo_line_to(m, cx + u * 0.45, cy + u * 0.5);
            });
            fill_part([=](cairo_t* m) {
                Circle(m, cx + u * 0.45, cy - u * 0.5, u * 0.25);
                Circle(m, cx - u * 0.45, cy, u * 0.25);
                Circle(m, cx + u * 0.45, cy + u * 0.5, u * 0.25);
            });
            break;
        case Icon_Kind::Bulb:
            fill_part([=](cairo_t* m) {
                // Sweeps 252 degrees over the top, from lower left to lower right; the lines then
                // narrow to the neck and closing the path returns to the start.
                cairo_arc(m, cx, cy - u * 0.2, u * 0.55, M_PI * 0.8, M_PI * 2.2);
                cairo_line_to(m, cx + u * 0.26, cy + u * 0.5);
                cairo_line_to(m, cx - u * 0.26, cy + u * 0.5);
                cairo_close_path(m);
            });
            fill_part([=](cairo_t* m) { Rounded_Rect(m, cx - u * 0.26, cy + u * 0.56, u * 0.52, u * 0.14, u * 0.05); });
            fill_part([=](cairo_t* m) { Rounded_Rect(m, cx - u * 0.2, cy + u * 0.74, u * 0.4, u * 0.14, u * 0.06); });
            break;
        case Icon_Kind::Video:
            fill_part([=](cairo_t* m) { Rounded_Rect(m, cx - u * 0.85, cy - u * 0.45, u * 1.15, u * 0.9, u * 0.18); });
            // The lens starts 0.05 u right of the camera body, a gap narrower than the default
            // outline, so it appears as a dark seam.
            fill_part([=](cairo_t* m) {
                cairo_move_to(m, cx + u * 0.35, cy - u * 0.08);
                cairo_line_to(m, cx + u * 0.85, cy - u * 0.42);
                cairo_line_to(m, cx + u * 0.85, cy + u * 0.42);
                cairo_line_to(m, cx + u * 0.35, cy + u * 0.08);
                cairo_close_path(m);
            });
            break;
        case Icon_Kind::Podium:
            fill_part([=](cairo_t* m) {
                // The three steps have different tops but share one base line at cy + 0.75 u;
                // changing a top means changing that height by the same amount.
                cairo_rectangle(m, cx - u * 0.3, cy - u * 0.1, u * 0.6, u * 0.85);
                cairo_rectangle(m, cx - u * 0.88, cy + u * 0.2, u * 0.56, u * 0.55);
                cairo_rectangle(m, cx + u * 0.32, cy + u * 0.35, u * 0.56, u * 0.4);
            });
            fill_part([=](cairo_t* m) { Star_Path(m, cx, cy - u * 0.5, u * 0.32, u * 0.15); });
            break;
        case Icon_Kind::Star:
            fill_part([=](cairo_t* m) { Star_Path(m, cx, cy + u * 0.05, u * 0.85, u * 0.4); });
            break;
    }
    Paint_Parts(cr, parts, fill, outline, ow);
}

}  // namespace paint
