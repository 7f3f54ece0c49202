// Scene painting for the level pictures: layout planning per theme and the
// cairo drawing of each piece of furniture and scenery.
#include "tools/artgen/bg_scene.hpp"

#include <algorithm>
#include <cmath>

#include "tools/artgen/bg_rng.hpp"

namespace {

// ---- Colours ------------------------------------------------------------------
struct Col {
    double r, g, b;
};
// Splits a 0xRRGGBB number into cairo's 0..1 channels. 0xF3DDB3 becomes about 0.953, 0.867 and
// 0.702.
constexpr Col Hex(uint32_t v) {
    return {((v >> 16) & 255) / 255.0, ((v >> 8) & 255) / 255.0, (v & 255) / 255.0};
}
// Linear blend: t = 0 gives a and t = 1 gives b. The share is not clamped, so callers must keep it
// within 0..1 to get a valid colour.
Col Mix(Col a, Col b, double t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }
// The share is the amount of black added, not the brightness kept: Dark(c, 0.45) leaves 55 % of
// each channel.
Col Dark(Col c, double t) { return Mix(c, {0, 0, 0}, t); }
Col Light(Col c, double t) { return Mix(c, {1, 1, 1}, t); }
void Set(cairo_t* cr, Col c, double a = 1.0) { cairo_set_source_rgba(cr, c.r, c.g, c.b, a); }

// Palettes: wall / floor / wood / fabric / accent, one row per variant family.
struct Palette {
    // The slots change their role outdoors. In the garden, wall is the grass and wall2 the
    // foliage; at the seashore, wall is the shallow water, wall2 the deep water and floor the
    // sand. A change to one colour therefore has to be checked against the painters of that theme.
    Col wall, wall2, floor, wood, fabric, accent;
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
// The index is not checked. Each table has five rows, and Plan_Layout keeps Palette within 0..4 by
// taking it modulo 5, so a table with fewer rows would be read past its end.
const Palette& Palette_Of(const Bg_Layout& l) {
    switch (l.Theme) {
    case Bg_Theme::Room: return ROOM_PALETTES[l.Palette];
    case Bg_Theme::Garden: return GARDEN_PALETTES[l.Palette];
    case Bg_Theme::Attic: return ATTIC_PALETTES[l.Palette];
    case Bg_Theme::Kitchen: return KITCHEN_PALETTES[l.Palette];
    case Bg_Theme::Seashore: return SEA_PALETTES[l.Palette];
    }
    return ROOM_PALETTES[0];
}

// ---- Shapes -------------------------------------------------------------------
void Round_Rect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // Limits the radius to half the shorter side, because larger corner arcs would cross. A bar 8
    // px high that asks for radius 6 gets 4 and so has fully round ends.
    r = std::min({r, w / 2, h / 2});
    // Starts a fresh sub-path so that cairo does not draw a line from the previous point to the
    // first arc. The function only builds the path; the caller fills or strokes it.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 1.5 * M_PI);
    cairo_close_path(cr);
}
void Fill_VGrad(cairo_t* cr, double x, double y, double w, double h, Col top, Col bottom) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y, 0, y + h);
    cairo_pattern_add_color_stop_rgb(p, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(p, 1, bottom.r, bottom.g, bottom.b);
    cairo_set_source(cr, p);
    cairo_rectangle(cr, x, y, w, h);
    cairo_fill(cr);
    // The context holds its own reference to the pattern from cairo_set_source on, so ours can be
    // released here. Leaving this out would leak one pattern for each call.
    cairo_pattern_destroy(p);
}
// A soft shadow: a few widening, faint copies of a rounded box.
void Soft_Shadow(cairo_t* cr, double x, double y, double w, double h, double r, double strength = 0.22) {
    // Draws six boxes that grow by 18 down to 3 px on each side, shifted 6 right and 8 down. At
    // the default strength each has an alpha of about 0.037; where all six overlap they add up to
    // about 0.20, and the rim fades out. Call it before the piece itself, which has to cover the
    // middle.
    for (int i = 6; i >= 1; --i) {
        double g = i * 3.0;
        Round_Rect(cr, x - g + 6, y - g + 8, w + 2 * g, h + 2 * g, r + g);
        cairo_set_source_rgba(cr, 0, 0, 0, strength / 6.0);
        cairo_fill(cr);
    }
}
// Adds an ellipse to the current path without painting it, so several can be collected and filled
// together. Both radii must be non-zero, since a zero scale puts the cairo context into an error
// state.
void Ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    // Undoing the scale before the caller strokes keeps the line width even all round. The path
    // points are already stored in transformed form, so the shape itself is not affected.
    cairo_restore(cr);
}
// A box with a light top edge and dark outline: the house style of the pictures.
void Box(cairo_t* cr, double x, double y, double w, double h, Col c, double r = 6) {
    Round_Rect(cr, x, y, w, h, r);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y, 0, y + h);
    Col t = Light(c, 0.12), b = Dark(c, 0.12);
    cairo_pattern_add_color_stop_rgb(p, 0, t.r, t.g, t.b);
    cairo_pattern_add_color_stop_rgb(p, 1, b.r, b.g, b.b);
    cairo_set_source(cr, p);
    // Keeps the path so that the outline below follows the same shape. The stroke then clears it,
    // which leaves the next piece with an empty path. The 2.5 px line is centred on the edge, so a
    // box covers slightly more than its nominal size.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    Set(cr, Dark(c, 0.45), 0.85);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
}
// Wood: planks with grain streaks.
void Wood(cairo_t* cr, Bg_Rng& rng, double x, double y, double w, double h, Col c, double plank, bool vertical) {
    // The last plank and the grain curves may reach past the rectangle, so everything is clipped
    // to it. The matching restore at the end removes the clip again; without it all later drawing
    // would be confined to this area.
    cairo_save(cr);
    cairo_rectangle(cr, x, y, w, h);
    cairo_clip(cr);
    Set(cr, c);
    cairo_paint(cr);
    double len = vertical ? w : h;
    for (double p = 0; p < len; p += plank) {
        // Each plank is pulled 10 to 60 % of the way towards a version that is 20 % lighter or 15
        // % darker. The shift is therefore at most 12 % towards white or 9 % towards black.
        Col pc = Mix(c, rng.Chance(0.5) ? Light(c, 0.2) : Dark(c, 0.15), rng.Range(0.1, 0.6));
        Set(cr, pc);
        if (vertical) cairo_rectangle(cr, x + p, y, plank, h);
        else cairo_rectangle(cr, x, y + p, w, plank);
        cairo_fill(cr);
        for (int g = 0; g < 4; ++g) {
            Set(cr, Dark(c, 0.3), 0.18);
            cairo_set_line_width(cr, 1.2);
            // Keeps the streaks 3 px away from the plank's joints, which requires planks wider
            // than 6 px.
            double o = rng.Range(3, plank - 3);
            if (vertical) {
                cairo_move_to(cr, x + p + o, y);
                cairo_curve_to(cr, x + p + o + rng.Range(-4, 4), y + h * 0.3, x + p + o + rng.Range(-4, 4), y + h * 0.7, x + p + o, y + h);
            } else {
                cairo_move_to(cr, x, y + p + o);
                cairo_curve_to(cr, x + w * 0.3, y + p + o + rng.Range(-3, 3), x + w * 0.7, y + p + o + rng.Range(-3, 3), x + w, y + p + o);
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
            // The first joint falls within 200 px of the left edge and the next ones follow 160 to
            // 320 px apart, drawn anew for each plank, so neighbouring boards do not line up.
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
    Col top, bottom;
};
// The return after the switch gives the daytime colours for any value without a case.
Sky Sky_Of(Bg_Time t) {
    switch (t) {
    case Bg_Time::Morning: return {Hex(0x8CCBF0), Hex(0xFDE3C0)};
    case Bg_Time::Day: return {Hex(0x4FA6E8), Hex(0xC8E9FA)};
    case Bg_Time::Evening: return {Hex(0x5B4E9A), Hex(0xF9A36A)};
    case Bg_Time::Night: return {Hex(0x0E1A3F), Hex(0x34508A)};
    }
    return {Hex(0x4FA6E8), Hex(0xC8E9FA)};
}
// Paints a sky into any rectangle, so the same code serves the open horizon and the view through a
// window. Sizes of sun, moon and halo follow the shorter side. Night and day take different
// numbers of random draws, so a change to one level's time of day also alters the random details
// of whatever is painted afterwards.
void Paint_Sky(cairo_t* cr, Bg_Rng& rng, double x, double y, double w, double h, Bg_Time t) {
    Sky s = Sky_Of(t);
    Fill_VGrad(cr, x, y, w, h, s.top, s.bottom);
    cairo_save(cr);
    cairo_rectangle(cr, x, y, w, h);
    cairo_clip(cr);
    if (t == Bg_Time::Night) {
        // One star for every 900 square pixels: a window of 200 x 180 gets 40. They stay within
        // the upper 80 % of the area.
        for (int i = 0; i < static_cast<int>(w * h / 900); ++i) {
            cairo_arc(cr, x + rng.Range(0, w), y + rng.Range(0, h * 0.8), rng.Range(0.6, 1.6), 0, 2 * M_PI);
            cairo_set_source_rgba(cr, 1, 1, 0.9, rng.Range(0.4, 0.9));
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
        // The evening sun hangs low, at 70 % of the height, and at other times of day it stands at
        // 22 %.
        double sx = x + w * rng.Range(0.15, 0.85), sy = y + h * (t == Bg_Time::Evening ? 0.7 : 0.22);
        double sr = std::min(w, h) * 0.08 + 10;
        cairo_pattern_t* g = cairo_pattern_create_radial(sx, sy, sr * 0.5, sx, sy, sr * 3.5);
        cairo_pattern_add_color_stop_rgba(g, 0, 1, 0.95, 0.7, 0.6);
        // The glow has to end at alpha 0, because the paint below covers the whole clipped sky and
        // cairo continues the last colour stop beyond the outer circle.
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
            // The five puffs of a cloud go into one path and are filled once. Filling them one by
            // one would show darker overlaps, since the white is partly transparent.
            for (int k = 0; k < 5; ++k) Ellipse(cr, cx + (k - 2) * cs * 0.8, cy - (k % 2) * cs * 0.45, cs, cs * 0.7);
            cairo_set_source_rgba(cr, 1, 1, 1, t == Bg_Time::Evening ? 0.55 : 0.85);
            cairo_fill(cr);
        }
    }
    cairo_restore(cr);
}
// Tints the whole picture towards the time of day's light.
void Paint_Light(cairo_t* cr, Bg_Time t, bool outdoor) {
    // Day must return early instead of breaking: the paint after the switch would otherwise cover
    // the picture with whatever source colour was set last. For the same reason any new time of
    // day needs its own case here.
    switch (t) {
    case Bg_Time::Morning: cairo_set_source_rgba(cr, 1.0, 0.85, 0.6, 0.06); break;
    case Bg_Time::Day: return;
    case Bg_Time::Evening: cairo_set_source_rgba(cr, 0.9, 0.45, 0.25, outdoor ? 0.16 : 0.10); break;
    case Bg_Time::Night: cairo_set_source_rgba(cr, 0.08, 0.1, 0.3, outdoor ? 0.38 : 0.22); break;
    }
    cairo_paint(cr);
}
void Vignette(cairo_t* cr) {
    // The darkening starts 300 px from the centre and would reach 0.28 at 700 px. The corners of a
    // 1024 x 768 picture lie 640 px out, so they get about 0.24.
    cairo_pattern_t* g = cairo_pattern_create_radial(BG_W / 2.0, BG_H / 2.0, 300, BG_W / 2.0, BG_H / 2.0, 700);
    cairo_pattern_add_color_stop_rgba(g, 0, 0, 0, 0, 0);
    cairo_pattern_add_color_stop_rgba(g, 1, 0, 0, 0, 0.28);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
}
// Fades from the given alpha at the centre to nothing at the radius, so the circle has no visible
// edge. Lamps call this before drawing their own body, which would otherwise be washed out by the
// light.
void Glow(cairo_t* cr, double x, double y, double r, Col c, double a) {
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
    // Links the planners to the painters: a planner stores one of these in a piece and Paint_Scene
    // chooses the drawing function by it. A new kind needs a case there, since unknown ones are
    // skipped without a message.
    K_WINDOW, K_SHELF, K_TABLE, K_SOFA, K_FIREPLACE, K_FRAME, K_RUG, K_LAMP, K_PLANT, K_DRESSER,
    K_TREE, K_FENCE, K_BUSH, K_SHED, K_BENCH, K_POND, K_FLOWERBED, K_HILL,
    K_BEAM, K_CRATE, K_TRUNK, K_BULB, K_ROUNDWINDOW, K_MIRROR,
    K_CABINET, K_COUNTER, K_STOVE, K_FRIDGE, K_RAIL,
    K_PALM, K_PIER, K_HUT, K_UMBRELLA, K_ROCK, K_BOAT, K_TOWEL, K_WALLSHELF, K_SHEET, K_ROOF,
};

// The piece's rectangle is the glass. Frame, sill, curtains and rod reach beyond it, up to 50 px
// at the sides, so a planner has to leave space round a window. The order is from back to front:
// frame, sky, hills, glazing bars, sill, curtains, rod.
void Paint_Window(cairo_t* cr, Bg_Rng& rng, const Bg_Layout& l, const Bg_Piece& p, const Palette& pal) {
    Soft_Shadow(cr, p.X - 12, p.Y - 12, p.W + 24, p.H + 24, 8);
    Box(cr, p.X - 12, p.Y - 12, p.W + 24, p.H + 24, Light(pal.wood, 0.15), 8);
    Paint_Sky(cr, rng, p.X, p.Y, p.W, p.H, l.Time);
    if (l.Theme != Bg_Theme::Attic) {  // hills seen through the window
        cairo_save(cr);
        cairo_rectangle(cr, p.X, p.Y, p.W, p.H);
        cairo_clip(cr);
        Col hill = l.Time == Bg_Time::Night ? Hex(0x24415A) : Hex(0x79B45E);
        // The near hill crosses the lower part of the glass as a single curve. It is clipped to
        // the glass, and the attic leaves it out, so only sky shows from up there.
        cairo_move_to(cr, p.X, p.Y + p.H);
        cairo_curve_to(cr, p.X + p.W * 0.3, p.Y + p.H * 0.6, p.X + p.W * 0.6, p.Y + p.H * 0.95, p.X + p.W, p.Y + p.H * 0.7);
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
    if (p.Tone % 2 == 0 && l.Theme != Bg_Theme::Attic) {  // curtains
        for (int side = 0; side < 2; ++side) {
            // Both curtains start 50 px wide at the top and cover 16 px of the glass on their own
            // side, with the other 34 px hanging over the wall. The side flag bends the lower part
            // the opposite way for the right one.
            double cx = side == 0 ? p.X - 34 : p.X + p.W - 16;
            cairo_move_to(cr, cx, p.Y - 26);
            cairo_line_to(cr, cx + 50, p.Y - 26);
            cairo_curve_to(cr, cx + 40 - side * 20 + 10, p.Y + p.H * 0.5, cx + 60 - side * 60, p.Y + p.H * 0.8, cx + 50 - side * 10, p.Y + p.H + 30);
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
        // Drawn last so that it hides the curtains' upper edge, which lies at 26 px above the
        // glass while the rod spans 34 to 24 px above it.
        Box(cr, p.X - 50, p.Y - 34, p.W + 100, 10, Dark(pal.wood, 0.1), 5);  // rod
    }
}

void Paint_Shelf(cairo_t* cr, Bg_Rng& rng, const Bg_Piece& p, const Palette& pal) {
    // Any Tone other than 0 selects the darker wood. The back panel is then darkened further, so
    // that the boards and the things on them stand out.
    Col w = p.Tone ? Dark(pal.wood, 0.1) : pal.wood;
    Soft_Shadow(cr, p.X, p.Y, p.W, p.H, 4);
    Box(cr, p.X, p.Y, p.W, p.H, w, 4);
    Set(cr, Dark(w, 0.35));
    cairo_rectangle(cr, p.X + 10, p.Y + 10, p.W - 20, p.H - 20);
    cairo_fill(cr);
    Wood(cr, rng, p.X + 10, p.Y + 10, p.W - 20, p.H - 20, Dark(w, 0.3), 30, true);
    // Add_Shelf_Surfaces repeats this spacing to find where objects can stand, so the two must
    // change together. A shelf 420 px high with 4 boards has a step of 100: the first board's top
    // edge is at Y + 10 + 100 - 8 = Y + 102, which is also the first surface. Shelves must be at
    // least 1.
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
    // Shifts the highest lump of the cloth left or right, so that sheets of equal size still
    // differ in outline.
    double bump = rng.Range(0.3, 0.7);
    cairo_move_to(cr, p.X, p.Y + p.H);
    cairo_curve_to(cr, p.X + 4, p.Y + p.H * 0.4, p.X + p.W * 0.1, p.Y + p.H * 0.1, p.X + p.W * bump * 0.6, p.Y + p.H * 0.08);
    cairo_curve_to(cr, p.X + p.W * bump, p.Y - 10, p.X + p.W * (bump + 0.2), p.Y + p.H * 0.2, p.X + p.W * 0.9, p.Y + p.H * 0.15);
    cairo_curve_to(cr, p.X + p.W, p.Y + p.H * 0.3, p.X + p.W - 4, p.Y + p.H * 0.7, p.X + p.W, p.Y + p.H);
    // Closes the outline from right to left along the floor. Odd points are raised by 8 px, which
    // makes the hem uneven.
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
        cairo_curve_to(cr, fx + rng.Range(-15, 15), p.Y + p.H * 0.6, fx + rng.Range(-15, 15), p.Y + p.H * 0.8, fx + rng.Range(-10, 10), p.Y + p.H - 6);
        Set(cr, Hex(0xB8AE9C), 0.8);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
}

// The underside of the roof: darker slopes closing in at the top corners.
void Paint_Roof(cairo_t* cr, const Bg_Piece& p, const Palette& pal) {
    // Uses only W and H: W is how far each slope reaches along the top edge and H how far it
    // reaches down the side. X and Y are ignored, since the two triangles are fixed to the
    // picture's upper corners.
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
    // The brackets sit at fixed distances from the ends, so the board should be clearly wider than
    // 62 px, or they would change places. They are drawn before the board, which covers their
    // upper edge.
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

// The top edge of the piece is the tabletop, where the planners put the surface for objects. The
// cloth hangs 46 px down over the legs and has to be drawn after them.
void Paint_Table(cairo_t* cr, const Bg_Piece& p, const Palette& pal, bool cloth) {
    Col w = pal.wood;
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
        // Runs back along the hem in eight steps and lowers the odd points by 6 px for a wavy
        // edge. The final point lies 10 px outside the table, matching the flare on the right.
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

// Painted from back to front: backrest, seat, arms, cushions, feet. The arms are 46 px wide
// whatever the sofa's width, which is why the planner keeps its surface 50 px away from both ends.
void Paint_Sofa(cairo_t* cr, const Bg_Piece& p, const Palette& pal) {
    Col f = pal.fabric;
    Ellipse(cr, p.X + p.W / 2, p.Y + p.H, p.W * 0.55, 14);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.2);
    cairo_fill(cr);
    Box(cr, p.X + 20, p.Y, p.W - 40, p.H * 0.6, Dark(f, 0.08), 22);                 // back
    Box(cr, p.X + 14, p.Y + p.H * 0.45, p.W - 28, p.H * 0.4, f, 14);                  // seat
    Box(cr, p.X, p.Y + p.H * 0.3, 46, p.H * 0.62, Dark(f, 0.05), 20);                // arms
    Box(cr, p.X + p.W - 46, p.Y + p.H * 0.3, 46, p.H * 0.62, Dark(f, 0.05), 20);
    for (int i = 0; i < 2; ++i) {
        // The two cushions share the width that remains after 60 px at each side. A sofa 300 px
        // wide gets cushions of 86 px, starting at 60 and 150.
        double cx = p.X + 60 + i * (p.W - 120) / 2.0;
        Box(cr, cx, p.Y + p.H * 0.4, (p.W - 120) / 2.0 - 4, p.H * 0.2, Light(f, 0.08), 10);  // cushions
    }
    Box(cr, p.X + 30, p.Y + p.H * 0.9, 14, p.H * 0.1, Dark(pal.wood, 0.2), 2);
    Box(cr, p.X + p.W - 44, p.Y + p.H * 0.9, 14, p.H * 0.1, Dark(pal.wood, 0.2), 2);
}

void Paint_Fireplace(cairo_t* cr, Bg_Rng& rng, const Bg_Piece& p, const Palette& pal, bool lit) {
    Soft_Shadow(cr, p.X, p.Y, p.W, p.H, 4);
    Col brick = Hex(0xB0583E);
    Set(cr, brick);
    cairo_rectangle(cr, p.X, p.Y, p.W, p.H);
    cairo_fill(cr);
    // Bricks are 30 x 14 px on a grid of 32 x 16, so the flat base colour shows through as joints.
    // Odd rows start half a brick to the left, and std::max stops that first brick from moving out
    // past the left edge.
    for (double y = p.Y; y < p.Y + p.H; y += 16) {
        int row = static_cast<int>((y - p.Y) / 16);
        for (double x = p.X - (row % 2) * 16; x < p.X + p.W; x += 32) {
            Round_Rect(cr, std::max(x + 1, p.X), y + 1, 30, 14, 2);
            Set(cr, Mix(brick, rng.Chance(0.5) ? Hex(0xC9704F) : Hex(0x8F4430), rng.Range(0, 0.6)));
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
    // The flames take random draws only when lit. A fireplace that changes between lit and unlit
    // therefore also changes the random details of the pieces painted after it.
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
    Box(cr, p.X - 18, p.Y - 6, p.W + 36, 20, pal.wood, 4);           // mantel
}

void Paint_Frame(cairo_t* cr, Bg_Rng& rng, const Bg_Piece& p, const Palette& pal) {
    Soft_Shadow(cr, p.X, p.Y, p.W, p.H, 3, 0.18);
    // Tone picks the frame's colour: non-zero for gold, 0 for dark wood. The picture inside starts
    // 10 px in from each side and uses shades of the accent colour only.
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
        // Three rings at 78, 56 and 34 % of the rug's size, alternately light and dark. They
        // shrink with both radii, so they keep the flattened shape of a rug seen at an angle.
        double k = 1.0 - i * 0.22;
        Ellipse(cr, p.X + p.W / 2, p.Y + p.H / 2, p.W / 2 * k, p.H / 2 * k);
        Set(cr, i % 2 ? Light(pal.accent, 0.35) : Dark(pal.accent, 0.15));
        cairo_set_line_width(cr, 6);
        cairo_stroke(cr);
    }
}

void Paint_Lamp(cairo_t* cr, const Bg_Piece& p, const Palette& pal, bool lit) {
    // The halo goes first so that the pole and shade stay crisp in front of it. The shade narrows
    // by 30 px at each side, so the lamp must be wider than 60 px.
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
        // Leaves fan out up to 1.2 radians, about 69 degrees, to either side of straight up. All
        // begin at one point 50 px above the ground, which the pot drawn afterwards hides because
        // it reaches 60 px up.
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
    // The three rows divide the height that remains after 40 px for the top, the lower edge and
    // the feet. The body itself ends 14 px above the piece's bottom, where the feet take over.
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
    // The trunk starts at 45 % of the height, and the foliage blobs painted after it are centred
    // between 12 and 45 %, so they cover its upper end.
    Box(cr, cx - p.W * 0.08, p.Y + p.H * 0.45, p.W * 0.16, p.H * 0.55, pal.wood, 8);
    Col leaf = night ? Dark(pal.wall2, 0.45) : Dark(pal.wall2, 0.15);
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
    Col w = Light(pal.wood, 0.35);
    Box(cr, p.X, p.Y + p.H * 0.25, p.W, 12, w, 3);
    Box(cr, p.X, p.Y + p.H * 0.65, p.W, 12, w, 3);
    // Pickets are 22 px wide and repeat every 34 px, which leaves 12 px gaps where the rails
    // behind them show. The upper rail's position at a quarter of the height is repeated in
    // Plan_Garden, which lets objects stand there.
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
    // Blossoms come after all the leaves, or later blobs would hide them. Paint_Scene asks for
    // them when the bush has Tone 0.
    if (flowers)
        for (int i = 0; i < 14; ++i) {
            Ellipse(cr, p.X + rng.Range(p.W * 0.1, p.W * 0.9), p.Y + rng.Range(p.H * 0.2, p.H * 0.8), 5, 5);
            Set(cr, i % 2 ? pal.fabric : pal.accent);
            cairo_fill(cr);
        }
}

void Paint_Shed(cairo_t* cr, Bg_Rng& rng, const Bg_Piece& p, const Palette& pal) {
    Soft_Shadow(cr, p.X, p.Y + p.H * 0.25, p.W, p.H * 0.75, 4);
    Wood(cr, rng, p.X, p.Y + p.H * 0.25, p.W, p.H * 0.75, Light(pal.wood, 0.1), 26, true);
    // The roof's lower edge at 27 % of the height overlaps the wall, which begins at 25 %, so no
    // gap opens between them. It juts out 20 px on both sides.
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

// Y is the seat, not the top of the drawing: the two slats of the backrest rise up to 44 px above
// it. That makes the seat the natural surface for objects.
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

void Paint_Pond(cairo_t* cr, const Bg_Piece& p) {
    Ellipse(cr, p.X + p.W / 2, p.Y + p.H / 2, p.W / 2 + 10, p.H / 2 + 8);
    Set(cr, Hex(0x9A9A92));
    cairo_fill(cr);
    Ellipse(cr, p.X + p.W / 2, p.Y + p.H / 2, p.W / 2, p.H / 2);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, p.Y, 0, p.Y + p.H);
    cairo_pattern_add_color_stop_rgb(g, 0, 0.3, 0.6, 0.8);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.15, 0.4, 0.6);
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
    Round_Rect(cr, p.X, p.Y, p.W, p.H, p.H / 2);
    Set(cr, Hex(0x6B4A30));
    cairo_fill(cr);
    // The number of flowers follows the width: a bed of 180 px gets 20. Stems rise above the bed's
    // rectangle, so a bed reaches higher than its own height suggests.
    for (int i = 0; i < static_cast<int>(p.W / 9); ++i) {
        double x = p.X + rng.Range(10, p.W - 10), y = p.Y + rng.Range(4, p.H - 4);
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x + rng.Range(-4, 4), y - rng.Range(10, 22));
        Set(cr, Hex(0x3E8E41));
        cairo_set_line_width(cr, 2.5);
        cairo_stroke(cr);
        Ellipse(cr, x, y - 18, 4, 4);
        Set(cr, rng.Chance(0.5) ? pal.accent : Light(pal.fabric, 0.2));
        cairo_fill(cr);
    }
}

void Paint_Hill(cairo_t* cr, const Bg_Piece& p, Col c) {
    cairo_move_to(cr, p.X, p.Y + p.H);
    // Both control points lie on the top line, but a curve of this kind climbs only three quarters
    // of the way towards them. A hill with a height of 160 therefore peaks 40 px below its Y.
    cairo_curve_to(cr, p.X + p.W * 0.25, p.Y, p.X + p.W * 0.75, p.Y, p.X + p.W, p.Y + p.H);
    cairo_close_path(cr);
    Set(cr, c);
    cairo_fill(cr);
}

void Paint_Beam(cairo_t* cr, Bg_Rng& rng, const Bg_Piece& p, const Palette& pal) {
    // A rafter slanting down to the right across the wall.
    cairo_save(cr);
    // W is the sideways run of the slant and not the thickness; the rafter is always 36 px wide,
    // measured horizontally, and so ends 36 px beyond X + W.
    double x0 = p.X, x1 = p.X + p.W;
    cairo_move_to(cr, x0, p.Y);
    cairo_line_to(cr, x0 + 36, p.Y);
    cairo_line_to(cr, x1 + 36, p.Y + p.H);
    cairo_line_to(cr, x1, p.Y + p.H);
    cairo_close_path(cr);
    Col w = Dark(pal.wood, 0.05 + rng.Range(0, 0.1));
    Set(cr, w);
    cairo_fill_preserve(cr);
    Set(cr, Dark(w, 0.5));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void Paint_Crate(cairo_t* cr, Bg_Rng& rng, const Bg_Piece& p, const Palette& pal) {
    Soft_Shadow(cr, p.X, p.Y, p.W, p.H, 3);
    // Tone 0, 1 and 2 lighten the wood by 20, 28 and 36 %, so that stacked and neighbouring crates
    // can be told apart.
    Col w = Light(pal.wood, 0.2 + p.Tone * 0.08);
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
    // The cable starts at the picture's top edge whatever the piece's Y is, so moving the bulb
    // down just lengthens the cable.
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
    // The radius comes from the width alone, while the sky is painted over the full rectangle. The
    // piece should be square; a smaller height would leave part of the circle without sky.
    double cx = p.X + p.W / 2, cy = p.Y + p.H / 2, r = p.W / 2;
    Ellipse(cr, cx, cy, r + 14, r + 14);
    Set(cr, Dark(pal.wood, 0.1));
    cairo_fill(cr);
    cairo_save(cr);
    Ellipse(cr, cx, cy, r, r);
    // Paint_Sky sets its own rectangular clip, which cairo intersects with this circle, so the sky
    // stays round without any change to that function.
    cairo_clip(cr);
    Paint_Sky(cr, rng, p.X, p.Y, p.W, p.H, l.Time);
    cairo_restore(cr);
    Set(cr, Dark(pal.wood, 0.1));
    cairo_rectangle(cr, cx - 4, cy - r, 8, 2 * r);
    cairo_rectangle(cr, cx - r, cy - 4, 2 * r, 8);
    cairo_fill(cr);
    // The beam is a faint four-sided shape from the window's middle down to the picture's lower
    // edge. It widens to the right, and pieces added after the window are painted over it.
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
    Col c = p.Tone ? pal.fabric : Light(pal.wood, 0.15);
    Box(cr, p.X, p.Y, p.W, p.H, c, 4);
    // One door for each full 110 px: 440 px gives 4. The minimum of 1 prevents a division by zero
    // in the next line for narrow cabinets.
    int doors = std::max(1, static_cast<int>(p.W / 110));
    double dw = (p.W - 12) / doors;
    for (int i = 0; i < doors; ++i) {
        Box(cr, p.X + 6 + i * dw + 3, p.Y + 8, dw - 6, p.H - 16, Light(c, 0.1), 4);
        // Even doors carry the handle on the right and odd ones on the left, so that each pair
        // opens from its middle.
        Box(cr, p.X + 6 + i * dw + (i % 2 ? 10 : dw - 20), p.Y + p.H / 2 - 14, 7, 28, Hex(0xB8B8B8), 3);
    }
}

void Paint_Counter(cairo_t* cr, Bg_Rng& rng, const Bg_Piece& p, const Palette& pal) {
    // Borrows the cabinet painter for the lower part by passing a temporary piece 22 px lower. The
    // worktop is drawn afterwards and overhangs by 10 px at each end, hiding the seam. The values
    // are given by position, with Tone last, so a change in the order of Bg_Piece's fields affects
    // this line.
    Paint_Cabinet(cr, {K_CABINET, p.X, p.Y + 22, p.W, p.H - 22, 0, p.Tone}, pal);
    Box(cr, p.X - 10, p.Y, p.W + 20, 24, Hex(0xD8D0C4), 4);
    for (int i = 0; i < 6; ++i) {
        cairo_arc(cr, p.X + rng.Range(0, p.W), p.Y + rng.Range(4, 20), rng.Range(1, 3), 0, 2 * M_PI);
        cairo_set_source_rgba(cr, 0.4, 0.4, 0.4, 0.4);
        cairo_fill(cr);
    }
}

void Paint_Stove(cairo_t* cr, const Bg_Piece& p, bool lit) {
    Soft_Shadow(cr, p.X, p.Y, p.W, p.H, 6);
    Box(cr, p.X, p.Y, p.W, p.H, Hex(0xE8E6E0), 8);
    Box(cr, p.X + 14, p.Y + 60, p.W - 28, p.H - 80, Hex(0x3A3A40), 8);
    // Fixed margins are taken from the piece, so a stove must be more than 112 px high to have an
    // oven window. At the planners' heights of about 160 px the window is 48 px high.
    Round_Rect(cr, p.X + 28, p.Y + 76, p.W - 56, p.H - 112, 6);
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
    Col c = Light(pal.accent, 0.55);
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
    // Hooks hang every 36 px beginning 20 px in. The height is fixed here, and the planners pass 0
    // for H.
    for (double x = p.X + 20; x < p.X + p.W - 10; x += 36) {
        cairo_move_to(cr, x, p.Y + 8);
        cairo_line_to(cr, x, p.Y + 22);
        Set(cr, Hex(0x707078));
        cairo_set_line_width(cr, 2.5);
        cairo_stroke(cr);
    }
}

void Paint_Palm(cairo_t* cr, Bg_Rng& rng, const Bg_Piece& p, bool night) {
    // Tone sets the lean: 0 puts the crown at 75 % of the width, anything else at 25 %.
    // Plan_Seashore ties it to mirroring, so the tree bends towards the picture's middle on
    // whichever side it stands.
    double bx = p.X + p.W * 0.5, by = p.Y + p.H, tx = p.X + p.W * (p.Tone ? 0.25 : 0.75), ty = p.Y + 40;
    for (int i = 0; i < 12; ++i) {
        // The trunk is a stack of 12 short segments of alternating browns. The sine term is 0 at
        // the foot and almost 0 at the top, so the bulge lies in between and the crown still meets
        // the trunk. Half the width shrinks from 20 px towards 12.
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
    Col leaf = night ? Hex(0x2E5E3A) : Hex(0x3FA34D);
    for (int i = 0; i < 7; ++i) {
        // Seven leaves from pointing left (-180 degrees) through up to pointing right, 30 degrees
        // apart with a little jitter. Halving the vertical part and adding 50 px makes the tips
        // droop: an upright leaf of 130 px ends only 15 px above the crown.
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
    // The posts begin 10 px below the deck's top edge, and the deck is laid over them afterwards,
    // so their upper ends never show.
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
    Col stripe = p.Tone ? pal.accent : pal.fabric;
    for (double x = p.X; x < p.X + p.W; x += 28) {
        // Crops the last stripe to the width that is left, since the hut's random width is rarely
        // a multiple of 28.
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
    Box(cr, p.X + p.W * 0.2, body + 30, p.W * 0.6, p.H * 0.35, Hex(0x5A4030), 4);  // hatch
    // Plan_Seashore repeats this sum for the place where objects stand, so both must change
    // together. For a hut 260 px high the counter lies at 78 + 30 + 91 = 199 px below Y.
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
        // Heights on the canopy's ellipse at the two sides of a panel. The lower limit of 0 guards
        // the root against a tiny negative value caused by rounding at the outer edges, where t is
        // -1 or 1.
        double y0 = rim - ry * std::sqrt(std::max(0.0, 1 - t0 * t0)), y1 = rim - ry * std::sqrt(std::max(0.0, 1 - t1 * t1));
        cairo_move_to(cr, cx, top);
        // Y grows downwards, so std::max picks the lower of the two points. Inner seams would lie
        // far up the dome and are brought down to 4 px above the rim, while the outermost points
        // stay on the rim.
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
    // The base is flat and the peak lies slightly right of the middle. Plan_Seashore therefore
    // offers only the central part of a rock as a surface.
    cairo_move_to(cr, p.X, p.Y + p.H);
    cairo_curve_to(cr, p.X, p.Y + p.H * 0.3, p.X + p.W * 0.3, p.Y, p.X + p.W * 0.55, p.Y + p.H * 0.05);
    cairo_curve_to(cr, p.X + p.W * 0.9, p.Y + p.H * 0.1, p.X + p.W, p.Y + p.H * 0.6, p.X + p.W, p.Y + p.H);
    cairo_close_path(cr);
    Col c = Mix(Hex(0x8E8A84), Hex(0x6E6A66), rng.Unit());
    Set(cr, c);
    cairo_fill_preserve(cr);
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
    // The mast rises 60 % of the height above the piece's Y, so the boat needs free space above
    // its rectangle.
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
    // Tone 0, 1 and 2 turn the towel by -0.12, 0 and 0.12 radians, about 7 degrees either way. The
    // origin is moved to the middle first so that it turns on the spot, and the restore below
    // keeps later pieces from being turned too.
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
    // Plan_Room also chooses its plan by the variant modulo 3, so each room plan comes with its
    // own pattern: plan 0 has stripes, plan 1 diamonds and plan 2 dots.
    int pattern = l.Variant % 3;
    Set(cr, pal.wall2, 0.8);
    if (pattern == 0) {
        for (double x = 0; x < BG_W; x += 48) cairo_rectangle(cr, x, 0, 22, h);
        cairo_fill(cr);
    } else if (pattern == 1) {
        // All diamonds go into one path that is filled once. Dividing y by 44 yields the row
        // number, and odd rows are shifted by half a step, 22 px.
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
    // A strip of 50 px that fades from 30 % black to nothing. Called before the floor, it would be
    // painted over.
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y, 0, y + 50);
    cairo_pattern_add_color_stop_rgba(g, 0, 0, 0, 0, 0.3);
    cairo_pattern_add_color_stop_rgba(g, 1, 0, 0, 0, 0);
    cairo_set_source(cr, g);
    cairo_rectangle(cr, 0, y, BG_W, 50);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

void Tiles(cairo_t* cr, Bg_Rng& rng, const Palette& pal, double y0, double y1, double size) {
    // Whole tiles are drawn even if the last row overshoots y1. For the kitchen's 300 px wall and
    // 40 px tiles the eighth row runs 20 px past the horizon, which the floor covers because it is
    // painted next.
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
    // Each row is a quarter higher than the one before: 22, 27.5, 34.4 and so on. The eight stored
    // edges bound seven rows, about 332 px in total, enough for the 268 px or less below a kitchen
    // horizon of 500 or more. Raising the horizon further could leave the lowest part plain.
    double yy = y, rh = 22;
    for (int i = 0; i < 8; ++i) {
        rows[i] = yy;
        yy += rh;
        rh *= 1.25;
    }
    for (int r = 0; r < 7; ++r) {
        double ya = rows[r], yb = rows[r + 1];
        for (int c = -12; c < 24; ++c) {
            // Skips every other field. It also works for the negative columns, because an odd
            // negative sum gives -1 in C++ and only the test against 0 matters.
            if ((r + c) % 2 == 0) continue;
            // Pushes points away from the picture's centre line the further down they are. At 150
            // px below the horizon the factor is 1.5, so an edge 128 px right of the centre moves
            // to 192 px. Columns from -12 to 23 reach well past both sides so that no gap appears
            // there.
            double spread_a = 1 + (ya - y) / 300.0, spread_b = 1 + (yb - y) / 300.0;
            double xa0 = BG_W / 2 + (c * 64 - BG_W / 2) * spread_a, xa1 = BG_W / 2 + ((c + 1) * 64 - BG_W / 2) * spread_a;
            double xb0 = BG_W / 2 + (c * 64 - BG_W / 2) * spread_b, xb1 = BG_W / 2 + ((c + 1) * 64 - BG_W / 2) * spread_b;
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
    Col g = night ? Dark(pal.wall, 0.35) : pal.wall;
    Fill_VGrad(cr, 0, y, BG_W, BG_H - y, Dark(g, 0.1), Light(g, 0.08));
    for (int i = 0; i < 900; ++i) {
        // Blades grow with nearness: 6 px at the horizon and 22 px at 400 px below it.
        double x = rng.Range(0, BG_W), yy = rng.Range(y, BG_H), len = 6 + (yy - y) * 0.04;
        cairo_move_to(cr, x, yy);
        cairo_line_to(cr, x + rng.Range(-3, 3), yy - len);
        Set(cr, rng.Chance(0.5) ? Dark(g, 0.25) : Light(g, 0.2), 0.6);
        cairo_set_line_width(cr, 1.6);
        cairo_stroke(cr);
    }
}

void Sea_And_Sand(cairo_t* cr, Bg_Rng& rng, const Bg_Layout& l, const Palette& pal) {
    // Horizon is the shoreline here, not where sea meets sky; the water begins 150 px above it.
    // Paint_Scene ends the sky 140 px above it, so the sea overlaps the sky by 10 px and no seam
    // shows.
    double sea_top = l.Horizon - 150, shore = l.Horizon;
    Col sea = pal.wall, deep = pal.wall2;
    if (l.Time == Bg_Time::Night) {
        sea = Dark(sea, 0.5);
        deep = Dark(deep, 0.5);
    }
    // Continues 40 px below the shoreline so that water, not an unpainted strip, lies behind the
    // dips of the wavy sand edge.
    Fill_VGrad(cr, 0, sea_top, BG_W, shore - sea_top + 40, deep, sea);
    for (int i = 0; i < 40; ++i) {
        // Waves get up to twice as wide towards the shore, where the factor rises from 1 to 2 over
        // the 150 px of sea.
        double y = rng.Range(sea_top + 8, shore), x = rng.Range(0, BG_W), w = rng.Range(20, 60) * (1 + (y - sea_top) / 150);
        cairo_move_to(cr, x, y);
        cairo_curve_to(cr, x + w * 0.3, y - 5, x + w * 0.7, y - 5, x + w, y);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.35);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
    // Sand with a foamy wave edge.
    cairo_move_to(cr, 0, shore);
    // Sixteen steps of 64 px cross the picture. The remainders by 2 and 3 vary control points and
    // end points at different rhythms, so the wave pattern does not repeat at every step.
    for (int i = 0; i <= 16; ++i) {
        double x = i * BG_W / 16.0;
        cairo_curve_to(cr, x - 20, shore - 12 + (i % 2) * 16, x - 10, shore + 10, x, shore + (i % 3) * 4);
    }
    cairo_line_to(cr, BG_W, BG_H);
    cairo_line_to(cr, 0, BG_H);
    cairo_close_path(cr);
    Col sand = l.Time == Bg_Time::Night ? Dark(pal.floor, 0.35) : pal.floor;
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
        cairo_arc(cr, rng.Range(0, BG_W), rng.Range(shore + 10, BG_H), rng.Range(0.8, 2), 0, 2 * M_PI);
        Set(cr, rng.Chance(0.5) ? Dark(sand, 0.2) : Light(sand, 0.3), 0.6);
        cairo_fill(cr);
    }
}

// ---- Layout planning ------------------------------------------------------------
// Left-to-right placement helper: X in [0, 1024) flipped when mirrored.
double Flip(const Bg_Layout& l, double x, double w) { return l.Mirror ? BG_W - x - w : x; }

// The order of the list is the order of painting: a piece added later covers earlier ones. The
// planners therefore add far things first and foreground things last.
void Add(Bg_Layout& l, Bg_Piece p) { l.Pieces.push_back(p); }
void Add_Surface(Bg_Layout& l, double x0, double x1, double y) {
    // Surfaces too near the upper or lower end of the visible area are dropped without notice,
    // since objects on them would be cut off or out of sight. The furniture itself is still
    // painted.
    if (y > BG_VISIBLE_TOP + 40 && y < BG_VISIBLE_BOTTOM + 20) l.Surfaces.push_back({x0, x1, y});
}
void Add_Shelf_Surfaces(Bg_Layout& l, const Bg_Piece& p) {
    // Must match the spacing in Paint_Shelf. The surfaces are inset by 12 px at each side, which
    // keeps objects off the side walls, and the 8 px subtracted below lead to each board's top
    // edge.
    double step = (p.H - 20) / p.Shelves;
    for (int i = 1; i <= p.Shelves; ++i) Add_Surface(l, p.X + 12, p.X + p.W - 12, p.Y + 10 + i * step - 8);
}

// Three room plans: bookcase and fireplace round a middle window; a wide
// window with hanging shelves and an armchair; two windows either side of
// the fireplace with low cupboards.
void Plan_Room(Bg_Layout& l, Bg_Rng& r) {
    l.Horizon = r.Range(480, 530);
    const double h = l.Horizon;
    // Variants 0, 3, 6 and 9 get the first plan, 1, 4 and 7 the second, and 2, 5 and 8 the third.
    // The lambdas below take x as if the room were not mirrored and flip it themselves, so callers
    // must not flip it first.
    const int plan = l.Variant % 3;
    auto add_table = [&](double x, double w) {
        Bg_Piece t{K_TABLE, Flip(l, x, w), h + r.Range(30, 60), w, 90, 0, 0};
        Add(l, t);
        Add_Surface(l, t.X, t.X + t.W, t.Y + 2);
    };
    auto add_sofa = [&](double x, double w) {
        Bg_Piece s{K_SOFA, Flip(l, x, w), h - 40, w, r.Range(150, 170), 0, 0};
        Add(l, s);
        // The seat begins at 45 % of the height in Paint_Sofa, and objects are kept between the
        // arms.
        Add_Surface(l, s.X + 50, s.X + s.W - 50, s.Y + s.H * 0.45);
    };
    auto add_fire = [&](double x, double w, bool fire) {
        Bg_Piece f{fire ? K_FIREPLACE : K_DRESSER, Flip(l, x, w), h - r.Range(150, 190), w, 0, 0, 0};
        // The height is set after the random Y so that the foot always stands 20 px below the
        // horizon, however tall the piece is. With fire false the same place is taken by a
        // dresser.
        f.H = h + 20 - f.Y;
        Add(l, f);
        Add_Surface(l, f.X - 10, f.X + f.W + 10, f.Y - 8);
    };
    auto add_frames = [&](double x0, double x1) {
        // Hangs frames from left to right until the next one would pass x1. A range narrower than
        // the first frame's random width stays empty.
        for (double fx = x0; fx < x1;) {
            double fw = r.Range(80, 120), fh = r.Range(70, 110);
            if (fx + fw > x1) break;
            Add(l, {K_FRAME, Flip(l, fx, fw), r.Range(130, 200), fw, fh, 0, r.Int(0, 1)});
            fx += fw + r.Range(30, 70);
        }
    };
    if (plan == 0) {
        double win_x = r.Range(360, 520), win_w = r.Range(170, 230);
        // Random draws inside a braced list run from left to right, so the sequence is fixed by
        // the order written here. Swapping two of them would change the layout of every level that
        // uses this plan.
        Add(l, {K_WINDOW, Flip(l, win_x, win_w), 150, win_w, r.Range(190, 230), 0, 0});
        double sh_w = r.Range(190, 240);
        Bg_Piece shelf{K_SHELF, Flip(l, r.Range(20, 60), sh_w), r.Range(120, 160), sh_w, 0, 4, 0};
        // H was left at 0 above because it depends on the random Y. It has to be filled in before
        // the shelf is copied into the list and before its surfaces are worked out.
        shelf.H = h + 30 - shelf.Y;
        Add(l, shelf);
        Add_Shelf_Surfaces(l, shelf);
        add_frames(win_x + win_w + 60, 1000);
        double fw = r.Range(220, 260);
        // Among this plan's variants 0 and 6 get a fireplace, 3 and 9 a dresser.
        add_fire(r.Range(730, 1000 - fw), fw, l.Variant % 2 == 0);
        // The rug is added before the sofa, table and lamp so that they stand on top of it.
        Add(l, {K_RUG, r.Range(200, 340), h + 110, r.Range(420, 560), r.Range(110, 150), 0, 0});
        add_sofa(r.Range(270, 380), r.Range(290, 340));
        add_table(r.Range(600, 680), 130);
        Add(l, {K_LAMP, Flip(l, r.Range(210, 230), 90), h - 170, 90, 260, 0, 0});
        Add(l, {K_PLANT, Flip(l, r.Range(880, 930), 100), h + 10, 100, 170, 0, 0});
    } else if (plan == 1) {
        double win_w = r.Range(300, 360);
        Add(l, {K_WINDOW, Flip(l, r.Range(70, 120), win_w), 140, win_w, r.Range(220, 250), 0, 0});
        for (int i = 0; i < 3; ++i) {
            // The shelf's left edge is limited by its own width, so it ends at x = 1010 at the
            // latest. Each step down is drawn separately, which makes the spacing slightly uneven.
            double sw = r.Range(220, 300), sx = r.Range(560, 1010 - sw), sy = 150 + i * r.Range(95, 115);
            Bg_Piece ws{K_WALLSHELF, Flip(l, sx, sw), sy, sw, 14, 0, 0};
            Add(l, ws);
            Add_Surface(l, ws.X + 6, ws.X + ws.W - 6, ws.Y);
        }
        Add(l, {K_RUG, r.Range(150, 400), h + 100, r.Range(460, 600), r.Range(120, 150), 0, 0});
        double dw = r.Range(200, 240);
        add_fire(r.Range(560, 620), dw, false);
        add_sofa(r.Range(120, 200), r.Range(210, 250));
        add_table(r.Range(420, 470), 120);
        Add(l, {K_PLANT, Flip(l, r.Range(880, 930), 100), h - 10, 100, 190, 0, 0});
        Add(l, {K_LAMP, Flip(l, r.Range(10, 30), 90), h - 160, 90, 250, 0, 0});
    } else {
        double win_w = r.Range(150, 180);
        Add(l, {K_WINDOW, Flip(l, r.Range(110, 160), win_w), 150, win_w, r.Range(190, 220), 0, 0});
        // Tone 1 leaves this window without curtains, while the first one with Tone 0 has them.
        Add(l, {K_WINDOW, Flip(l, r.Range(1000 - 160 - win_w, 1000 - 110 - win_w), win_w), 150, win_w, r.Range(190, 220), 0, 1});
        add_frames(400, 640);
        for (double cx : {r.Range(10, 40), r.Range(780, 820)}) {
            Bg_Piece c{K_SHELF, Flip(l, cx, 200), h - 150, 200, 180, 2, 1};
            Add(l, c);
            Add_Shelf_Surfaces(l, c);
            // These cupboards are low, so their top is an extra surface besides the two boards
            // inside.
            Add_Surface(l, c.X + 4, c.X + c.W - 4, c.Y + 2);
        }
        double fw = r.Range(240, 280);
        // Centred on 512 px with up to 30 px of play. Mirroring only turns the sign of that
        // offset, so the fire stays in the middle either way.
        add_fire(512 - fw / 2 + r.Range(-30, 30), fw, true);
        Add(l, {K_RUG, r.Range(250, 320), h + 110, r.Range(400, 480), r.Range(110, 140), 0, 0});
        add_table(r.Range(230, 300), 150);
        add_table(r.Range(620, 680), 120);
    }
}

void Plan_Garden(Bg_Layout& l, Bg_Rng& r) {
    l.Horizon = r.Range(300, 360);
    double h = l.Horizon;
    // Hills, trees and fence go first because they are furthest away. The second hill has Tone 1,
    // which gives it another green than the first in daylight; at night both share one dark blue.
    Add(l, {K_HILL, -100, h - r.Range(90, 140), r.Range(500, 700), 160, 0, 0});
    Add(l, {K_HILL, r.Range(350, 600), h - r.Range(60, 110), r.Range(600, 800), 140, 0, 1});
    for (int i = 0; i < 3; ++i) {
        double tw = r.Range(180, 240);
        Add(l, {K_TREE, r.Range(-40, 960) , h - r.Range(180, 240), tw, r.Range(300, 360), 0, 0});
    }
    Bg_Piece fence{K_FENCE, 0, h - 10, BG_W, 90, 0, 0};
    Add(l, fence);
    // The fence's upper rail, drawn at a quarter of its height, serves as a surface across nearly
    // the whole picture.
    Add_Surface(l, 10, BG_W - 10, fence.Y + fence.H * 0.25 + 2);
    double sw = r.Range(200, 240);
    Bg_Piece shed{K_SHED, Flip(l, r.Range(20, 80), sw), h - 160, sw, 300, 0, 0};
    Add(l, shed);
    Bg_Piece shelf{K_SHELF, shed.X + sw + 10, h + 20, r.Range(150, 190), 180, 2, 1};
    // The shed's X is already flipped, so the shelf, which stands on its inner side, has to move
    // to the left of it. With a mirrored shed at 750 and a shelf 170 px wide, it starts at 570.
    if (l.Mirror) shelf.X = shed.X - shelf.W - 10;
    Add(l, shelf);
    Add_Shelf_Surfaces(l, shelf);
    Add(l, {K_POND, r.Range(500, 760), h + r.Range(180, 240), r.Range(200, 260), 90, 0, 0});
    for (int i = 0; i < 3; ++i)
        Add(l, {K_FLOWERBED, r.Range(0, 820), h + r.Range(90, 330), r.Range(150, 260), 40, 0, 0});
    Add(l, {K_BUSH, Flip(l, r.Range(780, 880), 180), h - 30, 180, 120, 0, 0});
    Add(l, {K_BUSH, r.Range(300, 600), h - 20, 160, 100, 0, 1});
    Bg_Piece table{K_TABLE, Flip(l, r.Range(560, 700), 170), h + r.Range(130, 170), 170, 110, 0, 0};
    Add(l, table);
    Add_Surface(l, table.X, table.X + table.W, table.Y + 2);
    Bg_Piece bench{K_BENCH, Flip(l, r.Range(300, 420), 200), h + r.Range(60, 90), 200, 60, 0, 0};
    Add(l, bench);
    Add_Surface(l, bench.X + 4, bench.X + bench.W - 4, bench.Y + 2);
}

void Plan_Attic(Bg_Layout& l, Bg_Rng& r) {
    l.Horizon = r.Range(500, 540);
    double h = l.Horizon;
    // Five rafters, 230 px apart, each slanting 260 px to the right from the ceiling to the floor
    // line. The first starts outside the picture so that the left corner is not bare.
    for (int i = 0; i < 5; ++i) Add(l, {K_BEAM, i * 230.0 - 120 + r.Range(-20, 20), 0, 260, h, 0, 0});
    Add(l, {K_ROOF, 0, 0, r.Range(260, 340), r.Range(260, 330), 0, 0});
    Add(l, {K_ROUNDWINDOW, r.Range(420, 520), 150, 150, 150, 0, 0});
    Add(l, {K_RUG, r.Range(250, 450), h + 120, r.Range(380, 480), r.Range(90, 120), 0, 0});
    Add(l, {K_BULB, r.Range(250, 330), r.Range(150, 200), 40, 40, 0, 0});
    double sw = r.Range(200, 250);
    Bg_Piece shelf{K_SHELF, Flip(l, r.Range(700, 1000 - sw), sw), r.Range(140, 190), sw, 0, 4, 1};
    shelf.H = h + 20 - shelf.Y;
    Add(l, shelf);
    Add_Shelf_Surfaces(l, shelf);
    Add(l, {K_MIRROR, Flip(l, r.Range(40, 120), 120), r.Range(160, 220), 120, 170, 0, 0});
    // Walks along the floor from left to right in unmirrored coordinates, placing one object at a
    // time, and flips each one. Every branch moves x on by more than 100 px, so the loop ends
    // after a few rounds.
    double x = r.Range(10, 60);
    while (x < 900) {
        double cw = r.Range(110, 170), ch = r.Range(90, 150);
        // The second test runs only when this one fails, so the real shares are 20 % sheets, 28 %
        // trunks and 52 % crates.
        if (r.Chance(0.2)) {
            double sw = r.Range(170, 230), shh = r.Range(150, 200);
            Bg_Piece sheet{K_SHEET, Flip(l, x, sw), h + r.Range(40, 110) - shh, sw, shh, 0, 0};
            Add(l, sheet);
            // A draped sheet has no flat top, so only its middle half counts as a surface, a tenth
            // of the height below the upper edge.
            Add_Surface(l, sheet.X + sw * 0.25, sheet.X + sw * 0.75, sheet.Y + shh * 0.1);
            x += sw + r.Range(20, 60);
        } else if (r.Chance(0.35)) {
            Bg_Piece t{K_TRUNK, Flip(l, x, 200), h + r.Range(30, 120) - 100, 200, 110, 0, 0};
            Add(l, t);
            Add_Surface(l, t.X + 6, t.X + t.W - 6, t.Y + 2);
            x += 200 + r.Range(20, 70);
        } else {
            double by = h + r.Range(30, 140);
            Bg_Piece c{K_CRATE, Flip(l, x, cw), by - ch, cw, ch, 0, r.Int(0, 2)};
            Add(l, c);
            Add_Surface(l, c.X + 4, c.X + c.W - 4, c.Y + 1);
            if (r.Chance(0.4)) {
                // The upper crate's foot lies exactly on the lower one's top. It is 80 % as wide
                // and shifted by at most 20 px; as the lower crate is at least 110 px wide, the
                // upper one never juts out.
                Bg_Piece c2{K_CRATE, c.X + r.Range(5, 20), c.Y - ch * 0.7, cw * 0.8, ch * 0.7, 0, r.Int(0, 2)};
                Add(l, c2);
                l.Surfaces.pop_back();
                Add_Surface(l, c2.X + 4, c2.X + c2.W - 4, c2.Y + 1);
            }
            x += cw + r.Range(40, 110);
        }
    }
}

void Plan_Kitchen_Counters(Bg_Layout& l, Bg_Rng& r) {
    l.Horizon = r.Range(520, 560);
    double h = l.Horizon;
    double counter_top = h - 130;
    double ww = r.Range(200, 250), wx = r.Range(380, 520);
    Add(l, {K_WINDOW, Flip(l, wx, ww), 140, ww, r.Range(150, 180), 0, 1});
    // The cabinets fill the wall from the edge to 40 px short of the window, so their width
    // follows the window's random position.
    Bg_Piece cab1{K_CABINET, Flip(l, 0, wx - 40), 96, wx - 40, 150, 0, l.Variant % 2};
    Add(l, cab1);
    Add_Surface(l, cab1.X + 10, cab1.X + cab1.W - 10, cab1.Y + cab1.H + 40);  // a shelf under the cabinets
    Add(l, {K_RAIL, cab1.X + 20, cab1.Y + cab1.H + 36, cab1.W - 40, 0, 0, 0});
    double sx = wx + ww + 50;
    // Takes what is left between the window and the fridge: from 230 px down to 40 px when the
    // window is wide and far to the right.
    Bg_Piece sh{K_SHELF, Flip(l, sx, 1000 - sx - 140), 150, 1000 - sx - 140, 200, 2, 0};
    Add(l, sh);
    Add_Shelf_Surfaces(l, sh);
    // Fridge, counters and stove all end 30 px below the horizon, so they stand on one line. A
    // change to one height formula has to be made in the others too.
    Bg_Piece fridge{K_FRIDGE, Flip(l, 870, 140), counter_top - 160, 140, h - counter_top + 190, 0, 0};
    Add(l, fridge);
    Add_Surface(l, fridge.X + 6, fridge.X + fridge.W - 6, fridge.Y);
    // Splits the run of counters: the first reaches up to this x, the stove takes the next 170 px
    // and the second counter fills the rest as far as the fridge at 870. The stove gets no
    // surface, so the shelf pass puts nothing on it.
    double stove_x = r.Range(300, 480);
    Bg_Piece c1{K_COUNTER, Flip(l, 0, stove_x), counter_top, stove_x, h - counter_top + 30, 0, l.Variant % 2};
    Bg_Piece st{K_STOVE, Flip(l, stove_x, 170), counter_top, 170, h - counter_top + 30, 0, 0};
    Bg_Piece c2{K_COUNTER, Flip(l, stove_x + 170, 870 - stove_x - 170), counter_top, 870 - stove_x - 170, h - counter_top + 30, 0, l.Variant % 2};
    Add(l, c1);
    Add(l, st);
    Add(l, c2);
    Add_Surface(l, c1.X, c1.X + c1.W, counter_top + 2);
    Add_Surface(l, c2.X, c2.X + c2.W, counter_top + 2);
    Bg_Piece table{K_TABLE, Flip(l, r.Range(320, 520), 260), h + r.Range(40, 70), 260, 120, 0, 0};
    Add(l, table);
    Add_Surface(l, table.X, table.X + table.W, table.Y + 2);
}

// A kitchen with a wide window over the sink, a long island in front and
// hanging pans above it.
void Plan_Kitchen_Island(Bg_Layout& l, Bg_Rng& r) {
    l.Horizon = r.Range(500, 530);
    const double h = l.Horizon, counter_top = h - 120;
    double ww = r.Range(300, 360), wx = r.Range(80, 140);
    Add(l, {K_WINDOW, Flip(l, wx, ww), 130, ww, r.Range(160, 190), 0, 0});
    Bg_Piece back{K_COUNTER, Flip(l, 0, 700), counter_top, 700, h - counter_top + 20, 0, 1};
    Add(l, back);
    Add_Surface(l, back.X, back.X + back.W, counter_top + 2);
    Bg_Piece tall{K_SHELF, Flip(l, 720, 280), 110, 280, h + 20 - 110, 4, 1};
    Add(l, tall);
    Add_Shelf_Surfaces(l, tall);
    Bg_Piece cab{K_CABINET, Flip(l, wx + ww + 40, 700 - wx - ww - 40), 100, 700 - wx - ww - 40, 140, 0, 0};
    // With the present ranges the cabinet is 160 to 280 px wide and the test passes. It matters if
    // the window's ranges are widened, since the remaining width could then become tiny or
    // negative.
    if (cab.W > 100) {
        Add(l, cab);
        Bg_Piece ws{K_WALLSHELF, cab.X + 10, cab.Y + cab.H + 50, cab.W - 20, 14, 0, 0};
        Add(l, ws);
        Add_Surface(l, ws.X + 6, ws.X + ws.W - 6, ws.Y);
    }
    Add(l, {K_RAIL, Flip(l, 200, 420), 110, 420, 0, 0, 0});
    // Added last because it stands in front of the rest of the kitchen. Tone 0 gives it wooden
    // doors, while the back counter with Tone 1 has the fabric colour.
    Bg_Piece island{K_COUNTER, Flip(l, r.Range(150, 260), 520), h + 40, 520, 150, 0, 0};
    Add(l, island);
    Add_Surface(l, island.X + 4, island.X + island.W - 4, island.Y + 2);
}

// A kitchen with a tall plate dresser, the stove in the middle and a round
// breakfast table.
void Plan_Kitchen_Dresser(Bg_Layout& l, Bg_Rng& r) {
    l.Horizon = r.Range(520, 550);
    const double h = l.Horizon, counter_top = h - 130;
    // Drawn as an open bookcase kind with four boards, not as K_DRESSER, because the boards are
    // needed as surfaces.
    Bg_Piece dresser{K_SHELF, Flip(l, r.Range(20, 50), 260), 100, 260, h + 20 - 100, 4, 0};
    Add(l, dresser);
    Add_Shelf_Surfaces(l, dresser);
    double ww = r.Range(200, 240), wx = r.Range(620, 720);
    Add(l, {K_WINDOW, Flip(l, wx, ww), 140, ww, r.Range(150, 180), 0, 0});
    for (int i = 0; i < 2; ++i) {
        Bg_Piece ws{K_WALLSHELF, Flip(l, 330, 240), 150.0 + i * 100, 240, 14, 0, 0};
        Add(l, ws);
        Add_Surface(l, ws.X + 6, ws.X + ws.W - 6, ws.Y);
    }
    // The three pieces follow each other without gaps: 300 to 460, the stove to 630 and the last
    // one to the picture's edge at 1024. Changing one width means moving its neighbours.
    Bg_Piece c1{K_COUNTER, Flip(l, 300, 160), counter_top, 160, h - counter_top + 30, 0, 1};
    Bg_Piece st{K_STOVE, Flip(l, 460, 170), counter_top, 170, h - counter_top + 30, 0, 0};
    Bg_Piece c2{K_COUNTER, Flip(l, 630, 394), counter_top, 394, h - counter_top + 30, 0, 1};
    Add(l, c1);
    Add(l, st);
    Add(l, c2);
    Add_Surface(l, c1.X, c1.X + c1.W, counter_top + 2);
    Add_Surface(l, c2.X, c2.X + c2.W, counter_top + 2);
    Bg_Piece table{K_TABLE, Flip(l, r.Range(500, 640), 220), h + r.Range(50, 80), 220, 110, 0, 0};
    Add(l, table);
    Add_Surface(l, table.X, table.X + table.W, table.Y + 2);
}

void Plan_Kitchen(Bg_Layout& l, Bg_Rng& r) {
    switch (l.Variant % 3) {
    case 0: Plan_Kitchen_Counters(l, r); break;
    case 1: Plan_Kitchen_Island(l, r); break;
    default: Plan_Kitchen_Dresser(l, r); break;
    }
}

// Horizon is the shoreline. Pieces with a negative offset from it, such as the pier and the boat,
// stand in the water, and those with a positive one on the sand.
void Plan_Seashore(Bg_Layout& l, Bg_Rng& r) {
    l.Horizon = r.Range(400, 450);
    double h = l.Horizon;
    Bg_Piece pier{K_PIER, Flip(l, r.Range(-40, 40), 420), h - 110, 420, 120, 0, 0};
    Add(l, pier);
    Add_Surface(l, pier.X + 10, pier.X + pier.W - 10, pier.Y + 2);
    Add(l, {K_BOAT, Flip(l, r.Range(560, 760), 150), h - 110, 150, 60, 0, 0});
    double hw = r.Range(180, 220);
    Bg_Piece hut{K_HUT, Flip(l, r.Range(760, 1000 - hw), hw), h - 180, hw, 260, 0, l.Variant % 2};
    Add(l, hut);
    // The same sum that Paint_Hut uses for its counter, plus 2 px so that objects sink in
    // slightly.
    Add_Surface(l, hut.X - 6, hut.X + hut.W + 6, hut.Y + hut.H * 0.3 + 30 + hut.H * 0.35 + 2);
    Add(l, {K_PALM, Flip(l, r.Range(-30, 60), 220), h - 230, 220, 420, 0, l.Mirror ? 1 : 0});
    Add(l, {K_UMBRELLA, r.Range(380, 620), h + 20, 220, 200, 0, 0});
    for (int i = 0; i < 2; ++i) Add(l, {K_TOWEL, r.Range(100, 800), h + r.Range(150, 260), 200, 80, 0, r.Int(0, 2)});
    for (int i = 0; i < 4; ++i) {
        double rw = r.Range(90, 170), rh = rw * r.Range(0.5, 0.7);
        // The random value places the rock's foot on the sand; its height is then subtracted to
        // get the top. A later rock may cover an earlier one, whatever their depths.
        Bg_Piece rock{K_ROCK, r.Range(0, 1024 - rw), h + r.Range(60, 280) - rh, rw, rh, 0, 0};
        Add(l, rock);
        Add_Surface(l, rock.X + rw * 0.3, rock.X + rw * 0.7, rock.Y + rh * 0.15);
    }
    Bg_Piece table{K_TABLE, Flip(l, r.Range(560, 700), 150), h + r.Range(120, 180), 150, 90, 0, 0};
    Add(l, table);
    Add_Surface(l, table.X, table.X + table.W, table.Y + 2);
}

}  // namespace

Bg_Theme Bg_Theme_Of(int level) {
    // Levels 1 to 10 give 0, 11 to 20 give 1, and so on to 4 for 41 to 50. Numbers outside that
    // range are clamped to the first or last theme. The cast relies on the order of the values in
    // Bg_Theme.
    int bunch = std::clamp((level - 1) / 10, 0, 4);
    return static_cast<Bg_Theme>(bunch);
}

// Depends on nothing but the level, so the scene painter and the decoy planner can each call it
// and get the same furniture. Variant and Mirror must be set before the theme's planner runs,
// because the planners read both.
Bg_Layout Plan_Layout(int level) {
    Bg_Layout l;
    l.Level = level;
    l.Theme = Bg_Theme_Of(level);
    // The second modulo keeps the result within 0..9 even for levels below 1, where C++ gives a
    // negative remainder: level 0 yields 9 instead of -1, which would be an invalid index into
    // TIMES.
    l.Variant = ((level - 1) % 10 + 10) % 10;
    l.Seed = Bg_Seed(level, 1);
    Bg_Rng r(l.Seed);
    // Times of day cycle through the bunch; palettes and sides vary on their own beat.
    static constexpr Bg_Time TIMES[10] = {Bg_Time::Day,   Bg_Time::Morning, Bg_Time::Evening, Bg_Time::Day,   Bg_Time::Night,
                                          Bg_Time::Morning, Bg_Time::Day,   Bg_Time::Evening, Bg_Time::Night, Bg_Time::Day};
    l.Time = TIMES[l.Variant];
    // Steps through the rows as 0, 3, 1, 4, 2 and then repeats, so neighbouring levels differ in
    // colour and the same row returns after five levels.
    l.Palette = (l.Variant * 3) % 5;
    // True for variants 2, 3, 6 and 7.
    l.Mirror = (l.Variant % 4) >= 2;
    switch (l.Theme) {
    case Bg_Theme::Room: Plan_Room(l, r); break;
    case Bg_Theme::Garden: Plan_Garden(l, r); break;
    case Bg_Theme::Attic: Plan_Attic(l, r); break;
    case Bg_Theme::Kitchen: Plan_Kitchen(l, r); break;
    case Bg_Theme::Seashore: Plan_Seashore(l, r); break;
    }
    return l;
}

void Paint_Scene(cairo_t* cr, const Bg_Layout& l) {
    // Painting has its own stream, derived from the layout's seed, so it does not depend on how
    // many draws the planner made. Painting the same layout twice gives the same details. Within
    // the scene the pieces share this stream, so an extra draw in one painter alters all that
    // follow.
    Bg_Rng r(l.Seed ^ 0xA5A5ull);
    const Palette& pal = Palette_Of(l);
    const bool night = l.Time == Bg_Time::Night;
    // Fireplaces, lamps, bulbs and ovens glow in the evening and at night.
    const bool lamps = night || l.Time == Bg_Time::Evening;
    cairo_save(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    bool outdoor = l.Theme == Bg_Theme::Garden || l.Theme == Bg_Theme::Seashore;
    switch (l.Theme) {
    case Bg_Theme::Room:
        Wallpaper(cr, r, l, pal, l.Horizon);
        Floor(cr, r, pal, l.Horizon);
        Floor_Shade(cr, l.Horizon);
        break;
    case Bg_Theme::Garden:
        // The sky continues 40 px below the horizon, and the grass painted next covers that part,
        // so no bare line can show between them.
        Paint_Sky(cr, r, 0, 0, BG_W, l.Horizon + 40, l.Time);
        Grass(cr, r, pal, l.Horizon, night);
        break;
    case Bg_Theme::Attic:
        Wood(cr, r, 0, 0, BG_W, l.Horizon, pal.wall, 40, true);
        Wood(cr, r, 0, l.Horizon, BG_W, BG_H - l.Horizon, pal.floor, 30, false);
        Floor_Shade(cr, l.Horizon);
        break;
    case Bg_Theme::Kitchen:
        Set(cr, pal.wall);
        cairo_paint(cr);
        Tiles(cr, r, pal, l.Horizon - 300, l.Horizon, 40);
        // Tiles before floor, and floor before shade: each step covers the overhang of the one
        // before or darkens it.
        Checker_Floor(cr, pal, l.Horizon);
        Floor_Shade(cr, l.Horizon);
        break;
    case Bg_Theme::Seashore:
        Paint_Sky(cr, r, 0, 0, BG_W, l.Horizon - 140, l.Time);
        Sea_And_Sand(cr, r, l, pal);
        break;
    }
    // Painted strictly in list order, so what covers what was decided by the planner.
    for (const Bg_Piece& p : l.Pieces) {
        switch (p.Kind) {
        case K_WINDOW: Paint_Window(cr, r, l, p, pal); break;
        case K_SHELF: Paint_Shelf(cr, r, p, pal); break;
        case K_TABLE: Paint_Table(cr, p, pal, l.Theme != Bg_Theme::Seashore); break;
        case K_SOFA: Paint_Sofa(cr, p, pal); break;
        case K_FIREPLACE: Paint_Fireplace(cr, r, p, pal, lamps); break;
        case K_FRAME: Paint_Frame(cr, r, p, pal); break;
        case K_RUG: Paint_Rug(cr, p, pal); break;
        case K_LAMP: Paint_Lamp(cr, p, pal, lamps); break;
        case K_PLANT: Paint_Plant(cr, r, p, pal); break;
        case K_DRESSER: Paint_Dresser(cr, p, pal); break;
        case K_TREE: Paint_Tree(cr, r, p, pal, night); break;
        case K_FENCE: Paint_Fence(cr, p, pal); break;
        case K_BUSH: Paint_Bush(cr, r, p, pal, p.Tone == 0); break;
        case K_SHED: Paint_Shed(cr, r, p, pal); break;
        case K_BENCH: Paint_Bench(cr, p, pal); break;
        case K_POND: Paint_Pond(cr, p); break;
        case K_FLOWERBED: Paint_Flowerbed(cr, r, p, pal); break;
        case K_HILL: Paint_Hill(cr, p, night ? Hex(0x2B4A5E) : (p.Tone ? Hex(0x8FC7A0) : Hex(0xA9D3B5))); break;
        case K_BEAM: Paint_Beam(cr, r, p, pal); break;
        case K_CRATE: Paint_Crate(cr, r, p, pal); break;
        case K_TRUNK: Paint_Trunk(cr, p, pal); break;
        // Besides evening and night, the bulb also burns by day in variants 0, 3, 6 and 9.
        case K_BULB: Paint_Bulb(cr, p, lamps || l.Variant % 3 == 0); break;
        case K_ROUNDWINDOW: Paint_Round_Window(cr, r, l, p, pal); break;
        case K_MIRROR: Paint_Mirror(cr, p, pal); break;
        case K_CABINET: Paint_Cabinet(cr, p, pal); break;
        case K_COUNTER: Paint_Counter(cr, r, p, pal); break;
        case K_STOVE: Paint_Stove(cr, p, lamps); break;
        case K_FRIDGE: Paint_Fridge(cr, p, pal); break;
        case K_RAIL: Paint_Rail(cr, p); break;
        case K_PALM: Paint_Palm(cr, r, p, night); break;
        case K_PIER: Paint_Pier(cr, r, p, pal); break;
        case K_HUT: Paint_Hut(cr, r, p, pal); break;
        case K_UMBRELLA: Paint_Umbrella(cr, p, pal); break;
        case K_ROCK: Paint_Rock(cr, r, p); break;
        case K_BOAT: Paint_Boat(cr, p, pal); break;
        case K_TOWEL: Paint_Towel(cr, p, pal); break;
        case K_WALLSHELF: Paint_Wall_Shelf(cr, p, pal); break;
        case K_SHEET: Paint_Sheet(cr, r, p); break;
        case K_ROOF: Paint_Roof(cr, p, pal); break;
        default: break;
        }
    }
    // The tint comes after all pieces so that furniture and backdrop share one light, and the
    // darkened corners go over both. The decoys are not part of this function, so neither effect
    // reaches them here.
    Paint_Light(cr, l.Time, outdoor);
    Vignette(cr);
    cairo_restore(cr);
}
