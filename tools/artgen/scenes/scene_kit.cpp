// The shapes of the scene's painting kit (see scene_kit.hpp).
#include "tools/artgen/scenes/scene_kit.hpp"

#include <algorithm>
#include <cmath>

#include "tools/artgen/painting/shapes.hpp"
#include "tools/artgen/scenes/scene_tables.hpp"

namespace scenes {

// ---- Shapes -------------------------------------------------------------------
void Fill_VGrad(cairo_t* cr, double x, double y, double w, double h, Rgb top, Rgb bottom) {
    // Both ends of the gradient share one x, so the colour changes with y alone, from the top edge
    // of this rectangle to its bottom.
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y, 0, y + h);
    cairo_pattern_add_color_stop_rgb(p, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(p, 1, bottom.r, bottom.g, bottom.b);
    cairo_set_source(cr, p);
    cairo_rectangle(cr, x, y, w, h);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}
// A soft shadow: a few widening, faint copies of a rounded box.
void Soft_Shadow(cairo_t* cr, double x, double y, double w, double h, double r, double strength) {
    // Each copy grows by 3 pixels a side, from 3 up to 18, and carries a sixth of the strength.
    // Where all six overlap, the default 0.22 builds up to about 0.20, and it thins out step by
    // step towards the rim. The shift of 6 right and 8 down puts the light at the upper left.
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
    // A unit circle is stretched to the two radii. Neither may be zero, since cairo rejects a
    // scale that cannot be inverted and the context then stays in an error state.
    cairo_scale(cr, rx, ry);
    // Without this, cairo would draw a line from the current point to the start of the arc when
    // several ellipses share one path.
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    // The path outlives the restore, but the stretch does not, so a later stroke has the same line
    // width all round.
    cairo_restore(cr);
}
// A box with a light top edge and dark outline: the house style of the pictures.
void Box(cairo_t* cr, double x, double y, double w, double h, Rgb c, double r) {
    Rounded_Rect(cr, x, y, w, h, r);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y, 0, y + h);
    Rgb t = Light(c, 0.12), b = Dark(c, 0.12);
    cairo_pattern_add_color_stop_rgb(p, 0, t.r, t.g, t.b);
    cairo_pattern_add_color_stop_rgb(p, 1, b.r, b.g, b.b);
    cairo_set_source(cr, p);
    // The path is kept for the outline, which is centred on the edge and so reaches 1.25 pixels
    // outside the box.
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
    // The last plank is drawn at full width even when less is left: 100 across with planks of 30
    // gives a fourth one from 90 to 120, cut here at 100. The plank width must be well above 6, as
    // the grain keeps 3 pixels from both seams and the loop advances by that width.
    cairo_clip(cr);
    Set(cr, c);
    cairo_paint(cr);
    double len = vertical ? w : h;
    for (double p = 0; p < len; p += plank) {
        bool lighter = rng.Chance(0.5);
        double amount = rng.Range(0.1, 0.6);
        // Tones stay near the base colour: at most 0.6 of the way to a shade that is itself 0.2
        // lighter or 0.15 darker.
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
            // Every row draws its own first joint within 200 pixels and then fresh gaps of 160 to
            // 320, so joints in neighbouring rows seldom line up.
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
void Paint_Sky(cairo_t* cr, Bg_Rng& rng, double x, double y, double w, double h, Bg_Time t) {
    Sky s = Sky_Of(t);
    Fill_VGrad(cr, x, y, w, h, s.top, s.bottom);
    cairo_save(cr);
    cairo_rectangle(cr, x, y, w, h);
    cairo_clip(cr);
    if (t == Bg_Time::Night) {
        // One star for each 900 square pixels, so a sky of 300 by 300 gets 100 and a small window
        // only a few.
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
        // The glow is clear at 3.5 sun radii and stays clear beyond, so painting the whole clip
        // changes only the sky near the sun. The disc goes on top afterwards.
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
            // Five puffs side by side, the second and fourth raised, form one path with a single
            // fill. Filling them one by one would show the overlaps as brighter patches, because
            // the white is translucent.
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
    // The colour has faded to nothing at r, so the circle's edge can't be seen. The arc adds to
    // whatever path is open, so the context should arrive with none.
    cairo_arc(cr, x, y, r, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

}  // namespace scenes
