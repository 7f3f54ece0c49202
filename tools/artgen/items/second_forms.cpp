// Second forms and redrawn looks. Each one must read at 40-50 px: one clear
// silhouette, few parts, the telling detail drawn big.
#include <algorithm>
#include <cctype>
#include <cmath>

#include "tools/artgen/items/item_looks.hpp"
#include "tools/artgen/items/item_tables.hpp"
#include "tools/artgen/painting/index.hpp"

namespace items {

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

}  // namespace items
