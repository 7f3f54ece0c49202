// The application icon: a magnifier over a little sunny scene, in the colours
// of the logo (gold rim, brown outline, wooden handle). Written in the sizes
// desktops and launchers ask for:
//   icons/quillmere-<N>.png            N = 16 .. 512, a rounded tile on transparency
//   icons/quillmere-maskable-<N>.png   N = 192, 512, full-bleed, the motif inside
//                                      the central 80 % that a launcher's mask keeps
// Every size is painted from the vector drawing, not scaled from another PNG,
// so the small ones stay sharp.
#include <cmath>
#include <filesystem>
#include <iterator>
#include <string>

#include "tools/artgen/artgen.hpp"
#include "tools/artgen/interface/paint_base.hpp"

using namespace paint;

namespace {

// The drawing lives in a 100 x 100 unit square.
constexpr double kUnits = 100;
const Rgb kOutline = Hex(0x5a2405);
const Rgb kRim = Hex(0xffc93c);
const Rgb kHandle = Hex(0xb8743a);

/// Sky, sun, two hills and a tree over the whole unit square (the caller clips).
void Scene(cairo_t* cr) {
    cairo_rectangle(cr, 0, 0, kUnits, kUnits);
    Fill_Vertical(cr, Hex(0x7fd3ff), Hex(0xd8f3ff), 0, 62);
    cairo_new_path(cr);
    Circle(cr, 76, 22, 10);
    Fill_Radial(cr, Hex(0xfff6b0), Hex(0xffb627), 74, 20, 11);
    cairo_new_path(cr);
    // Back hill, then the front one.
    cairo_move_to(cr, 0, 66);
    cairo_curve_to(cr, 25, 44, 55, 50, 100, 60);
    cairo_line_to(cr, 100, 100);
    cairo_line_to(cr, 0, 100);
    cairo_close_path(cr);
    Fill_Vertical(cr, Hex(0x7fd06a), Hex(0x3f9a2a), 48, 100);
    cairo_new_path(cr);
    cairo_move_to(cr, 0, 82);
    cairo_curve_to(cr, 35, 66, 70, 70, 100, 78);
    cairo_line_to(cr, 100, 100);
    cairo_line_to(cr, 0, 100);
    cairo_close_path(cr);
    Fill_Vertical(cr, Hex(0x5cbf2a), Hex(0x2d7a1a), 68, 100);
    cairo_new_path(cr);
    // A little tree on the back hill.
    cairo_rectangle(cr, 11, 54, 3, 9);
    Set(cr, Hex(0x7a4a22));
    cairo_fill(cr);
    Circle(cr, 12.5, 50, 6.5);
    Fill_Radial(cr, Hex(0x8ee06a), Hex(0x2d7a1a), 10.5, 47, 7.5);
    cairo_new_path(cr);
}

/// The hidden thing the lens has found: a gold star.
void Found_Star(cairo_t* cr, double cx, double cy, double r) {
    Star_Path(cr, cx, cy, r, r * 0.45);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, r * 0.28);
    Set(cr, kOutline);
    cairo_stroke_preserve(cr);
    Fill_Vertical(cr, Hex(0xfff1a0), Hex(0xf59a1b), cy - r, cy + r);
    cairo_new_path(cr);
}

/// Brown under `colour`, as the logo strokes its magnifier; the path is kept.
void Two_Tone(cairo_t* cr, double width, Rgb colour) {
    cairo_set_line_width(cr, width);
    Set(cr, kOutline);
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, width * 0.58);
    Set(cr, colour);
    cairo_stroke_preserve(cr);
}

/// The magnifier: lens at (42, 42), handle towards the lower right.
void Magnifier(cairo_t* cr) {
    const double cx = 42, cy = 42, r = 23;
    cairo_save(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // Shadow of the whole tool on the scene.
    cairo_save(cr);
    cairo_translate(cr, 2.5, 3);
    Circle(cr, cx, cy, r + 4);
    cairo_set_source_rgba(cr, 0.1, 0.05, 0.02, 0.3);
    cairo_fill(cr);
    cairo_move_to(cr, cx + r * 0.8, cy + r * 0.8);
    cairo_line_to(cr, 84, 84);
    cairo_set_line_width(cr, 14);
    cairo_stroke(cr);
    cairo_restore(cr);

    cairo_move_to(cr, cx + r * 0.8, cy + r * 0.8);
    cairo_line_to(cr, 83, 83);
    Two_Tone(cr, 14, kHandle);
    cairo_new_path(cr);

    // Inside the lens: the scene, magnified, with the found star.
    cairo_save(cr);
    Circle(cr, cx, cy, r);
    cairo_clip(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, 1.6, 1.6);
    cairo_translate(cr, -cx, -cy + 4);
    Scene(cr);
    cairo_restore(cr);
    Circle(cr, cx, cy, r);
    cairo_set_source_rgba(cr, 0.8, 0.95, 1, 0.22);
    cairo_fill(cr);
    Found_Star(cr, cx, cy + 1, 11);
    Circle(cr, cx, cy, r);
    Two_Tone(cr, 9, kRim);
    cairo_new_path(cr);
    // Glint on the glass.
    cairo_arc(cr, cx, cy, r - 6, M_PI * 1.08, M_PI * 1.42);
    cairo_set_line_width(cr, 3.2);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.85);
    cairo_stroke(cr);
    cairo_restore(cr);
}

/// The tile: rounded, framed in brown, the scene inside, the magnifier on top.
void Paint_Tile(cairo_t* cr) {
    const double inset = 3, radius = 20;
    cairo_save(cr);
    Rounded_Rect(cr, inset, inset, kUnits - 2 * inset, kUnits - 2 * inset, radius);
    cairo_clip(cr);
    Scene(cr);
    cairo_restore(cr);
    Magnifier(cr);
    Rounded_Rect(cr, inset, inset, kUnits - 2 * inset, kUnits - 2 * inset, radius);
    cairo_set_line_width(cr, 3);
    Set(cr, kOutline);
    cairo_stroke(cr);
}

/// Full bleed for masking launchers: the scene to the edges, the magnifier
/// shrunk into the safe circle (radius 40 % of the side, centred). At 0.72
/// the handle's round end reaches 39 % of the side from the centre.
void Paint_Maskable(cairo_t* cr) {
    Scene(cr);
    cairo_save(cr);
    cairo_translate(cr, kUnits / 2, kUnits / 2);
    cairo_scale(cr, 0.72, 0.72);
    cairo_translate(cr, -kUnits / 2, -kUnits / 2);
    Magnifier(cr);
    cairo_restore(cr);
}

void Save_Icon(const std::string& path, int size, bool maskable) {
    Canvas c(size, size);
    cairo_scale(c.cr, size / kUnits, size / kUnits);
    if (maskable)
        Paint_Maskable(c.cr);
    else
        Paint_Tile(c.cr);
    c.Save(path);
}

}  // namespace

void Generate_App_Icons(const Artgen_Context& ctx) {
    const std::string dir = ctx.out_dir + "/icons";
    std::filesystem::create_directories(dir);
    const int sizes[] = {16, 24, 32, 48, 64, 128, 192, 256, 512};
    const int maskable[] = {192, 512};
    const int total = static_cast<int>(std::size(sizes) + std::size(maskable));
    int done = 0;
    for (int s : sizes) {
        Save_Icon(dir + "/quillmere-" + std::to_string(s) + ".png", s, false);
        if (ctx.progress) ctx.progress("icons", ++done, total);
    }
    for (int s : maskable) {
        Save_Icon(dir + "/quillmere-maskable-" + std::to_string(s) + ".png", s, true);
        if (ctx.progress) ctx.progress("icons", ++done, total);
    }
}
