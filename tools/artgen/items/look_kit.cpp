// The drawing helpers of the looks (see look_kit.hpp).
#include "tools/artgen/items/look_kit.hpp"

namespace items {

/// Draw_Emoji for the looks: also notes the glyph, so what an item shows
/// can be checked against the other names of its level.
void Draw_Glyph(Look_Ctx& c, const std::string& utf8, double cx, double cy, double size_px, double angle_deg,
                const Emoji_Style& style) {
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
void Fill_Outline(cairo_t* cr, Rgb c, double line) {
    Set(cr, c);
    cairo_fill_preserve(cr);
    Glyph_Shading(cr);
    Set(cr, Shade(c, RIM_SHADE));
    cairo_set_line_width(cr, line * RIM_WIDTH);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

/// A thick stroke with its rim: the darker stroke first, the colour on top.
void Stroke_Outline(cairo_t* cr, Rgb c, double width, double line) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    Set(cr, Shade(c, RIM_SHADE));
    cairo_set_line_width(cr, width + line * RIM_WIDTH);
    cairo_stroke_preserve(cr);
    Set(cr, c);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

void Shine(cairo_t* cr, double alpha) {
    cairo_set_source_rgba(cr, 1, 1, 1, alpha);
    cairo_fill(cr);
}

/// A thick stroke along the current path in one flat colour (no outline).
void Plain_Stroke(cairo_t* cr, Rgb c, double width, double alpha) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    Set(cr, c, alpha);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

}  // namespace items
