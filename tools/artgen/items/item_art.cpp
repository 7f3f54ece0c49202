// One look per display name, in a table near the top; the misspelt names
// share the look of what they mean. Emoji looks are glyphs of the colour
// emoji font; the drawn looks copy that style: flat colours shaded towards
// the light, a rim a little darker than the part (no dark outline) and one
// soft highlight.
#include "tools/artgen/items/item_art.hpp"

#include <cairo.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <memory>
#include <numbers>

#include "tools/artgen/painting/colour.hpp"
#include "tools/artgen/painting/emoji.hpp"
#include "tools/artgen/painting/index.hpp"
#include "tools/artgen/painting/rng.hpp"
#include "tools/artgen/painting/shapes.hpp"
#include "tools/place_items/level_table.hpp"

namespace {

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

Rgb Mix(Rgb a, Rgb b, double t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }
Rgb Shade(Rgb c, double f) { return {c.r * f, c.g * f, c.b * f}; }
Rgb Lighter(Rgb c, double t) { return Mix(c, {1, 1, 1}, t); }
void Set(cairo_t* cr, Rgb c, double a = 1) { cairo_set_source_rgba(cr, c.r, c.g, c.b, a); }

constexpr double PI = std::numbers::pi;

// Colours a tinted or drawn item may take.
const Rgb PALETTE[] = {
    {0.86, 0.22, 0.20}, {0.20, 0.45, 0.88}, {0.22, 0.64, 0.30}, {0.56, 0.30, 0.76},
    {0.96, 0.56, 0.14}, {0.12, 0.64, 0.66}, {0.94, 0.44, 0.64}, {0.93, 0.78, 0.18},
};
const Rgb WOODS[] = {{0.55, 0.33, 0.16}, {0.66, 0.43, 0.22}, {0.42, 0.25, 0.12}, {0.74, 0.53, 0.30}};
const Rgb LEATHERS[] = {{0.45, 0.26, 0.12}, {0.16, 0.13, 0.12}, {0.70, 0.45, 0.22}, {0.55, 0.16, 0.12}};
const Rgb METALS[] = {{0.62, 0.66, 0.70}, {0.45, 0.50, 0.55}, {0.75, 0.73, 0.68}};
const Rgb GOLD = {0.93, 0.72, 0.20};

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
                const Emoji_Style& style = {}) {
    c.painted.push_back(utf8);
    Draw_Emoji(c.cr, utf8, cx, cy, size_px, angle_deg, style);
}

/// Enters the look's 128 x 128 box (centre 64, 64, y down), turned and
/// scaled; Draw_Emoji calls inside it use box units too.
void Enter_Box(Look_Ctx& c) {
    cairo_save(c.cr);
    cairo_translate(c.cr, c.cx, c.cy);
    cairo_rotate(c.cr, c.angle * PI / 180.0);
    double s = c.size / 128.0;
    cairo_scale(c.cr, c.flip ? -s : s, s);
    cairo_translate(c.cr, -64, -64);
}
void Leave_Box(Look_Ctx& c) { cairo_restore(c.cr); }

void Ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * PI);
    cairo_restore(cr);
}

// The clutter's glyphs have no dark outlines: their parts are told apart by
// a rim a little darker than the part and by shading that is lighter
// towards the upper left, where the scenes' light comes from. The drawn
// looks keep to that rule; a line drawing among them would be found first.
constexpr double RIM_SHADE = 0.8;     // the rim's tone against its part
constexpr double RIM_WIDTH = 0.55;    // of the line width a look asks for
constexpr double SHADE_LIGHT = 0.16;  // white over the lit corner
constexpr double SHADE_DARK = 0.14;   // black over the far one

/// Shades the current path (kept) like a glyph: lighter to the upper left,
/// darker to the lower right, across the path's own extent.
void Glyph_Shading(cairo_t* cr) {
    double x0, y0, x1, y1;
    cairo_fill_extents(cr, &x0, &y0, &x1, &y1);
    if (x1 <= x0 || y1 <= y0) return;
    cairo_pattern_t* g = cairo_pattern_create_linear(x0, y0, x1, y1);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, SHADE_LIGHT);
    cairo_pattern_add_color_stop_rgba(g, 0.45, 1, 1, 1, 0);
    cairo_pattern_add_color_stop_rgba(g, 1, 0, 0, 0, SHADE_DARK);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
}

/// Fills the current path in its colour, shades it and gives it a rim of a
/// darker tone of the same colour; the path is consumed.
void Fill_Outline(cairo_t* cr, Rgb c, double line = 4.0) {
    Set(cr, c);
    cairo_fill_preserve(cr);
    Glyph_Shading(cr);
    Set(cr, Shade(c, RIM_SHADE));
    cairo_set_line_width(cr, line * RIM_WIDTH);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

/// A thick stroke with its rim: the darker stroke first, the colour on top.
void Stroke_Outline(cairo_t* cr, Rgb c, double width, double line = 4.0) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    Set(cr, Shade(c, RIM_SHADE));
    cairo_set_line_width(cr, width + line * RIM_WIDTH);
    cairo_stroke_preserve(cr);
    Set(cr, c);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

void Shine(cairo_t* cr, double alpha = 0.38) {
    cairo_set_source_rgba(cr, 1, 1, 1, alpha);
    cairo_fill(cr);
}

// ---------------------------------------------------------------------------
// Emoji looks

void Look_Emoji(Look_Ctx& c) {
    Emoji_Style st = c.style;
    st.Flip_X = c.flip;
    Draw_Glyph(c, c.emoji, c.cx, c.cy, c.size, c.angle, st);
}

// A bunch of unpeeled bananas joined at the stem (the emoji is one peeled
// banana).
void Look_Bananas(Look_Ctx& c) {
    cairo_t* cr = c.cr;
    int ripeness = c.rng.pick(3);  // 0 green-tinged, 1 yellow, 2 spotted
    Rgb peel = ripeness == 0 ? Rgb{0.93, 0.90, 0.32} : Rgb{1.0, 0.85, 0.26};
    int count = 3 + c.rng.pick(2);
    Enter_Box(c);
    for (int i = count - 1; i >= 0; --i) {
        double a = (14 + i * (62.0 / (count - 1))) * PI / 180;
        cairo_save(cr);
        cairo_translate(cr, 24, 26);
        cairo_rotate(cr, a);
        cairo_translate(cr, 44, 0);
        cairo_move_to(cr, -42, -4);
        cairo_curve_to(cr, -24, 30, 24, 30, 44, -10);
        cairo_curve_to(cr, 22, 2, -20, 2, -42, -4);
        cairo_close_path(cr);
        Fill_Outline(cr, Shade(peel, 1.0 - 0.05 * i), 3.5);
        // The ridge along the peel.
        cairo_move_to(cr, -34, 2);
        cairo_curve_to(cr, -16, 16, 18, 16, 38, -7);
        Set(cr, Shade(peel, 0.78), 0.8);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
        cairo_arc(cr, 43, -9, 3, 0, 2 * PI);
        Set(cr, {0.30, 0.20, 0.10});
        cairo_fill(cr);
        if (ripeness == 2)
            for (int s = 0; s < 3; ++s) {
                // Separate draws: argument order is up to the compiler.
                double dy = c.rng.range(-2, 3);
                double dx = c.rng.range(-3, 3);
                cairo_arc(cr, -14 + s * 14 + dx, 10 + dy, 1.6, 0, 2 * PI);
                Set(cr, {0.45, 0.30, 0.12});
                cairo_fill(cr);
            }
        cairo_restore(cr);
    }
    Rounded_Rect(cr, 14, 14, 16, 18, 5);
    Fill_Outline(cr, {0.48, 0.52, 0.20}, 3);
    Leave_Box(c);
}

void Look_Cookies(Look_Ctx& c) {
    Enter_Box(c);
    Draw_Glyph(c, "🍪", 80, 52, 78, 30, c.style);
    Draw_Glyph(c, "🍪", 50, 76, 84, 0, c.style);
    Leave_Box(c);
}

void Look_Pinkflowers(Look_Ctx& c) {
    Enter_Box(c);
    Draw_Glyph(c, "🌿", 64, 84, 80, 0);
    Draw_Glyph(c, "🌸", 40, 50, 62, -10, c.style);
    Draw_Glyph(c, "🌸", 86, 54, 58, 18, c.style);
    Draw_Glyph(c, "🌸", 62, 80, 64, 4, c.style);
    Leave_Box(c);
}

void Look_Paintbucket(Look_Ctx& c) {
    // Plastic blue, galvanised or red pails.
    Emoji_Style pail = c.style;
    int kind = c.rng.pick(3);
    if (kind == 1) pail.Tint = {0.74, 0.77, 0.80}, pail.Tint_Amount = 0.85;
    if (kind == 2) pail.Tint = {0.90, 0.22, 0.18}, pail.Tint_Amount = 0.95;
    Enter_Box(c);
    Draw_Glyph(c, "🪣", 64, 64, 128, 0, pail);
    // Paint filling the opening and running over the front of the rim
    // (the glyph's opening is an ellipse near the top of its cell).
    cairo_t* cr = c.cr;
    const double cx = 66, cy = 17, rx = 50, ry_top = 11, ry_front = 13;
    struct Drip {
        double x, length, width;
    };
    const Drip drips[] = {{46, 9 + c.rng.range(0, 5), 5},
                          {74, 12 + c.rng.range(0, 6), 5.5},
                          {101, 18 + c.rng.range(0, 8), 6}};
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry_top);
    cairo_arc(cr, 0, 0, 1, PI, 2 * PI);
    cairo_restore(cr);
    for (double x = cx + rx; x >= cx - rx; x -= 1) {
        double t = (x - cx) / rx;
        double y = cy + ry_front * std::sqrt(std::max(0.0, 1 - t * t));
        for (const Drip& d : drips) {
            double u = (x - d.x) / d.width;
            if (std::abs(u) < 1) y += d.length * std::sqrt(1 - u * u);
        }
        cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
    Fill_Outline(cr, c.colour, 3);
    Ellipse(cr, 48, 13, 12, 3);
    Shine(cr, 0.45);
    Leave_Box(c);
}

// ---------------------------------------------------------------------------
// Drawn looks (no emoji, or the emoji does not show the thing)

// An ink bottle: squat glass showing the ink in mid tones (a near-black
// bottle with a white label was the darkest and brightest thing of its
// pile and found at once), a cork or a cap, a small parchment label.
void Look_Ink_Bottle(Look_Ctx& c) {
    static const Rgb INKS[] = {{0.24, 0.32, 0.56}, {0.32, 0.30, 0.32}, {0.56, 0.22, 0.24}, {0.20, 0.44, 0.34}};
    Rgb ink = Pick(c.rng, INKS);
    cairo_t* cr = c.cr;
    Enter_Box(c);
    Rounded_Rect(cr, 46, 34, 36, 26, 5);
    Fill_Outline(cr, Lighter(ink, 0.35));
    Rounded_Rect(cr, 40, 14, 48, 24, 7);
    Fill_Outline(cr, c.rng.pick(2) ? Rgb{0.70, 0.50, 0.28} : Rgb{0.36, 0.30, 0.26});
    Rounded_Rect(cr, 26, 52, 76, 64, 14);
    Fill_Outline(cr, ink);
    Rounded_Rect(cr, 42, 72, 44, 26, 4);
    Fill_Outline(cr, {0.86, 0.78, 0.60}, 3);
    // A drop of ink on the label.
    cairo_move_to(cr, 64, 74);
    cairo_curve_to(cr, 68, 81, 71, 84, 71, 87);
    cairo_arc(cr, 64, 87, 7, 0, PI);
    cairo_curve_to(cr, 57, 84, 60, 81, 64, 74);
    Set(cr, ink);
    cairo_fill(cr);
    Rounded_Rect(cr, 32, 58, 8, 50, 4);
    Shine(cr, 0.25);
    Leave_Box(c);
}

void Look_Belt(Look_Ctx& c) {
    cairo_t* cr = c.cr;
    Rgb leather = Pick(c.rng, LEATHERS);
    Rgb buckle = c.rng.pick(3) ? GOLD : Rgb{0.74, 0.76, 0.80};
    Enter_Box(c);
    auto loop = [&](double a0, double a1) {
        cairo_save(cr);
        cairo_translate(cr, 64, 60);
        cairo_scale(cr, 1, 0.52);
        cairo_new_sub_path(cr);
        cairo_arc(cr, 0, 0, 48, a0, a1);
        cairo_restore(cr);
    };
    // Back half of the loop first, in its shadow.
    loop(PI, 2 * PI);
    Stroke_Outline(cr, Shade(leather, 0.72), 14);
    loop(0, PI);
    Stroke_Outline(cr, leather, 14);
    // Stitching along the front.
    loop(0.25, PI - 0.25);
    cairo_set_source_rgba(cr, 1, 0.95, 0.8, 0.55);
    cairo_set_line_width(cr, 1.6);
    double dash[] = {4, 4};
    cairo_set_dash(cr, dash, 2, 0);
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
    // The free end, with its holes.
    cairo_move_to(cr, 62, 85);
    cairo_line_to(cr, 112, 98);
    Stroke_Outline(cr, leather, 14);
    for (int i = 0; i < 3; ++i) {
        cairo_arc(cr, 82 + i * 9, 90.5 + i * 2.3, 2.2, 0, 2 * PI);
        Set(cr, Shade(leather, 0.35));
        cairo_fill(cr);
    }
    // Buckle frame and prong.
    Rounded_Rect(cr, 42, 72, 26, 28, 5);
    Rounded_Rect(cr, 48, 78, 14, 16, 3);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    Fill_Outline(cr, buckle, 3);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    cairo_move_to(cr, 44, 86);
    cairo_line_to(cr, 66, 86);
    cairo_set_source_rgb(cr, Shade(buckle, 0.6).r, Shade(buckle, 0.6).g, Shade(buckle, 0.6).b);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    Leave_Box(c);
}

void Look_Pipe(Look_Ctx& c) {
    cairo_t* cr = c.cr;
    Rgb wood = Pick(c.rng, WOODS);
    Enter_Box(c);
    if (c.rng.pick(2)) {
        // A curl of smoke.
        cairo_move_to(cr, 88, 30);
        cairo_curve_to(cr, 80, 20, 96, 14, 88, 4);
        cairo_set_source_rgba(cr, 0.7, 0.7, 0.72, 0.8);
        cairo_set_line_width(cr, 5);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
    }
    cairo_move_to(cr, 28, 60);
    cairo_curve_to(cr, 46, 64, 60, 88, 80, 88);
    Stroke_Outline(cr, wood, 9);
    cairo_move_to(cr, 10, 56);
    cairo_line_to(cr, 28, 60);
    Stroke_Outline(cr, {0.14, 0.12, 0.12}, 9);
    cairo_move_to(cr, 68, 36);
    cairo_line_to(cr, 108, 36);
    cairo_curve_to(cr, 108, 70, 106, 100, 88, 100);
    cairo_curve_to(cr, 72, 100, 68, 74, 68, 36);
    cairo_close_path(cr);
    Fill_Outline(cr, wood);
    Ellipse(cr, 88, 36, 20, 6);
    Fill_Outline(cr, {0.22, 0.12, 0.06}, 3);
    Ellipse(cr, 88, 37, 9, 2.6);
    cairo_set_source_rgb(cr, 0.98, 0.50, 0.12);
    cairo_fill(cr);
    Rounded_Rect(cr, 73, 44, 6, 40, 3);
    Shine(cr, 0.3);
    Leave_Box(c);
}

void Look_Warcannon(Look_Ctx& c) {
    cairo_t* cr = c.cr;
    Rgb iron = c.rng.pick(3) ? Rgb{0.26, 0.28, 0.31} : Rgb{0.62, 0.42, 0.20};  // iron or bronze
    Rgb wood = Pick(c.rng, WOODS);
    Enter_Box(c);
    // Carriage under the barrel.
    cairo_move_to(cr, 22, 84);
    cairo_line_to(cr, 78, 70);
    cairo_line_to(cr, 86, 96);
    cairo_line_to(cr, 26, 106);
    cairo_close_path(cr);
    Fill_Outline(cr, wood);
    // Barrel, raised towards the right.
    cairo_save(cr);
    cairo_translate(cr, 44, 74);
    cairo_rotate(cr, -24 * PI / 180);
    cairo_move_to(cr, -22, -15);
    cairo_line_to(cr, 62, -10);
    cairo_line_to(cr, 62, 10);
    cairo_line_to(cr, -22, 15);
    cairo_close_path(cr);
    Fill_Outline(cr, iron);
    Rounded_Rect(cr, 58, -14, 12, 28, 4);
    Fill_Outline(cr, Shade(iron, 1.15));
    cairo_arc(cr, -26, 0, 8, 0, 2 * PI);
    Fill_Outline(cr, iron);
    Rounded_Rect(cr, 14, -13, 6, 26, 2);
    Fill_Outline(cr, Shade(iron, 1.2), 2);
    Rounded_Rect(cr, -16, -11, 70, 5, 2.5);
    Shine(cr, 0.35);
    cairo_restore(cr);
    // Spoked wheel.
    cairo_arc(cr, 54, 98, 22, 0, 2 * PI);
    Fill_Outline(cr, Shade(wood, 0.8));
    cairo_arc(cr, 54, 98, 15, 0, 2 * PI);
    Set(cr, Lighter(wood, 0.15));
    cairo_fill(cr);
    for (int i = 0; i < 6; ++i) {
        double a = i * PI / 3 + 0.3;
        cairo_move_to(cr, 54, 98);
        cairo_line_to(cr, 54 + 17 * std::cos(a), 98 + 17 * std::sin(a));
    }
    Set(cr, Shade(wood, 0.55));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    cairo_arc(cr, 54, 98, 5, 0, 2 * PI);
    Fill_Outline(cr, {0.3, 0.3, 0.32}, 2);
    // A few balls beside it.
    if (c.rng.pick(2)) {
        const double balls[3][2] = {{98, 112}, {114, 112}, {106, 99}};
        for (const auto& b : balls) {
            cairo_arc(cr, b[0], b[1], 7.5, 0, 2 * PI);
            Fill_Outline(cr, {0.18, 0.18, 0.2}, 2.5);
            cairo_arc(cr, b[0] - 2.5, b[1] - 2.5, 2.2, 0, 2 * PI);
            Shine(cr, 0.5);
        }
    }
    Leave_Box(c);
}

void Look_Rake(Look_Ctx& c) {
    cairo_t* cr = c.cr;
    Rgb wood = Pick(c.rng, WOODS);
    Rgb metal = c.rng.pick(2) ? Pick(c.rng, METALS) : Pick(c.rng, PALETTE);
    Enter_Box(c);
    Rounded_Rect(cr, 59, 2, 10, 96, 5);
    Fill_Outline(cr, wood);
    Rounded_Rect(cr, 61, 8, 3, 84, 1.5);
    Shine(cr, 0.3);
    for (int i = 0; i < 9; ++i) {
        double x = 28 + i * 9;
        cairo_move_to(cr, x - 2.5, 100);
        cairo_line_to(cr, x + 2.5, 100);
        cairo_line_to(cr, x + 1, 124);
        cairo_line_to(cr, x - 1, 124);
        cairo_close_path(cr);
        Fill_Outline(cr, metal, 2.5);
    }
    Rounded_Rect(cr, 20, 92, 88, 12, 5);
    Fill_Outline(cr, metal, 3);
    cairo_move_to(cr, 46, 93);
    cairo_line_to(cr, 64, 80);
    cairo_line_to(cr, 82, 93);
    Set(cr, Shade(metal, 0.6));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    Leave_Box(c);
}

void Look_Shovel(Look_Ctx& c) {
    cairo_t* cr = c.cr;
    Rgb wood = Pick(c.rng, WOODS);
    Rgb blade = c.rng.pick(3) ? Pick(c.rng, METALS) : Pick(c.rng, PALETTE);
    Enter_Box(c);
    Rounded_Rect(cr, 46, 4, 36, 22, 8);
    Rounded_Rect(cr, 53, 10, 22, 10, 4);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    Fill_Outline(cr, Shade(wood, 0.8), 3);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    Rounded_Rect(cr, 59, 22, 10, 62, 4);
    Fill_Outline(cr, wood);
    cairo_move_to(cr, 42, 84);
    cairo_line_to(cr, 86, 84);
    cairo_curve_to(cr, 90, 104, 80, 116, 64, 126);
    cairo_curve_to(cr, 48, 116, 38, 104, 42, 84);
    cairo_close_path(cr);
    Fill_Outline(cr, blade);
    Rounded_Rect(cr, 55, 76, 18, 12, 3);
    Fill_Outline(cr, Shade(blade, 0.8), 3);
    cairo_move_to(cr, 50, 92);
    cairo_curve_to(cr, 48, 104, 54, 112, 60, 116);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.45);
    cairo_set_line_width(cr, 4);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    Leave_Box(c);
}

void Look_Crucifix(Look_Ctx& c) {
    cairo_t* cr = c.cr;
    int kind = c.rng.pick(3);  // wood, gold, silver
    Rgb base = kind == 0 ? Pick(c.rng, WOODS) : kind == 1 ? GOLD : Rgb{0.78, 0.80, 0.84};
    Enter_Box(c);
    const double pts[12][2] = {{54, 6},   {74, 6},   {74, 32}, {102, 32}, {102, 52}, {74, 52},
                               {74, 122}, {54, 122}, {54, 52}, {26, 52},  {26, 32},  {54, 32}};
    cairo_move_to(cr, pts[0][0], pts[0][1]);
    for (int i = 1; i < 12; ++i) cairo_line_to(cr, pts[i][0], pts[i][1]);
    cairo_close_path(cr);
    if (kind == 0) {
        Fill_Outline(cr, base);
        // Grain along both beams.
        Set(cr, Shade(base, 0.7), 0.8);
        cairo_set_line_width(cr, 1.5);
        for (double x : {60.0, 67.0}) {
            cairo_move_to(cr, x, 10);
            cairo_line_to(cr, x + 1, 118);
        }
        for (double y : {38.0, 46.0}) {
            cairo_move_to(cr, 30, y);
            cairo_line_to(cr, 98, y + 1);
        }
        cairo_stroke(cr);
    } else {
        cairo_pattern_t* g = cairo_pattern_create_linear(26, 6, 102, 122);
        cairo_pattern_add_color_stop_rgb(g, 0, Lighter(base, 0.5).r, Lighter(base, 0.5).g, Lighter(base, 0.5).b);
        cairo_pattern_add_color_stop_rgb(g, 0.5, base.r, base.g, base.b);
        cairo_pattern_add_color_stop_rgb(g, 1, Shade(base, 0.7).r, Shade(base, 0.7).g, Shade(base, 0.7).b);
        cairo_set_source(cr, g);
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(g);
        Set(cr, Shade(base, RIM_SHADE));
        cairo_set_line_width(cr, 4 * RIM_WIDTH);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
    }
    // The figure, small and pale.
    if (c.rng.pick(3)) {
        Rgb body = kind == 1 ? Rgb{0.98, 0.88, 0.55} : Rgb{0.94, 0.86, 0.72};
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_move_to(cr, 36, 40);
        cairo_curve_to(cr, 50, 46, 78, 46, 92, 40);
        cairo_move_to(cr, 64, 46);
        cairo_line_to(cr, 64, 84);
        cairo_move_to(cr, 64, 84);
        cairo_line_to(cr, 64, 106);
        Stroke_Outline(cr, body, 5, 2.5);
        cairo_arc(cr, 64, 36, 5.5, 0, 2 * PI);
        Fill_Outline(cr, body, 2);
    }
    Rounded_Rect(cr, 56, 10, 4, 20, 2);
    Rounded_Rect(cr, 30, 34, 22, 4, 2);
    Shine(cr, 0.4);
    Leave_Box(c);
}

void Look_Kettle(Look_Ctx& c) {
    // Reds, blues, purples, pinks, orange, steel: never the greens of the
    // watering cans, which share a level with a kettle.
    static const Rgb KETTLES[] = {{0.86, 0.22, 0.20},
                                  {0.20, 0.45, 0.88},
                                  {0.56, 0.30, 0.76},
                                  {0.96, 0.56, 0.14},
                                  {0.94, 0.44, 0.64}};
    cairo_t* cr = c.cr;
    Rgb body = c.rng.pick(3) ? Pick(c.rng, KETTLES) : Pick(c.rng, METALS);
    Enter_Box(c);
    cairo_move_to(cr, 32, 58);
    cairo_curve_to(cr, 28, 10, 96, 10, 92, 58);
    Stroke_Outline(cr, {0.20, 0.18, 0.18}, 7);
    cairo_move_to(cr, 86, 74);
    cairo_line_to(cr, 114, 46);
    cairo_line_to(cr, 120, 52);
    cairo_line_to(cr, 96, 98);
    cairo_close_path(cr);
    Fill_Outline(cr, body);
    cairo_move_to(cr, 18, 112);
    cairo_curve_to(cr, 12, 74, 32, 48, 62, 48);
    cairo_curve_to(cr, 92, 48, 112, 74, 106, 112);
    cairo_close_path(cr);
    Fill_Outline(cr, body);
    Rounded_Rect(cr, 18, 104, 88, 10, 4);
    Fill_Outline(cr, Shade(body, 0.7), 3);
    Ellipse(cr, 62, 50, 22, 6);
    Fill_Outline(cr, Shade(body, 0.85), 3);
    cairo_arc(cr, 62, 42, 6, 0, 2 * PI);
    Fill_Outline(cr, {0.2, 0.18, 0.18}, 3);
    Ellipse(cr, 40, 72, 8, 14);
    Shine(cr, 0.4);
    Leave_Box(c);
}

void Look_Mug(Look_Ctx& c) {
    cairo_t* cr = c.cr;
    Rgb glaze = Pick(c.rng, PALETTE);
    if (c.rng.pick(4) == 0) glaze = {0.95, 0.94, 0.90};
    Enter_Box(c);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 90, 72, 20, -PI / 2, PI / 2);
    Stroke_Outline(cr, glaze, 10);
    Rounded_Rect(cr, 24, 34, 68, 80, 10);
    Fill_Outline(cr, glaze);
    int deco = c.rng.pick(3);
    if (deco == 0) {
        cairo_rectangle(cr, 26, 62, 64, 10);
        Set(cr, Lighter(glaze, 0.75));
        cairo_fill(cr);
    } else if (deco == 1) {
        // A heart on the side.
        cairo_move_to(cr, 58, 96);
        cairo_curve_to(cr, 40, 84, 42, 64, 58, 72);
        cairo_curve_to(cr, 74, 64, 76, 84, 58, 96);
        Set(cr, glaze.r + glaze.g + glaze.b > 2.6 ? Rgb{0.86, 0.22, 0.2} : Lighter(glaze, 0.8));
        cairo_fill(cr);
    }
    Ellipse(cr, 58, 36, 33, 8);
    Fill_Outline(cr, Shade(glaze, 0.85), 3);
    Ellipse(cr, 58, 37, 27, 5.5);
    cairo_set_source_rgb(cr, 0.36, 0.20, 0.10);
    cairo_fill(cr);
    Rounded_Rect(cr, 30, 46, 7, 56, 3.5);
    Shine(cr, 0.38);
    Leave_Box(c);
}

void Look_Coffee_Beans(Look_Ctx& c) {
    cairo_t* cr = c.cr;
    static const double SPOTS[5][3] = {{44, 50, -30}, {82, 48, 40}, {62, 80, 10}, {36, 86, 70}, {92, 84, -50}};
    int count = 3 + c.rng.pick(3);
    double roast = c.rng.range(0.85, 1.1);
    Rgb bean = Shade({0.45, 0.26, 0.13}, roast);
    Enter_Box(c);
    for (int i = 0; i < count; ++i) {
        cairo_save(cr);
        cairo_translate(cr, SPOTS[i][0], SPOTS[i][1]);
        cairo_rotate(cr, (SPOTS[i][2] + c.rng.range(-15, 15)) * PI / 180);
        Ellipse(cr, 0, 0, 23, 16);
        Fill_Outline(cr, bean, 3.5);
        cairo_move_to(cr, -17, -2);
        cairo_curve_to(cr, -6, 7, 6, -7, 17, 2);
        Set(cr, Shade(bean, 0.45));
        cairo_set_line_width(cr, 4);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
        Ellipse(cr, -7, -8, 7, 3);
        Shine(cr, 0.3);
        cairo_restore(cr);
    }
    Leave_Box(c);
}

// ---------------------------------------------------------------------------
// Second forms and redrawn looks. Each one must read at 40-50 px: one clear
// silhouette, few parts, the telling detail drawn big.

/// A thick stroke along the current path in one flat colour (no outline).
void Plain_Stroke(cairo_t* cr, Rgb c, double width, double alpha = 1) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    Set(cr, c, alpha);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

// A watering can: an oval tank, a handle arching over its back, and a long
// thin spout rising to a wide sprinkler rose with holes: the rose and the
// spout's length are what no kettle has. Garden colours, never grey.
void Look_Watercan(Look_Ctx& c) {
    static const Rgb GARDEN[] = {{0.22, 0.62, 0.28}, {0.16, 0.50, 0.62}, {0.86, 0.24, 0.20}, {0.30, 0.72, 0.40}};
    cairo_t* cr = c.cr;
    Rgb paint = Pick(c.rng, GARDEN);
    Enter_Box(c);
    // Spout from the low front of the tank up to the rose.
    cairo_move_to(cr, 74, 92);
    cairo_line_to(cr, 112, 38);
    Stroke_Outline(cr, paint, 7, 3.5);
    // The rose: a wide disc facing up and out, with its holes.
    cairo_save(cr);
    cairo_translate(cr, 114, 32);
    cairo_rotate(cr, -0.62);
    Ellipse(cr, 0, 0, 7, 16);
    Fill_Outline(cr, Shade(paint, 0.85), 3);
    Ellipse(cr, 2, 0, 4.5, 12.5);
    Fill_Outline(cr, Lighter(paint, 0.35), 2);
    for (int i = -1; i <= 1; ++i)
        for (int j = -1; j <= 1; j += 2) {
            cairo_arc(cr, 2 + j * 1.4, i * 6.5 + j * 1.5, 1.3, 0, 2 * PI);
            Set(cr, Shade(paint, 0.35));
            cairo_fill(cr);
        }
    cairo_restore(cr);
    // Handle over the back and top.
    cairo_move_to(cr, 24, 80);
    cairo_curve_to(cr, 4, 62, 8, 26, 34, 26);
    cairo_line_to(cr, 62, 30);
    Stroke_Outline(cr, paint, 7, 3.5);
    // Tank: wider than tall, with a rim band round its top opening.
    cairo_move_to(cr, 18, 56);
    cairo_curve_to(cr, 16, 86, 20, 112, 30, 114);
    cairo_line_to(cr, 74, 114);
    cairo_curve_to(cr, 84, 112, 86, 86, 84, 56);
    cairo_curve_to(cr, 70, 48, 32, 48, 18, 56);
    cairo_close_path(cr);
    Fill_Outline(cr, paint);
    Ellipse(cr, 51, 55, 33, 7);
    Fill_Outline(cr, Shade(paint, 0.8), 3);
    Rounded_Rect(cr, 22, 100, 60, 6, 3);
    Set(cr, Shade(paint, 0.75));
    cairo_fill(cr);
    Rounded_Rect(cr, 26, 62, 8, 34, 4);
    Shine(cr, 0.4);
    Leave_Box(c);
}

// A coil of rope seen from above: a fat spiral of twisted strands, the free
// end running out of it.
void Look_Rope(Look_Ctx& c) {
    static const Rgb FIBRES[] = {{0.80, 0.64, 0.38}, {0.72, 0.55, 0.30}, {0.86, 0.74, 0.50}, {0.62, 0.48, 0.30}};
    cairo_t* cr = c.cr;
    Rgb fibre = Pick(c.rng, FIBRES);
    const double width = 11;
    Enter_Box(c);
    auto spiral = [&](double t0, double t1) {
        bool first = true;
        for (double t = t0; t <= t1; t += 0.05) {
            double r = 8 + 13.5 * t / (2 * PI);
            double x = 60 + r * std::cos(t), y = 62 + r * 0.86 * std::sin(t);
            if (first)
                cairo_move_to(cr, x, y), first = false;
            else
                cairo_line_to(cr, x, y);
        }
    };
    const double turns = 3.25 * 2 * PI;
    // The free end leaves the outside of the coil and curls away.
    double r_end = 8 + 13.5 * turns / (2 * PI);
    double ex = 60 + r_end * std::cos(turns), ey = 62 + r_end * 0.86 * std::sin(turns);
    cairo_move_to(cr, ex, ey);
    cairo_curve_to(cr, ex + 14, ey + 10, 120, 104, 108, 122);
    Stroke_Outline(cr, fibre, width, 4);
    spiral(0, turns);
    Stroke_Outline(cr, fibre, width, 4);
    // Twist marks across the strand.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (double t = 0.3; t < turns; t += 0.42) {
        double r = 8 + 13.5 * t / (2 * PI);
        double x = 60 + r * std::cos(t), y = 62 + r * 0.86 * std::sin(t);
        double nx = std::cos(t), ny = 0.86 * std::sin(t);
        double tx = -ny, ty = nx;
        cairo_move_to(cr, x - nx * 4 - tx * 2.5, y - ny * 4 - ty * 2.5);
        cairo_line_to(cr, x + nx * 4 + tx * 2.5, y + ny * 4 + ty * 2.5);
    }
    Set(cr, Shade(fibre, 0.6));
    cairo_set_line_width(cr, 2.2);
    cairo_stroke(cr);
    // A frayed tip.
    cairo_arc(cr, 108, 122, 6, 0, 2 * PI);
    Fill_Outline(cr, Lighter(fibre, 0.2), 2.5);
    Leave_Box(c);
}

// Rope the way it is stored: a hank of long loops hanging from a binding of
// wraps, the two ends left loose below it. The other picture of a rope.
void Look_Rope_Hank(Look_Ctx& c) {
    static const Rgb FIBRES[] = {{0.80, 0.64, 0.38}, {0.72, 0.55, 0.30}, {0.86, 0.74, 0.50}, {0.62, 0.48, 0.30}};
    cairo_t* cr = c.cr;
    Rgb fibre = Pick(c.rng, FIBRES);
    const double width = 10.5;
    Enter_Box(c);
    // The loose ends first, so the loops lie over them.
    cairo_move_to(cr, 58, 30);
    cairo_curve_to(cr, 40, 40, 30, 92, 20, 118);
    Stroke_Outline(cr, fibre, width, 4);
    cairo_move_to(cr, 72, 30);
    cairo_curve_to(cr, 92, 44, 104, 90, 112, 112);
    Stroke_Outline(cr, fibre, width, 4);
    for (double ex : {20.0, 112.0}) {
        cairo_arc(cr, ex, ex < 64 ? 118 : 112, 5.5, 0, 2 * PI);
        Fill_Outline(cr, Lighter(fibre, 0.2), 2.5);
    }
    // Loops: tall rings from the binding down, each a little aside of the last.
    auto loop = [&](double cx, double rx) {
        const double cy = 68, ry = 44;
        Ellipse(cr, cx, cy, rx, ry);
        Stroke_Outline(cr, fibre, width, 4);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        for (double t = 0.2; t < 2 * PI; t += 0.38) {
            double x = cx + rx * std::cos(t), y = cy + ry * std::sin(t);
            double nx = std::cos(t), ny = std::sin(t);
            double tx = -ny, ty = nx;
            cairo_move_to(cr, x - nx * 3.5 - tx * 2.2, y - ny * 3.5 - ty * 2.2);
            cairo_line_to(cr, x + nx * 3.5 + tx * 2.2, y + ny * 3.5 + ty * 2.2);
        }
        Set(cr, Shade(fibre, 0.6));
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    };
    loop(55, 28);
    loop(64, 33);
    loop(73, 28);
    // The binding: turns of the same rope round every strand near the top.
    Rounded_Rect(cr, 44, 18, 40, 26, 8);
    Fill_Outline(cr, Shade(fibre, 0.92), 4);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < 4; ++i) {
        cairo_move_to(cr, 50 + i * 8, 22);
        cairo_line_to(cr, 46 + i * 8, 40);
    }
    Set(cr, Shade(fibre, 0.55));
    cairo_set_line_width(cr, 2.4);
    cairo_stroke(cr);
    Leave_Box(c);
}

// A walnut: a round, deeply wrinkled shell with the raised seam of its two
// halves and a pointed tip, and beside it half a cracked shell showing the
// lobed kernel: the kernel and the wrinkles are what a chestnut lacks.
void Look_Walnut(Look_Ctx& c) {
    cairo_t* cr = c.cr;
    Rgb shell = Shade({0.76, 0.56, 0.34}, c.rng.range(0.92, 1.05));
    Rgb kernel = {0.90, 0.74, 0.48};
    bool half_left = c.rng.pick(2) == 1;
    Enter_Box(c);
    const double nx = half_left ? 76 : 52, ny = 54, rx = 40, ry = 42;
    // The whole nut.
    cairo_move_to(cr, nx, ny - ry - 6);
    cairo_curve_to(cr, nx + rx * 1.1, ny - ry, nx + rx * 1.05, ny + ry, nx, ny + ry);
    cairo_curve_to(cr, nx - rx * 1.05, ny + ry, nx - rx * 1.1, ny - ry, nx, ny - ry - 6);
    cairo_close_path(cr);
    Fill_Outline(cr, shell, 4);
    cairo_save(cr);
    cairo_move_to(cr, nx, ny - ry - 6);
    cairo_curve_to(cr, nx + rx * 1.1, ny - ry, nx + rx * 1.05, ny + ry, nx, ny + ry);
    cairo_curve_to(cr, nx - rx * 1.05, ny + ry, nx - rx * 1.1, ny - ry, nx, ny - ry - 6);
    cairo_close_path(cr);
    cairo_clip(cr);
    // Wrinkles: short bent grooves all over both halves.
    for (int i = 0; i < 18; ++i) {
        double gx = nx + c.rng.range(-rx * 0.85, rx * 0.85);
        double gy = ny + c.rng.range(-ry * 0.8, ry * 0.8);
        if (std::abs(gx - nx) < 6) gx += gx < nx ? -6 : 6;
        double len = c.rng.range(8, 15), a = c.rng.range(0.9, 2.2);
        cairo_move_to(cr, gx - len * std::cos(a) / 2, gy - len * std::sin(a) / 2);
        cairo_curve_to(cr, gx + 3, gy - 2, gx - 3, gy + 2, gx + len * std::cos(a) / 2, gy + len * std::sin(a) / 2);
    }
    Set(cr, Shade(shell, 0.5));
    cairo_set_line_width(cr, 3);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    Ellipse(cr, nx - rx * 0.45, ny - ry * 0.5, rx * 0.22, ry * 0.14);
    Shine(cr, 0.35);
    cairo_restore(cr);
    // The seam: a raised ridge from the tip to the bottom.
    cairo_move_to(cr, nx, ny - ry - 4);
    cairo_curve_to(cr, nx + 4, ny - 10, nx - 4, ny + 10, nx, ny + ry);
    Stroke_Outline(cr, Lighter(shell, 0.2), 5, 3);
    // Half a shell, open side up, with the kernel's two wrinkled lobes.
    const double hx = half_left ? 38 : 90, hy = 96;
    Ellipse(cr, hx, hy, 36, 25);
    Fill_Outline(cr, Shade(shell, 0.8), 4);
    for (int s = -1; s <= 1; s += 2) {
        Ellipse(cr, hx + s * 14, hy - 3, 15, 15);
        Fill_Outline(cr, kernel, 3);
        for (int w = 0; w < 2; ++w) {
            cairo_move_to(cr, hx + s * 4, hy - 11 + w * 9);
            cairo_curve_to(cr, hx + s * 12, hy - 16 + w * 9, hx + s * 14, hy - 4 + w * 9, hx + s * 25, hy - 8 + w * 9);
        }
        Set(cr, Shade(kernel, 0.6));
        cairo_set_line_width(cr, 2.2);
        cairo_stroke(cr);
    }
    Leave_Box(c);
}

// A fishing rod: a long bending rod with a cork grip and a reel, the line
// hanging from its tip to a red and white float. No fish on it.
void Look_Fishing_Rod(Look_Ctx& c) {
    cairo_t* cr = c.cr;
    static const Rgb RODS[] = {{0.20, 0.30, 0.55}, {0.15, 0.14, 0.14}, {0.55, 0.20, 0.16}, {0.60, 0.42, 0.22}};
    Rgb rod = Pick(c.rng, RODS);
    Enter_Box(c);
    // Line from the tip down to the float.
    cairo_move_to(cr, 116, 10);
    cairo_curve_to(cr, 118, 40, 110, 70, 104, 92);
    Set(cr, {0.25, 0.25, 0.28});
    cairo_set_line_width(cr, 2.6);
    cairo_stroke(cr);
    // The rod, bending towards its tip.
    cairo_move_to(cr, 12, 120);
    cairo_curve_to(cr, 50, 70, 84, 22, 116, 10);
    Stroke_Outline(cr, rod, 7, 3);
    // Cork grip and reel.
    cairo_move_to(cr, 12, 120);
    cairo_line_to(cr, 30, 98);
    Stroke_Outline(cr, {0.80, 0.62, 0.38}, 12, 3);
    cairo_arc(cr, 42, 100, 13, 0, 2 * PI);
    Fill_Outline(cr, {0.70, 0.72, 0.76}, 3);
    cairo_arc(cr, 42, 100, 4, 0, 2 * PI);
    Fill_Outline(cr, {0.35, 0.36, 0.40}, 2);
    cairo_move_to(cr, 42, 100);
    cairo_line_to(cr, 52, 108);
    Plain_Stroke(cr, {0.30, 0.30, 0.32}, 3);
    // Float: red top, white bottom, a little stick on top.
    cairo_move_to(cr, 104, 84);
    cairo_line_to(cr, 104, 92);
    Plain_Stroke(cr, {0.2, 0.2, 0.2}, 2.5);
    cairo_save(cr);
    Ellipse(cr, 104, 104, 10, 13);
    cairo_clip_preserve(cr);
    Set(cr, {0.97, 0.97, 0.95});
    cairo_fill(cr);
    cairo_rectangle(cr, 90, 88, 30, 16);
    Set(cr, {0.90, 0.18, 0.16});
    cairo_fill(cr);
    cairo_restore(cr);
    Ellipse(cr, 104, 104, 10, 13);
    Set(cr, {0.35, 0.10, 0.08});
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    Leave_Box(c);
}

// A bifold wallet, open a little: two leather leaves with stitching round
// the edge, a card showing from its pocket.
void Look_Wallet(Look_Ctx& c) {
    cairo_t* cr = c.cr;
    Rgb leather = Pick(c.rng, LEATHERS);
    Rgb card = Pick(c.rng, PALETTE);
    bool open = c.rng.pick(2) == 1;
    Enter_Box(c);
    auto stitch = [&](double x, double y, double w, double h) {
        Rounded_Rect(cr, x, y, w, h, 6);
        cairo_set_source_rgba(cr, 1, 0.92, 0.75, 0.75);
        cairo_set_line_width(cr, 2);
        double dash[] = {4, 3.5};
        cairo_set_dash(cr, dash, 2, 0);
        cairo_stroke(cr);
        cairo_set_dash(cr, nullptr, 0, 0);
    };
    if (open) {
        // Back leaf tilted up behind, the card between the leaves.
        cairo_save(cr);
        cairo_translate(cr, 64, 84);
        cairo_rotate(cr, -0.22);
        Rounded_Rect(cr, -52, -58, 104, 60, 10);
        Fill_Outline(cr, Shade(leather, 0.8));
        stitch(-46, -52, 92, 48);
        cairo_restore(cr);
        Rounded_Rect(cr, 26, 38, 62, 40, 5);
        Fill_Outline(cr, card, 3);
        Rounded_Rect(cr, 32, 46, 20, 12, 2);
        Set(cr, GOLD);
        cairo_fill(cr);
        Rounded_Rect(cr, 10, 66, 108, 52, 10);
        Fill_Outline(cr, leather);
        stitch(16, 72, 96, 40);
        cairo_move_to(cr, 14, 80);
        cairo_line_to(cr, 114, 80);
        Set(cr, Shade(leather, 0.6));
        cairo_set_line_width(cr, 2.5);
        cairo_stroke(cr);
    } else {
        // Closed: the card sticks out of the top, the fold on the left.
        Rounded_Rect(cr, 40, 22, 56, 40, 5);
        Fill_Outline(cr, card, 3);
        Rounded_Rect(cr, 46, 28, 18, 11, 2);
        Set(cr, GOLD);
        cairo_fill(cr);
        Rounded_Rect(cr, 12, 38, 104, 72, 10);
        Fill_Outline(cr, leather);
        stitch(18, 44, 92, 60);
        // The fold: a rounded spine on the left edge.
        Rounded_Rect(cr, 8, 38, 14, 72, 7);
        Fill_Outline(cr, Shade(leather, 0.85), 3);
        Rounded_Rect(cr, 28, 48, 50, 6, 3);
        Shine(cr, 0.25);
    }
    Leave_Box(c);
}

// A masquerade eye mask: two eye holes in a curved band, a few feathers on
// one side and, now and then, a stick to hold it by.
void Look_Eye_Mask(Look_Ctx& c) {
    // Deep colours only: a yellow or orange mask with green feathers reads as a fruit.
    static const Rgb MASKS[] = {{0.56, 0.18, 0.70}, {0.80, 0.14, 0.22}, {0.14, 0.30, 0.78},
                                {0.12, 0.12, 0.16}, {0.90, 0.30, 0.56}, {0.06, 0.50, 0.52}};
    static const Rgb FEATHERS[] = {{0.96, 0.96, 0.98}, {0.20, 0.75, 0.80}, {0.95, 0.40, 0.70}, {0.98, 0.82, 0.20}};
    cairo_t* cr = c.cr;
    Rgb base = Pick(c.rng, MASKS);
    Rgb feather = Pick(c.rng, FEATHERS);
    bool stick = c.rng.pick(2) == 1;
    Enter_Box(c);
    if (stick) {
        cairo_move_to(cr, 100, 62);
        cairo_line_to(cr, 116, 124);
        Stroke_Outline(cr, GOLD, 6, 3);
    }
    // Feathers fanning up from the right.
    for (int i = 0; i < 3; ++i) {
        cairo_save(cr);
        cairo_translate(cr, 98, 46);
        cairo_rotate(cr, (-30 + i * 24) * PI / 180);
        Ellipse(cr, 0, -22, 8, 24);
        Fill_Outline(cr, Shade(feather, 1.0 - 0.12 * i), 3);
        cairo_move_to(cr, 0, 0);
        cairo_line_to(cr, 0, -42);
        Set(cr, Shade(feather, 0.5));
        cairo_set_line_width(cr, 1.6);
        cairo_stroke(cr);
        cairo_restore(cr);
    }
    // The band with its eye holes (even-odd: the holes stay empty).
    cairo_move_to(cr, 8, 52);
    cairo_curve_to(cr, 26, 40, 50, 46, 64, 56);
    cairo_curve_to(cr, 78, 46, 102, 40, 120, 52);
    cairo_curve_to(cr, 118, 78, 98, 92, 82, 86);
    cairo_curve_to(cr, 74, 82, 70, 76, 64, 76);
    cairo_curve_to(cr, 58, 76, 54, 82, 46, 86);
    cairo_curve_to(cr, 30, 92, 10, 78, 8, 52);
    cairo_close_path(cr);
    Ellipse(cr, 38, 64, 14, 9);
    Ellipse(cr, 90, 64, 14, 9);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    Fill_Outline(cr, base);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    // Gold trim round the eyes and dots along the band.
    Ellipse(cr, 38, 64, 15.5, 10.5);
    Ellipse(cr, 90, 64, 15.5, 10.5);
    Set(cr, GOLD);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    for (double x : {18.0, 64.0, 110.0}) {
        cairo_arc(cr, x, x == 64.0 ? 66 : 58, 3, 0, 2 * PI);
        Set(cr, GOLD);
        cairo_fill(cr);
    }
    Leave_Box(c);
}

// An acoustic guitar: a wooden figure-eight body with its round sound hole,
// a long dark neck and a headstock with pegs.
void Look_Acoustic_Guitar(Look_Ctx& c) {
    cairo_t* cr = c.cr;
    static const Rgb TOPS[] = {{0.90, 0.66, 0.36}, {0.76, 0.46, 0.22}, {0.56, 0.28, 0.14}, {0.86, 0.30, 0.22}};
    Rgb top = Pick(c.rng, TOPS);
    Enter_Box(c);
    cairo_save(cr);
    cairo_translate(cr, 64, 64);
    cairo_rotate(cr, 40 * PI / 180);
    // Neck and headstock, up the box.
    Rounded_Rect(cr, -5, -62, 10, 56, 3);
    Fill_Outline(cr, {0.30, 0.18, 0.10}, 3);
    Rounded_Rect(cr, -8, -76, 16, 18, 4);
    Fill_Outline(cr, {0.36, 0.22, 0.12}, 3);
    for (int i = 0; i < 3; ++i)
        for (int s = -1; s <= 1; s += 2) {
            cairo_arc(cr, s * 11, -72 + i * 6, 2.6, 0, 2 * PI);
            Set(cr, {0.85, 0.85, 0.88});
            cairo_fill(cr);
        }
    // Body: the upper and lower bouts.
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 6, 19, 0, 2 * PI);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 34, 26, 0, 2 * PI);
    Set(cr, Shade(top, RIM_SHADE));
    cairo_set_line_width(cr, 8 * RIM_WIDTH);
    cairo_stroke_preserve(cr);
    Set(cr, top);
    cairo_fill(cr);
    cairo_arc(cr, 0, 14, 8, 0, 2 * PI);
    Fill_Outline(cr, {0.16, 0.10, 0.06}, 3);
    Rounded_Rect(cr, -12, 40, 24, 6, 2);
    Fill_Outline(cr, {0.30, 0.18, 0.10}, 2);
    // Strings over the hole.
    for (int i = -1; i <= 1; ++i) {
        cairo_move_to(cr, i * 2.5, -60);
        cairo_line_to(cr, i * 2.5, 42);
    }
    cairo_set_source_rgba(cr, 0.95, 0.92, 0.85, 0.8);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    Ellipse(cr, -12, 28, 5, 10);
    Shine(cr, 0.3);
    cairo_restore(cr);
    Leave_Box(c);
}

// A sitting teddy bear, drawn: round ears, a pale muzzle, paw pads on the
// feet and a ribbon at the neck.
void Look_Teddy_Drawn(Look_Ctx& c) {
    static const Rgb FURS[] = {{0.74, 0.50, 0.28},
                               {0.90, 0.74, 0.50},
                               {0.60, 0.40, 0.26},
                               {0.92, 0.62, 0.70},
                               {0.70, 0.70, 0.74}};
    cairo_t* cr = c.cr;
    Rgb fur = Pick(c.rng, FURS);
    Rgb pale = Lighter(fur, 0.55);
    Rgb ribbon = Pick(c.rng, PALETTE);
    Enter_Box(c);
    // Arms and legs behind the body.
    Ellipse(cr, 28, 80, 12, 18);
    Fill_Outline(cr, fur);
    Ellipse(cr, 100, 80, 12, 18);
    Fill_Outline(cr, fur);
    Ellipse(cr, 64, 90, 30, 30);
    Fill_Outline(cr, fur);
    Ellipse(cr, 64, 94, 17, 18);
    Set(cr, pale);
    cairo_fill(cr);
    for (int s = -1; s <= 1; s += 2) {
        Ellipse(cr, 64 + s * 26, 114, 15, 12);
        Fill_Outline(cr, fur);
        Ellipse(cr, 64 + s * 26, 115, 8, 6);
        Set(cr, pale);
        cairo_fill(cr);
    }
    // Head with ears.
    for (int s = -1; s <= 1; s += 2) {
        cairo_arc(cr, 64 + s * 24, 18, 11, 0, 2 * PI);
        Fill_Outline(cr, fur);
        cairo_arc(cr, 64 + s * 24, 18, 5.5, 0, 2 * PI);
        Set(cr, pale);
        cairo_fill(cr);
    }
    cairo_arc(cr, 64, 40, 28, 0, 2 * PI);
    Fill_Outline(cr, fur);
    Ellipse(cr, 64, 50, 13, 10);
    Set(cr, pale);
    cairo_fill(cr);
    Ellipse(cr, 64, 45, 5, 3.6);
    Set(cr, {0.18, 0.10, 0.06});
    cairo_fill(cr);
    for (int s = -1; s <= 1; s += 2) {
        cairo_arc(cr, 64 + s * 11, 34, 3.6, 0, 2 * PI);
        Set(cr, {0.12, 0.08, 0.06});
        cairo_fill(cr);
    }
    cairo_move_to(cr, 58, 54);
    cairo_curve_to(cr, 61, 58, 67, 58, 70, 54);
    Plain_Stroke(cr, {0.18, 0.10, 0.06}, 2);
    // Ribbon at the neck.
    cairo_move_to(cr, 64, 68);
    cairo_line_to(cr, 48, 60);
    cairo_line_to(cr, 48, 76);
    cairo_close_path(cr);
    cairo_move_to(cr, 64, 68);
    cairo_line_to(cr, 80, 60);
    cairo_line_to(cr, 80, 76);
    cairo_close_path(cr);
    Fill_Outline(cr, ribbon, 3);
    cairo_arc(cr, 64, 68, 4.5, 0, 2 * PI);
    Fill_Outline(cr, ribbon, 2);
    Leave_Box(c);
}

// A belt laid out flat in one soft bend: a broad strap with its stitching,
// the big buckle at one end, the keeper loop beside it, and the pointed tip
// with its row of holes at the other. (A strap in an S reads as a snake.)
void Look_Belt_Straight(Look_Ctx& c) {
    cairo_t* cr = c.cr;
    Rgb leather = Pick(c.rng, LEATHERS);
    Rgb buckle = c.rng.pick(2) ? GOLD : Rgb{0.74, 0.76, 0.80};
    Enter_Box(c);
    auto strap = [&] {
        cairo_move_to(cr, 30, 54);
        cairo_curve_to(cr, 64, 44, 80, 80, 108, 76);
    };
    strap();
    Stroke_Outline(cr, leather, 18, 4);
    // The tip: the strap narrows to a point past its last hole.
    cairo_move_to(cr, 104, 67);
    cairo_line_to(cr, 114, 67);
    cairo_line_to(cr, 124, 76);
    cairo_line_to(cr, 114, 85);
    cairo_line_to(cr, 104, 85);
    cairo_close_path(cr);
    Fill_Outline(cr, leather, 4);
    strap();
    cairo_set_source_rgba(cr, 1, 0.95, 0.8, 0.55);
    cairo_set_line_width(cr, 1.6);
    double dash[] = {4, 4};
    cairo_set_dash(cr, dash, 2, 0);
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
    for (int i = 0; i < 3; ++i) {
        cairo_arc(cr, 90 + i * 9, 76 - i * 0.3, 2.8, 0, 2 * PI);
        Set(cr, Shade(leather, 0.3));
        cairo_fill(cr);
    }
    // Buckle at the left end: a frame wider than the strap, and its prong.
    Rounded_Rect(cr, 6, 37, 30, 34, 7);
    Rounded_Rect(cr, 13, 44, 16, 20, 3);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    Fill_Outline(cr, buckle, 3.5);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    cairo_move_to(cr, 21, 54);
    cairo_line_to(cr, 42, 52);
    Plain_Stroke(cr, Shade(buckle, 0.55), 4);
    Rounded_Rect(cr, 44, 40, 8, 22, 2.5);
    Fill_Outline(cr, Shade(leather, 0.8), 2.5);
    Leave_Box(c);
}

/// The fruits a basket may hold in this level: none that one of the level's
/// own names could mean.
std::vector<std::string> Basket_Fruits(const Look_Ctx& c) {
    static const char* const FRUITS[] = {"🍎", "🍊", "🍇", "🍐", "🍋", "🍑", "🍌"};
    std::vector<std::string> out;
    for (const char* f : FRUITS) {
        bool banned = false;
        for (const std::string& n : c.level_names) {
            std::string s = n;
            for (char& ch : s) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
            bool apple = s.find("apple") != std::string::npos;
            bool green = s.find("green") != std::string::npos || s.find("grren") != std::string::npos;
            std::string fr = f;
            if (fr == "🍎" && apple && !green) banned = true;
            if (fr == "🍐" && apple && green) banned = true;  // a green pear passes for a green apple
            if (fr == "🍎" && s == "tomato") banned = true;
            if (fr == "🍑" && s == "tomato") banned = true;
            if (fr == "🍌" && s.find("banana") != std::string::npos) banned = true;
        }
        if (!banned) out.push_back(f);
    }
    return out;
}

void Basket_Contents(Look_Ctx& c, const double (&spots)[3][4]) {
    std::vector<std::string> fruits = Basket_Fruits(c);
    int first = c.rng.pick(static_cast<int>(fruits.size()));
    for (int i = 0; i < 3; ++i)
        Draw_Glyph(c, fruits[Idx(first + i * 2) % fruits.size()], spots[i][0], spots[i][1], spots[i][2], spots[i][3]);
}

void Look_Fruitbasket(Look_Ctx& c) {
    Enter_Box(c);
    const double spots[3][4] = {{38, 44, 62, -15}, {90, 42, 62, 12}, {64, 32, 64, 0}};
    Basket_Contents(c, spots);
    Draw_Glyph(c, "🧺", 64, 82, 104, 0, c.style);
    Leave_Box(c);
}

// The second basket: a round wicker bowl with a tall arched handle, drawn.
void Look_Fruitbasket_Handle(Look_Ctx& c) {
    cairo_t* cr = c.cr;
    Rgb wicker = Pick(c.rng, WOODS);
    wicker = Lighter(wicker, 0.25);
    Enter_Box(c);
    cairo_move_to(cr, 18, 76);
    cairo_curve_to(cr, 18, 4, 110, 4, 110, 76);
    Stroke_Outline(cr, wicker, 8, 4);
    const double spots[3][4] = {{40, 64, 50, -20}, {88, 64, 50, 15}, {64, 56, 54, 0}};
    Basket_Contents(c, spots);
    cairo_move_to(cr, 8, 74);
    cairo_line_to(cr, 120, 74);
    cairo_curve_to(cr, 116, 108, 96, 122, 64, 122);
    cairo_curve_to(cr, 32, 122, 12, 108, 8, 74);
    cairo_close_path(cr);
    Fill_Outline(cr, wicker);
    // Weave: rows of short strokes, every other row offset.
    cairo_save(cr);
    cairo_move_to(cr, 8, 74);
    cairo_line_to(cr, 120, 74);
    cairo_curve_to(cr, 116, 108, 96, 122, 64, 122);
    cairo_curve_to(cr, 32, 122, 12, 108, 8, 74);
    cairo_close_path(cr);
    cairo_clip(cr);
    for (int row = 0; row < 5; ++row)
        for (int i = 0; i < 10; ++i) {
            double x = 10 + i * 12 + (row % 2) * 6, y = 82 + row * 9;
            cairo_move_to(cr, x, y);
            cairo_line_to(cr, x + 7, y + 4);
        }
    Set(cr, Shade(wicker, 0.55));
    cairo_set_line_width(cr, 2.4);
    cairo_stroke(cr);
    cairo_restore(cr);
    Rounded_Rect(cr, 6, 70, 116, 9, 4.5);
    Fill_Outline(cr, Shade(wicker, 0.9), 3);
    Leave_Box(c);
}

// A cross on a bead chain, as worn round the neck.
void Look_Crucifix_Pendant(Look_Ctx& c) {
    cairo_t* cr = c.cr;
    Rgb metal = c.rng.pick(2) ? GOLD : Rgb{0.80, 0.82, 0.86};
    Rgb bead = c.rng.pick(2) ? Rgb{0.55, 0.30, 0.16} : metal;
    Enter_Box(c);
    // The chain: a loop of beads from the top, down to the cross's ring.
    for (int i = 0; i <= 16; ++i) {
        double t = PI * (0.1 + 0.8 * i / 16.0);
        double x = 64 - 44 * std::cos(t), y = 48 - 40 * std::sin(t);
        cairo_arc(cr, x, y, 4, 0, 2 * PI);
        Fill_Outline(cr, bead, 2);
    }
    cairo_move_to(cr, 22, 38);
    cairo_curve_to(cr, 30, 56, 50, 56, 64, 58);
    cairo_curve_to(cr, 78, 56, 98, 56, 106, 38);
    Set(cr, Shade(bead, 0.6));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    cairo_arc(cr, 64, 60, 5, 0, 2 * PI);
    Set(cr, Shade(metal, 0.5));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // The cross with flared ends.
    const double pts[12][2] = {{57, 64},  {71, 64},  {70, 80}, {86, 79}, {86, 93}, {70, 92},
                               {72, 124}, {56, 124}, {58, 92}, {42, 93}, {42, 79}, {58, 80}};
    cairo_move_to(cr, pts[0][0], pts[0][1]);
    for (int i = 1; i < 12; ++i) cairo_line_to(cr, pts[i][0], pts[i][1]);
    cairo_close_path(cr);
    Fill_Outline(cr, metal);
    Rounded_Rect(cr, 61, 68, 3, 50, 1.5);
    Shine(cr, 0.5);
    Leave_Box(c);
}

// A spider hanging from its thread, drawn big and round with eight bent legs.
void Look_Spider_Hanging(Look_Ctx& c) {
    cairo_t* cr = c.cr;
    static const Rgb BODIES[] = {{0.16, 0.14, 0.16}, {0.30, 0.22, 0.18}, {0.22, 0.18, 0.30}};
    Rgb body = Pick(c.rng, BODIES);
    Enter_Box(c);
    cairo_move_to(cr, 64, 0);
    cairo_line_to(cr, 64, 58);
    cairo_set_source_rgba(cr, 0.85, 0.85, 0.88, 0.95);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    for (int s = -1; s <= 1; s += 2)
        for (int i = 0; i < 4; ++i) {
            double y0 = 70 + i * 6;
            cairo_move_to(cr, 64 + s * 8, y0);
            cairo_line_to(cr, 64 + s * (30 + i * 3), y0 - 18 + i * 10);
            cairo_line_to(cr, 64 + s * (44 + i * 2), y0 + 8 + i * 8);
            Stroke_Outline(cr, body, 4, 2.5);
        }
    Ellipse(cr, 64, 92, 20, 22);
    Fill_Outline(cr, body);
    cairo_arc(cr, 64, 66, 12, 0, 2 * PI);
    Fill_Outline(cr, body);
    for (int s = -1; s <= 1; s += 2) {
        cairo_arc(cr, 64 + s * 5, 64, 4, 0, 2 * PI);
        Set(cr, {1, 1, 1});
        cairo_fill(cr);
        cairo_arc(cr, 64 + s * 5, 65, 2, 0, 2 * PI);
        Set(cr, {0, 0, 0});
        cairo_fill(cr);
    }
    Ellipse(cr, 56, 84, 5, 7);
    Shine(cr, 0.3);
    Leave_Box(c);
}

// A flaming torch: a wooden stick, a wrapped head and a fire on it.
void Look_Flame_Torch(Look_Ctx& c) {
    cairo_t* cr = c.cr;
    Rgb wood = Pick(c.rng, WOODS);
    Enter_Box(c);
    cairo_move_to(cr, 56, 60);
    cairo_line_to(cr, 72, 60);
    cairo_line_to(cr, 68, 124);
    cairo_line_to(cr, 60, 124);
    cairo_close_path(cr);
    Fill_Outline(cr, wood);
    Rounded_Rect(cr, 48, 52, 32, 18, 5);
    Fill_Outline(cr, {0.52, 0.44, 0.34}, 3);
    for (double y : {57.0, 64.0}) {
        cairo_move_to(cr, 50, y);
        cairo_line_to(cr, 78, y + 2);
    }
    Set(cr, {0.32, 0.26, 0.20});
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    Draw_Glyph(c, "🔥", 64, 30, 62, 0);
    Leave_Box(c);
}

// An owl perched on a branch with a couple of leaves.
void Look_Owl_Branch(Look_Ctx& c) {
    cairo_t* cr = c.cr;
    Rgb bark = Pick(c.rng, WOODS);
    Enter_Box(c);
    cairo_move_to(cr, 14, 112);
    cairo_curve_to(cr, 40, 104, 86, 108, 116, 100);
    Stroke_Outline(cr, bark, 10, 4);
    Draw_Glyph(c, "🍃", 108, 114, 26, 20);
    Draw_Glyph(c, "🦉", 62, 56, 118, 0, c.style);
    Leave_Box(c);
}

// A frog sitting on a lily pad.
void Look_Frog_Pad(Look_Ctx& c) {
    cairo_t* cr = c.cr;
    Enter_Box(c);
    cairo_save(cr);
    cairo_translate(cr, 64, 100);
    cairo_scale(cr, 1, 0.4);
    cairo_move_to(cr, 0, 0);
    cairo_arc(cr, 0, 0, 60, -PI / 2 + 0.3, -PI / 2 + 2 * PI - 0.3);
    cairo_close_path(cr);
    cairo_restore(cr);
    Fill_Outline(cr, {0.30, 0.58, 0.26});
    Draw_Glyph(c, "🐸", 64, 62, 84, 0, c.style);
    Leave_Box(c);
}

// A desk globe: the earth on a tilted axis in a half meridian ring, on a stand.
void Look_Desk_Globe(Look_Ctx& c) {
    cairo_t* cr = c.cr;
    Rgb stand = c.rng.pick(2) ? GOLD : Pick(c.rng, WOODS);
    static const char* const EARTHS[] = {"🌍", "🌎", "🌏"};
    Enter_Box(c);
    Ellipse(cr, 64, 118, 30, 8);
    Fill_Outline(cr, Shade(stand, 0.85));
    cairo_move_to(cr, 64, 112);
    cairo_line_to(cr, 64, 96);
    Stroke_Outline(cr, stand, 7, 3);
    Draw_Glyph(c, EARTHS[c.rng.pick(3)], 64, 52, 90, 0);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 64, 52, 44, PI * 0.35, PI * 1.35);
    Stroke_Outline(cr, stand, 5, 3);
    Leave_Box(c);
}

// A short stack of gold coins with one leaning on it.
void Look_Coin_Stack(Look_Ctx& c) {
    cairo_t* cr = c.cr;
    Rgb gold = Shade(GOLD, c.rng.range(0.9, 1.05));
    int count = 3 + c.rng.pick(2);
    Enter_Box(c);
    for (int i = 0; i < count + 2; ++i) {
        double y = 116 - i * 13, x = 48 + (i % 2) * 4 - (i % 3) * 2;
        Rounded_Rect(cr, x - 30, y - 7, 60, 14, 7);
        Fill_Outline(cr, Shade(gold, 0.78), 3);
        Ellipse(cr, x, y - 7, 30, 8);
        Fill_Outline(cr, gold, 3);
    }
    // The leaning coin, face on, with a star stamped in it.
    cairo_arc(cr, 98, 88, 26, 0, 2 * PI);
    Fill_Outline(cr, gold, 4);
    cairo_arc(cr, 98, 88, 19, 0, 2 * PI);
    Set(cr, Shade(gold, 0.7));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    for (int i = 0; i < 10; ++i) {
        double a = -PI / 2 + i * PI / 5, r = i % 2 ? 5 : 12;
        if (i == 0)
            cairo_move_to(cr, 98 + r * std::cos(a), 88 + r * std::sin(a));
        else
            cairo_line_to(cr, 98 + r * std::cos(a), 88 + r * std::sin(a));
    }
    cairo_close_path(cr);
    Set(cr, Shade(gold, 0.75));
    cairo_fill(cr);
    Ellipse(cr, 88, 76, 6, 4);
    Shine(cr, 0.5);
    Leave_Box(c);
}

// A hacksaw: a C-shaped metal frame holding a thin toothed blade, a handle
// at one end.
void Look_Hacksaw(Look_Ctx& c) {
    cairo_t* cr = c.cr;
    Rgb frame = c.rng.pick(2) ? Rgb{0.20, 0.42, 0.80} : Rgb{0.85, 0.22, 0.18};
    Enter_Box(c);
    cairo_move_to(cr, 14, 92);
    cairo_line_to(cr, 14, 50);
    cairo_line_to(cr, 112, 50);
    cairo_line_to(cr, 112, 92);
    Stroke_Outline(cr, frame, 7, 3.5);
    // Blade with teeth along its lower edge.
    cairo_move_to(cr, 14, 88);
    cairo_line_to(cr, 112, 88);
    cairo_line_to(cr, 112, 94);
    for (double x = 112; x > 14; x -= 6) {
        cairo_line_to(cr, x - 3, 99);
        cairo_line_to(cr, x - 6, 94);
    }
    cairo_close_path(cr);
    Fill_Outline(cr, {0.78, 0.80, 0.84}, 2);
    // Handle.
    cairo_move_to(cr, 112, 80);
    cairo_curve_to(cr, 128, 84, 128, 118, 116, 122);
    cairo_line_to(cr, 100, 122);
    cairo_curve_to(cr, 96, 110, 100, 96, 104, 84);
    cairo_close_path(cr);
    Fill_Outline(cr, {0.14, 0.14, 0.16});
    Leave_Box(c);
}

// A round paint tin with its wire handle up and a stirring stick in it.
void Look_Paint_Tin(Look_Ctx& c) {
    cairo_t* cr = c.cr;
    Rgb tin = {0.76, 0.78, 0.80};
    Rgb label = Pick(c.rng, PALETTE);
    Enter_Box(c);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 64, 50, 44, PI, 2 * PI);
    Set(cr, {0.35, 0.35, 0.38});
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    cairo_move_to(cr, 86, 54);
    cairo_line_to(cr, 100, 8);
    Stroke_Outline(cr, {0.78, 0.60, 0.38}, 8, 3);
    Rounded_Rect(cr, 20, 50, 88, 70, 6);
    Fill_Outline(cr, tin);
    cairo_rectangle(cr, 22, 66, 84, 36);
    Set(cr, label);
    cairo_fill(cr);
    Ellipse(cr, 64, 50, 44, 10);
    Fill_Outline(cr, Shade(tin, 0.85), 3);
    Ellipse(cr, 64, 51, 38, 7);
    Set(cr, c.colour);
    cairo_fill(cr);
    // Paint running down over the rim and the label.
    cairo_move_to(cr, 34, 56);
    cairo_curve_to(cr, 34, 70, 42, 70, 42, 58);
    Plain_Stroke(cr, c.colour, 6);
    Rounded_Rect(cr, 26, 70, 6, 28, 3);
    Shine(cr, 0.35);
    Leave_Box(c);
}

// A new pack of crisps: a pillow bag with crimped ends, and wavy chips
// spilling out of its torn top.
void Look_Potatochips(Look_Ctx& c) {
    cairo_t* cr = c.cr;
    Rgb foil = Pick(c.rng, PALETTE);
    if (foil.r > 0.9 && foil.g > 0.7) foil = {0.86, 0.22, 0.20};  // yellow would hide the chips
    // Pale and irregular with a browned edge: a gold disc would pass for a coin.
    Rgb chip = {1.0, 0.90, 0.56};
    Enter_Box(c);
    auto chip_at = [&](double x, double y, double a) {
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_rotate(cr, a * PI / 180);
        for (int i = 0; i <= 24; ++i) {
            double t = i * 2 * PI / 24;
            double r = (i % 2 ? 15.5 : 13.5) + 2.5 * std::sin(3 * t);
            double px = r * std::cos(t) * 1.15, py = r * std::sin(t) * 0.8;
            if (i == 0)
                cairo_move_to(cr, px, py);
            else
                cairo_line_to(cr, px, py);
        }
        cairo_close_path(cr);
        Set(cr, chip);
        cairo_fill_preserve(cr);
        Set(cr, {0.72, 0.45, 0.16});
        cairo_set_line_width(cr, 2.5);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
        // The ridges of a crinkle-cut chip.
        for (int i = -1; i <= 1; ++i) {
            cairo_move_to(cr, -9 + i * 1.5, i * 5 - 1);
            cairo_curve_to(cr, -3, i * 5 - 4, 3, i * 5 + 2, 9, i * 5 - 1);
        }
        Set(cr, {0.85, 0.62, 0.28});
        cairo_set_line_width(cr, 1.6);
        cairo_stroke(cr);
        cairo_restore(cr);
    };
    cairo_move_to(cr, 26, 38);
    cairo_line_to(cr, 102, 38);
    cairo_curve_to(cr, 110, 66, 110, 92, 104, 118);
    cairo_line_to(cr, 24, 118);
    cairo_curve_to(cr, 18, 92, 18, 66, 26, 38);
    cairo_close_path(cr);
    Fill_Outline(cr, foil);
    cairo_move_to(cr, 24, 112);
    for (int i = 0; i <= 13; ++i) cairo_line_to(cr, 24 + i * 6.2, 112 + (i % 2 ? 6 : 0));
    Set(cr, Shade(foil, 0.7));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // A big chip printed on the front.
    chip_at(64, 80, -10);
    // Chips piled out of the open top.
    chip_at(44, 34, -25);
    chip_at(84, 32, 30);
    chip_at(64, 24, 5);
    Rounded_Rect(cr, 30, 48, 7, 56, 3.5);
    Shine(cr, 0.35);
    Leave_Box(c);
}

// Half an apple, cut through the core: a pale face of flesh inside a thin
// rim of green skin, the core's outline and two dark pips, the stalk and a
// leaf on top. Its shape and its light face tell it from a whole apple of
// any colour (a whole red apple and a whole green one differ by hue alone).
void Look_Apple_Half(Look_Ctx& c) {
    cairo_t* cr = c.cr;
    const Rgb skin = {0.46, 0.74, 0.22}, flesh = {0.98, 0.95, 0.76}, pip = {0.36, 0.20, 0.10};
    Enter_Box(c);
    auto apple = [&](double inset) {
        // The outline of an apple seen from the side: two shoulders and a
        // dip at the stalk, a fuller bottom with a small dip too.
        cairo_move_to(cr, 64, 36 + inset);
        cairo_curve_to(cr, 80, 22 + inset, 112 - inset, 30 + inset, 112 - inset, 66);
        cairo_curve_to(cr, 112 - inset, 94, 92, 118 - inset, 72, 114 - inset);
        cairo_curve_to(cr, 68, 112 - inset, 60, 112 - inset, 56, 114 - inset);
        cairo_curve_to(cr, 36, 118 - inset, 16 + inset, 94, 16 + inset, 66);
        cairo_curve_to(cr, 16 + inset, 30 + inset, 48, 22 + inset, 64, 36 + inset);
        cairo_close_path(cr);
    };
    apple(0);
    Fill_Outline(cr, skin, 3);
    apple(6);
    Fill_Outline(cr, flesh, 2);
    // The core: an almond of darker flesh with two pips.
    Ellipse(cr, 64, 74, 15, 24);
    Set(cr, Shade(flesh, 0.9));
    cairo_fill_preserve(cr);
    Set(cr, Shade(flesh, 0.72));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    for (int side : {-1, 1}) {
        cairo_save(cr);
        cairo_translate(cr, 64 + side * 6, 74);
        cairo_rotate(cr, side * 0.35);
        Ellipse(cr, 0, 0, 4.5, 8);
        Set(cr, pip);
        cairo_fill(cr);
        cairo_restore(cr);
    }
    // Stalk and leaf.
    cairo_move_to(cr, 64, 40);
    cairo_curve_to(cr, 63, 28, 66, 18, 72, 10);
    Stroke_Outline(cr, {0.45, 0.28, 0.14}, 5, 2);
    cairo_move_to(cr, 70, 22);
    cairo_curve_to(cr, 80, 8, 98, 8, 106, 14);
    cairo_curve_to(cr, 98, 26, 80, 30, 70, 22);
    cairo_close_path(cr);
    Fill_Outline(cr, {0.30, 0.60, 0.20}, 2.5);
    // The light on the skin's upper left.
    Ellipse(cr, 30, 52, 5, 10);
    Shine(cr, 0.3);
    Leave_Box(c);
}

// A plain luggage tag: what an unknown name gets, so nothing is missing.
void Look_Tag(Look_Ctx& c) {
    cairo_t* cr = c.cr;
    Enter_Box(c);
    cairo_move_to(cr, 30, 30);
    cairo_line_to(cr, 98, 30);
    cairo_line_to(cr, 98, 98);
    cairo_line_to(cr, 30, 98);
    cairo_line_to(cr, 14, 64);
    cairo_close_path(cr);
    Fill_Outline(cr, {0.93, 0.80, 0.52});
    cairo_arc(cr, 32, 64, 6, 0, 2 * PI);
    Set(cr, {0.5, 0.35, 0.2});
    cairo_fill(cr);
    Leave_Box(c);
}

// ---------------------------------------------------------------------------
// The look table

using Draw_Fn = void (*)(Look_Ctx&);

enum class Tints {
    None,     // the glyph's own colours
    Soft,     // a little lighter or darker
    Colours,  // now and then another colour
    Plush,    // the soft-toy shades: honey, cream, grey, pink, sky
};

/// One picture a name may take: a plain glyph (Draw is Look_Emoji; '|'
/// between glyphs that are the same picture, one chosen at random) or a
/// drawing, with the glyphs that drawing paints.
struct Form {
    const char* Glyphs;
    Draw_Fn Draw;
};

struct Look {
    const char* Names;  // display names sharing this look, '|' between
    Form Forms[3];      // the pictures, taken in turn by the name's occurrences
    double Size;        // usual glyph cell, pixels
    double Max_Angle;   // turned up to this many degrees either way
    bool Flip;          // may be mirrored
    Tints Tint;
};

constexpr const char* BASKET_GLYPHS = "🧺|🍎|🍊|🍇|🍐|🍋|🍑|🍌";

const Look LOOKS[] = {
    {"Butterfly", {{"🦋", Look_Emoji}}, 66, 30, true, Tints::Colours},
    {"Coin", {{"🪙", Look_Emoji}, {"", Look_Coin_Stack}}, 56, 20, false, Tints::Soft},
    {"Frog", {{"🐸", Look_Emoji}, {"🐸", Look_Frog_Pad}}, 62, 15, true, Tints::Soft},
    {"Guitar", {{"🎸", Look_Emoji}, {"", Look_Acoustic_Guitar}}, 76, 25, true, Tints::Colours},
    {"Lizard", {{"🦎", Look_Emoji}}, 70, 40, true, Tints::Soft},
    {"Magnifier", {{"🔍|🔎", Look_Emoji}}, 62, 25, false, Tints::Soft},
    {"Mask", {{"🎭", Look_Emoji}, {"", Look_Eye_Mask}}, 66, 20, true, Tints::Colours},
    {"Owl", {{"🦉", Look_Emoji}, {"🦉|🍃", Look_Owl_Branch}}, 64, 12, true, Tints::Soft},
    {"Star", {{"⭐|🌟", Look_Emoji}}, 58, 30, false, Tints::Soft},
    {"Wallet", {{"", Look_Wallet}}, 64, 15, true, Tints::None},
    {"Anchor", {{"⚓", Look_Emoji}}, 66, 25, true, Tints::Soft},
    {"Apple|RedApple", {{"🍎", Look_Emoji}}, 58, 18, true, Tints::Soft},
    // Drawn cut in half first: its first level lists a whole red apple too.
    {"Greenapple|Grrenapple", {{"", Look_Apple_Half}, {"🍏", Look_Emoji}}, 62, 18, true, Tints::None},
    {"Bag", {{"👜", Look_Emoji}, {"🎒", Look_Emoji}}, 66, 15, true, Tints::Colours},
    {"Fish", {{"🐟|🐠", Look_Emoji}}, 64, 25, true, Tints::Soft},
    {"Globe", {{"🌍|🌎|🌏", Look_Emoji}, {"🌍|🌎|🌏", Look_Desk_Globe}}, 62, 15, false, Tints::None},
    {"Sandglass", {{"⏳", Look_Emoji}, {"⌛", Look_Emoji}}, 64, 15, false, Tints::Soft},
    {"Teddybear", {{"🧸", Look_Emoji}, {"", Look_Teddy_Drawn}}, 66, 15, true, Tints::Plush},
    {"Torch", {{"🔦", Look_Emoji}, {"🔥", Look_Flame_Torch}}, 68, 30, true, Tints::Colours},
    {"Banana", {{"🍌", Look_Emoji}}, 64, 30, true, Tints::None},
    {"Bananas", {{"", Look_Bananas}}, 72, 20, true, Tints::None},
    {"Cookies", {{"🍪", Look_Cookies}}, 66, 20, true, Tints::Soft},
    {"Corn", {{"🌽", Look_Emoji}}, 68, 30, true, Tints::None},
    {"Hammer", {{"🔨", Look_Emoji}}, 66, 30, true, Tints::Soft},
    {"Shoe", {{"👞", Look_Emoji}, {"👟", Look_Emoji}}, 66, 15, true, Tints::Colours},
    {"Tomato", {{"🍅", Look_Emoji}}, 58, 15, true, Tints::None},
    {"Broom|Brrom", {{"🧹", Look_Emoji}}, 76, 25, true, Tints::Soft},
    {"Diamond", {{"💎", Look_Emoji}}, 56, 15, false, Tints::Colours},
    {"Fox", {{"🦊", Look_Emoji}}, 62, 15, true, Tints::Soft},
    {"Paintbucket", {{"🪣", Look_Paintbucket}, {"", Look_Paint_Tin}}, 64, 12, true, Tints::Soft},
    {"Saw", {{"🪚", Look_Emoji}, {"", Look_Hacksaw}}, 74, 25, true, Tints::Soft},
    {"Scissor", {{"✂️", Look_Emoji}}, 64, 40, true, Tints::Colours},
    {"Trumpet", {{"🎺", Look_Emoji}}, 70, 25, true, Tints::Soft},
    {"Walnut", {{"", Look_Walnut}}, 58, 30, true, Tints::None},
    {"Bell", {{"🔔", Look_Emoji}}, 60, 20, true, Tints::Soft},
    {"Cat", {{"🐈|🐈‍⬛", Look_Emoji}}, 68, 10, true, Tints::None},
    {"Money", {{"💵|💶|💷", Look_Emoji}}, 66, 25, false, Tints::None},
    {"Hat", {{"🎩", Look_Emoji}, {"👒", Look_Emoji}}, 66, 15, true, Tints::Colours},
    {"Jar", {{"🫙", Look_Emoji}}, 60, 12, true, Tints::None},
    {"watch|Watch", {{"⌚", Look_Emoji}}, 60, 30, false, Tints::Colours},
    {"Chair", {{"🪑", Look_Emoji}}, 68, 10, true, Tints::Soft},
    {"Skull", {{"💀", Look_Emoji}, {"☠️", Look_Emoji}}, 58, 20, true, Tints::None},
    {"Rope", {{"", Look_Rope}, {"", Look_Rope_Hank}}, 64, 30, true, Tints::None},
    {"Burger", {{"🍔", Look_Emoji}}, 60, 12, false, Tints::None},
    {"Crow", {{"🐦‍⬛", Look_Emoji}}, 66, 15, true, Tints::None},
    {"Scarf", {{"🧣", Look_Emoji}}, 66, 20, true, Tints::Colours},
    {"Trophy", {{"🏆", Look_Emoji}}, 64, 10, false, Tints::Soft},
    {"FruitBasket|Fruitbasket",
     {{BASKET_GLYPHS, Look_Fruitbasket}, {BASKET_GLYPHS, Look_Fruitbasket_Handle}},
     72,
     10,
     true,
     Tints::Soft},
    {"Spider", {{"🕷️", Look_Emoji}, {"", Look_Spider_Hanging}}, 64, 35, true, Tints::None},
    {"Raccoon", {{"🦝", Look_Emoji}}, 62, 15, true, Tints::Soft},
    {"Books", {{"📚", Look_Emoji}}, 66, 15, true, Tints::Soft},
    {"Book", {{"📕|📗|📘|📙", Look_Emoji}}, 60, 30, true, Tints::None},
    {"Knife", {{"🔪", Look_Emoji}}, 70, 40, true, Tints::Soft},
    {"Magnet", {{"🧲", Look_Emoji}}, 60, 35, true, Tints::None},
    {"Coffee beans|Coffebeans|Coffee bean|Coffebean", {{"", Look_Coffee_Beans}}, 84, 30, true, Tints::None},
    {"Pinkflowers", {{"🌿|🌸", Look_Pinkflowers}}, 70, 15, true, Tints::None},
    {"Sparrow", {{"🐦", Look_Emoji}}, 60, 15, true, Tints::None},
    {"Goldenbird", {{"🐦", Look_Emoji}}, 62, 15, true, Tints::None},
    {"Yarn", {{"🧶", Look_Emoji}}, 58, 30, true, Tints::Colours},
    {"Cap", {{"🧢", Look_Emoji}}, 62, 20, true, Tints::Colours},
    {"Brush", {{"🖌️", Look_Emoji}}, 70, 35, true, Tints::Colours},
    {"Mug", {{"", Look_Mug}}, 62, 15, true, Tints::None},
    {"Headphone", {{"🎧", Look_Emoji}}, 64, 20, false, Tints::Colours},
    {"Telephone", {{"☎️", Look_Emoji}}, 62, 12, true, Tints::Colours},
    {"Monkey", {{"🐒", Look_Emoji}}, 66, 12, true, Tints::None},
    {"Axe", {{"🪓", Look_Emoji}}, 70, 30, true, Tints::Soft},
    {"Fishinggrod|Fishingrod", {{"", Look_Fishing_Rod}}, 80, 10, true, Tints::None},
    {"Ink-bottle", {{"", Look_Ink_Bottle}}, 66, 12, true, Tints::None},
    {"Belt", {{"", Look_Belt}, {"", Look_Belt_Straight}}, 72, 25, true, Tints::None},
    {"Pipe", {{"", Look_Pipe}}, 80, 20, true, Tints::None},
    {"Warcannon", {{"", Look_Warcannon}}, 78, 8, true, Tints::None},
    {"Rake", {{"", Look_Rake}}, 80, 35, true, Tints::None},
    {"Potatochips", {{"", Look_Potatochips}}, 78, 15, true, Tints::None},
    {"Watercan", {{"", Look_Watercan}}, 74, 10, true, Tints::None},
    {"Shovel", {{"", Look_Shovel}}, 80, 35, true, Tints::None},
    {"Crucifix", {{"", Look_Crucifix}, {"", Look_Crucifix_Pendant}}, 70, 12, false, Tints::None},
    {"Kettle", {{"", Look_Kettle}}, 66, 8, true, Tints::None},
};

const Look FALLBACK = {"", {{"", Look_Tag}}, 60, 10, false, Tints::None};

/// Glyphs that show what a name means though its pictures do not paint them
/// (a chestnut passes for a walnut, a purse for a wallet, a medal for a
/// coin): clutter must not show these either.
struct Look_Alike {
    const char* Names;
    const char* Glyphs;
};
const Look_Alike LOOK_ALIKES[] = {
    {"Bananas", "🍌"},
    {"Banana", "🍌"},
    {"Rope", "🪢|🧵|🐌"},  // a snail's shell is the coil's spiral
    {"Walnut", "🌰|🥜"},
    {"Wallet", "👛|👝"},
    {"Fishinggrod|Fishingrod", "🎣"},
    {"Mug", "☕|🍵"},
    {"Kettle", "🫖"},
    {"Crucifix", "✝️|🕇"},
    {"Coin", "🥇|🥈|🥉|🏅|📀|💿"},
    {"Star", "✨|💫|🌠|🪄"},
    {"Crow", "🐦|🦇|🦅"},
    {"Sparrow|Goldenbird", "🐤|🐥"},
    {"Knife", "🍽️|🗡️"},
    {"Spider", "🕸️"},
    {"Lizard", "🐛"},  // a green caterpillar on a bed reads as one at play size
    {"Coffee beans|Coffebeans|Coffee bean|Coffebean", "🫘|☕"},
    {"Potatochips", "🥔"},
    {"Pinkflowers", "🌷|🌺|🌹|💐"},
    {"Belt", "🩲"},
    {"Hat", "🧢|👑|🎓"},
    {"Cap", "👒|🎩"},
    {"Book|Books", "📓|📒|📔|📖"},
    {"Watercan", "🚿"},
    {"Torch", "🕯️"},
    {"Bag", "👝|💼|🛍️"},
    {"Telephone", "📞|📱"},
    {"Paintbucket", "🥫"},
};

int Form_Count(const Look& look) {
    int n = 0;
    while (n < 3 && look.Forms[n].Draw) ++n;
    return n;
}

bool Name_In(const char* names, const std::string& name) {
    const char* p = names;
    while (*p) {
        const char* bar = std::strchr(p, '|');
        size_t len = bar ? static_cast<size_t>(bar - p) : std::strlen(p);
        if (len == name.size() && std::strncmp(p, name.c_str(), len) == 0) return true;
        if (!bar) break;
        p = bar + 1;
    }
    return false;
}

const Look* Find_Look(const std::string& name) {
    for (const Look& l : LOOKS)
        if (Name_In(l.Names, name)) return &l;
    return nullptr;
}

/// The n-th glyph of a '|' list, as its own string.
std::string Nth_Choice(const char* list, int n) {
    std::string all = list, cur;
    int i = 0;
    for (char ch : all) {
        if (ch == '|') {
            if (i == n) return cur;
            cur.clear();
            ++i;
        } else {
            cur += ch;
        }
    }
    return cur;
}

int Choice_Count(const char* list) { return 1 + static_cast<int>(std::count(list, list + std::strlen(list), '|')); }

/// How many times a name of this look was listed before item k of the
/// level, counting levels in order; -1 outside the catalogue.
int Occurrence(const Look& look, int level, int k) {
    if (level < 1 || level > TABLE_LEVELS || k < 1 || k > TABLE_ITEMS) return -1;
    int n = 0;
    for (int l = 1; l <= level; ++l)
        for (int j = 1; j <= TABLE_ITEMS; ++j) {
            if (l == level && j == k) return n;
            if (Find_Look(Level_Names[l - 1][j - 1]) == &look) ++n;
        }
    return n;
}

bool Form_Drawable(const Form& f) {
    if (f.Draw != Look_Emoji) return true;
    for (int i = 0; i < Choice_Count(f.Glyphs); ++i)
        if (Emoji_Available(Nth_Choice(f.Glyphs, i))) return true;
    return f.Glyphs == std::string("🐦‍⬛");  // drawn as a darkened bird without the sequence
}

/// The form of item k: the name's occurrences take the forms in turn, so the
/// levels that list a name show its pictures by turns, not by chance. A form
/// whose glyphs the font lacks passes its turn to the next.
int Choose_Form(const Look& look, int level, int k, Rng& rng) {
    int count = Form_Count(look);
    int occ = Occurrence(look, level, k);
    int first = occ >= 0 ? occ % count : rng.pick(count);
    for (int i = 0; i < count; ++i)
        if (Form_Drawable(look.Forms[(first + i) % count])) return (first + i) % count;
    return first;
}

constexpr int CANVAS = 200;

/// A painted canvas, destroyed with its owner.
struct Surface {
    explicit Surface(cairo_surface_t* s) : Ptr(s) {}
    ~Surface() { cairo_surface_destroy(Ptr); }
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;
    cairo_surface_t* Ptr;
};

/// Where the drawn pixels of a canvas lie (canvas pixels).
struct Trim_Box {
    int X0 = 0, Y0 = 0, Width = 0, Height = 0;
};

/// Paints one item at `size` onto a fresh canvas of CANVAS design pixels a
/// side, `density` real pixels to each; `painted`, when given, receives the
/// glyphs it drew (the same at every size).
std::unique_ptr<Surface> Paint_Canvas(const Look& look, const std::string& name, int level, int k, double size_factor,
                                      int density, std::vector<std::string>* painted, bool upright = false) {
    auto surf =
        std::make_unique<Surface>(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, CANVAS * density, CANVAS * density));
    cairo_t* cr = cairo_create(surf->Ptr);
    if (density != 1) cairo_scale(cr, density, density);

    // Every choice comes from (level, item): the same item always looks the same.
    std::uint64_t seed = 0x51ED2701u ^ (static_cast<std::uint64_t>(level) << 20) ^ (static_cast<std::uint64_t>(k) << 8);
    for (char ch : name) seed = seed * 131 + static_cast<unsigned char>(ch);
    Rng rng{seed};
    Look_Ctx c{cr, CANVAS / 2.0, CANVAS / 2.0, 0, 0, false, Rng{rng.next()}, {}, {1, 1, 1}, nullptr, {}, {}};
    c.size = look.Size * rng.range(0.88, 1.12) * size_factor;
    c.angle = rng.range(-look.Max_Angle, look.Max_Angle);
    c.flip = look.Flip && rng.pick(2) == 1;
    if (upright) c.angle = 0, c.flip = false;
    c.colour = Pick(rng, PALETTE);
    const Form& form = look.Forms[Choose_Form(look, level, k, rng)];
    int choices = Choice_Count(form.Glyphs);
    int chosen = rng.pick(choices);
    std::string glyph = Nth_Choice(form.Glyphs, chosen);
    // An older emoji font may lack the newest glyphs: take another choice
    // of the same form if there is one.
    for (int i = 1; i < choices && form.Draw == Look_Emoji && !Emoji_Available(glyph); ++i)
        glyph = Nth_Choice(form.Glyphs, (chosen + i) % choices);
    bool dark_bird = false;
    if (form.Draw == Look_Emoji && glyph == "🐦‍⬛" && !Emoji_Available(glyph)) {
        glyph = "🐦";  // the black bird is a newer sequence: darken the plain bird instead
        dark_bird = true;
    }
    if (level >= 1 && level <= TABLE_LEVELS)
        c.level_names.assign(Level_Names[level - 1], Level_Names[level - 1] + TABLE_ITEMS);
    c.emoji = glyph.c_str();
    switch (look.Tint) {
        case Tints::None:
            break;
        case Tints::Soft:
            c.style.Brightness = rng.range(0.88, 1.08);
            break;
        case Tints::Colours:
            c.style.Brightness = rng.range(0.92, 1.06);
            if (rng.pick(5) >= 2) {
                // Not the yellow: over dark glyphs it turns olive.
                Rgb t = PALETTE[rng.pick(7)];
                c.style.Tint = {t.r, t.g, t.b};
                c.style.Tint_Amount = rng.range(0.5, 0.7);
            }
            break;
        case Tints::Plush: {
            static const Rgb PLUSH[] = {
                {0.90, 0.66, 0.34}, {0.97, 0.90, 0.76}, {0.66, 0.66, 0.70}, {0.96, 0.62, 0.72}, {0.56, 0.70, 0.94},
            };
            c.style.Brightness = rng.range(0.92, 1.06);
            if (rng.pick(5) >= 2) {
                Rgb t = Pick(rng, PLUSH);
                c.style.Tint = {t.r, t.g, t.b};
                c.style.Tint_Amount = rng.range(0.6, 0.8);
            }
            break;
        }
    }
    if (dark_bird) {
        c.style.Tint = {0.16, 0.16, 0.2};
        c.style.Tint_Amount = 0.92;
    } else if (name == "Goldenbird") {
        c.style.Tint = {0.98, 0.78, 0.18};
        c.style.Tint_Amount = 0.9;
    } else if (name == "Sparrow") {
        c.style.Tint = {0.66, 0.46, 0.28};
        c.style.Tint_Amount = rng.range(0.7, 0.85);
    }
    if (form.Draw == Look_Emoji) {
        form.Draw(c);
    } else {
        // A drawing is painted the way a glyph reaches the picture: at the
        // font's resolution (one pixel a unit of the look's box, as a strike
        // has), then scaled down with the glyphs' filter, so its edges are as
        // soft as theirs instead of crisper.
        const double fine = std::max(1.0, 128.0 / (c.size * density));
        const int side = static_cast<int>(std::ceil(CANVAS * density * fine));
        Surface big(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, side, side));
        c.cr = cairo_create(big.Ptr);
        cairo_scale(c.cr, density * fine, density * fine);
        form.Draw(c);
        cairo_destroy(c.cr);
        cairo_surface_flush(big.Ptr);
        cairo_save(cr);
        cairo_scale(cr, 1 / (density * fine), 1 / (density * fine));  // a pixel of `big` in design units
        cairo_set_source_surface(cr, big.Ptr, 0, 0);
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
        cairo_paint(cr);
        cairo_restore(cr);
    }
    if (painted) *painted = c.painted;
    cairo_destroy(cr);
    cairo_surface_flush(surf->Ptr);
    return surf;
}

/// The box of the pixels that were drawn at all (empty when none was).
Trim_Box Drawn_Box(cairo_surface_t* surf) {
    const unsigned char* data = cairo_image_surface_get_data(surf);
    const int stride = cairo_image_surface_get_stride(surf);
    const int side = cairo_image_surface_get_width(surf);
    int x0 = side, y0 = side, x1 = -1, y1 = -1;
    for (int y = 0; y < side; ++y) {
        const std::uint32_t* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
        for (int x = 0; x < side; ++x)
            if (row[x] >> 24) {
                x0 = std::min(x0, x), x1 = std::max(x1, x);
                y0 = std::min(y0, y), y1 = std::max(y1, y);
            }
    }
    if (x1 < x0) return {};
    return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

/// The pixels of `box` (canvas pixels) as an image.
Item_Art_Image Crop(cairo_surface_t* surf, const Trim_Box& box) {
    Item_Art_Image img;
    if (box.Width <= 0 || box.Height <= 0) return img;
    const unsigned char* data = cairo_image_surface_get_data(surf);
    const int stride = cairo_image_surface_get_stride(surf);
    img.Width = box.Width;
    img.Height = box.Height;
    img.Pixels.resize(static_cast<size_t>(img.Width) * static_cast<size_t>(img.Height));
    for (int y = 0; y < img.Height; ++y) {
        const std::uint32_t* row = reinterpret_cast<const std::uint32_t*>(data + (y + box.Y0) * stride);
        std::copy(row + box.X0, row + box.X0 + img.Width, img.Pixels.begin() + static_cast<long>(y) * img.Width);
    }
    return img;
}

/// Paints one item at design density and trims it to its drawn pixels.
Item_Art_Image Paint(const Look& look, const std::string& name, int level, int k, double size_factor,
                     std::vector<std::string>* painted = nullptr, Trim_Box* box = nullptr) {
    std::unique_ptr<Surface> surf = Paint_Canvas(look, name, level, k, size_factor, 1, painted);
    const Trim_Box drawn = Drawn_Box(surf->Ptr);
    if (box) *box = drawn;
    return Crop(surf->Ptr, drawn);
}

}  // namespace

Item_Art_Image Render_Item_Art(const std::string& name, int level, int k, int longest_side, int density) {
    const Look* found = Find_Look(name);
    const Look& look = found ? *found : FALLBACK;
    int max_side = ITEM_ART_MAX_SIDE;
    int min_side = ITEM_ART_MIN_SIDE;
    if (longest_side > 0) {
        // The scene asked for a size: aim at it, within a pixel.
        max_side = std::min(max_side, longest_side + 1);
        min_side = std::min(max_side, std::max(1, longest_side - 1));
    }
    // Glyphs fill their cells differently; a correction or two brings an
    // item that came out too big or too small back into range.
    double factor = 1.0;
    Trim_Box box;
    Item_Art_Image img = Paint(look, name, level, k, factor, nullptr, &box);
    for (int round = 0; round < 4; ++round) {
        int side = std::max(img.Width, img.Height);
        if (side == 0 || (side <= max_side && side >= min_side)) break;
        // A capped item aims at its cap, not at the size the scene asked for.
        double target = longest_side > 0  ? std::clamp(static_cast<double>(longest_side), static_cast<double>(min_side),
                                                       static_cast<double>(max_side))
                        : side > max_side ? max_side - 1.0
                                          : min_side + 1.0;
        factor *= target / side;
        img = Paint(look, name, level, k, factor, nullptr, &box);
    }
    if (density == 1) return img;
    // The denser twin: the same drawing at the size settled above, cut to
    // the design box of the drawn pixels, so its content lines up with the
    // design image pixel for pixel and its size is exactly `density` times.
    std::unique_ptr<Surface> dense = Paint_Canvas(look, name, level, k, factor, density, nullptr);
    return Crop(dense->Ptr, {box.X0 * density, box.Y0 * density, box.Width * density, box.Height * density});
}

Item_Art_Image Render_Item_Art_Upright(const std::string& name, int level, int k) {
    const Look* found = Find_Look(name);
    std::unique_ptr<Surface> surf = Paint_Canvas(found ? *found : FALLBACK, name, level, k, 1.0, 1, nullptr, true);
    return Crop(surf->Ptr, Drawn_Box(surf->Ptr));
}

Item_Art_Size Measure_Item_Art(const std::string& name, int level, int k, int longest_side) {
    Item_Art_Image img = Render_Item_Art(name, level, k, longest_side);
    return {img.Width, img.Height};
}

bool Item_Art_Known(const std::string& name) { return Find_Look(name) != nullptr; }

std::vector<std::string> Item_Art_Glyphs(const std::string& name) {
    std::vector<std::string> out;
    const Look* look = Find_Look(name);
    if (!look) return out;
    for (int f = 0; f < Form_Count(*look); ++f)
        for (int i = 0; i < Choice_Count(look->Forms[f].Glyphs); ++i) {
            std::string g = Nth_Choice(look->Forms[f].Glyphs, i);
            if (!g.empty() && std::find(out.begin(), out.end(), g) == out.end()) out.push_back(g);
        }
    // Without the black-bird sequence a crow is the plain bird, darkened.
    if (std::find(out.begin(), out.end(), "🐦‍⬛") != out.end() && !Emoji_Available("🐦‍⬛"))
        out.push_back("🐦");
    return out;
}

std::vector<std::string> Item_Art_Look_Alikes(const std::string& name) {
    std::vector<std::string> out;
    for (const Look_Alike& a : LOOK_ALIKES)
        if (Name_In(a.Names, name))
            for (int i = 0; i < Choice_Count(a.Glyphs); ++i) out.push_back(Nth_Choice(a.Glyphs, i));
    return out;
}

std::vector<std::string> Item_Art_Painted_Glyphs(const std::string& name, int level, int k) {
    const Look* found = Find_Look(name);
    std::vector<std::string> painted;
    Paint(found ? *found : FALLBACK, name, level, k, 1.0, &painted);
    return painted;
}

int Item_Art_Form_Count(const std::string& name) {
    const Look* look = Find_Look(name);
    return look ? Form_Count(*look) : 0;
}

int Item_Art_Form(const std::string& name, int level, int k) {
    const Look* look = Find_Look(name);
    if (!look) return 0;
    std::uint64_t seed = 0x51ED2701u ^ (static_cast<std::uint64_t>(level) << 20) ^ (static_cast<std::uint64_t>(k) << 8);
    Rng rng{seed};
    return Choose_Form(*look, level, k, rng);
}
