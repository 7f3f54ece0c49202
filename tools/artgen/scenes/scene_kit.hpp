#pragma once
// The scene's painting kit: its colour arithmetic and the shapes every
// piece of furniture and scenery is built from (a soft shadow, a box in the
// house style, planks of wood, a sky with its sun or moon, a glow of light).
//
//   scenes::Box(cr, x, y, w, h, scenes::Light(pal.wood, 0.1), 4);
//   scenes::Wood(cr, rng, x, y, w, h, pal.floor, 30, false);   // boards across
//
// Image pixels, y down. Used by the pieces, the backdrops and the planes of
// scenes/ only; the rest of the generator sees scenes/scene.hpp.
#include <cairo/cairo.h>

#include <cstdint>

#include "tools/artgen/painting/colour.hpp"
#include "tools/artgen/painting/rng.hpp"
#include "tools/artgen/scenes/scene.hpp"

namespace scenes {

// ---- Colours ------------------------------------------------------------------
constexpr Rgb Hex(uint32_t v) { return {((v >> 16) & 255) / 255.0, ((v >> 8) & 255) / 255.0, (v & 255) / 255.0}; }
inline Rgb Mix(Rgb a, Rgb b, double t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }
inline Rgb Dark(Rgb c, double t) { return Mix(c, {0, 0, 0}, t); }
inline Rgb Light(Rgb c, double t) { return Mix(c, {1, 1, 1}, t); }
inline void Set(cairo_t* cr, Rgb c, double a = 1.0) { cairo_set_source_rgba(cr, c.r, c.g, c.b, a); }

inline bool Is_Outdoor(Bg_Theme t) { return t == Bg_Theme::Garden || t == Bg_Theme::Seashore; }

// ---- Shapes -------------------------------------------------------------------
/// Fills a rectangle with a vertical gradient from `top` to `bottom`.
void Fill_VGrad(cairo_t* cr, double x, double y, double w, double h, Rgb top, Rgb bottom);
/// A soft shadow: a few widening, faint copies of a rounded box.
void Soft_Shadow(cairo_t* cr, double x, double y, double w, double h, double r, double strength = 0.22);
/// An ellipse as a new sub-path of the current path.
void Ellipse(cairo_t* cr, double cx, double cy, double rx, double ry);
/// A box with a light top edge and dark outline: the house style of the pictures.
void Box(cairo_t* cr, double x, double y, double w, double h, Rgb c, double r = 6);
/// Wood: planks `plank` pixels wide with grain streaks, upright or lying.
void Wood(cairo_t* cr, Bg_Rng& rng, double x, double y, double w, double h, Rgb c, double plank, bool vertical);

// ---- Sky and light ------------------------------------------------------------
/// The sky of a time of day in a rectangle: stars and moon at night, else
/// the sun and a few clouds.
void Paint_Sky(cairo_t* cr, Bg_Rng& rng, double x, double y, double w, double h, Bg_Time t);
/// A round pool of light fading out at radius r.
void Glow(cairo_t* cr, double x, double y, double r, Rgb c, double a);

}  // namespace scenes
