// Scene painting for the level pictures: layout planning per theme and the
// cairo drawing of each piece of furniture and scenery.
#include "tools/artgen/scenes/scene.hpp"

#include <algorithm>
#include <cmath>

#include "tools/artgen/painting/colour.hpp"
#include "tools/artgen/painting/index.hpp"
#include "tools/artgen/painting/rng.hpp"
#include "tools/artgen/painting/shapes.hpp"

namespace {

// ---- Colours ------------------------------------------------------------------
constexpr Rgb Hex(uint32_t v) { return {((v >> 16) & 255) / 255.0, ((v >> 8) & 255) / 255.0, (v & 255) / 255.0}; }
Rgb Mix(Rgb a, Rgb b, double t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }
Rgb Dark(Rgb c, double t) { return Mix(c, {0, 0, 0}, t); }
Rgb Light(Rgb c, double t) { return Mix(c, {1, 1, 1}, t); }
void Set(cairo_t* cr, Rgb c, double a = 1.0) { cairo_set_source_rgba(cr, c.r, c.g, c.b, a); }

// Palettes: wall / floor / wood / fabric / accent, one row per variant family.
struct Palette {
    Rgb wall, wall2, floor, wood, fabric, accent;
};
const Palette ROOM_PALETTES[] = {
    {Hex(0xF3DDB3), Hex(0xE8C993), Hex(0xA8703F), Hex(0x8A5630), Hex(0xB8473C), Hex(0x3F7F6E)},
    {Hex(0xCFE3D4), Hex(0xB6D3BE), Hex(0x9C6B44), Hex(0x6E4428), Hex(0x3D6FA8), Hex(0xE0A43A)},
    {Hex(0xF1CFC4), Hex(0xE4B3A6), Hex(0xB98555), Hex(0x7B4A2B), Hex(0x6C4C8F), Hex(0x4E8F5A)},
    {Hex(0xDDD6EE), Hex(0xC8BEE2), Hex(0x8F6142), Hex(0x5D3B25), Hex(0xC9703A), Hex(0x2E6E8E)},
    {Hex(0xF6EBC8), Hex(0xEBD9A4), Hex(0xA0663A), Hex(0x7A4B2A), Hex(0x2F7A68), Hex(0xC2413B)},
};
const Palette GARDEN_PALETTES[] = {
    {Hex(0x8CC764), Hex(0x6FAE4C), Hex(0xC9A875), Hex(0x8B5A32), Hex(0xE05A6A), Hex(0xF2C53D)},
    {Hex(0x9BD170), Hex(0x79B356), Hex(0xD3B383), Hex(0x7C4E2C), Hex(0x8A63C9), Hex(0xF08A3C)},
    {Hex(0x7DBB5A), Hex(0x5E9C44), Hex(0xBFA07A), Hex(0x6A4426), Hex(0xF26D8E), Hex(0xFFFFFF)},
    {Hex(0xA6CF6B), Hex(0x86B652), Hex(0xCCB08A), Hex(0x94603A), Hex(0x4D8FD6), Hex(0xF7D046)},
    {Hex(0x88C06A), Hex(0x66A14F), Hex(0xB89A70), Hex(0x704A2D), Hex(0xE86A3F), Hex(0xC5E86C)},
};
const Palette ATTIC_PALETTES[] = {
    {Hex(0xB8875A), Hex(0xA4744A), Hex(0x8A5E3A), Hex(0x6B4328), Hex(0x9E4A3A), Hex(0xD9B45C)},
    {Hex(0xC49A6C), Hex(0xAF8458), Hex(0x7E5535), Hex(0x5C3A22), Hex(0x4F6F8F), Hex(0xE0C070)},
    {Hex(0xA88462), Hex(0x93704F), Hex(0x80593A), Hex(0x603C24), Hex(0x7A5A8C), Hex(0xCFA24E)},
    {Hex(0xBF9470), Hex(0xAA7F5C), Hex(0x8D6240), Hex(0x684429), Hex(0x557F5E), Hex(0xE2B65E)},
    {Hex(0xB08E6E), Hex(0x9C7A5A), Hex(0x7A563A), Hex(0x573822), Hex(0xA2563E), Hex(0xD6C27A)},
};
const Palette KITCHEN_PALETTES[] = {
    {Hex(0xF4F0E2), Hex(0xD9E8EE), Hex(0xC9B79C), Hex(0x9B6B43), Hex(0x6FA8C9), Hex(0xE35D4F)},
    {Hex(0xF7EAD6), Hex(0xF1D9C0), Hex(0xB8936A), Hex(0x7D5334), Hex(0x78B27A), Hex(0xF2B134)},
    {Hex(0xE6F1E6), Hex(0xCFE5D2), Hex(0xC4A882), Hex(0x8E6240), Hex(0xE38B6A), Hex(0x4E79B8)},
    {Hex(0xFBF3E4), Hex(0xF6E2E2), Hex(0xBDA184), Hex(0xA77548), Hex(0xD65C7A), Hex(0x3FA39A)},
    {Hex(0xEEF0F6), Hex(0xDDE3F0), Hex(0xB39B7E), Hex(0x6F4A30), Hex(0xF0A64A), Hex(0x5C8E4E)},
};
const Palette SEA_PALETTES[] = {
    {Hex(0x3FA7D6), Hex(0x2A7FB8), Hex(0xF1D9A6), Hex(0x9A6A3F), Hex(0xE8553E), Hex(0xFFD23F)},
    {Hex(0x46B5C8), Hex(0x2B8FA8), Hex(0xEED3A0), Hex(0x8C5E36), Hex(0x3E7CCF), Hex(0xFF8C42)},
    {Hex(0x3C9CCB), Hex(0x23709E), Hex(0xF4DEB0), Hex(0xA07040), Hex(0xF25C8A), Hex(0x7ED957)},
    {Hex(0x52B7D9), Hex(0x3390BD), Hex(0xE9CC96), Hex(0x86593A), Hex(0xF2A93B), Hex(0xE8483F)},
    {Hex(0x379FC4), Hex(0x1F6F98), Hex(0xEFD6A2), Hex(0x94653C), Hex(0x7A5BD1), Hex(0xFFD84D)},
};
const Palette& Palette_Of(const Bg_Layout& l) {
    switch (l.Theme) {
        case Bg_Theme::Room:
            return ROOM_PALETTES[l.Palette];
        case Bg_Theme::Garden:
            return GARDEN_PALETTES[l.Palette];
        case Bg_Theme::Attic:
            return ATTIC_PALETTES[l.Palette];
        case Bg_Theme::Kitchen:
            return KITCHEN_PALETTES[l.Palette];
        case Bg_Theme::Seashore:
            return SEA_PALETTES[l.Palette];
    }
    return ROOM_PALETTES[0];
}

// ---- Shapes -------------------------------------------------------------------
void Fill_VGrad(cairo_t* cr, double x, double y, double w, double h, Rgb top, Rgb bottom) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y, 0, y + h);
    cairo_pattern_add_color_stop_rgb(p, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(p, 1, bottom.r, bottom.g, bottom.b);
    cairo_set_source(cr, p);
    cairo_rectangle(cr, x, y, w, h);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}
// A soft shadow: a few widening, faint copies of a rounded box.
void Soft_Shadow(cairo_t* cr, double x, double y, double w, double h, double r, double strength = 0.22) {
    for (int i = 6; i >= 1; --i) {
        double g = i * 3.0;
        Rounded_Rect(cr, x - g + 6, y - g + 8, w + 2 * g, h + 2 * g, r + g);
        cairo_set_source_rgba(cr, 0, 0, 0, strength / 6.0);
        cairo_fill(cr);
    }
}
void Ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
}
// A box with a light top edge and dark outline: the house style of the pictures.
void Box(cairo_t* cr, double x, double y, double w, double h, Rgb c, double r = 6) {
    Rounded_Rect(cr, x, y, w, h, r);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y, 0, y + h);
    Rgb t = Light(c, 0.12), b = Dark(c, 0.12);
    cairo_pattern_add_color_stop_rgb(p, 0, t.r, t.g, t.b);
    cairo_pattern_add_color_stop_rgb(p, 1, b.r, b.g, b.b);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    Set(cr, Dark(c, 0.45), 0.85);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
}
// Wood: planks with grain streaks.
void Wood(cairo_t* cr, Bg_Rng& rng, double x, double y, double w, double h, Rgb c, double plank, bool vertical) {
    cairo_save(cr);
    cairo_rectangle(cr, x, y, w, h);
    cairo_clip(cr);
    Set(cr, c);
    cairo_paint(cr);
    double len = vertical ? w : h;
    for (double p = 0; p < len; p += plank) {
        bool lighter = rng.Chance(0.5);
        double amount = rng.Range(0.1, 0.6);
        Rgb pc = Mix(c, lighter ? Light(c, 0.2) : Dark(c, 0.15), amount);
        Set(cr, pc);
        if (vertical)
            cairo_rectangle(cr, x + p, y, plank, h);
        else
            cairo_rectangle(cr, x, y + p, w, plank);
        cairo_fill(cr);
        for (int g = 0; g < 4; ++g) {
            Set(cr, Dark(c, 0.3), 0.18);
            cairo_set_line_width(cr, 1.2);
            double o = rng.Range(3, plank - 3);
            if (vertical) {
                cairo_move_to(cr, x + p + o, y);
                double w1 = rng.Range(-4, 4);
                double w2 = rng.Range(-4, 4);
                cairo_curve_to(cr, x + p + o + w1, y + h * 0.3, x + p + o + w2, y + h * 0.7, x + p + o, y + h);
            } else {
                cairo_move_to(cr, x, y + p + o);
                double w1 = rng.Range(-3, 3);
                double w2 = rng.Range(-3, 3);
                cairo_curve_to(cr, x + w * 0.3, y + p + o + w1, x + w * 0.7, y + p + o + w2, x + w, y + p + o);
            }
            cairo_stroke(cr);
        }
        Set(cr, Dark(c, 0.45), 0.7);
        cairo_set_line_width(cr, 2);
        if (vertical) {
            cairo_move_to(cr, x + p, y);
            cairo_line_to(cr, x + p, y + h);
        } else {
            cairo_move_to(cr, x, y + p);
            cairo_line_to(cr, x + w, y + p);
        }
        cairo_stroke(cr);
        if (!vertical) {  // board joints, staggered
            for (double j = rng.Range(0, 200); j < w; j += rng.Range(160, 320)) {
                cairo_move_to(cr, x + j, y + p);
                cairo_line_to(cr, x + j, y + p + plank);
                cairo_stroke(cr);
            }
        }
    }
    cairo_restore(cr);
}

// ---- Sky and light ------------------------------------------------------------
struct Sky {
    Rgb top, bottom;
};
Sky Sky_Of(Bg_Time t) {
    switch (t) {
        case Bg_Time::Morning:
            return {Hex(0x8CCBF0), Hex(0xFDE3C0)};
        case Bg_Time::Day:
            return {Hex(0x4FA6E8), Hex(0xC8E9FA)};
        case Bg_Time::Evening:
            return {Hex(0x5B4E9A), Hex(0xF9A36A)};
        case Bg_Time::Night:
            return {Hex(0x0E1A3F), Hex(0x34508A)};
    }
    return {Hex(0x4FA6E8), Hex(0xC8E9FA)};
}
void Paint_Sky(cairo_t* cr, Bg_Rng& rng, double x, double y, double w, double h, Bg_Time t) {
    Sky s = Sky_Of(t);
    Fill_VGrad(cr, x, y, w, h, s.top, s.bottom);
    cairo_save(cr);
    cairo_rectangle(cr, x, y, w, h);
    cairo_clip(cr);
    if (t == Bg_Time::Night) {
        for (int i = 0; i < static_cast<int>(w * h / 900); ++i) {
            double sx = x + rng.Range(0, w);
            double sy = y + rng.Range(0, h * 0.8);
            double sr = rng.Range(0.6, 1.6);
            double sa = rng.Range(0.4, 0.9);
            cairo_arc(cr, sx, sy, sr, 0, 2 * M_PI);
            cairo_set_source_rgba(cr, 1, 1, 0.9, sa);
            cairo_fill(cr);
        }
        double mx = x + w * rng.Range(0.2, 0.8), my = y + h * rng.Range(0.15, 0.35), mr = std::min(w, h) * 0.09 + 8;
        Ellipse(cr, mx, my, mr * 2.2, mr * 2.2);
        cairo_set_source_rgba(cr, 1, 1, 0.85, 0.08);
        cairo_fill(cr);
        Ellipse(cr, mx, my, mr, mr);
        Set(cr, Hex(0xF8F1C8));
        cairo_fill(cr);
    } else {
        double sx = x + w * rng.Range(0.15, 0.85), sy = y + h * (t == Bg_Time::Evening ? 0.7 : 0.22);
        double sr = std::min(w, h) * 0.08 + 10;
        cairo_pattern_t* g = cairo_pattern_create_radial(sx, sy, sr * 0.5, sx, sy, sr * 3.5);
        cairo_pattern_add_color_stop_rgba(g, 0, 1, 0.95, 0.7, 0.6);
        cairo_pattern_add_color_stop_rgba(g, 1, 1, 0.95, 0.7, 0);
        cairo_set_source(cr, g);
        cairo_paint(cr);
        cairo_pattern_destroy(g);
        Ellipse(cr, sx, sy, sr, sr);
        Set(cr, t == Bg_Time::Evening ? Hex(0xFF8A4C) : Hex(0xFFF2B0));
        cairo_fill(cr);
        int clouds = rng.Int(2, 5);
        for (int i = 0; i < clouds; ++i) {
            double cx = x + rng.Range(0, w), cy = y + rng.Range(h * 0.1, h * 0.55), cs = rng.Range(18, 34);
            for (int k = 0; k < 5; ++k) Ellipse(cr, cx + (k - 2) * cs * 0.8, cy - (k % 2) * cs * 0.45, cs, cs * 0.7);
            cairo_set_source_rgba(cr, 1, 1, 1, t == Bg_Time::Evening ? 0.55 : 0.85);
            cairo_fill(cr);
        }
    }
    cairo_restore(cr);
}
void Glow(cairo_t* cr, double x, double y, double r, Rgb c, double a) {
    cairo_pattern_t* g = cairo_pattern_create_radial(x, y, 0, x, y, r);
    cairo_pattern_add_color_stop_rgba(g, 0, c.r, c.g, c.b, a);
    cairo_pattern_add_color_stop_rgba(g, 1, c.r, c.g, c.b, 0);
    cairo_set_source(cr, g);
    cairo_arc(cr, x, y, r, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

// ---- Pieces -------------------------------------------------------------------
enum Kind {
    K_WINDOW,
    K_SHELF,
    K_TABLE,
    K_SOFA,
    K_FIREPLACE,
    K_FRAME,
    K_RUG,
    K_LAMP,
    K_PLANT,
    K_DRESSER,
    K_TREE,
    K_FENCE,
    K_BUSH,
    K_SHED,
    K_BENCH,
    K_POND,
    K_FLOWERBED,
    K_HILL,
    K_BEAM,
    K_CRATE,
    K_TRUNK,
    K_BULB,
    K_ROUNDWINDOW,
    K_MIRROR,
    K_CABINET,
    K_COUNTER,
    K_STOVE,
    K_FRIDGE,
    K_RAIL,
    K_PALM,
    K_PIER,
    K_HUT,
    K_UMBRELLA,
    K_ROCK,
    K_BOAT,
    K_TOWEL,
    K_WALLSHELF,
    K_SHEET,
    K_ROOF,
    // Added with the composed layouts.
    K_STRIP,  // a bare stretch of floor, ground or sand things lie on (not painted)
    K_BED,
    K_SOILROW,
    K_GLASSHOUSE,
    K_PEGBOARD,
    K_POOL,
    K_WORKBENCH,
    // The front plane.
    K_CURTAIN,
    K_CHAIRBACK,
    K_FRONTPLANT,
    K_REEDS,
    K_POST,
    K_RAILING,
    K_BOW,
    K_FRONTROCK,
};

void Paint_Window(cairo_t* cr, Bg_Rng& rng, const Bg_Layout& l, const Bg_Piece& p, const Palette& pal) {
    Soft_Shadow(cr, p.X - 12, p.Y - 12, p.W + 24, p.H + 24, 8);
    Box(cr, p.X - 12, p.Y - 12, p.W + 24, p.H + 24, Light(pal.wood, 0.15), 8);
    Paint_Sky(cr, rng, p.X, p.Y, p.W, p.H, l.Time);
    if (l.Theme != Bg_Theme::Attic) {  // hills seen through the window
        cairo_save(cr);
        cairo_rectangle(cr, p.X, p.Y, p.W, p.H);
        cairo_clip(cr);
        Rgb hill = l.Time == Bg_Time::Night ? Hex(0x24415A) : Hex(0x79B45E);
        cairo_move_to(cr, p.X, p.Y + p.H);
        cairo_curve_to(cr, p.X + p.W * 0.3, p.Y + p.H * 0.6, p.X + p.W * 0.6, p.Y + p.H * 0.95, p.X + p.W,
                       p.Y + p.H * 0.7);
        cairo_line_to(cr, p.X + p.W, p.Y + p.H);
        Set(cr, hill);
        cairo_fill(cr);
        cairo_restore(cr);
    }
    Set(cr, Light(pal.wood, 0.25));
    cairo_rectangle(cr, p.X + p.W / 2 - 5, p.Y, 10, p.H);
    cairo_rectangle(cr, p.X, p.Y + p.H * 0.45 - 5, p.W, 10);
    cairo_fill(cr);
    Box(cr, p.X - 22, p.Y + p.H + 6, p.W + 44, 16, Light(pal.wood, 0.1), 4);  // sill
    if (p.Tone % 2 == 0 && l.Theme != Bg_Theme::Attic) {                      // curtains
        for (int side = 0; side < 2; ++side) {
            double cx = side == 0 ? p.X - 34 : p.X + p.W - 16;
            cairo_move_to(cr, cx, p.Y - 26);
            cairo_line_to(cr, cx + 50, p.Y - 26);
            cairo_curve_to(cr, cx + 40 - side * 20 + 10, p.Y + p.H * 0.5, cx + 60 - side * 60, p.Y + p.H * 0.8,
                           cx + 50 - side * 10, p.Y + p.H + 30);
            cairo_line_to(cr, cx - side * 0 + (side ? 40 : 0), p.Y + p.H + 30);
            cairo_close_path(cr);
            Set(cr, pal.fabric);
            cairo_fill_preserve(cr);
            Set(cr, Dark(pal.fabric, 0.4), 0.8);
            cairo_set_line_width(cr, 2);
            cairo_stroke(cr);
            for (int f = 1; f < 4; ++f) {
                cairo_move_to(cr, cx + f * 12, p.Y - 20);
                cairo_line_to(cr, cx + f * 11 + (side ? 6 : -6), p.Y + p.H + 26);
                Set(cr, Dark(pal.fabric, 0.25), 0.5);
                cairo_stroke(cr);
            }
        }
        Box(cr, p.X - 50, p.Y - 34, p.W + 100, 10, Dark(pal.wood, 0.1), 5);  // rod
    }
}

void Paint_Shelf(cairo_t* cr, Bg_Rng& rng, const Bg_Piece& p, const Palette& pal) {
    Rgb w = p.Tone ? Dark(pal.wood, 0.1) : pal.wood;
    Soft_Shadow(cr, p.X, p.Y, p.W, p.H, 4);
    Box(cr, p.X, p.Y, p.W, p.H, w, 4);
    Set(cr, Dark(w, 0.35));
    cairo_rectangle(cr, p.X + 10, p.Y + 10, p.W - 20, p.H - 20);
    cairo_fill(cr);
    Wood(cr, rng, p.X + 10, p.Y + 10, p.W - 20, p.H - 20, Dark(w, 0.3), 30, true);
    double step = (p.H - 20) / p.Shelves;
    for (int i = 1; i <= p.Shelves; ++i) {
        double y = p.Y + 10 + i * step;
        Set(cr, {0, 0, 0}, 0.2);
        cairo_rectangle(cr, p.X + 10, y - 14, p.W - 20, 6);
        cairo_fill(cr);
        Box(cr, p.X + 4, y - 8, p.W - 8, 14, Light(w, 0.1), 2);
    }
}

// Old furniture under a dust sheet: a lumpy cloth with folds.
void Paint_Sheet(cairo_t* cr, Bg_Rng& rng, const Bg_Piece& p) {
    Ellipse(cr, p.X + p.W / 2, p.Y + p.H, p.W * 0.55, 12);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.2);
    cairo_fill(cr);
    double bump = rng.Range(0.3, 0.7);
    cairo_move_to(cr, p.X, p.Y + p.H);
    cairo_curve_to(cr, p.X + 4, p.Y + p.H * 0.4, p.X + p.W * 0.1, p.Y + p.H * 0.1, p.X + p.W * bump * 0.6,
                   p.Y + p.H * 0.08);
    cairo_curve_to(cr, p.X + p.W * bump, p.Y - 10, p.X + p.W * (bump + 0.2), p.Y + p.H * 0.2, p.X + p.W * 0.9,
                   p.Y + p.H * 0.15);
    cairo_curve_to(cr, p.X + p.W, p.Y + p.H * 0.3, p.X + p.W - 4, p.Y + p.H * 0.7, p.X + p.W, p.Y + p.H);
    for (int i = 6; i >= 0; --i) cairo_line_to(cr, p.X + p.W * i / 6.0, p.Y + p.H - (i % 2) * 8);
    cairo_close_path(cr);
    Set(cr, Hex(0xEDE6D6));
    cairo_fill_preserve(cr);
    Set(cr, Hex(0x9C9282));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    for (int f = 0; f < 4; ++f) {
        double fx = p.X + p.W * rng.Range(0.15, 0.85);
        cairo_move_to(cr, fx, p.Y + p.H * rng.Range(0.15, 0.35));
        double f1 = rng.Range(-15, 15);
        double f2 = rng.Range(-15, 15);
        double f3 = rng.Range(-10, 10);
        cairo_curve_to(cr, fx + f1, p.Y + p.H * 0.6, fx + f2, p.Y + p.H * 0.8, fx + f3, p.Y + p.H - 6);
        Set(cr, Hex(0xB8AE9C), 0.8);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
}

// The underside of the roof: darker slopes closing in at the top corners.
void Paint_Roof(cairo_t* cr, const Bg_Piece& p, const Palette& pal) {
    for (int side = 0; side < 2; ++side) {
        double x = side ? BG_W : 0, dir = side ? -1 : 1;
        cairo_move_to(cr, x, 0);
        cairo_line_to(cr, x + dir * p.W, 0);
        cairo_line_to(cr, x, p.H);
        cairo_close_path(cr);
        Set(cr, Dark(pal.wall, 0.35));
        cairo_fill_preserve(cr);
        Set(cr, Dark(pal.wood, 0.4));
        cairo_set_line_width(cr, 8);
        cairo_stroke(cr);
    }
}

// A board on two brackets, hung on the wall.
void Paint_Wall_Shelf(cairo_t* cr, const Bg_Piece& p, const Palette& pal) {
    Set(cr, {0, 0, 0}, 0.15);
    cairo_rectangle(cr, p.X + 6, p.Y + 14, p.W, 8);
    cairo_fill(cr);
    for (double bx : {p.X + 24, p.X + p.W - 38}) {
        cairo_move_to(cr, bx, p.Y + 12);
        cairo_line_to(cr, bx + 14, p.Y + 12);
        cairo_line_to(cr, bx + 14, p.Y + 44);
        cairo_close_path(cr);
        Set(cr, Dark(pal.wood, 0.25));
        cairo_fill(cr);
    }
    Box(cr, p.X, p.Y, p.W, 14, Light(pal.wood, 0.1), 3);
}

void Paint_Table(cairo_t* cr, const Bg_Piece& p, const Palette& pal, bool cloth) {
    Rgb w = pal.wood;
    Ellipse(cr, p.X + p.W / 2, p.Y + p.H, p.W * 0.55, 12);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.18);
    cairo_fill(cr);
    Box(cr, p.X + 12, p.Y + 14, 14, p.H - 14, Dark(w, 0.1), 3);
    Box(cr, p.X + p.W - 26, p.Y + 14, 14, p.H - 14, Dark(w, 0.1), 3);
    Box(cr, p.X, p.Y, p.W, 18, w, 4);
    if (cloth) {
        cairo_move_to(cr, p.X - 6, p.Y);
        cairo_line_to(cr, p.X + p.W + 6, p.Y);
        cairo_line_to(cr, p.X + p.W + 10, p.Y + 46);
        for (int i = 8; i >= 0; --i) cairo_line_to(cr, p.X - 10 + (p.W + 20) * i / 8.0, p.Y + 46 + (i % 2) * 6);
        cairo_close_path(cr);
        Set(cr, pal.fabric);
        cairo_fill_preserve(cr);
        Set(cr, Dark(pal.fabric, 0.4), 0.8);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
        for (double x = p.X; x < p.X + p.W; x += 22) {
            cairo_rectangle(cr, x, p.Y + 4, 11, 38);
            Set(cr, Light(pal.fabric, 0.5), 0.35);
            cairo_fill(cr);
        }
    }
}

void Paint_Sofa(cairo_t* cr, const Bg_Piece& p, const Palette& pal) {
    Rgb f = pal.fabric;
    Ellipse(cr, p.X + p.W / 2, p.Y + p.H, p.W * 0.55, 14);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.2);
    cairo_fill(cr);
    Box(cr, p.X + 20, p.Y, p.W - 40, p.H * 0.6, Dark(f, 0.08), 22);    // back
    Box(cr, p.X + 14, p.Y + p.H * 0.45, p.W - 28, p.H * 0.4, f, 14);   // seat
    Box(cr, p.X, p.Y + p.H * 0.3, 46, p.H * 0.62, Dark(f, 0.05), 20);  // arms
    Box(cr, p.X + p.W - 46, p.Y + p.H * 0.3, 46, p.H * 0.62, Dark(f, 0.05), 20);
    for (int i = 0; i < 2; ++i) {
        double cx = p.X + 60 + i * (p.W - 120) / 2.0;
        Box(cr, cx, p.Y + p.H * 0.4, (p.W - 120) / 2.0 - 4, p.H * 0.2, Light(f, 0.08), 10);  // cushions
    }
    Box(cr, p.X + 30, p.Y + p.H * 0.9, 14, p.H * 0.1, Dark(pal.wood, 0.2), 2);
    Box(cr, p.X + p.W - 44, p.Y + p.H * 0.9, 14, p.H * 0.1, Dark(pal.wood, 0.2), 2);
}

void Paint_Fireplace(cairo_t* cr, Bg_Rng& rng, const Bg_Piece& p, const Palette& pal, bool lit) {
    Soft_Shadow(cr, p.X, p.Y, p.W, p.H, 4);
    Rgb brick = Hex(0xB0583E);
    Set(cr, brick);
    cairo_rectangle(cr, p.X, p.Y, p.W, p.H);
    cairo_fill(cr);
    for (double y = p.Y; y < p.Y + p.H; y += 16) {
        int row = static_cast<int>((y - p.Y) / 16);
        for (double x = p.X - (row % 2) * 16; x < p.X + p.W; x += 32) {
            Rounded_Rect(cr, std::max(x + 1, p.X), y + 1, 30, 14, 2);
            bool warm = rng.Chance(0.5);
            double amount = rng.Range(0, 0.6);
            Set(cr, Mix(brick, warm ? Hex(0xC9704F) : Hex(0x8F4430), amount));
            cairo_fill(cr);
        }
    }
    double ox = p.X + p.W * 0.2, oy = p.Y + p.H * 0.35, ow = p.W * 0.6, oh = p.H * 0.65;
    cairo_move_to(cr, ox, oy + oh);
    cairo_line_to(cr, ox, oy + ow * 0.3);
    cairo_curve_to(cr, ox, oy - 10, ox + ow, oy - 10, ox + ow, oy + ow * 0.3);
    cairo_line_to(cr, ox + ow, oy + oh);
    Set(cr, Hex(0x2A1A14));
    cairo_fill(cr);
    if (lit) {
        Glow(cr, ox + ow / 2, oy + oh - 20, ow * 0.8, Hex(0xFFA040), 0.55);
        for (int i = 0; i < 5; ++i) {
            double fx = ox + ow * (0.25 + i * 0.12), fh = rng.Range(30, 60);
            cairo_move_to(cr, fx - 12, oy + oh - 12);
            cairo_curve_to(cr, fx - 14, oy + oh - fh * 0.6, fx, oy + oh - fh, fx + 2, oy + oh - fh);
            cairo_curve_to(cr, fx + 4, oy + oh - fh * 0.6, fx + 14, oy + oh - fh * 0.5, fx + 12, oy + oh - 12);
            Set(cr, i % 2 ? Hex(0xFFD056) : Hex(0xFF7A2A), 0.9);
            cairo_fill(cr);
        }
    }
    Box(cr, ox + 6, oy + oh - 14, ow - 12, 12, Hex(0x5A3A22), 3);  // logs
    Box(cr, p.X - 18, p.Y - 6, p.W + 36, 20, pal.wood, 4);         // mantel
}

void Paint_Frame(cairo_t* cr, Bg_Rng& rng, const Bg_Piece& p, const Palette& pal) {
    Soft_Shadow(cr, p.X, p.Y, p.W, p.H, 3, 0.18);
    Box(cr, p.X, p.Y, p.W, p.H, p.Tone ? Hex(0xC9A24A) : Dark(pal.wood, 0.1), 3);
    double ix = p.X + 10, iy = p.Y + 10, iw = p.W - 20, ih = p.H - 20;
    // A little landscape or a still shape, never a portrait.
    Fill_VGrad(cr, ix, iy, iw, ih, Light(pal.accent, 0.4), Light(pal.accent, 0.75));
    cairo_save(cr);
    cairo_rectangle(cr, ix, iy, iw, ih);
    cairo_clip(cr);
    cairo_move_to(cr, ix, iy + ih);
    cairo_line_to(cr, ix, iy + ih * rng.Range(0.5, 0.7));
    cairo_curve_to(cr, ix + iw * 0.3, iy + ih * 0.3, ix + iw * 0.6, iy + ih * 0.9, ix + iw, iy + ih * 0.55);
    cairo_line_to(cr, ix + iw, iy + ih);
    Set(cr, Dark(pal.accent, 0.2));
    cairo_fill(cr);
    cairo_restore(cr);
}

void Paint_Rug(cairo_t* cr, const Bg_Piece& p, const Palette& pal) {
    Ellipse(cr, p.X + p.W / 2, p.Y + p.H / 2, p.W / 2, p.H / 2);
    Set(cr, pal.accent);
    cairo_fill(cr);
    for (int i = 1; i <= 3; ++i) {
        double k = 1.0 - i * 0.22;
        Ellipse(cr, p.X + p.W / 2, p.Y + p.H / 2, p.W / 2 * k, p.H / 2 * k);
        Set(cr, i % 2 ? Light(pal.accent, 0.35) : Dark(pal.accent, 0.15));
        cairo_set_line_width(cr, 6);
        cairo_stroke(cr);
    }
}

void Paint_Lamp(cairo_t* cr, const Bg_Piece& p, const Palette& pal, bool lit) {
    if (lit) Glow(cr, p.X + p.W / 2, p.Y + 40, 220, Hex(0xFFE2A0), 0.45);
    Box(cr, p.X + p.W / 2 - 4, p.Y + 60, 8, p.H - 70, Hex(0x4A3A30), 3);
    Ellipse(cr, p.X + p.W / 2, p.Y + p.H - 6, 30, 8);
    Set(cr, Hex(0x4A3A30));
    cairo_fill(cr);
    cairo_move_to(cr, p.X + 14, p.Y + 70);
    cairo_line_to(cr, p.X + p.W - 14, p.Y + 70);
    cairo_line_to(cr, p.X + p.W - 30, p.Y);
    cairo_line_to(cr, p.X + 30, p.Y);
    cairo_close_path(cr);
    Set(cr, lit ? Hex(0xFFE6A8) : Light(pal.fabric, 0.4));
    cairo_fill_preserve(cr);
    Set(cr, Dark(pal.fabric, 0.3), 0.8);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
}

void Paint_Plant(cairo_t* cr, Bg_Rng& rng, const Bg_Piece& p, const Palette& pal) {
    double cx = p.X + p.W / 2, base = p.Y + p.H;
    for (int i = 0; i < 14; ++i) {
        double a = -M_PI / 2 + rng.Range(-1.2, 1.2), len = rng.Range(p.H * 0.45, p.H * 0.8);
        double ex = cx + std::cos(a) * len * 0.7, ey = base - 50 + std::sin(a) * len;
        cairo_move_to(cr, cx, base - 50);
        cairo_curve_to(cr, cx + (ex - cx) * 0.2 - 14, ey + 40, ex - 10, ey + 10, ex, ey);
        cairo_curve_to(cr, ex + 12, ey + 16, cx + (ex - cx) * 0.4 + 14, ey + 50, cx, base - 50);
        Set(cr, Mix(Hex(0x3E8E41), Hex(0x7CC35A), rng.Unit()));
        cairo_fill_preserve(cr);
        Set(cr, Hex(0x24572A), 0.7);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
    }
    cairo_move_to(cr, cx - 34, base - 60);
    cairo_line_to(cr, cx + 34, base - 60);
    cairo_line_to(cr, cx + 24, base);
    cairo_line_to(cr, cx - 24, base);
    cairo_close_path(cr);
    Set(cr, pal.accent);
    cairo_fill_preserve(cr);
    Set(cr, Dark(pal.accent, 0.45));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
}

void Paint_Dresser(cairo_t* cr, const Bg_Piece& p, const Palette& pal) {
    Soft_Shadow(cr, p.X, p.Y, p.W, p.H, 4);
    Box(cr, p.X, p.Y, p.W, p.H - 14, pal.wood, 5);
    int rows = 3;
    double dh = (p.H - 40) / rows;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < 2; ++c) {
            double dx = p.X + 10 + c * (p.W - 20) / 2.0, dy = p.Y + 14 + r * dh;
            Box(cr, dx + 2, dy, (p.W - 20) / 2.0 - 4, dh - 6, Light(pal.wood, 0.08), 4);
            Ellipse(cr, dx + (p.W - 20) / 4.0, dy + dh / 2 - 3, 6, 6);
            Set(cr, Hex(0xD9B45C));
            cairo_fill(cr);
        }
    }
    Box(cr, p.X + 8, p.Y + p.H - 16, 14, 16, Dark(pal.wood, 0.2), 2);
    Box(cr, p.X + p.W - 22, p.Y + p.H - 16, 14, 16, Dark(pal.wood, 0.2), 2);
    Box(cr, p.X - 8, p.Y - 8, p.W + 16, 14, Light(pal.wood, 0.05), 3);
}

void Paint_Tree(cairo_t* cr, Bg_Rng& rng, const Bg_Piece& p, const Palette& pal, bool night) {
    double cx = p.X + p.W / 2;
    Box(cr, cx - p.W * 0.08, p.Y + p.H * 0.45, p.W * 0.16, p.H * 0.55, pal.wood, 8);
    Rgb leaf = night ? Dark(pal.wall2, 0.45) : Dark(pal.wall2, 0.15);
    for (int i = 0; i < 9; ++i) {
        double bx = cx + rng.Range(-p.W * 0.32, p.W * 0.32), by = p.Y + rng.Range(p.H * 0.12, p.H * 0.45);
        double br = rng.Range(p.W * 0.2, p.W * 0.32);
        Ellipse(cr, bx, by, br, br * 0.9);
        Set(cr, Mix(leaf, Light(leaf, 0.3), rng.Unit()));
        cairo_fill_preserve(cr);
        Set(cr, Dark(leaf, 0.4), 0.6);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
}

void Paint_Fence(cairo_t* cr, const Bg_Piece& p, const Palette& pal) {
    Rgb w = Light(pal.wood, 0.35);
    Box(cr, p.X, p.Y + p.H * 0.25, p.W, 12, w, 3);
    Box(cr, p.X, p.Y + p.H * 0.65, p.W, 12, w, 3);
    for (double x = p.X; x < p.X + p.W; x += 34) {
        cairo_move_to(cr, x, p.Y + 14);
        cairo_line_to(cr, x + 11, p.Y);
        cairo_line_to(cr, x + 22, p.Y + 14);
        cairo_line_to(cr, x + 22, p.Y + p.H);
        cairo_line_to(cr, x, p.Y + p.H);
        cairo_close_path(cr);
        Set(cr, w);
        cairo_fill_preserve(cr);
        Set(cr, Dark(w, 0.45));
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
}

void Paint_Bush(cairo_t* cr, Bg_Rng& rng, const Bg_Piece& p, const Palette& pal, bool flowers) {
    for (int i = 0; i < 7; ++i) {
        double bx = p.X + rng.Range(p.W * 0.15, p.W * 0.85), by = p.Y + rng.Range(p.H * 0.35, p.H * 0.7);
        double br = rng.Range(p.H * 0.3, p.H * 0.45);
        Ellipse(cr, bx, by, br * 1.2, br);
        Set(cr, Mix(Dark(pal.wall2, 0.25), pal.wall2, rng.Unit()));
        cairo_fill_preserve(cr);
        Set(cr, Dark(pal.wall2, 0.5), 0.5);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
    if (flowers)
        for (int i = 0; i < 14; ++i) {
            double fx = p.X + rng.Range(p.W * 0.1, p.W * 0.9);
            double fy = p.Y + rng.Range(p.H * 0.2, p.H * 0.8);
            Ellipse(cr, fx, fy, 5, 5);
            Set(cr, i % 2 ? pal.fabric : pal.accent);
            cairo_fill(cr);
        }
}

void Paint_Shed(cairo_t* cr, Bg_Rng& rng, const Bg_Piece& p, const Palette& pal) {
    Soft_Shadow(cr, p.X, p.Y + p.H * 0.25, p.W, p.H * 0.75, 4);
    Wood(cr, rng, p.X, p.Y + p.H * 0.25, p.W, p.H * 0.75, Light(pal.wood, 0.1), 26, true);
    cairo_move_to(cr, p.X - 20, p.Y + p.H * 0.27);
    cairo_line_to(cr, p.X + p.W / 2, p.Y);
    cairo_line_to(cr, p.X + p.W + 20, p.Y + p.H * 0.27);
    cairo_close_path(cr);
    Set(cr, Dark(pal.fabric, 0.2));
    cairo_fill_preserve(cr);
    Set(cr, Dark(pal.fabric, 0.5));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    Box(cr, p.X + p.W * 0.3, p.Y + p.H * 0.5, p.W * 0.4, p.H * 0.5, Dark(pal.wood, 0.25), 4);
}

void Paint_Bench(cairo_t* cr, const Bg_Piece& p, const Palette& pal) {
    Ellipse(cr, p.X + p.W / 2, p.Y + p.H, p.W * 0.55, 10);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.18);
    cairo_fill(cr);
    Box(cr, p.X + 16, p.Y + 10, 12, p.H - 10, Hex(0x3E3A36), 3);
    Box(cr, p.X + p.W - 28, p.Y + 10, 12, p.H - 10, Hex(0x3E3A36), 3);
    Box(cr, p.X, p.Y, p.W, 14, Light(pal.wood, 0.2), 3);
    Box(cr, p.X, p.Y - 44, p.W, 12, Light(pal.wood, 0.2), 3);
    Box(cr, p.X, p.Y - 26, p.W, 12, Light(pal.wood, 0.2), 3);
}

void Paint_Pond(cairo_t* cr, const Bg_Piece& p, bool night) {
    Ellipse(cr, p.X + p.W / 2, p.Y + p.H / 2, p.W / 2 + 10, p.H / 2 + 8);
    Set(cr, Hex(0x9A9A92));
    cairo_fill(cr);
    Ellipse(cr, p.X + p.W / 2, p.Y + p.H / 2, p.W / 2, p.H / 2);
    // At night the water holds only the sky's dark blue, or it would glow
    // through the blue of the moonlight.
    Rgb top = night ? Hex(0x1E3550) : Rgb{0.3, 0.6, 0.8}, bottom = night ? Hex(0x142538) : Rgb{0.15, 0.4, 0.6};
    cairo_pattern_t* g = cairo_pattern_create_linear(0, p.Y, 0, p.Y + p.H);
    cairo_pattern_add_color_stop_rgb(g, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(g, 1, bottom.r, bottom.g, bottom.b);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    for (int i = 0; i < 3; ++i) {
        Ellipse(cr, p.X + p.W * (0.3 + i * 0.2), p.Y + p.H * (0.4 + (i % 2) * 0.2), 24, 5);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.35);
        cairo_fill(cr);
    }
}

void Paint_Flowerbed(cairo_t* cr, Bg_Rng& rng, const Bg_Piece& p, const Palette& pal) {
    Rounded_Rect(cr, p.X, p.Y, p.W, p.H, p.H / 2);
    Set(cr, Hex(0x6B4A30));
    cairo_fill(cr);
    for (int i = 0; i < static_cast<int>(p.W / 9); ++i) {
        double x = p.X + rng.Range(10, p.W - 10), y = p.Y + rng.Range(4, p.H - 4);
        cairo_move_to(cr, x, y);
        double lean = rng.Range(-4, 4);
        double tall = rng.Range(10, 22);
        cairo_line_to(cr, x + lean, y - tall);
        Set(cr, Hex(0x3E8E41));
        cairo_set_line_width(cr, 2.5);
        cairo_stroke(cr);
        Ellipse(cr, x, y - 18, 4, 4);
        Set(cr, rng.Chance(0.5) ? pal.accent : Light(pal.fabric, 0.2));
        cairo_fill(cr);
    }
}

void Paint_Hill(cairo_t* cr, const Bg_Piece& p, Rgb c) {
    cairo_move_to(cr, p.X, p.Y + p.H);
    cairo_curve_to(cr, p.X + p.W * 0.25, p.Y, p.X + p.W * 0.75, p.Y, p.X + p.W, p.Y + p.H);
    cairo_close_path(cr);
    Set(cr, c);
    cairo_fill(cr);
}

void Paint_Beam(cairo_t* cr, Bg_Rng& rng, const Bg_Piece& p, const Palette& pal) {
    // A rafter slanting down to the right across the wall.
    cairo_save(cr);
    double x0 = p.X, x1 = p.X + p.W;
    cairo_move_to(cr, x0, p.Y);
    cairo_line_to(cr, x0 + 36, p.Y);
    cairo_line_to(cr, x1 + 36, p.Y + p.H);
    cairo_line_to(cr, x1, p.Y + p.H);
    cairo_close_path(cr);
    Rgb w = Dark(pal.wood, 0.05 + rng.Range(0, 0.1));
    Set(cr, w);
    cairo_fill_preserve(cr);
    Set(cr, Dark(w, 0.5));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void Paint_Crate(cairo_t* cr, Bg_Rng& rng, const Bg_Piece& p, const Palette& pal) {
    Soft_Shadow(cr, p.X, p.Y, p.W, p.H, 3);
    Rgb w = Light(pal.wood, 0.2 + p.Tone * 0.08);
    Wood(cr, rng, p.X, p.Y, p.W, p.H, w, 22, false);
    Set(cr, Dark(w, 0.3));
    cairo_set_line_width(cr, 10);
    cairo_rectangle(cr, p.X + 5, p.Y + 5, p.W - 10, p.H - 10);
    cairo_stroke(cr);
    cairo_move_to(cr, p.X + 8, p.Y + 8);
    cairo_line_to(cr, p.X + p.W - 8, p.Y + p.H - 8);
    cairo_stroke(cr);
    cairo_set_line_width(cr, 2);
    Set(cr, Dark(w, 0.6));
    cairo_rectangle(cr, p.X, p.Y, p.W, p.H);
    cairo_stroke(cr);
}

void Paint_Trunk(cairo_t* cr, const Bg_Piece& p, const Palette& pal) {
    Soft_Shadow(cr, p.X, p.Y, p.W, p.H, 10);
    Box(cr, p.X, p.Y, p.W, p.H, pal.fabric, 12);
    Box(cr, p.X, p.Y, p.W, p.H * 0.35, Dark(pal.fabric, 0.1), 12);
    for (double x : {0.12, 0.5, 0.88}) Box(cr, p.X + p.W * x - 7, p.Y, 14, p.H, Hex(0xC9A24A), 2);
    Box(cr, p.X + p.W / 2 - 14, p.Y + p.H * 0.3, 28, 26, Hex(0xE0C070), 4);
}

void Paint_Bulb(cairo_t* cr, const Bg_Piece& p, bool lit) {
    cairo_move_to(cr, p.X + p.W / 2, 0);
    cairo_line_to(cr, p.X + p.W / 2, p.Y);
    Set(cr, Hex(0x2A2420));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    if (lit) Glow(cr, p.X + p.W / 2, p.Y + 20, 260, Hex(0xFFE0A0), 0.5);
    Ellipse(cr, p.X + p.W / 2, p.Y + 22, 14, 18);
    Set(cr, lit ? Hex(0xFFF3C4) : Hex(0xD8D2C0));
    cairo_fill(cr);
}

void Paint_Round_Window(cairo_t* cr, Bg_Rng& rng, const Bg_Layout& l, const Bg_Piece& p, const Palette& pal) {
    double cx = p.X + p.W / 2, cy = p.Y + p.H / 2, r = p.W / 2;
    Ellipse(cr, cx, cy, r + 14, r + 14);
    Set(cr, Dark(pal.wood, 0.1));
    cairo_fill(cr);
    cairo_save(cr);
    Ellipse(cr, cx, cy, r, r);
    cairo_clip(cr);
    Paint_Sky(cr, rng, p.X, p.Y, p.W, p.H, l.Time);
    cairo_restore(cr);
    Set(cr, Dark(pal.wood, 0.1));
    cairo_rectangle(cr, cx - 4, cy - r, 8, 2 * r);
    cairo_rectangle(cr, cx - r, cy - 4, 2 * r, 8);
    cairo_fill(cr);
    if (l.Time != Bg_Time::Night) {  // light falling in
        cairo_move_to(cr, cx - r * 0.7, cy);
        cairo_line_to(cr, cx + r * 0.7, cy);
        cairo_line_to(cr, cx + r * 2.6, BG_H);
        cairo_line_to(cr, cx - r * 1.2, BG_H);
        cairo_close_path(cr);
        cairo_set_source_rgba(cr, 1, 0.95, 0.75, 0.12);
        cairo_fill(cr);
    }
}

void Paint_Mirror(cairo_t* cr, const Bg_Piece& p, const Palette& pal) {
    Soft_Shadow(cr, p.X, p.Y, p.W, p.H, p.W / 2, 0.15);
    Ellipse(cr, p.X + p.W / 2, p.Y + p.H / 2, p.W / 2, p.H / 2);
    Set(cr, Hex(0xC9A24A));
    cairo_fill(cr);
    Ellipse(cr, p.X + p.W / 2, p.Y + p.H / 2, p.W / 2 - 10, p.H / 2 - 10);
    cairo_pattern_t* g = cairo_pattern_create_linear(p.X, p.Y, p.X + p.W, p.Y + p.H);
    cairo_pattern_add_color_stop_rgb(g, 0, 0.75, 0.85, 0.9);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.45, 0.55, 0.65);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    (void)pal;
}

void Paint_Cabinet(cairo_t* cr, const Bg_Piece& p, const Palette& pal) {
    Soft_Shadow(cr, p.X, p.Y, p.W, p.H, 4, 0.18);
    Rgb c = p.Tone ? pal.fabric : Light(pal.wood, 0.15);
    Box(cr, p.X, p.Y, p.W, p.H, c, 4);
    int doors = std::max(1, static_cast<int>(p.W / 110));
    double dw = (p.W - 12) / doors;
    for (int i = 0; i < doors; ++i) {
        Box(cr, p.X + 6 + i * dw + 3, p.Y + 8, dw - 6, p.H - 16, Light(c, 0.1), 4);
        Box(cr, p.X + 6 + i * dw + (i % 2 ? 10 : dw - 20), p.Y + p.H / 2 - 14, 7, 28, Hex(0xB8B8B8), 3);
    }
}

void Paint_Counter(cairo_t* cr, Bg_Rng& rng, const Bg_Piece& p, const Palette& pal) {
    Paint_Cabinet(cr, {K_CABINET, p.X, p.Y + 22, p.W, p.H - 22, 0, p.Tone}, pal);
    Box(cr, p.X - 10, p.Y, p.W + 20, 24, Hex(0xD8D0C4), 4);
    for (int i = 0; i < 6; ++i) {
        double sx = p.X + rng.Range(0, p.W);
        double sy = p.Y + rng.Range(4, 20);
        double sr = rng.Range(1, 3);
        cairo_arc(cr, sx, sy, sr, 0, 2 * M_PI);
        cairo_set_source_rgba(cr, 0.4, 0.4, 0.4, 0.4);
        cairo_fill(cr);
    }
}

void Paint_Stove(cairo_t* cr, const Bg_Piece& p, bool lit) {
    Soft_Shadow(cr, p.X, p.Y, p.W, p.H, 6);
    Box(cr, p.X, p.Y, p.W, p.H, Hex(0xE8E6E0), 8);
    Box(cr, p.X + 14, p.Y + 60, p.W - 28, p.H - 80, Hex(0x3A3A40), 8);
    Rounded_Rect(cr, p.X + 28, p.Y + 76, p.W - 56, p.H - 112, 6);
    Set(cr, lit ? Hex(0xE88A3A) : Hex(0x55555C), lit ? 0.7 : 1.0);
    cairo_fill(cr);
    for (int i = 0; i < 4; ++i) {
        Ellipse(cr, p.X + 24 + i * (p.W - 48) / 3.0, p.Y + 30, 9, 9);
        Set(cr, Hex(0x2A2A2A));
        cairo_fill(cr);
    }
    Box(cr, p.X - 6, p.Y - 10, p.W + 12, 14, Hex(0x4A4A50), 3);
}

void Paint_Fridge(cairo_t* cr, const Bg_Piece& p, const Palette& pal) {
    Soft_Shadow(cr, p.X, p.Y, p.W, p.H, 16);
    Rgb c = Light(pal.accent, 0.55);
    Box(cr, p.X, p.Y, p.W, p.H, c, 18);
    cairo_move_to(cr, p.X + 4, p.Y + p.H * 0.36);
    cairo_line_to(cr, p.X + p.W - 4, p.Y + p.H * 0.36);
    Set(cr, Dark(c, 0.4));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    Box(cr, p.X + p.W - 22, p.Y + p.H * 0.16, 8, 50, Hex(0xB0B0B0), 4);
    Box(cr, p.X + p.W - 22, p.Y + p.H * 0.44, 8, 70, Hex(0xB0B0B0), 4);
}

void Paint_Rail(cairo_t* cr, const Bg_Piece& p) {
    Box(cr, p.X, p.Y, p.W, 8, Hex(0xA0A0A8), 4);
    for (double x = p.X + 20; x < p.X + p.W - 10; x += 36) {
        cairo_move_to(cr, x, p.Y + 8);
        cairo_line_to(cr, x, p.Y + 22);
        Set(cr, Hex(0x707078));
        cairo_set_line_width(cr, 2.5);
        cairo_stroke(cr);
    }
}

void Paint_Palm(cairo_t* cr, Bg_Rng& rng, const Bg_Piece& p, bool night) {
    double bx = p.X + p.W * 0.5, by = p.Y + p.H, tx = p.X + p.W * (p.Tone ? 0.25 : 0.75), ty = p.Y + 40;
    for (int i = 0; i < 12; ++i) {
        double t0 = i / 12.0, t1 = (i + 1) / 12.0;
        double x0 = bx + (tx - bx) * t0 + std::sin(t0 * 3) * 20, y0 = by + (ty - by) * t0;
        double x1 = bx + (tx - bx) * t1 + std::sin(t1 * 3) * 20, y1 = by + (ty - by) * t1;
        double w = 20 - 8 * t0;
        cairo_move_to(cr, x0 - w, y0);
        cairo_line_to(cr, x0 + w, y0);
        cairo_line_to(cr, x1 + w * 0.9, y1);
        cairo_line_to(cr, x1 - w * 0.9, y1);
        cairo_close_path(cr);
        Set(cr, i % 2 ? Hex(0x9A6B40) : Hex(0x85593A));
        cairo_fill(cr);
    }
    Rgb leaf = night ? Hex(0x2E5E3A) : Hex(0x3FA34D);
    for (int i = 0; i < 7; ++i) {
        double a = -M_PI + i * M_PI / 6 + rng.Range(-0.15, 0.15), len = rng.Range(110, 150);
        double ex = tx + std::cos(a) * len, ey = ty + std::sin(a) * len * 0.5 + 50;
        cairo_move_to(cr, tx, ty);
        cairo_curve_to(cr, tx + std::cos(a) * len * 0.5, ty - 40, ex, ey - 30, ex, ey);
        cairo_curve_to(cr, ex - std::cos(a) * 20, ey - 10, tx + std::cos(a) * len * 0.4, ty - 10, tx, ty);
        Set(cr, Mix(leaf, Light(leaf, 0.3), rng.Unit()));
        cairo_fill_preserve(cr);
        Set(cr, Dark(leaf, 0.5), 0.8);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
}

void Paint_Pier(cairo_t* cr, Bg_Rng& rng, const Bg_Piece& p, const Palette& pal) {
    for (double x = p.X + 20; x < p.X + p.W; x += 70) Box(cr, x, p.Y + 10, 16, p.H - 10, Dark(pal.wood, 0.2), 3);
    Wood(cr, rng, p.X, p.Y, p.W, 26, Light(pal.wood, 0.15), 30, true);
    Set(cr, Dark(pal.wood, 0.5));
    cairo_set_line_width(cr, 2.5);
    cairo_rectangle(cr, p.X, p.Y, p.W, 26);
    cairo_stroke(cr);
}

void Paint_Hut(cairo_t* cr, Bg_Rng& rng, const Bg_Piece& p, const Palette& pal) {
    Soft_Shadow(cr, p.X, p.Y + p.H * 0.3, p.W, p.H * 0.7, 4);
    double body = p.Y + p.H * 0.3;
    Rgb stripe = p.Tone ? pal.accent : pal.fabric;
    for (double x = p.X; x < p.X + p.W; x += 28) {
        cairo_rectangle(cr, x, body, std::min(28.0, p.X + p.W - x), p.Y + p.H - body);
        Set(cr, static_cast<int>((x - p.X) / 28) % 2 ? Hex(0xFAF4E8) : stripe);
        cairo_fill(cr);
    }
    cairo_move_to(cr, p.X - 16, body + 4);
    cairo_line_to(cr, p.X + p.W / 2, p.Y);
    cairo_line_to(cr, p.X + p.W + 16, body + 4);
    cairo_close_path(cr);
    Set(cr, Dark(pal.wood, 0.1));
    cairo_fill(cr);
    Box(cr, p.X + p.W * 0.2, body + 30, p.W * 0.6, p.H * 0.35, Hex(0x5A4030), 4);      // hatch
    Box(cr, p.X - 10, body + 30 + p.H * 0.35, p.W + 20, 16, Light(pal.wood, 0.2), 3);  // counter
    (void)rng;
}

void Paint_Umbrella(cairo_t* cr, const Bg_Piece& p, const Palette& pal) {
    const double cx = p.X + p.W / 2, top = p.Y + 10, rx = p.W / 2, ry = 60, rim = top + ry;
    Ellipse(cr, cx + 40, p.Y + p.H, p.W * 0.45, 14);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.15);
    cairo_fill(cr);
    cairo_move_to(cr, cx, top);
    cairo_line_to(cr, cx + 8, p.Y + p.H);
    Set(cr, Hex(0xF2F2F2));
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    // Canopy: a dome of alternating panels with a scalloped rim.
    const int n = 6;
    for (int i = 0; i < n; ++i) {
        double x0 = cx - rx + 2 * rx * i / n, x1 = cx - rx + 2 * rx * (i + 1) / n;
        double t0 = (x0 - cx) / rx, t1 = (x1 - cx) / rx;
        double y0 = rim - ry * std::sqrt(std::max(0.0, 1 - t0 * t0)),
               y1 = rim - ry * std::sqrt(std::max(0.0, 1 - t1 * t1));
        cairo_move_to(cr, cx, top);
        cairo_line_to(cr, x0, std::max(y0, rim - 4));
        cairo_curve_to(cr, x0 + (x1 - x0) * 0.3, rim + 12, x0 + (x1 - x0) * 0.7, rim + 12, x1, std::max(y1, rim - 4));
        cairo_close_path(cr);
        Set(cr, i % 2 ? Hex(0xFAF4E8) : pal.fabric);
        cairo_fill_preserve(cr);
        Set(cr, Dark(pal.fabric, 0.45), 0.7);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
    }
    Ellipse(cr, cx, top, 5, 5);
    Set(cr, Dark(pal.fabric, 0.3));
    cairo_fill(cr);
}

void Paint_Rock(cairo_t* cr, Bg_Rng& rng, const Bg_Piece& p) {
    auto outline = [&] {
        cairo_move_to(cr, p.X, p.Y + p.H);
        cairo_curve_to(cr, p.X, p.Y + p.H * 0.3, p.X + p.W * 0.3, p.Y, p.X + p.W * 0.55, p.Y + p.H * 0.05);
        cairo_curve_to(cr, p.X + p.W * 0.9, p.Y + p.H * 0.1, p.X + p.W, p.Y + p.H * 0.6, p.X + p.W, p.Y + p.H);
        cairo_close_path(cr);
    };
    outline();
    Rgb c = Mix(Hex(0x8E8A84), Hex(0x6E6A66), rng.Unit());
    Set(cr, c);
    cairo_fill_preserve(cr);
    // Shade away from the light, cracks and speckles of lichen: a bare grey
    // face would be the one plain patch of the shore.
    cairo_save(cr);
    cairo_clip_preserve(cr);
    cairo_pattern_t* shade = cairo_pattern_create_linear(p.X, p.Y, p.X + p.W, p.Y + p.H);
    cairo_pattern_add_color_stop_rgba(shade, 0.35, 0, 0, 0, 0);
    cairo_pattern_add_color_stop_rgba(shade, 1, 0, 0, 0, 0.3);
    cairo_set_source(cr, shade);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(shade);
    cairo_new_path(cr);
    Set(cr, Dark(c, 0.5), 0.6);
    cairo_set_line_width(cr, 1.6);
    int cracks = 2 + static_cast<int>(p.W / 70);
    for (int i = 0; i < cracks; ++i) {
        double x = p.X + p.W * rng.Range(0.15, 0.85), y = p.Y + p.H * rng.Range(0.25, 0.8);
        cairo_move_to(cr, x, y);
        for (int j = 0; j < 3; ++j) {
            x += rng.Range(-14, 14);
            y += rng.Range(5, 14);
            cairo_line_to(cr, x, y);
        }
        cairo_stroke(cr);
    }
    int specks = static_cast<int>(p.W * p.H / 500);
    for (int i = 0; i < specks; ++i) {
        double x = p.X + p.W * rng.Unit(), y = p.Y + p.H * rng.Range(0.1, 1.0);
        Ellipse(cr, x, y, rng.Range(2, 6), rng.Range(1.5, 4));
        if (rng.Chance(0.4))
            Set(cr, Hex(0xB8B45A), 0.45);
        else
            Set(cr, rng.Chance(0.5) ? Light(c, 0.3) : Dark(c, 0.3), 0.6);
        cairo_fill(cr);
    }
    cairo_restore(cr);
    outline();
    Set(cr, Dark(c, 0.45));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    Ellipse(cr, p.X + p.W * 0.4, p.Y + p.H * 0.3, p.W * 0.15, p.H * 0.08);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.25);
    cairo_fill(cr);
}

void Paint_Boat(cairo_t* cr, const Bg_Piece& p, const Palette& pal) {
    cairo_move_to(cr, p.X, p.Y + p.H * 0.45);
    cairo_line_to(cr, p.X + p.W, p.Y + p.H * 0.45);
    cairo_curve_to(cr, p.X + p.W * 0.9, p.Y + p.H, p.X + p.W * 0.2, p.Y + p.H, p.X + p.W * 0.1, p.Y + p.H * 0.9);
    cairo_close_path(cr);
    Set(cr, pal.fabric);
    cairo_fill_preserve(cr);
    Set(cr, Dark(pal.fabric, 0.5));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    cairo_move_to(cr, p.X + p.W * 0.5, p.Y + p.H * 0.45);
    cairo_line_to(cr, p.X + p.W * 0.5, p.Y - p.H * 0.6);
    Set(cr, Hex(0x5A4030));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    cairo_move_to(cr, p.X + p.W * 0.53, p.Y - p.H * 0.55);
    cairo_line_to(cr, p.X + p.W * 0.53, p.Y + p.H * 0.35);
    cairo_line_to(cr, p.X + p.W * 0.9, p.Y + p.H * 0.35);
    cairo_close_path(cr);
    Set(cr, Hex(0xFAF4E8));
    cairo_fill(cr);
}

void Paint_Towel(cairo_t* cr, const Bg_Piece& p, const Palette& pal) {
    cairo_save(cr);
    cairo_translate(cr, p.X + p.W / 2, p.Y + p.H / 2);
    cairo_rotate(cr, (p.Tone - 1) * 0.12);
    for (int i = 0; i < 6; ++i) {
        cairo_rectangle(cr, -p.W / 2, -p.H / 2 + i * p.H / 6, p.W, p.H / 6);
        Set(cr, i % 2 ? Hex(0xFAF4E8) : (p.Tone ? pal.accent : pal.fabric));
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

// ---- Backdrops ----------------------------------------------------------------
void Wallpaper(cairo_t* cr, Bg_Rng& rng, const Bg_Layout& l, const Palette& pal, double h) {
    Set(cr, pal.wall);
    cairo_rectangle(cr, 0, 0, BG_W, h);
    cairo_fill(cr);
    int pattern = l.Variant % 3;
    Set(cr, pal.wall2, 0.8);
    if (pattern == 0) {
        for (double x = 0; x < BG_W; x += 48) cairo_rectangle(cr, x, 0, 22, h);
        cairo_fill(cr);
    } else if (pattern == 1) {
        for (double y = 20; y < h; y += 44)
            for (double x = (static_cast<int>(y / 44) % 2) * 22; x < BG_W; x += 44) {
                cairo_move_to(cr, x, y - 9);
                cairo_line_to(cr, x + 7, y);
                cairo_line_to(cr, x, y + 9);
                cairo_line_to(cr, x - 7, y);
                cairo_close_path(cr);
            }
        cairo_fill(cr);
    } else {
        for (double y = 16; y < h; y += 40)
            for (double x = (static_cast<int>(y / 40) % 2) * 20; x < BG_W; x += 40) Ellipse(cr, x, y, 5, 5);
        cairo_fill(cr);
    }
    (void)rng;
    // Skirting and a picture rail.
    Box(cr, -4, h - 26, BG_W + 8, 28, Light(pal.wood, 0.3), 2);
    Set(cr, Dark(pal.wall2, 0.2), 0.6);
    cairo_rectangle(cr, 0, 108, BG_W, 6);
    cairo_fill(cr);
}

void Floor(cairo_t* cr, Bg_Rng& rng, const Palette& pal, double y) {
    Wood(cr, rng, 0, y, BG_W, BG_H - y, pal.floor, 34, false);
}

// Shadow band at the foot of the wall (drawn after the floor wood).
void Floor_Shade(cairo_t* cr, double y) {
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y, 0, y + 50);
    cairo_pattern_add_color_stop_rgba(g, 0, 0, 0, 0, 0.3);
    cairo_pattern_add_color_stop_rgba(g, 1, 0, 0, 0, 0);
    cairo_set_source(cr, g);
    cairo_rectangle(cr, 0, y, BG_W, 50);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

void Tiles(cairo_t* cr, Bg_Rng& rng, const Palette& pal, double y0, double y1, double size) {
    for (double y = y0; y < y1; y += size)
        for (double x = 0; x < BG_W; x += size) {
            cairo_rectangle(cr, x + 1, y + 1, size - 2, size - 2);
            Set(cr, Mix(pal.wall, pal.wall2, rng.Range(0.2, 0.9)));
            cairo_fill(cr);
        }
    Set(cr, Dark(pal.wall2, 0.25), 0.5);
    cairo_set_line_width(cr, 1.5);
    for (double y = y0; y < y1; y += size) {
        cairo_move_to(cr, 0, y);
        cairo_line_to(cr, BG_W, y);
    }
    for (double x = 0; x < BG_W; x += size) {
        cairo_move_to(cr, x, y0);
        cairo_line_to(cr, x, y1);
    }
    cairo_stroke(cr);
}

void Checker_Floor(cairo_t* cr, const Palette& pal, double y) {
    Set(cr, Light(pal.floor, 0.3));
    cairo_rectangle(cr, 0, y, BG_W, BG_H - y);
    cairo_fill(cr);
    // Perspective checks: rows widen towards the viewer.
    double rows[8];
    double yy = y, rh = 22;
    for (int i = 0; i < 8; ++i) {
        rows[i] = yy;
        yy += rh;
        rh *= 1.25;
    }
    for (int r = 0; r < 7; ++r) {
        double ya = rows[r], yb = rows[r + 1];
        for (int c = -12; c < 24; ++c) {
            if ((r + c) % 2 == 0) continue;
            double spread_a = 1 + (ya - y) / 300.0, spread_b = 1 + (yb - y) / 300.0;
            double xa0 = BG_W / 2 + (c * 64 - BG_W / 2) * spread_a,
                   xa1 = BG_W / 2 + ((c + 1) * 64 - BG_W / 2) * spread_a;
            double xb0 = BG_W / 2 + (c * 64 - BG_W / 2) * spread_b,
                   xb1 = BG_W / 2 + ((c + 1) * 64 - BG_W / 2) * spread_b;
            cairo_move_to(cr, xa0, ya);
            cairo_line_to(cr, xa1, ya);
            cairo_line_to(cr, xb1, yb);
            cairo_line_to(cr, xb0, yb);
            cairo_close_path(cr);
        }
    }
    Set(cr, Dark(pal.floor, 0.25));
    cairo_fill(cr);
}

void Grass(cairo_t* cr, Bg_Rng& rng, const Palette& pal, double y, bool night) {
    Rgb g = night ? Dark(pal.wall, 0.35) : pal.wall;
    Fill_VGrad(cr, 0, y, BG_W, BG_H - y, Dark(g, 0.1), Light(g, 0.08));
    for (int i = 0; i < 900; ++i) {
        double x = rng.Range(0, BG_W), yy = rng.Range(y, BG_H), len = 6 + (yy - y) * 0.04;
        cairo_move_to(cr, x, yy);
        cairo_line_to(cr, x + rng.Range(-3, 3), yy - len);
        Set(cr, rng.Chance(0.5) ? Dark(g, 0.25) : Light(g, 0.2), 0.6);
        cairo_set_line_width(cr, 1.6);
        cairo_stroke(cr);
    }
}

void Sea_And_Sand(cairo_t* cr, Bg_Rng& rng, const Bg_Layout& l, const Palette& pal) {
    double sea_top = l.Horizon - 150, shore = l.Horizon;
    Rgb sea = pal.wall, deep = pal.wall2;
    if (l.Time == Bg_Time::Night) {
        sea = Dark(sea, 0.5);
        deep = Dark(deep, 0.5);
    }
    Fill_VGrad(cr, 0, sea_top, BG_W, shore - sea_top + 40, deep, sea);
    for (int i = 0; i < 40; ++i) {
        double y = rng.Range(sea_top + 8, shore), x = rng.Range(0, BG_W),
               w = rng.Range(20, 60) * (1 + (y - sea_top) / 150);
        cairo_move_to(cr, x, y);
        cairo_curve_to(cr, x + w * 0.3, y - 5, x + w * 0.7, y - 5, x + w, y);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.35);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
    // Sand with a foamy wave edge.
    cairo_move_to(cr, 0, shore);
    for (int i = 0; i <= 16; ++i) {
        double x = i * BG_W / 16.0;
        cairo_curve_to(cr, x - 20, shore - 12 + (i % 2) * 16, x - 10, shore + 10, x, shore + (i % 3) * 4);
    }
    cairo_line_to(cr, BG_W, BG_H);
    cairo_line_to(cr, 0, BG_H);
    cairo_close_path(cr);
    Rgb sand = l.Time == Bg_Time::Night ? Dark(pal.floor, 0.35) : pal.floor;
    cairo_pattern_t* g = cairo_pattern_create_linear(0, shore, 0, BG_H);
    cairo_pattern_add_color_stop_rgb(g, 0, Light(sand, 0.1).r, Light(sand, 0.1).g, Light(sand, 0.1).b);
    cairo_pattern_add_color_stop_rgb(g, 1, Dark(sand, 0.08).r, Dark(sand, 0.08).g, Dark(sand, 0.08).b);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.7);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    for (int i = 0; i < 600; ++i) {
        double gx = rng.Range(0, BG_W);
        double gy = rng.Range(shore + 10, BG_H);
        double gr = rng.Range(0.8, 2);
        cairo_arc(cr, gx, gy, gr, 0, 2 * M_PI);
        Set(cr, rng.Chance(0.5) ? Dark(sand, 0.2) : Light(sand, 0.3), 0.6);
        cairo_fill(cr);
    }
}

// ---- Pieces of the composed layouts -------------------------------------------------

void Paint_Bed(cairo_t* cr, const Bg_Piece& p, const Palette& pal) {
    Ellipse(cr, p.X + p.W / 2, p.Y + p.H, p.W * 0.55, 14);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.2);
    cairo_fill(cr);
    Box(cr, p.X, p.Y - 40, 36, p.H + 40, Dark(pal.wood, 0.05), 8);                         // headboard post
    Box(cr, p.X + 10, p.Y - 20, p.W * 0.35, p.H * 0.45, pal.wood, 14);                     // headboard
    Box(cr, p.X + 30, p.Y + p.H * 0.3, p.W - 40, p.H * 0.55, Light(pal.fabric, 0.1), 18);  // blanket
    for (int i = 1; i < 4; ++i) {
        double x = p.X + 30 + (p.W - 40) * i / 4.0;
        cairo_move_to(cr, x, p.Y + p.H * 0.34);
        cairo_line_to(cr, x - 6, p.Y + p.H * 0.82);
        Set(cr, Dark(pal.fabric, 0.2), 0.5);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
    Box(cr, p.X + 44, p.Y + p.H * 0.16, p.W * 0.22, p.H * 0.2, Hex(0xF4EEE2), 14);     // pillow
    Box(cr, p.X + p.W - 26, p.Y + p.H * 0.2, 26, p.H * 0.8, Dark(pal.wood, 0.05), 6);  // foot post
}

// Beds of dark soil in rows, each with a ridge of leaves behind it.
void Paint_Soil_Row(cairo_t* cr, Bg_Rng& rng, const Bg_Piece& p, bool night) {
    Rounded_Rect(cr, p.X, p.Y, p.W, p.H, p.H / 2);
    Set(cr, Hex(0x5E3F28));
    cairo_fill_preserve(cr);
    Set(cr, Hex(0x3A2616));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    Rgb leaf = night ? Hex(0x2F6A3A) : Hex(0x4E9F45);
    for (double x = p.X + 14; x < p.X + p.W - 10; x += 22) {
        double h = rng.Range(8, 18);
        Ellipse(cr, x, p.Y + 4, 9, h * 0.6);
        Set(cr, Mix(leaf, Light(leaf, 0.25), rng.Unit()));
        cairo_fill(cr);
    }
    for (int i = 0; i < static_cast<int>(p.W / 14); ++i) {
        double x = p.X + rng.Range(8, p.W - 8);
        double y = p.Y + rng.Range(p.H * 0.45, p.H - 4);
        Ellipse(cr, x, y, 3, 1.6);
        Set(cr, Hex(0x7A5538), 0.8);
        cairo_fill(cr);
    }
}

// The back wall of a greenhouse: panes of glass in a white frame, the sky
// and the garden behind them.
void Paint_Glasshouse(cairo_t* cr, Bg_Rng& rng, const Bg_Layout& l, const Bg_Piece& p) {
    Paint_Sky(cr, rng, p.X, p.Y, p.W, p.H, l.Time);
    cairo_save(cr);
    cairo_rectangle(cr, p.X, p.Y, p.W, p.H);
    cairo_clip(cr);
    Rgb hill = l.Time == Bg_Time::Night ? Hex(0x24415A) : Hex(0x86BF6A);
    cairo_move_to(cr, p.X, p.Y + p.H);
    cairo_curve_to(cr, p.X + p.W * 0.3, p.Y + p.H * 0.55, p.X + p.W * 0.7, p.Y + p.H * 0.9, p.X + p.W, p.Y + p.H * 0.6);
    cairo_line_to(cr, p.X + p.W, p.Y + p.H);
    Set(cr, hill);
    cairo_fill(cr);
    cairo_set_source_rgba(cr, 0.85, 0.95, 1.0, 0.18);
    cairo_paint(cr);
    cairo_restore(cr);
    Set(cr, Hex(0xF2F4F0));
    for (double x = p.X; x <= p.X + p.W + 1; x += p.W / 6) cairo_rectangle(cr, x - 5, p.Y, 10, p.H);
    for (double y = p.Y; y <= p.Y + p.H + 1; y += p.H / 3) cairo_rectangle(cr, p.X, y - 4, p.W, 8);
    cairo_fill(cr);
}

void Paint_Pegboard(cairo_t* cr, const Bg_Piece& p, const Palette& pal) {
    Soft_Shadow(cr, p.X, p.Y, p.W, p.H, 3, 0.15);
    Box(cr, p.X, p.Y, p.W, p.H, Light(pal.wood, 0.35), 3);
    for (double y = p.Y + 12; y < p.Y + p.H - 6; y += 18)
        for (double x = p.X + 12; x < p.X + p.W - 6; x += 18) Ellipse(cr, x, y, 2.2, 2.2);
    Set(cr, Dark(pal.wood, 0.35), 0.7);
    cairo_fill(cr);
}

void Paint_Workbench(cairo_t* cr, Bg_Rng& rng, const Bg_Piece& p, const Palette& pal) {
    Ellipse(cr, p.X + p.W / 2, p.Y + p.H, p.W * 0.55, 12);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.2);
    cairo_fill(cr);
    for (double x : {p.X + 14, p.X + p.W - 34}) Box(cr, x, p.Y + 20, 20, p.H - 20, Dark(pal.wood, 0.15), 3);
    Box(cr, p.X + 20, p.Y + p.H * 0.7, p.W - 40, 14, Dark(pal.wood, 0.1), 3);  // lower shelf
    Wood(cr, rng, p.X, p.Y, p.W, 26, Light(pal.wood, 0.1), 13, false);
    Set(cr, Dark(pal.wood, 0.5));
    cairo_set_line_width(cr, 2.5);
    cairo_rectangle(cr, p.X, p.Y, p.W, 26);
    cairo_stroke(cr);
}

// A shallow pool among rocks: dark water with a bright rim.
void Paint_Pool(cairo_t* cr, const Bg_Piece& p, bool night) {
    Ellipse(cr, p.X + p.W / 2, p.Y + p.H / 2, p.W / 2 + 8, p.H / 2 + 6);
    Set(cr, Hex(0x7C7870));
    cairo_fill(cr);
    Ellipse(cr, p.X + p.W / 2, p.Y + p.H / 2, p.W / 2, p.H / 2);
    Rgb deep = night ? Hex(0x1C3A4E) : Hex(0x2E7D96), shallow = night ? Hex(0x2C5468) : Hex(0x6FC3D0);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, p.Y, 0, p.Y + p.H);
    cairo_pattern_add_color_stop_rgb(g, 0, deep.r, deep.g, deep.b);
    cairo_pattern_add_color_stop_rgb(g, 1, shallow.r, shallow.g, shallow.b);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    for (int i = 0; i < 3; ++i) {
        Ellipse(cr, p.X + p.W * (0.3 + i * 0.2), p.Y + p.H * (0.35 + (i % 2) * 0.25), p.W * 0.08, 3);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.3);
        cairo_fill(cr);
    }
}

// ---- The front plane ------------------------------------------------------------------

// The edge of a curtain hanging down one side of the picture.
void Paint_Curtain(cairo_t* cr, const Bg_Piece& p, const Palette& pal) {
    bool left = p.X < BG_W / 2;
    double edge = left ? p.X + p.W : p.X;
    cairo_move_to(cr, left ? p.X : p.X + p.W, p.Y);
    cairo_line_to(cr, edge, p.Y);
    cairo_curve_to(cr, edge + (left ? -p.W * 0.3 : p.W * 0.3), p.Y + p.H * 0.4, edge + (left ? p.W * 0.2 : -p.W * 0.2),
                   p.Y + p.H * 0.75, edge + (left ? -p.W * 0.25 : p.W * 0.25), p.Y + p.H);
    cairo_line_to(cr, left ? p.X : p.X + p.W, p.Y + p.H);
    cairo_close_path(cr);
    Rgb c = Dark(pal.fabric, 0.08);
    cairo_pattern_t* g = cairo_pattern_create_linear(p.X, 0, p.X + p.W, 0);
    Rgb a = left ? Dark(c, 0.3) : Light(c, 0.1), b = left ? Light(c, 0.1) : Dark(c, 0.3);
    cairo_pattern_add_color_stop_rgb(g, 0, a.r, a.g, a.b);
    cairo_pattern_add_color_stop_rgb(g, 1, b.r, b.g, b.b);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    Set(cr, Dark(c, 0.45), 0.9);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    for (int f = 1; f < 4; ++f) {
        double x = p.X + p.W * f / 4.5;
        cairo_move_to(cr, x, p.Y);
        cairo_line_to(cr, x + (left ? -8 : 8), p.Y + p.H);
        Set(cr, Dark(c, 0.3), 0.45);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    }
}

// The back of a chair in the foreground, seen from behind.
void Paint_Chair_Back(cairo_t* cr, const Bg_Piece& p, const Palette& pal) {
    Rgb w = Dark(pal.wood, 0.1);
    Box(cr, p.X, p.Y, 22, p.H + 20, w, 6);
    Box(cr, p.X + p.W - 22, p.Y, 22, p.H + 20, w, 6);
    Box(cr, p.X - 6, p.Y - 6, p.W + 12, 30, Light(w, 0.08), 10);
    for (int i = 1; i <= 3; ++i) Box(cr, p.X + p.W * i / 4.0 - 6, p.Y + 24, 12, p.H * 0.55, w, 4);
    Box(cr, p.X, p.Y + p.H * 0.6, p.W, 18, w, 4);
}

// Leaves of a big plant reaching in from a bottom corner.
void Paint_Front_Plant(cairo_t* cr, Bg_Rng& rng, const Bg_Piece& p, bool night) {
    bool left = p.X < BG_W / 2;
    double bx = left ? p.X : p.X + p.W, by = p.Y + p.H;
    Rgb leaf = night ? Hex(0x2C5A34) : Hex(0x3E8E41);
    for (int i = 0; i < 9; ++i) {
        double a = (left ? -M_PI / 2 + 0.15 : -M_PI / 2 - 0.15) + (left ? 1 : -1) * rng.Range(-0.7, 1.0);
        double len = rng.Range(p.H * 0.55, p.H * 0.95);
        double shade = rng.Unit();
        double ex = bx + std::cos(a) * len, ey = by + std::sin(a) * len;
        double nx = -std::sin(a) * 30, ny = std::cos(a) * 30;
        cairo_move_to(cr, bx, by);
        cairo_curve_to(cr, bx + (ex - bx) * 0.4 + nx, by + (ey - by) * 0.4 + ny, ex + nx * 0.4, ey + ny * 0.4, ex, ey);
        cairo_curve_to(cr, ex - nx * 0.4, ey - ny * 0.4, bx + (ex - bx) * 0.4 - nx, by + (ey - by) * 0.4 - ny, bx, by);
        Set(cr, Mix(leaf, Light(leaf, 0.3), shade));
        cairo_fill_preserve(cr);
        Set(cr, Dark(leaf, 0.5), 0.8);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
}

// Reeds or tall grass in the foreground.
void Paint_Reeds(cairo_t* cr, Bg_Rng& rng, const Bg_Piece& p, bool night) {
    Rgb g = night ? Hex(0x3A5A32) : Hex(0x6C9A3A);
    for (int i = 0; i < 26; ++i) {
        double x = p.X + rng.Range(0, p.W);
        double h = rng.Range(p.H * 0.5, p.H);
        double lean = rng.Range(-30, 30);
        double shade = rng.Unit();
        cairo_move_to(cr, x - 4, p.Y + p.H);
        cairo_curve_to(cr, x, p.Y + p.H - h * 0.5, x + lean * 0.6, p.Y + p.H - h * 0.8, x + lean, p.Y + p.H - h);
        cairo_curve_to(cr, x + lean * 0.5, p.Y + p.H - h * 0.7, x + 4, p.Y + p.H - h * 0.4, x + 4, p.Y + p.H);
        Set(cr, Mix(Dark(g, 0.2), Light(g, 0.2), shade));
        cairo_fill(cr);
        if (i % 5 == 0) {  // a bulrush head
            Ellipse(cr, x + lean, p.Y + p.H - h + 10, 5, 14);
            Set(cr, Hex(0x6B4526));
            cairo_fill(cr);
        }
    }
}

// A post or beam close to the viewer, darker than the room.
void Paint_Post(cairo_t* cr, const Bg_Piece& p, const Palette& pal) {
    Rgb w = Dark(pal.wood, 0.3);
    cairo_pattern_t* g = cairo_pattern_create_linear(p.X, 0, p.X + p.W, 0);
    cairo_pattern_add_color_stop_rgb(g, 0, Dark(w, 0.3).r, Dark(w, 0.3).g, Dark(w, 0.3).b);
    cairo_pattern_add_color_stop_rgb(g, 0.5, Light(w, 0.1).r, Light(w, 0.1).g, Light(w, 0.1).b);
    cairo_pattern_add_color_stop_rgb(g, 1, Dark(w, 0.35).r, Dark(w, 0.35).g, Dark(w, 0.35).b);
    cairo_rectangle(cr, p.X, p.Y, p.W, p.H);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    Set(cr, Dark(w, 0.5));
    cairo_set_line_width(cr, 2.5);
    cairo_move_to(cr, p.X, p.Y);
    cairo_line_to(cr, p.X, p.Y + p.H);
    cairo_move_to(cr, p.X + p.W, p.Y);
    cairo_line_to(cr, p.X + p.W, p.Y + p.H);
    cairo_stroke(cr);
}

// A wooden railing along the bottom of the picture.
void Paint_Railing(cairo_t* cr, const Bg_Piece& p, const Palette& pal) {
    Rgb w = Light(pal.wood, 0.05);
    for (double x = p.X + 10; x < p.X + p.W; x += 90) Box(cr, x, p.Y, 16, p.H, Dark(w, 0.1), 3);
    Box(cr, p.X, p.Y + 6, p.W, 16, w, 4);
    Box(cr, p.X, p.Y + p.H * 0.6, p.W, 12, Dark(w, 0.05), 4);
}

// The bow of a rowing boat pulled up in the corner.
void Paint_Bow(cairo_t* cr, const Bg_Piece& p, const Palette& pal) {
    bool left = p.X < BG_W / 2;
    double tip = left ? p.X + p.W : p.X;
    double back = left ? p.X : p.X + p.W;
    cairo_move_to(cr, back, p.Y + p.H * 0.15);
    cairo_curve_to(cr, (back + tip) / 2, p.Y + p.H * 0.05, tip, p.Y, tip, p.Y);
    cairo_curve_to(cr, tip, p.Y + p.H * 0.5, (back + tip) / 2, p.Y + p.H, back, p.Y + p.H);
    cairo_close_path(cr);
    Set(cr, pal.fabric);
    cairo_fill_preserve(cr);
    Set(cr, Dark(pal.fabric, 0.5));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    cairo_move_to(cr, back, p.Y + p.H * 0.28);
    cairo_curve_to(cr, (back + tip) / 2, p.Y + p.H * 0.2, tip, p.Y + p.H * 0.1, tip, p.Y + p.H * 0.1);
    Set(cr, Hex(0xFAF4E8));
    cairo_set_line_width(cr, 8);
    cairo_stroke(cr);
}

// ---- Layout planning ------------------------------------------------------------------

// One row of a layout table: a piece in the unmirrored picture.
struct Row {
    int Kind;
    double X, Y, W, H;
    int Shelves;
    int Tone;
    double Depth;
};
struct Design {
    double Horizon;
    std::vector<Row> Pieces;
    std::vector<Row> Front;
};

// Room layouts: living room, library, bedroom. Image pixels, y down.
const Design ROOM_DESIGNS[BG_DESIGNS] = {
    {500,
     {{K_FRAME, 90, 120, 110, 80, 0, 0, 0.2},
      {K_WINDOW, 340, 150, 220, 160, 0, 0, 0.35},
      {K_FIREPLACE, 60, 300, 240, 200, 0, 0, 0.4},
      {K_SHELF, 760, 140, 230, 380, 4, 0, 0.35},
      {K_RUG, 250, 575, 520, 100, 0, 0, 0.9},
      {K_LAMP, 660, 250, 90, 270, 0, 0, 0.5},
      {K_SOFA, 300, 390, 360, 150, 0, 0, 0.6},
      {K_STRIP, 40, 540, 250, 0, 0, 0, 0.75},
      {K_TABLE, 380, 560, 260, 70, 0, 0, 0.85},
      {K_STRIP, 30, 645, 960, 0, 0, 0, 1.0}},
     {{K_FRONTPLANT, -20, 470, 190, 300, 0, 0, 1}, {K_CURTAIN, 968, 88, 60, 520, 0, 0, 1}}},
    {505,
     {{K_SHELF, 20, 120, 270, 400, 5, 0, 0.3},
      {K_WINDOW, 345, 150, 170, 170, 0, 0, 0.35},
      {K_SHELF, 570, 120, 200, 400, 5, 1, 0.3},
      {K_SHELF, 790, 120, 215, 400, 5, 0, 0.3},
      {K_BULB, 470, 90, 40, 40, 0, 0, 0.3},
      {K_RUG, 200, 590, 560, 90, 0, 0, 0.9},
      {K_SOFA, 770, 430, 230, 150, 0, 0, 0.65},
      {K_TABLE, 250, 500, 440, 120, 0, 0, 0.8},
      {K_STRIP, 30, 648, 960, 0, 0, 0, 1.0}},
     {{K_CHAIRBACK, 80, 560, 130, 150, 0, 0, 1}, {K_FRONTPLANT, 870, 500, 170, 280, 0, 0, 1}}},
    {500,
     {{K_WALLSHELF, 90, 210, 290, 14, 0, 0, 0.3},
      {K_WINDOW, 640, 140, 200, 160, 0, 0, 0.35},
      {K_FRAME, 430, 150, 120, 90, 0, 1, 0.2},
      {K_BED, 60, 370, 470, 220, 0, 0, 0.6},
      {K_TABLE, 555, 430, 130, 100, 0, 0, 0.55},
      {K_LAMP, 580, 330, 80, 110, 0, 0, 0.5},
      {K_DRESSER, 740, 360, 250, 170, 0, 0, 0.45},
      {K_RUG, 300, 600, 420, 80, 0, 0, 0.9},
      {K_TRUNK, 600, 555, 210, 95, 0, 0, 0.85},
      {K_STRIP, 30, 648, 560, 0, 0, 0, 1.0}},
     {{K_CURTAIN, 0, 88, 70, 480, 0, 0, 1}, {K_FRONTPLANT, 880, 490, 170, 290, 0, 0, 1}}},
};

// Garden layouts: vegetable patch, greenhouse, pond.
const Design GARDEN_DESIGNS[BG_DESIGNS] = {
    {300,
     {{K_HILL, -100, 170, 620, 160, 0, 0, 0},
      {K_HILL, 420, 200, 760, 140, 0, 1, 0},
      {K_TREE, 760, 40, 230, 330, 0, 0, 0.1},
      {K_FENCE, 0, 250, 1024, 80, 0, 0, 0.2},
      {K_SHED, 30, 150, 220, 300, 0, 0, 0.35},
      {K_SHELF, 265, 300, 170, 170, 2, 1, 0.4},
      {K_SOILROW, 460, 370, 540, 40, 0, 0, 0.45},
      {K_SOILROW, 440, 450, 560, 44, 0, 0, 0.6},
      {K_SOILROW, 300, 535, 700, 48, 0, 0, 0.78},
      {K_STRIP, 30, 560, 250, 0, 0, 0, 0.8},
      {K_STRIP, 30, 648, 960, 0, 0, 0, 1.0}},
     {{K_FRONTPLANT, 880, 480, 170, 300, 0, 0, 1}, {K_REEDS, -10, 560, 160, 210, 0, 0, 1}}},
    {440,
     {{K_GLASSHOUSE, 0, 88, 1024, 352, 0, 0, 0},
      {K_WALLSHELF, 50, 200, 390, 14, 0, 0, 0.3},
      {K_WALLSHELF, 590, 200, 390, 14, 0, 0, 0.3},
      {K_WORKBENCH, 40, 330, 420, 150, 0, 0, 0.45},
      {K_WORKBENCH, 580, 330, 420, 150, 0, 0, 0.45},
      {K_WORKBENCH, 230, 510, 560, 130, 0, 0, 0.8},
      {K_STRIP, 30, 648, 960, 0, 0, 0, 1.0}},
     {{K_FRONTPLANT, -20, 470, 180, 300, 0, 0, 1}, {K_POST, 990, 88, 40, 580, 0, 0, 1}}},
    {300,
     {{K_HILL, -100, 170, 620, 160, 0, 0, 0},
      {K_HILL, 420, 200, 760, 140, 0, 1, 0},
      {K_TREE, 40, 30, 240, 330, 0, 0, 0.1},
      {K_TREE, 780, 50, 220, 310, 0, 1, 0.1},
      {K_BUSH, 300, 250, 200, 100, 0, 0, 0.2},
      {K_FLOWERBED, 720, 330, 280, 44, 0, 0, 0.4},
      {K_STRIP, 300, 360, 420, 0, 0, 0, 0.4},
      {K_BENCH, 50, 390, 210, 60, 0, 0, 0.5},
      {K_POND, 290, 400, 460, 150, 0, 0, 0.6},
      {K_ROCK, 230, 450, 140, 80, 0, 0, 0.65},
      {K_ROCK, 700, 440, 150, 90, 0, 0, 0.65},
      {K_ROCK, 430, 540, 170, 80, 0, 0, 0.8},
      {K_STRIP, 30, 648, 960, 0, 0, 0, 1.0}},
     {{K_REEDS, 850, 470, 190, 300, 0, 0, 1}, {K_FRONTPLANT, -20, 490, 170, 280, 0, 0, 1}}},
};

// Attic layouts: storage, workshop, old nursery.
const Design ATTIC_DESIGNS[BG_DESIGNS] = {
    {520,
     {{K_ROUNDWINDOW, 440, 140, 150, 150, 0, 0, 0.2},
      {K_BULB, 300, 170, 40, 40, 0, 0, 0.3},
      {K_SHELF, 760, 150, 230, 370, 4, 1, 0.35},
      {K_RUG, 280, 610, 420, 80, 0, 0, 0.9},
      {K_CRATE, 50, 320, 130, 100, 0, 1, 0.5},
      {K_CRATE, 40, 420, 160, 130, 0, 0, 0.55},
      {K_SHEET, 480, 380, 230, 170, 0, 0, 0.6},
      {K_TRUNK, 240, 460, 220, 110, 0, 0, 0.65},
      {K_CRATE, 570, 550, 170, 100, 0, 2, 0.85},
      {K_STRIP, 30, 648, 960, 0, 0, 0, 1.0}},
     {{K_POST, -10, 88, 46, 580, 0, 0, 1}}},
    {520,
     {{K_PEGBOARD, 290, 140, 430, 200, 0, 0, 0.25},
      {K_WALLSHELF, 50, 200, 220, 14, 0, 0, 0.3},
      {K_WALLSHELF, 760, 180, 230, 14, 0, 0, 0.3},
      {K_WALLSHELF, 760, 300, 230, 14, 0, 0, 0.3},
      {K_BULB, 500, 100, 40, 40, 0, 0, 0.3},
      {K_WORKBENCH, 250, 400, 520, 160, 0, 0, 0.6},
      {K_CRATE, 40, 460, 170, 140, 0, 1, 0.75},
      {K_TRUNK, 800, 480, 200, 110, 0, 0, 0.75},
      {K_STRIP, 30, 648, 960, 0, 0, 0, 1.0}},
     {{K_POST, 980, 88, 50, 580, 0, 0, 1}, {K_CHAIRBACK, 430, 590, 140, 120, 0, 0, 1}}},
    {520,
     {{K_ROUNDWINDOW, 700, 130, 140, 140, 0, 0, 0.2},
      {K_MIRROR, 330, 170, 110, 160, 0, 0, 0.3},
      {K_SHELF, 40, 140, 230, 380, 4, 0, 0.35},
      {K_DRESSER, 730, 350, 260, 170, 0, 0, 0.45},
      {K_RUG, 300, 600, 420, 80, 0, 0, 0.9},
      {K_SHEET, 460, 360, 200, 170, 0, 0, 0.55},
      {K_TRUNK, 290, 480, 240, 120, 0, 0, 0.7},
      {K_CRATE, 640, 540, 160, 110, 0, 2, 0.85},
      {K_STRIP, 30, 648, 960, 0, 0, 0, 1.0}},
     {{K_POST, 990, 88, 46, 580, 0, 0, 1}, {K_FRONTPLANT, -20, 500, 160, 270, 0, 0, 1}}},
};

// Kitchen layouts: counters and fridge, island, dresser.
const Design KITCHEN_DESIGNS[BG_DESIGNS] = {
    {540,
     {{K_CABINET, 0, 96, 400, 150, 0, 0, 0.2},
      {K_WALLSHELF, 20, 290, 360, 14, 0, 0, 0.3},
      {K_WINDOW, 450, 140, 220, 160, 0, 1, 0.35},
      {K_SHELF, 720, 150, 150, 200, 2, 0, 0.3},
      {K_FRIDGE, 870, 250, 140, 420, 0, 0, 0.5},
      {K_COUNTER, 0, 410, 380, 160, 0, 0, 0.5},
      {K_STOVE, 380, 410, 170, 160, 0, 0, 0.5},
      {K_COUNTER, 550, 410, 320, 160, 0, 1, 0.5},
      {K_TABLE, 330, 585, 300, 60, 0, 0, 0.9},
      {K_STRIP, 30, 650, 900, 0, 0, 0, 1.0}},
     {{K_CHAIRBACK, 640, 585, 120, 140, 0, 0, 1}, {K_CURTAIN, 0, 88, 50, 330, 0, 0, 1}}},
    {520,
     {{K_WINDOW, 90, 130, 320, 170, 0, 0, 0.35},
      {K_CABINET, 450, 100, 260, 140, 0, 1, 0.2},
      {K_WALLSHELF, 460, 290, 240, 14, 0, 0, 0.3},
      {K_SHELF, 730, 110, 270, 430, 4, 1, 0.35},
      {K_COUNTER, 0, 400, 710, 150, 0, 1, 0.45},
      {K_COUNTER, 170, 560, 540, 120, 0, 0, 0.85},
      {K_STRIP, 730, 645, 260, 0, 0, 0, 1.0}},
     {{K_FRONTPLANT, 880, 490, 170, 290, 0, 0, 1}}},
    {530,
     {{K_SHELF, 30, 100, 260, 450, 4, 0, 0.35},
      {K_WALLSHELF, 330, 160, 250, 14, 0, 0, 0.3},
      {K_WALLSHELF, 330, 260, 250, 14, 0, 0, 0.3},
      {K_WINDOW, 650, 140, 220, 160, 0, 0, 0.35},
      {K_COUNTER, 300, 400, 160, 160, 0, 1, 0.5},
      {K_STOVE, 460, 400, 170, 160, 0, 0, 0.5},
      {K_COUNTER, 630, 400, 394, 160, 0, 1, 0.5},
      {K_TABLE, 420, 575, 300, 70, 0, 0, 0.9},
      {K_STRIP, 30, 650, 380, 0, 0, 0, 1.0}},
     {{K_CURTAIN, 970, 88, 60, 330, 0, 0, 1}, {K_CHAIRBACK, 750, 590, 120, 130, 0, 0, 1}}},
};

// Seashore layouts: harbour, beach, rock pools.
const Design SEA_DESIGNS[BG_DESIGNS] = {
    {400,
     {{K_BOAT, 600, 250, 170, 70, 0, 0, 0.1},
      {K_HUT, 800, 200, 200, 260, 0, 0, 0.35},
      {K_PIER, 0, 300, 520, 130, 0, 0, 0.35},
      {K_CRATE, 60, 220, 110, 80, 0, 1, 0.3},
      {K_CRATE, 340, 430, 150, 110, 0, 0, 0.6},
      {K_ROCK, 560, 440, 170, 100, 0, 0, 0.65},
      {K_TOWEL, 120, 520, 210, 80, 0, 1, 0.75},
      {K_STRIP, 30, 648, 960, 0, 0, 0, 1.0}},
     {{K_RAILING, -10, 590, 420, 100, 0, 0, 1}, {K_BOW, 820, 520, 220, 160, 0, 0, 1}}},
    {410,
     {{K_PALM, -30, 180, 220, 420, 0, 0, 0.3},
      {K_HUT, 790, 190, 210, 270, 0, 1, 0.35},
      {K_UMBRELLA, 420, 260, 240, 200, 0, 0, 0.45},
      {K_ROCK, 220, 430, 150, 90, 0, 0, 0.5},
      {K_TOWEL, 380, 470, 240, 90, 0, 0, 0.65},
      {K_TOWEL, 650, 500, 210, 80, 0, 2, 0.7},
      {K_STRIP, 40, 560, 300, 0, 0, 0, 0.8},
      {K_STRIP, 30, 648, 960, 0, 0, 0, 1.0}},
     {{K_REEDS, -10, 540, 170, 230, 0, 0, 1}, {K_FRONTROCK, 860, 560, 190, 150, 0, 0, 1}}},
    {330,
     {{K_BOAT, 160, 200, 150, 60, 0, 0, 0.1},
      {K_ROCK, 20, 300, 240, 130, 0, 0, 0.35},
      {K_ROCK, 700, 290, 300, 140, 0, 0, 0.35},
      {K_POOL, 250, 390, 260, 90, 0, 0, 0.5},
      {K_ROCK, 520, 370, 200, 120, 0, 0, 0.5},
      {K_POOL, 650, 500, 280, 100, 0, 0, 0.7},
      {K_ROCK, 60, 470, 220, 120, 0, 0, 0.7},
      {K_ROCK, 330, 500, 260, 130, 0, 0, 0.8},
      {K_STRIP, 30, 648, 960, 0, 0, 0, 1.0}},
     {{K_FRONTROCK, -30, 560, 230, 170, 0, 0, 1}, {K_FRONTROCK, 830, 590, 220, 150, 0, 0, 1}}},
};

const Design& Design_Of(Bg_Theme t, int d) {
    switch (t) {
        case Bg_Theme::Room:
            return ROOM_DESIGNS[d];
        case Bg_Theme::Garden:
            return GARDEN_DESIGNS[d];
        case Bg_Theme::Attic:
            return ATTIC_DESIGNS[d];
        case Bg_Theme::Kitchen:
            return KITCHEN_DESIGNS[d];
        case Bg_Theme::Seashore:
            return SEA_DESIGNS[d];
    }
    return ROOM_DESIGNS[0];
}

void Add_Surface(Bg_Layout& l, double x0, double x1, double y, double depth, double headroom = 0) {
    if (x1 - x0 < 30) return;
    l.Surfaces.push_back({std::max(4.0, x0), std::min(BG_W - 4.0, x1), y, depth, headroom});
}

// The surfaces a piece exposes, matching how it is painted.
void Add_Surfaces_Of(Bg_Layout& l, const Bg_Piece& p) {
    const double d = p.Depth;
    switch (p.Kind) {
        case K_SHELF: {
            double step = (p.H - 20) / p.Shelves;
            for (int i = 1; i <= p.Shelves; ++i)
                Add_Surface(l, p.X + 12, p.X + p.W - 12, p.Y + 10 + i * step - 8, d, step - 14);
            Add_Surface(l, p.X + 8, p.X + p.W - 8, p.Y, d);
            break;
        }
        case K_TABLE:
            Add_Surface(l, p.X + 4, p.X + p.W - 4, p.Y + 2, d);
            break;
        case K_WORKBENCH:
            Add_Surface(l, p.X + 4, p.X + p.W - 4, p.Y + 2, d);
            break;
        case K_DRESSER:
            Add_Surface(l, p.X - 4, p.X + p.W + 4, p.Y - 7, d);
            break;
        case K_FIREPLACE:
            Add_Surface(l, p.X - 12, p.X + p.W + 12, p.Y - 5, d);
            break;
        case K_WINDOW:
            Add_Surface(l, p.X - 16, p.X + p.W + 16, p.Y + p.H + 7, d);
            break;
        case K_SOFA:
            Add_Surface(l, p.X + 50, p.X + p.W - 50, p.Y + p.H * 0.45 + 4, d);
            break;
        case K_BED:
            Add_Surface(l, p.X + 90 + p.W * 0.2, p.X + p.W - 30, p.Y + p.H * 0.32, d);
            break;
        case K_COUNTER:
            Add_Surface(l, p.X, p.X + p.W, p.Y + 2, d);
            break;
        case K_STOVE:
            Add_Surface(l, p.X + 6, p.X + p.W - 6, p.Y - 9, d);
            break;
        case K_FRIDGE:
            Add_Surface(l, p.X + 8, p.X + p.W - 8, p.Y + 1, d);
            break;
        case K_WALLSHELF:
            Add_Surface(l, p.X + 4, p.X + p.W - 4, p.Y + 1, d);
            break;
        case K_TRUNK:
            Add_Surface(l, p.X + 6, p.X + p.W - 6, p.Y + 3, d);
            break;
        case K_CRATE:
            Add_Surface(l, p.X + 4, p.X + p.W - 4, p.Y + 2, d);
            break;
        case K_SHEET:
            Add_Surface(l, p.X + p.W * 0.2, p.X + p.W * 0.8, p.Y + p.H * 0.12, d);
            break;
        case K_BENCH:
            Add_Surface(l, p.X + 4, p.X + p.W - 4, p.Y + 2, d);
            break;
        case K_PIER:
            Add_Surface(l, p.X + 10, p.X + p.W - 10, p.Y + 4, d);
            break;
        case K_ROCK:
            Add_Surface(l, p.X + p.W * 0.22, p.X + p.W * 0.78, p.Y + p.H * 0.16, d);
            break;
        case K_FLOWERBED:
            Add_Surface(l, p.X + 10, p.X + p.W - 10, p.Y + p.H * 0.5, d);
            break;
        case K_SOILROW:
            Add_Surface(l, p.X + 10, p.X + p.W - 10, p.Y + p.H * 0.55, d);
            break;
        case K_TOWEL:
            Add_Surface(l, p.X + 10, p.X + p.W - 10, p.Y + p.H * 0.6, d);
            break;
        case K_HUT:
            Add_Surface(l, p.X - 6, p.X + p.W + 6, p.Y + p.H * 0.65 + 32, d);
            break;
        case K_STRIP:
            Add_Surface(l, p.X, p.X + p.W, p.Y, d);
            break;
        case K_RUG:
            Add_Surface(l, p.X + p.W * 0.15, p.X + p.W * 0.85, p.Y + p.H * 0.55, d);
            break;
        default:
            break;
    }
}

// The area a piece covers, for keeping hanging things off the furniture.
Bg_Area Area_Of(const Bg_Piece& p) { return {p.X - 10, p.Y - 30, p.X + p.W + 10, p.Y + p.H + 10}; }

bool Covered(const std::vector<Bg_Piece>& pieces, double x0, double y0, double x1, double y1) {
    for (const Bg_Piece& p : pieces) {
        if (p.Kind == K_STRIP || p.Kind == K_RUG || p.Kind == K_HILL || p.Kind == K_GLASSHOUSE) continue;
        Bg_Area a = Area_Of(p);
        if (x0 < a.X1 && a.X0 < x1 && y0 < a.Y1 && a.Y0 < y1) return true;
    }
    return false;
}

bool Is_Outdoor(Bg_Theme t) { return t == Bg_Theme::Garden || t == Bg_Theme::Seashore; }

}  // namespace

Bg_Theme Bg_Theme_Of(int level) {
    int bunch = std::clamp((level - 1) / 10, 0, 4);
    return static_cast<Bg_Theme>(bunch);
}

Bg_Layout Plan_Layout(int level, const std::vector<Bg_Fixed_Spot>& fixed) {
    Bg_Layout l;
    l.Level = level;
    l.Theme = Bg_Theme_Of(level);
    l.Variant = ((level - 1) % 10 + 10) % 10;
    l.Seed = Bg_Seed(level, 1);
    Bg_Rng r(l.Seed);
    // The time of day follows the difficulty: daylight in the first bunch,
    // evening and night taking over in the last, later in a bunch darker.
    static constexpr Bg_Time M = Bg_Time::Morning, D = Bg_Time::Day, E = Bg_Time::Evening, N = Bg_Time::Night;
    static constexpr Bg_Time TIMES[5][10] = {
        {M, D, D, M, D, D, M, D, E, D}, {M, D, D, M, E, D, M, E, D, N}, {D, M, D, E, D, M, E, N, D, E},
        {M, D, E, D, N, E, D, N, E, N}, {D, E, N, M, E, N, E, N, D, N},
    };
    l.Time = TIMES[static_cast<int>(l.Theme)][l.Variant];
    // Layout and palette follow the variant on beats of 3 and 5, so no two
    // levels of a theme share both. The four uses of a layout differ in
    // more than colour: mirrored or not, the pieces at the two ends
    // swapped or not, and each level leaves out some of the smaller pieces.
    l.Design = l.Variant % BG_DESIGNS;
    l.Palette = l.Variant % 5;
    const int use = l.Variant / BG_DESIGNS;  // 0..3
    l.Mirror = use % 2 == 1;
    const bool swap_ends = use >= 2;
    const Design& d = Design_Of(l.Theme, l.Design);
    l.Horizon = d.Horizon;
    // Each level moves the furniture a little; whole rows move together so
    // that the composition holds.
    const double shift = r.Range(-18, 18);
    auto anchored = [](const Row& row) {
        return row.Kind == K_STRIP || row.Kind == K_GLASSHOUSE || row.Kind == K_HILL || row.X <= 0 ||
               row.X + row.W >= BG_W;
    };
    // The two big pieces furthest left and right that stand free change
    // places (centre for centre) where the layout is used the third and
    // fourth time. Where they are of one kind, mirroring and swapping would
    // change nothing: the second and third use leave the right one out, the
    // fourth both. A lone big piece moves a third of the way towards the
    // middle in the third and fourth use.
    int end_l = -1, end_r = -1;
    for (size_t i = 0; i < d.Pieces.size(); ++i) {
        const Row& row = d.Pieces[i];
        if (anchored(row) || row.W < 150 || row.H < 120) continue;
        if (end_l < 0 || row.X < d.Pieces[Idx(end_l)].X) end_l = static_cast<int>(i);
        if (end_r < 0 || row.X + row.W > d.Pieces[Idx(end_r)].X + d.Pieces[Idx(end_r)].W) end_r = static_cast<int>(i);
    }
    const bool same_kind_ends =
        end_l >= 0 && end_r >= 0 && end_l != end_r && d.Pieces[Idx(end_l)].Kind == d.Pieces[Idx(end_r)].Kind;
    auto place = [&](const Row& row, int index) {
        Bg_Piece p{row.Kind, row.X, row.Y, row.W, row.H, row.Shelves, row.Tone, row.Depth};
        if (swap_ends && end_l >= 0 && end_l == end_r && index == end_l)
            p.X += (BG_W / 2.0 - (p.X + p.W / 2)) / 3;
        else if (swap_ends && !same_kind_ends && end_l >= 0 && end_r >= 0 && end_l != end_r &&
                 (index == end_l || index == end_r)) {
            const Row& other = d.Pieces[Idx(index == end_l ? end_r : end_l)];
            p.X = other.X + other.W / 2 - p.W / 2;
        }
        double jitter = r.Range(-10, 10);
        if (!anchored(row)) p.X += shift + jitter;
        if (l.Mirror) p.X = BG_W - p.X - p.W;
        return p;
    };
    // Pieces a level may leave out: they add detail (a rug's patch of floor
    // is floor all the same), and no light.
    auto optional = [](int kind) { return kind == K_FRAME || kind == K_MIRROR || kind == K_RUG; };
    for (size_t i = 0; i < d.Pieces.size(); ++i) {
        const Row& row = d.Pieces[i];
        if (optional(row.Kind) && r.Chance(0.35)) continue;
        if (same_kind_ends && use >= 1 && (static_cast<int>(i) == end_r || (use == 3 && static_cast<int>(i) == end_l)))
            continue;
        Bg_Piece p = place(row, static_cast<int>(i));
        // The strip along the front of the floor is a device, not a place:
        // most levels keep a part of it, a few none.
        if (p.Kind == K_STRIP && row.W >= 500 && row.Y >= 600) {
            const int kind = r.Int(0, 3);
            if (kind == 0) continue;
            const double keep = r.Range(0.3, 0.5) * p.W;
            if (kind == 1) p.W = keep;
            if (kind == 2) p.X += p.W - keep, p.W = keep;
            if (kind == 3) {
                Bg_Piece part = p;
                part.W = keep * 0.6;
                l.Pieces.push_back(part);
                Add_Surfaces_Of(l, part);
                p.X += p.W - keep * 0.6;
                p.W = keep * 0.6;
            }
        }
        l.Pieces.push_back(p);
        Add_Surfaces_Of(l, p);
    }
    for (const Row& row : d.Front) l.Front.push_back(place(row, -1));

    // A fixed item with nothing under it gets a surface of its own: a small
    // shelf on the wall, or a patch of floor or ground.
    for (const Bg_Fixed_Spot& f : fixed) {
        bool held = false;
        for (const Bg_Surface& s : l.Surfaces)
            if (f.X > s.X0 + 6 && f.X < s.X1 - 6 && std::fabs(s.Y - f.Bottom) < 14) held = true;
        if (held) continue;
        double w = std::max(150.0, 2 * f.Half_W + 80);
        if (f.Bottom < l.Horizon - 20 && !Is_Outdoor(l.Theme)) {
            // The board stops short of the furniture beside it rather than
            // running into a bookcase or across a window.
            double left = f.X - w / 2, right = f.X + w / 2;
            const double need = f.Half_W + 10;
            for (const Bg_Piece& p : l.Pieces) {
                if (p.Kind == K_STRIP || p.Kind == K_RUG || p.Kind == K_HILL || p.Kind == K_GLASSHOUSE ||
                    p.Kind == K_BULB)
                    continue;
                if (p.Y > f.Bottom + 14 || p.Y + p.H < f.Bottom - 60) continue;
                if (p.X + p.W <= f.X - need)
                    left = std::max(left, p.X + p.W + 2);
                else if (p.X >= f.X + need)
                    right = std::min(right, p.X - 2);
            }
            left = std::min(left, f.X - need);
            right = std::max(right, f.X + need);
            Bg_Piece shelf{K_WALLSHELF, left, f.Bottom - 1, right - left, 14, 0, 0, 0.3};
            l.Pieces.push_back(shelf);
            Add_Surfaces_Of(l, shelf);
        } else if (f.Bottom < l.Horizon - 20) {
            Bg_Piece rock{K_ROCK, f.X - w / 2, f.Bottom - 12, w, 70, 0, 0, 0.4};
            l.Pieces.push_back(rock);
            Add_Surface(l, rock.X + 10, rock.X + w - 10, f.Bottom, 0.4);
        } else {
            double depth = std::clamp(0.4 + 0.6 * (f.Bottom - l.Horizon) / (BG_VISIBLE_BOTTOM - l.Horizon), 0.4, 1.0);
            Bg_Piece strip{K_STRIP, f.X - w / 2, f.Bottom, w, 0, 0, 0, depth};
            l.Pieces.push_back(strip);
            Add_Surfaces_Of(l, strip);
        }
    }
    // Bare ground between the pieces gets strips of its own, so that the
    // floor, the grass or the sand holds piles wherever it shows. A strip
    // never runs where a piece stands behind its things (they would be
    // drawn through it) nor close to a surface already there.
    for (double y = l.Horizon + 55; y <= BG_VISIBLE_BOTTOM - 40; y += 58) {
        const double cell = 60;
        double run0 = -1;
        auto free_cell = [&](double x0, double x1) {
            for (const Bg_Piece& p : l.Pieces) {
                if (p.Kind == K_STRIP || p.Kind == K_HILL || p.Kind == K_GLASSHOUSE) continue;
                bool across = x0 < p.X + p.W && p.X < x1;
                if (!across) continue;
                // A line inside the piece's box would put its things on
                // (or through) the piece; a piece whose foot is above the
                // line stands behind, and the things in front of it are right.
                if (y >= p.Y - 4 && y <= p.Y + p.H + 6) return false;
            }
            for (const Bg_Surface& s : l.Surfaces)
                if (x0 < s.X1 && s.X0 < x1 && std::fabs(s.Y - y) < 46) return false;
            return true;
        };
        auto close_run = [&](double end) {
            if (run0 >= 0 && end - run0 >= 2 * cell) {
                double depth = std::clamp(0.4 + 0.6 * (y - l.Horizon) / (BG_VISIBLE_BOTTOM - l.Horizon), 0.4, 1.0);
                Bg_Piece strip{K_STRIP, run0 + 6, y, end - run0 - 12, 0, 0, 0, depth};
                l.Pieces.push_back(strip);
                Add_Surfaces_Of(l, strip);
            }
            run0 = -1;
        };
        for (double x = 20; x + cell <= BG_W - 20; x += cell) {
            if (free_cell(x, x + cell)) {
                if (run0 < 0) run0 = x;
            } else {
                close_run(x);
            }
        }
        close_run(BG_W - 20);
    }
    // A pegboard holds tools on its pegs.
    for (const Bg_Piece& p : l.Pieces)
        if (p.Kind == K_PEGBOARD) l.Boards.push_back({p.X + 14, p.Y + 12, p.X + p.W - 14, p.Y + p.H - 10});
    // Things ordered back to front: far surfaces first.
    std::stable_sort(l.Surfaces.begin(), l.Surfaces.end(),
                     [](const Bg_Surface& a, const Bg_Surface& b) { return a.Depth < b.Depth; });

    // Wall or sky free of furniture, for what hangs or flies.
    const double top = BG_VISIBLE_TOP + 10, bottom = Is_Outdoor(l.Theme) ? l.Horizon - 40 : l.Horizon - 60;
    for (double y = top; y + 60 <= bottom; y += 70)
        for (double x = 10; x + 70 <= BG_W - 10; x += 80)
            if (!Covered(l.Pieces, x, y, x + 70, y + 60) && !Covered(l.Front, x, y, x + 70, y + 60))
                l.Air.push_back({x, y, x + 70, y + 60});

    // Lamps, fires and lit stoves light their surroundings at night; by
    // day the windows do.
    const bool dark = l.Time == Bg_Time::Night || l.Time == Bg_Time::Evening;
    for (const Bg_Piece& p : l.Pieces) {
        double cx = p.X + p.W / 2;
        if (dark && p.Kind == K_LAMP) l.Lamps.push_back({cx, p.Y + 40, 330, 1.0});
        if (dark && p.Kind == K_BULB) l.Lamps.push_back({cx, p.Y + 30, 360, 1.0});
        if (dark && p.Kind == K_FIREPLACE) l.Lamps.push_back({cx, p.Y + p.H * 0.7, 300, 0.9});
        if (dark && p.Kind == K_STOVE) l.Lamps.push_back({cx, p.Y + p.H * 0.6, 220, 0.6});
        if (dark && p.Kind == K_HUT) l.Lamps.push_back({cx, p.Y + p.H * 0.6, 260, 0.7});
        if (!dark && (p.Kind == K_WINDOW || p.Kind == K_ROUNDWINDOW)) l.Lamps.push_back({cx, p.Y + p.H / 2, 380, 0.5});
    }
    if (dark && l.Lamps.empty()) l.Lamps.push_back({BG_W * 0.5, 200, 420, 0.6});  // the moon, outdoors
    return l;
}

void Paint_Scene(cairo_t* cr, const Bg_Layout& l) {
    Bg_Rng r(l.Seed ^ 0xA5A5ull);
    const Palette& pal = Palette_Of(l);
    const bool night = l.Time == Bg_Time::Night;
    const bool lamps = night || l.Time == Bg_Time::Evening;
    cairo_save(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    switch (l.Theme) {
        case Bg_Theme::Room:
            Wallpaper(cr, r, l, pal, l.Horizon);
            Floor(cr, r, pal, l.Horizon);
            Floor_Shade(cr, l.Horizon);
            break;
        case Bg_Theme::Garden:
            Paint_Sky(cr, r, 0, 0, BG_W, l.Horizon + 40, l.Time);
            Grass(cr, r, pal, l.Horizon, night);
            if (l.Design == 1) {  // the greenhouse floor: paving
                Set(cr, Hex(0xB9A58A));
                cairo_rectangle(cr, 0, l.Horizon, BG_W, BG_H - l.Horizon);
                cairo_fill(cr);
                Tiles(cr, r, {Hex(0xC9B79A), Hex(0xA8957A), pal.floor, pal.wood, pal.fabric, pal.accent}, l.Horizon,
                      BG_H, 64);
                Floor_Shade(cr, l.Horizon);
            }
            break;
        case Bg_Theme::Attic:
            Wood(cr, r, 0, 0, BG_W, l.Horizon, pal.wall, 40, true);
            Wood(cr, r, 0, l.Horizon, BG_W, BG_H - l.Horizon, pal.floor, 30, false);
            Floor_Shade(cr, l.Horizon);
            for (int i = 0; i < 5; ++i) {
                double bx = i * 230.0 - 120 + (l.Design * 37 % 60);
                Paint_Beam(cr, r, {K_BEAM, bx, 0, 260, l.Horizon, 0, 0}, pal);
            }
            Paint_Roof(cr, {K_ROOF, 0, 0, 300, 290, 0, 0}, pal);
            break;
        case Bg_Theme::Kitchen:
            Set(cr, pal.wall);
            cairo_paint(cr);
            Tiles(cr, r, pal, l.Horizon - 300, l.Horizon, 40);
            Checker_Floor(cr, pal, l.Horizon);
            Floor_Shade(cr, l.Horizon);
            break;
        case Bg_Theme::Seashore:
            Paint_Sky(cr, r, 0, 0, BG_W, l.Horizon - 140, l.Time);
            Sea_And_Sand(cr, r, l, pal);
            break;
    }
    for (const Bg_Piece& p : l.Pieces) {
        switch (p.Kind) {
            case K_WINDOW:
                Paint_Window(cr, r, l, p, pal);
                break;
            case K_SHELF:
                Paint_Shelf(cr, r, p, pal);
                break;
            case K_TABLE:
                Paint_Table(cr, p, pal, l.Theme != Bg_Theme::Seashore);
                break;
            case K_SOFA:
                Paint_Sofa(cr, p, pal);
                break;
            case K_FIREPLACE:
                Paint_Fireplace(cr, r, p, pal, lamps);
                break;
            case K_FRAME:
                Paint_Frame(cr, r, p, pal);
                break;
            case K_RUG:
                Paint_Rug(cr, p, pal);
                break;
            case K_LAMP:
                Paint_Lamp(cr, p, pal, lamps);
                break;
            case K_PLANT:
                Paint_Plant(cr, r, p, pal);
                break;
            case K_DRESSER:
                Paint_Dresser(cr, p, pal);
                break;
            case K_TREE:
                Paint_Tree(cr, r, p, pal, night);
                break;
            case K_FENCE:
                Paint_Fence(cr, p, pal);
                break;
            case K_BUSH:
                Paint_Bush(cr, r, p, pal, p.Tone == 0);
                break;
            case K_SHED:
                Paint_Shed(cr, r, p, pal);
                break;
            case K_BENCH:
                Paint_Bench(cr, p, pal);
                break;
            case K_POND:
                Paint_Pond(cr, p, night);
                break;
            case K_FLOWERBED:
                Paint_Flowerbed(cr, r, p, pal);
                break;
            case K_HILL:
                Paint_Hill(cr, p, night ? Hex(0x2B4A5E) : (p.Tone ? Hex(0x8FC7A0) : Hex(0xA9D3B5)));
                break;
            case K_CRATE:
                Paint_Crate(cr, r, p, pal);
                break;
            case K_TRUNK:
                Paint_Trunk(cr, p, pal);
                break;
            case K_BULB:
                Paint_Bulb(cr, p, lamps || l.Variant % 3 == 0);
                break;
            case K_ROUNDWINDOW:
                Paint_Round_Window(cr, r, l, p, pal);
                break;
            case K_MIRROR:
                Paint_Mirror(cr, p, pal);
                break;
            case K_CABINET:
                Paint_Cabinet(cr, p, pal);
                break;
            case K_COUNTER:
                Paint_Counter(cr, r, p, pal);
                break;
            case K_STOVE:
                Paint_Stove(cr, p, lamps);
                break;
            case K_FRIDGE:
                Paint_Fridge(cr, p, pal);
                break;
            case K_RAIL:
                Paint_Rail(cr, p);
                break;
            case K_PALM:
                Paint_Palm(cr, r, p, night);
                break;
            case K_PIER:
                Paint_Pier(cr, r, p, pal);
                break;
            case K_HUT:
                Paint_Hut(cr, r, p, pal);
                break;
            case K_UMBRELLA:
                Paint_Umbrella(cr, p, pal);
                break;
            case K_ROCK:
                Paint_Rock(cr, r, p);
                break;
            case K_BOAT:
                Paint_Boat(cr, p, pal);
                break;
            case K_TOWEL:
                Paint_Towel(cr, p, pal);
                break;
            case K_WALLSHELF:
                Paint_Wall_Shelf(cr, p, pal);
                break;
            case K_SHEET:
                Paint_Sheet(cr, r, p);
                break;
            case K_BED:
                Paint_Bed(cr, p, pal);
                break;
            case K_SOILROW:
                Paint_Soil_Row(cr, r, p, night);
                break;
            case K_GLASSHOUSE:
                Paint_Glasshouse(cr, r, l, p);
                break;
            case K_PEGBOARD:
                Paint_Pegboard(cr, p, pal);
                break;
            case K_WORKBENCH:
                Paint_Workbench(cr, r, p, pal);
                break;
            case K_POOL:
                Paint_Pool(cr, p, night);
                break;
            default:
                break;
        }
    }
    cairo_restore(cr);
}

void Paint_Front(cairo_t* cr, const Bg_Layout& l) {
    Bg_Rng r(l.Seed ^ 0x5A5Aull);
    const Palette& pal = Palette_Of(l);
    const bool night = l.Time == Bg_Time::Night;
    cairo_save(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (const Bg_Piece& p : l.Front) {
        switch (p.Kind) {
            case K_CURTAIN:
                Paint_Curtain(cr, p, pal);
                break;
            case K_CHAIRBACK:
                Paint_Chair_Back(cr, p, pal);
                break;
            case K_FRONTPLANT:
                Paint_Front_Plant(cr, r, p, night);
                break;
            case K_REEDS:
                Paint_Reeds(cr, r, p, night);
                break;
            case K_POST:
                Paint_Post(cr, p, pal);
                break;
            case K_RAILING:
                Paint_Railing(cr, p, pal);
                break;
            case K_BOW:
                Paint_Bow(cr, p, pal);
                break;
            case K_FRONTROCK:
                Paint_Rock(cr, r, p);
                break;
            default:
                break;
        }
    }
    cairo_restore(cr);
}

Bg_Light_Mul Light_At(const Bg_Layout& l, double x, double y) {
    // The colour of the time of day, and of a lamp's pool of light.
    Bg_Light_Mul base, lamp{1.0, 0.93, 0.80};
    switch (l.Time) {
        case Bg_Time::Morning:
            base = {1.0, 0.96, 0.88};
            break;
        case Bg_Time::Day:
            base = {1.0, 1.0, 1.0};
            break;
        case Bg_Time::Evening:
            base = {0.86, 0.72, 0.62};
            break;
        case Bg_Time::Night:
            base = {0.50, 0.54, 0.72};
            break;
    }
    if (l.Time == Bg_Time::Night && Is_Outdoor(l.Theme)) lamp = {0.78, 0.82, 0.95};  // moonlight
    double lit = 0;
    for (const Bg_Lamp& s : l.Lamps) {
        double dx = x - s.X, dy = y - s.Y;
        double t = 1.0 - (dx * dx + dy * dy) / (s.Radius * s.Radius);
        if (t > 0) lit += s.Strength * t * t;
    }
    lit = std::min(lit, 1.0);
    if (l.Time == Bg_Time::Day || l.Time == Bg_Time::Morning) lit *= 0.15;  // windows only brighten a little
    Bg_Light_Mul m{base.R + (lamp.R - base.R) * lit, base.G + (lamp.G - base.G) * lit,
                   base.B + (lamp.B - base.B) * lit};
    if (l.Time == Bg_Time::Day || l.Time == Bg_Time::Morning)
        m = {base.R + 0.06 * lit, base.G + 0.06 * lit, base.B + 0.05 * lit};
    // A soft vignette: the corners are a little darker.
    double nx = (x - BG_W / 2.0) / (BG_W / 2.0), ny = (y - BG_H / 2.0) / (BG_H / 2.0);
    double v = 1.0 - 0.16 * std::min(1.0, (nx * nx + ny * ny) * 0.5);
    return {std::min(1.0, m.R * v), std::min(1.0, m.G * v), std::min(1.0, m.B * v)};
}

bool Under_Front(const Bg_Layout& l, double x, double y) {
    for (const Bg_Piece& p : l.Front)
        if (x >= p.X && x <= p.X + p.W && y >= p.Y && y <= p.Y + p.H) return true;
    return false;
}
