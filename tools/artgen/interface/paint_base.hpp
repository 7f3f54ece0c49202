#pragma once
// Drawing basics shared by the interface images: a canvas that saves as PNG,
// colours, rounded shapes, gradients, soft shadows and outlined words in the
// game font.
//
//   paint::Load_Game_Font(out_dir + "/fonts/WendyOne-Regular.ttf");
//   paint::Canvas c(200, 80);
//   paint::Rounded_Rect(c.cr, 4, 4, 192, 72, 36);
//   paint::Fill_Vertical(c.cr, paint::Hex(0x7ed957), paint::Hex(0x3f9a2a), 4, 76);
//   paint::Outlined_Text(c.cr, "Next", 100, 40, 40, paint::Hex(0xffffff), paint::Hex(0x2d5e12), 6);
//   c.Save(out_dir + "/level_next.png");
//
// Coordinates are cairo's: origin top-left, y down, in design pixels (the
// 1024 x 768 frame). Inside a Density_Scope of 2 a canvas has twice the
// pixels on each side and the same drawing lands on them scaled, so the
// double-density twin comes from the same code. Everything here is
// deterministic; the font is loaded once and shared (not thread-safe: the
// interface images are painted on one thread).
#include <cairo.h>

#include <cstdint>
#include <functional>
#include <string>

#include "tools/artgen/painting/colour.hpp"
#include "tools/artgen/painting/shapes.hpp"

namespace paint {

using ::Rgb;
using ::Rounded_Rect;
Rgb Hex(std::uint32_t rgb);
/// Mixes towards white (amount > 0) or black (amount < 0), |amount| <= 1.
Rgb Shade(Rgb c, double amount);
void Set(cairo_t* cr, Rgb c, double alpha = 1.0);

/// The pixels per design pixel of the canvases made on this thread while it
/// lives (1 outside any scope); scopes nest and restore the previous value.
class Density_Scope {
public:
    explicit Density_Scope(int density);
    ~Density_Scope();
    Density_Scope(const Density_Scope&) = delete;
    Density_Scope& operator=(const Density_Scope&) = delete;

private:
    int previous_;
};
int Current_Density();

/// An ARGB image the size of one asset (width x height design pixels, times
/// the current density in real pixels); transparent at the start.
class Canvas {
public:
    Canvas(int width, int height);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;
    /// Writes the PNG; throws std::runtime_error naming the file on failure.
    void Save(const std::string& path);

    cairo_surface_t* surface = nullptr;
    cairo_t* cr = nullptr;
    int w = 0, h = 0;  // design pixels: what the drawing code works in
    int density = 1;   // real pixels per design pixel
};

// --- shapes (paths only; the caller fills or strokes) ---
void Star_Path(cairo_t* cr, double cx, double cy, double r_out, double r_in, int points = 5, double rotation_deg = 0);
void Circle(cairo_t* cr, double cx, double cy, double r);

// --- fills ---
/// Fills the current path with a vertical gradient from `top` (at y0) to `bottom` (at y1), keeping the path.
void Fill_Vertical(cairo_t* cr, Rgb top, Rgb bottom, double y0, double y1, double alpha = 1.0);
/// Fills the current path with a radial gradient, keeping the path.
void Fill_Radial(cairo_t* cr, Rgb inner, Rgb outer, double cx, double cy, double r, double alpha = 1.0);

/// Paints a blurred, offset copy of a shape as a shadow. `shape` adds the
/// path (in canvas coordinates) of the thing that casts it; the offset and
/// the blur are in design pixels, so a denser canvas blurs over more pixels.
void Soft_Shadow(Canvas& c, const std::function<void(cairo_t*)>& shape, double dx, double dy, int blur, double alpha,
                 Rgb colour = {0.12, 0.06, 0.02});

/// Glossy light band over the upper part of the current path (clipped to it).
void Gloss(cairo_t* cr, double x, double y, double w, double h, double strength = 0.35);

// --- words ---
/// Loads the TrueType game font; throws std::runtime_error with the path and reason when it cannot.
void Load_Game_Font(const std::string& path);
/// Width the text takes at `size` (logical advance).
double Text_Width(cairo_t* cr, const std::string& text, double size);
/// Draws centred text with an outline of `outline_w` pixels and a small drop
/// shadow. When max_w > 0 the size shrinks until the text fits.
/// Returns the size used.
double Outlined_Text(cairo_t* cr, const std::string& text, double cx, double cy, double size, Rgb fill, Rgb outline,
                     double outline_w, double max_w = 0, double shadow_alpha = 0.35);
/// Same, filled with a vertical gradient (logo words).
double Gradient_Text(cairo_t* cr, const std::string& text, double cx, double cy, double size, Rgb top, Rgb bottom,
                     Rgb outline, double outline_w, double max_w = 0);

}  // namespace paint
