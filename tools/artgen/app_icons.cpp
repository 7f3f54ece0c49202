// The app's icons (icons/ in the asset folder): a magnifier over a found
// star, on the page's teal. Each size is drawn at that size rather than
// scaled from the largest, so the small ones stay sharp.
//   quillmere-N.png           rounded square, transparent corners (tabs, home screens)
//   quillmere-maskable-N.png  fills its square; the picture stays inside the
//                             middle circle (40% of the side in radius) that
//                             every launcher's mask keeps
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <string>

#include "tools/artgen/artgen.hpp"
#include "tools/artgen/paint_base.hpp"

namespace {

using paint::Hex;
using paint::Set;

constexpr int kSizes[] = {32, 192, 512};
constexpr int kMaskableSizes[] = {192, 512};
// Radius of the picture (magnifier and star) as a share of the side.
constexpr double kPictureRadius = 0.40;   // rounded square
constexpr double kMaskableRadius = 0.42;  // its farthest point (0.87 of it) inside the safe circle

void Background(cairo_t* cr, int size, bool maskable) {
    const double s = size;
    if (maskable) {
        cairo_rectangle(cr, 0, 0, s, s);
    } else {
        const double inset = s * 0.03;
        paint::Rounded_Rect(cr, inset, inset, s - 2 * inset, s - 2 * inset, s * 0.2);
    }
    paint::Fill_Radial(cr, Hex(0x2a9d96), Hex(0x0e3a3c), s * 0.5, s * 0.42, s * 0.72);
    cairo_new_path(cr);
}

/// The magnifier and the star, in a unit circle around the centre (y down).
void Picture(cairo_t* cr) {
    const double lx = -0.16, ly = -0.16, lr = 0.5;  // the lens
    // Handle: dark edge under a wooden core, round ends; it starts under the ring.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    const double h0 = (lr + 0.05) / std::sqrt(2.0), h1 = 0.52;
    cairo_move_to(cr, lx + h0, ly + h0);
    cairo_line_to(cr, h1, h1);
    cairo_set_line_width(cr, 0.26);
    Set(cr, Hex(0x5a2405));
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 0.15);
    Set(cr, Hex(0xb8743a));
    cairo_stroke(cr);
    // Glass, then the star it has just found, then the ring and a glint.
    paint::Circle(cr, lx, ly, lr);
    cairo_set_source_rgba(cr, 0.8, 0.95, 1, 0.35);
    cairo_fill(cr);
    paint::Star_Path(cr, lx, ly + 0.02, 0.3, 0.13);
    Set(cr, Hex(0x7a3f00));
    cairo_set_line_width(cr, 0.07);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
    paint::Fill_Vertical(cr, Hex(0xfff1a0), Hex(0xf59a1b), ly - 0.28, ly + 0.3);
    cairo_new_path(cr);
    paint::Circle(cr, lx, ly, lr);
    cairo_set_line_width(cr, 0.17);
    Set(cr, Hex(0x5a2405));
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 0.1);
    Set(cr, Hex(0xffc93c));
    cairo_stroke(cr);
    paint::Circle(cr, lx - lr * 0.42, ly - lr * 0.42, lr * 0.13);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.9);
    cairo_fill(cr);
}

void Icon(const std::string& path, int size, bool maskable) {
    paint::Canvas c(size, size);
    Background(c.cr, size, maskable);
    cairo_save(c.cr);
    cairo_translate(c.cr, size * 0.5, size * 0.5);
    const double radius = (maskable ? kMaskableRadius : kPictureRadius) * size;
    cairo_scale(c.cr, radius, radius);
    Picture(c.cr);
    cairo_restore(c.cr);
    c.Save(path);
}

}  // namespace

void Generate_App_Icons(const Artgen_Context& ctx) {
    try {
        const std::filesystem::path dir = std::filesystem::path(ctx.out_dir) / "icons";
        std::filesystem::create_directories(dir);
        for (int size : kSizes) Icon((dir / ("quillmere-" + std::to_string(size) + ".png")).string(), size, false);
        for (int size : kMaskableSizes)
            Icon((dir / ("quillmere-maskable-" + std::to_string(size) + ".png")).string(), size, true);
        if (ctx.progress) ctx.progress("icons", 1, 1);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "artgen: app icons failed: %s\n", e.what());
        std::exit(1);
    }
}
