/*
 * Builds a rounded rectangle from four corner arcs, which cairo joins with straight sides.
 */
#include "tools/artgen/painting/shapes.hpp"

#include <algorithm>
#include <cmath>

void Rounded_Rect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // A 10 x 4 rectangle asked for r = 3 gets 2.
    r = std::min({r, w / 2, h / 2});
    // Without this, cairo would draw a line from the current point to the first arc.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 1.5 * M_PI);
    cairo_close_path(cr);
}
