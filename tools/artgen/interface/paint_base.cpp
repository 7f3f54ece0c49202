/*
 * Shared cairo drawing helpers: colours, a canvas, shape paths, gradient fills, blurred shadows
 * and outlined text. Density_Scope sets a per-thread factor that a Canvas copies when it is built,
 * so callers keep drawing in logical units while the surface holds more pixels. Star_Path and
 * Circle add to the current path and the gradient fills keep it, so a caller must clear it before
 * starting an unrelated shape. Text needs Load_Game_Font first; measuring, fitting and drawing
 * then share one font setup, which keeps measured and painted widths in step.
 */
#include "tools/artgen/interface/paint_base.hpp"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

#include "tools/artgen/painting/index.hpp"

namespace paint {

// Splits 0xRRGGBB into channels from 0 to 1: 0xffc93c gives 1.0, 201/255 = 0.788 and 60/255 =
// 0.235. Bits above the lowest 24 are masked off.
Rgb Hex(std::uint32_t rgb) { return {((rgb >> 16) & 0xff) / 255.0, ((rgb >> 8) & 0xff) / 255.0, (rgb & 0xff) / 255.0}; }

// Blends towards white for a positive amount and towards black for a negative one. At -0.5 every
// channel is halved; 0 returns the colour unchanged, and sizes beyond 1 are clamped.
Rgb Shade(Rgb c, double amount) {
    const double t = std::clamp(std::fabs(amount), 0.0, 1.0);
    const double target = amount > 0 ? 1.0 : 0.0;
    return {c.r + (target - c.r) * t, c.g + (target - c.g) * t, c.b + (target - c.b) * t};
}

void Set(cairo_t* cr, Rgb c, double alpha) { cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha); }

namespace {
thread_local int t_density = 1;
}  // namespace

// Remembers the previous factor so scopes can nest. They must end in reverse order, on the thread
// that opened them, or the wrong value is put back.
Density_Scope::Density_Scope(int density) : previous_(t_density) { t_density = density; }
Density_Scope::~Density_Scope() { t_density = previous_; }
int Current_Density() { return t_density; }

Canvas::Canvas(int width, int height) : w(width), h(height), density(t_density) {
    surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width * density, height * density);
    cr = cairo_create(surface);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_BEST);
    // With this scale a 100-unit canvas at density 2 is drawn across 200 pixels without the caller
    // changing any coordinates.
    if (density != 1) cairo_scale(cr, density, density);
}

Canvas::~Canvas() {
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
}

void Canvas::Save(const std::string& path) {
    cairo_surface_flush(surface);
    if (cairo_surface_write_to_png(surface, path.c_str()) != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error("cannot write " + path);
}

void Star_Path(cairo_t* cr, double cx, double cy, double r_out, double r_in, int points, double rotation_deg) {
    cairo_new_sub_path(cr);
    // Minus 90 degrees points up because y grows downwards, so the first tip is at the top. Five
    // points give ten corners 36 degrees apart, alternating between r_out and r_in.
    const double start = -M_PI / 2 + rotation_deg * M_PI / 180;
    for (int i = 0; i < points * 2; ++i) {
        const double a = start + i * M_PI / points;
        const double r = (i % 2) ? r_in : r_out;
        const double x = cx + r * std::cos(a), y = cy + r * std::sin(a);
        if (i == 0)
            cairo_move_to(cr, x, y);
        else
            cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
}

void Circle(cairo_t* cr, double cx, double cy, double r) {
    // Without a new sub-path, cairo_arc would draw a line from the current point to the start of
    // the circle.
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    cairo_close_path(cr);
}

void Fill_Vertical(cairo_t* cr, Rgb top, Rgb bottom, double y0, double y1, double alpha) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgba(p, 0, top.r, top.g, top.b, alpha);
    cairo_pattern_add_color_stop_rgba(p, 1, bottom.r, bottom.g, bottom.b, alpha);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    // The context holds its own reference to the pattern, so ours can be dropped here.
    cairo_pattern_destroy(p);
}

void Fill_Radial(cairo_t* cr, Rgb inner, Rgb outer, double cx, double cy, double r, double alpha) {
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(p, 0, inner.r, inner.g, inner.b, alpha);
    cairo_pattern_add_color_stop_rgba(p, 1, outer.r, outer.g, outer.b, alpha);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
}

namespace {

// Three box blurs of the alpha channel approximate a gaussian.
void Blur_Alpha(std::vector<float>& a, int w, int h, int radius) {
    // A radius below 1 leaves the data untouched.
    if (radius < 1) return;
    std::vector<float> tmp(a.size());
    for (int pass = 0; pass < 3; ++pass) {
        for (int y = 0; y < h; ++y) {
            double sum = 0;
            // The window starts centred on x = 0, with the edge pixel repeated for positions
            // outside the image.
            for (int x = -radius; x <= radius; ++x) sum += a[Idx(std::clamp(x, 0, w - 1), y, w)];
            for (int x = 0; x < w; ++x) {
                tmp[Idx(x, y, w)] = static_cast<float>(sum / (2 * radius + 1));
                // Slides the window one pixel by adding the entering value and dropping the
                // leaving one, so the cost per pixel does not grow with the radius. At radius 2
                // and x = 10, it adds pixel 13 and drops pixel 8.
                sum += a[Idx(std::min(x + radius + 1, w - 1), y, w)] - a[Idx(std::max(x - radius, 0), y, w)];
            }
        }
        // The vertical half reads tmp and writes back to a, so every pass ends with its result in
        // a.
        for (int x = 0; x < w; ++x) {
            double sum = 0;
            for (int y = -radius; y <= radius; ++y) sum += tmp[Idx(x, std::clamp(y, 0, h - 1), w)];
            for (int y = 0; y < h; ++y) {
                a[Idx(x, y, w)] = static_cast<float>(sum / (2 * radius + 1));
                sum += tmp[Idx(x, std::min(y + radius + 1, h - 1), w)] - tmp[Idx(x, std::max(y - radius, 0), w)];
            }
        }
    }
}

}  // namespace

// Draws the shape into an alpha mask, blurs it and paints the colour through it. The callback
// should only build a path, since the fill happens here. Call this before drawing the object
// itself, or the shadow lands on top.
void Soft_Shadow(Canvas& c, const std::function<void(cairo_t*)>& shape, double dx, double dy, int blur, double alpha,
                 Rgb colour) {
    const int pw = c.w * c.density, ph = c.h * c.density;
    cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, pw, ph);
    cairo_t* m = cairo_create(mask);
    // The shape is given in the canvas's current user space; the mask is in pixels.
    cairo_matrix_t user;
    cairo_get_matrix(c.cr, &user);
    // Translating before applying the user matrix keeps the offset in canvas units, unaffected by
    // the caller's own scaling or rotation.
    cairo_translate(m, dx * c.density, dy * c.density);
    cairo_transform(m, &user);
    shape(m);
    cairo_set_source_rgba(m, 0, 0, 0, 1);
    cairo_fill(m);
    cairo_destroy(m);
    cairo_surface_flush(mask);

    // Cairo may pad rows, so mask bytes are indexed by stride while the float copy is packed at
    // pw.
    const int stride = cairo_image_surface_get_stride(mask);
    unsigned char* data = cairo_image_surface_get_data(mask);
    std::vector<float> a(static_cast<size_t>(pw) * static_cast<size_t>(ph));
    for (int y = 0; y < ph; ++y)
        for (int x = 0; x < pw; ++x) a[Idx(x, y, pw)] = data[Idx(x, y, stride)] / 255.0f;
    // The radius is half of blur, at least 1, times the density: blur 10 at density 2 gives 10
    // pixels.
    Blur_Alpha(a, pw, ph, (blur / 2 > 0 ? blur / 2 : 1) * c.density);
    for (int y = 0; y < ph; ++y)
        for (int x = 0; x < pw; ++x)
            data[Idx(x, y, stride)] =
                static_cast<unsigned char>(std::lround(std::clamp(a[Idx(x, y, pw)], 0.0f, 1.0f) * 255));
    // Cairo must be told that the pixels were changed directly, before the mask is used as a
    // source.
    cairo_surface_mark_dirty(mask);

    cairo_save(c.cr);
    // The mask is already in device pixels, so the user matrix must not be applied a second time.
    cairo_identity_matrix(c.cr);
    Set(c.cr, colour, alpha);
    cairo_mask_surface(c.cr, mask, 0, 0);
    cairo_restore(c.cr);
    cairo_surface_destroy(mask);
}

// Expects the shape to be highlighted as the current path and clips to it. That path is gone
// afterwards, because cairo_restore brings back the clip but not the path. The fade reaches zero
// at 55 % of h, exactly where the rounded band ends (5 % + 50 %).
void Gloss(cairo_t* cr, double x, double y, double w, double h, double strength) {
    cairo_save(cr);
    cairo_clip_preserve(cr);
    cairo_new_path(cr);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y, 0, y + h * 0.55);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, strength);
    cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, 0.0);
    Rounded_Rect(cr, x + w * 0.06, y + h * 0.05, w * 0.88, h * 0.5, std::min(w, h) * 0.25);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    cairo_restore(cr);
}

namespace {

// Unlike the density, these are shared by all threads, so loading must finish before any thread
// draws text. The face has to stay open for as long as g_font uses it.
FT_Library g_ft = nullptr;
FT_Face g_face = nullptr;
cairo_font_face_t* g_font = nullptr;

void Use_Font(cairo_t* cr, double size) {
    if (!g_font) throw std::runtime_error("game font not loaded");
    cairo_set_font_face(cr, g_font);
    cairo_set_font_size(cr, size);
    cairo_font_options_t* o = cairo_font_options_create();
    // Without hinting, glyph widths scale evenly with size, which the proportional shrink in
    // Fit_Size relies on.
    cairo_font_options_set_hint_style(o, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(o, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_antialias(o, CAIRO_ANTIALIAS_GRAY);
    cairo_set_font_options(cr, o);
    cairo_font_options_destroy(o);
}

// Baseline that puts the capital letters' middle at cy.
double Baseline_For(cairo_t* cr, double cy) {
    cairo_text_extents_t e;
    cairo_text_extents(cr, "H", &e);
    return cy - (e.y_bearing + e.height / 2);
}

// Only ever shrinks: size 40 measuring 300 against a limit of 200 becomes 26.7. A max_w of zero or
// less means no limit.
double Fit_Size(cairo_t* cr, const std::string& text, double size, double max_w) {
    if (max_w <= 0) return size;
    const double w = Text_Width(cr, text, size);
    return w > max_w ? size * max_w / w : size;
}

void Text_Path(cairo_t* cr, const std::string& text, double cx, double cy, double size) {
    Use_Font(cr, size);
    cairo_text_extents_t e;
    cairo_text_extents(cr, text.c_str(), &e);
    cairo_new_path(cr);
    // Centres on the advance width rather than the inked area.
    cairo_move_to(cr, cx - e.x_advance / 2, Baseline_For(cr, cy));
    cairo_text_path(cr, text.c_str());
}

}  // namespace

void Load_Game_Font(const std::string& path) {
    // Once a font is loaded, later calls return at once, even with a different path.
    if (g_font) return;
    if (!g_ft && FT_Init_FreeType(&g_ft)) throw std::runtime_error("FreeType did not start");
    if (FT_New_Face(g_ft, path.c_str(), 0, &g_face))
        throw std::runtime_error("cannot load the game font " + path + " (missing or not a font file)");
    g_font = cairo_ft_font_face_create_for_ft_face(g_face, 0);
    if (cairo_font_face_status(g_font) != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error("cairo cannot use the game font " + path);
}

double Text_Width(cairo_t* cr, const std::string& text, double size) {
    cairo_save(cr);
    Use_Font(cr, size);
    cairo_text_extents_t e;
    cairo_text_extents(cr, text.c_str(), &e);
    cairo_restore(cr);
    return e.x_advance;
}

// Paints shadow, outline, then fill, and returns the size really used after fitting. max_w limits
// the text advance alone; the outline extends beyond it.
double Outlined_Text(cairo_t* cr, const std::string& text, double cx, double cy, double size, Rgb fill, Rgb outline,
                     double outline_w, double max_w, double shadow_alpha) {
    cairo_save(cr);
    size = Fit_Size(cr, text, size, max_w);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    if (shadow_alpha > 0) {
        // The shadow drops by 6 % of the size but at least 2 units: 2 at size 20, 6 at size 100.
        Text_Path(cr, text, cx, cy + std::max(2.0, size * 0.06), size);
        cairo_set_line_width(cr, outline_w * 2);
        Set(cr, Shade(outline, -0.5), shadow_alpha);
        cairo_stroke_preserve(cr);
        cairo_fill(cr);
    }
    Text_Path(cr, text, cx, cy, size);
    if (outline_w > 0) {
        // The stroke is centred on the glyph edge, so it is doubled; the fill then covers the
        // inner half and leaves outline_w visible outside.
        cairo_set_line_width(cr, outline_w * 2);
        Set(cr, outline);
        cairo_stroke_preserve(cr);
    }
    Set(cr, fill);
    cairo_fill(cr);
    cairo_restore(cr);
    return size;
}

double Gradient_Text(cairo_t* cr, const std::string& text, double cx, double cy, double size, Rgb top, Rgb bottom,
                     Rgb outline, double outline_w, double max_w) {
    cairo_save(cr);
    size = Fit_Size(cr, text, size, max_w);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    Text_Path(cr, text, cx, cy + size * 0.08, size);
    cairo_set_line_width(cr, outline_w * 2);
    Set(cr, Shade(outline, -0.5), 0.45);
    cairo_stroke_preserve(cr);
    cairo_fill(cr);
    Text_Path(cr, text, cx, cy, size);
    cairo_set_line_width(cr, outline_w * 2);
    Set(cr, outline);
    cairo_stroke_preserve(cr);
    // The gradient spans roughly the capitals: size 100 at cy = 200 runs from 160 to 235, and the
    // end colours continue beyond.
    Fill_Vertical(cr, top, bottom, cy - size * 0.4, cy + size * 0.35);
    // The fill kept the glyph path and cairo_restore does not remove it, so it would leak into the
    // caller's next drawing.
    cairo_new_path(cr);
    cairo_restore(cr);
    return size;
}

}  // namespace paint
