// The back plane: wallpaper, floors, tiles, grass, sea and sand, painted
// before any piece.
#include <algorithm>
#include <cmath>

#include "tools/artgen/painting/shapes.hpp"
#include "tools/artgen/scenes/scene_kit.hpp"
#include "tools/artgen/scenes/scene_pieces.hpp"

namespace scenes {

// The variant picks the pattern by remainder of three, so variants 0, 3, 6 and 9 get stripes and
// variant 7 gets diamonds. h is the height of the wall from the top of the picture.
void Wallpaper(cairo_t* cr, Bg_Rng& rng, const Bg_Layout& l, const Palette& pal, double h) {
    Set(cr, pal.wall);
    cairo_rectangle(cr, 0, 0, BG_W, h);
    cairo_fill(cr);
    int pattern = l.Variant % 3;
    Set(cr, pal.wall2, 0.8);
    if (pattern == 0) {
        for (double x = 0; x < BG_W; x += 48) cairo_rectangle(cr, x, 0, 22, h);
        // All stripes gather in one path and are filled together, in the 0.8 opaque colour set
        // above.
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
    // The rail spans y 108 to 114, below the rows the header strip covers (BG_VISIBLE_TOP is 88),
    // so it stays in view.
    Set(cr, Dark(pal.wall2, 0.2), 0.6);
    cairo_rectangle(cr, 0, 108, BG_W, 6);
    cairo_fill(cr);
}

void Floor(cairo_t* cr, Bg_Rng& rng, const Palette& pal, double y) {
    Wood(cr, rng, 0, y, BG_W, BG_H - y, pal.floor, 34, false);
}

// Shadow band at the foot of the wall (drawn after the floor wood).
void Floor_Shade(cairo_t* cr, double y) {
    // Gradient and rectangle share the same 50 pixels, so the shade reaches zero exactly where the
    // rectangle ends and leaves no visible edge.
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y, 0, y + 50);
    cairo_pattern_add_color_stop_rgba(g, 0, 0, 0, 0, 0.3);
    cairo_pattern_add_color_stop_rgba(g, 1, 0, 0, 0, 0);
    cairo_set_source(cr, g);
    cairo_rectangle(cr, 0, y, BG_W, 50);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

// size must be above zero or the loops never advance. A row that starts before y1 is drawn whole:
// with y0 = 0, y1 = 100 and size = 40 the last row starts at 80 and its tiles end at 119.
void Tiles(cairo_t* cr, Bg_Rng& rng, const Palette& pal, double y0, double y1, double size) {
    for (double y = y0; y < y1; y += size)
        for (double x = 0; x < BG_W; x += size) {
            // Each tile is filled on its own because its tone is drawn separately; the one pixel
            // inset leaves a two pixel joint for the lines below.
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
    // Seven rows, 22 pixels high and each 1.25 times the last, reach about 331 pixels below y; a
    // floor starting at 437 or lower is covered to the picture's bottom.
    double yy = y, rh = 22;
    for (int i = 0; i < 8; ++i) {
        rows[i] = yy;
        yy += rh;
        rh *= 1.25;
    }
    for (int r = 0; r < 7; ++r) {
        double ya = rows[r], yb = rows[r + 1];
        for (int c = -12; c < 24; ++c) {
            // The remainder of a negative odd sum is -1, so comparing with zero keeps the
            // alternation right for negative columns too.
            if ((r + c) % 2 == 0) continue;
            // Columns fan out from the centre, x = 512. For c = 4 the left edge is at 256 on the
            // first row's top and about 237 at its bottom, 22 pixels down. A row's bottom spread
            // equals the next row's top spread, so the checks join without gaps.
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
        // Blades lengthen towards the viewer: 6 pixels at the horizon, about 16 at the bottom when
        // y is 520.
        double x = rng.Range(0, BG_W), yy = rng.Range(y, BG_H), len = 6 + (yy - y) * 0.04;
        cairo_move_to(cr, x, yy);
        cairo_line_to(cr, x + rng.Range(-3, 3), yy - len);
        Set(cr, rng.Chance(0.5) ? Dark(g, 0.25) : Light(g, 0.2), 0.6);
        cairo_set_line_width(cr, 1.6);
        cairo_stroke(cr);
    }
}

void Sea_And_Sand(cairo_t* cr, Bg_Rng& rng, const Bg_Layout& l, const Palette& pal) {
    // Horizon is the shoreline here, and the water begins 150 pixels above it.
    double sea_top = l.Horizon - 150, shore = l.Horizon;
    Rgb sea = pal.wall, deep = pal.wall2;
    if (l.Time == Bg_Time::Night) {
        sea = Dark(sea, 0.5);
        deep = Dark(deep, 0.5);
    }
    // The water runs 40 pixels past the shore so that the dips of the wavy sand edge show sea
    // behind them.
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
        // The edge never dips below shore + 10, since no end or control point does. The first
        // pass, at x = 0, only makes a small loop left of the picture.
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
    // The path is kept so that the foam stroke follows exactly the edge just filled.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.7);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    for (int i = 0; i < 600; ++i) {
        // Separate statements fix the order of the random draws; as arguments of one call they
        // could be evaluated in any order and the grains could differ between compilers.
        double gx = rng.Range(0, BG_W);
        double gy = rng.Range(shore + 10, BG_H);
        double gr = rng.Range(0.8, 2);
        cairo_arc(cr, gx, gy, gr, 0, 2 * M_PI);
        Set(cr, rng.Chance(0.5) ? Dark(sand, 0.2) : Light(sand, 0.3), 0.6);
        cairo_fill(cr);
    }
}

}  // namespace scenes
