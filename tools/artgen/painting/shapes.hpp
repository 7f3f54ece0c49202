#pragma once
// Paths every drawing of the generator shares.
#include <cairo.h>

/// A rectangle with corners of radius r (at most half the shorter side), as
/// a closed sub-path of the current path; the caller fills or strokes it.
void Rounded_Rect(cairo_t* cr, double x, double y, double w, double h, double r);
