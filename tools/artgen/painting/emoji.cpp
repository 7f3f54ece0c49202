// The emoji font is opened once; each glyph's bitmap is decoded once and
// kept as plain premultiplied pixels, so painting needs no lock and no
// shared cairo object.
#include "tools/artgen/painting/emoji.hpp"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb-ft.h>
#include <hb.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>
#include <numbers>
#include <vector>

#include "tools/artgen/painting/index.hpp"

namespace {

constexpr const char* DEFAULT_FONT = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";
// It steers the choice of strike in the constructor and also stands in for the cell height when
// the font's metrics give nothing above zero.
constexpr int STRIKE_PPEM = 109;  // the font's one bitmap size

// A glyph that could not be loaded stays at 0 x 0, and shape() then leaves it out of the placed
// glyphs.
struct Glyph_Bitmap {
    int width = 0, height = 0;
    int left = 0, top = 0;            // bearing from the pen, y up
    std::vector<std::uint32_t> argb;  // premultiplied, cairo's ARGB32 layout
};

// The bitmap belongs to the font's `bitmaps_` map. Map nodes do not move when others are added and
// none is erased, so the pointer stays good.
struct Placed_Glyph {
    const Glyph_Bitmap* bitmap;
    double x, y;  // top-left corner, y down, strike pixels
};

// The box encloses the placed bitmaps, not their advances, because Draw_Emoji centres the text on
// what is seen.
struct Shaped {
    std::vector<Placed_Glyph> glyphs;
    bool all_present = true;
    double min_x = 0, min_y = 0, max_x = 0, max_y = 0;
};

// The mutex guards both caches and the FreeType face, whose glyph slot is overwritten by each
// load. What shape() hands out is not changed afterwards, so callers read it without the lock.
class Emoji_Font {
public:
    static Emoji_Font& get() {
        static Emoji_Font font;
        return font;
    }

    const std::string& error() const { return error_; }
    double cell_height() const { return cell_height_; }

    /// Shapes once per text; the result lives as long as the program.
    const Shaped* shape(const std::string& utf8) {
        std::lock_guard<std::mutex> lock(mutex_);
        // After a failed start `hb_font_` is null, so nothing below may run.
        if (!error_.empty()) return nullptr;
        auto it = shaped_.find(utf8);
        if (it != shaped_.end()) return it->second.get();

        auto s = std::make_unique<Shaped>();
        hb_buffer_t* buf = hb_buffer_create();
        hb_buffer_add_utf8(buf, utf8.c_str(), static_cast<int>(utf8.size()), 0, -1);
        // Shaping needs a direction and script; they are derived from the text itself.
        hb_buffer_guess_segment_properties(buf);
        hb_shape(hb_font_, buf, nullptr, 0);
        unsigned n = 0;
        hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buf, &n);
        hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buf, &n);
        double pen = 0;
        bool first = true;
        for (unsigned i = 0; i < n; ++i) {
            // After shaping, `codepoint` holds the font's glyph index, no longer a Unicode value,
            // and index 0 is the missing glyph.
            if (info[i].codepoint == 0) s->all_present = false;
            const Glyph_Bitmap* g = bitmap_locked(info[i].codepoint);
            if (g && g->width > 0 && g->height > 0) {
                double x = pen + pos[i].x_offset / 64.0 + g->left;
                // Offsets and bearings count up while y here counts down, hence the signs: no
                // offset and a top of 100 give y = -100, a hundred pixels above the baseline.
                // HarfBuzz positions are in 1/64 pixel.
                double y = -pos[i].y_offset / 64.0 - g->top;
                s->glyphs.push_back({g, x, y});
                // The box starts from the first glyph rather than from zeros, which would stretch
                // it to the pen's origin.
                if (first) {
                    s->min_x = x, s->min_y = y, s->max_x = x + g->width, s->max_y = y + g->height;
                    first = false;
                } else {
                    s->min_x = std::min(s->min_x, x), s->min_y = std::min(s->min_y, y);
                    s->max_x = std::max(s->max_x, x + g->width), s->max_y = std::max(s->max_y, y + g->height);
                }
            }
            // The pen also moves past a glyph without a bitmap, so those after it keep their
            // places.
            pen += pos[i].x_advance / 64.0;
        }
        hb_buffer_destroy(buf);
        const Shaped* out = s.get();
        shaped_.emplace(utf8, std::move(s));
        return out;
    }

private:
    Emoji_Font() {
        const char* env = std::getenv("QM_EMOJI_FONT");
        std::string path = env && *env ? env : DEFAULT_FONT;
        if (FT_Init_FreeType(&library_)) {
            error_ = "cannot start FreeType";
            return;
        }
        if (FT_New_Face(library_, path.c_str(), 0, &face_)) {
            error_ = "cannot open the emoji font " + path;
            face_ = nullptr;
            return;
        }
        // Pick the strike closest to the one we expect; a bitmap font has
        // no scalable outlines.
        int best = -1;
        // With strikes of 64 and 128 the distances to 109 are 45 and 19, so the second wins; on a
        // tie the earlier one stays.
        for (int i = 0; i < face_->num_fixed_sizes; ++i) {
            int ppem = static_cast<int>(face_->available_sizes[i].y_ppem / 64);
            if (best < 0 || std::abs(ppem - STRIKE_PPEM) <
                                std::abs(static_cast<int>(face_->available_sizes[best].y_ppem / 64) - STRIKE_PPEM))
                best = i;
        }
        if (best < 0 || FT_Select_Size(face_, best)) {
            error_ = "the emoji font " + path + " has no bitmap strike";
            return;
        }
        // The descender is negative below the baseline, so subtracting adds it: (6400 + 1600) / 64
        // = 125 pixels.
        cell_height_ = static_cast<double>(face_->size->metrics.ascender - face_->size->metrics.descender) / 64.0;
        if (cell_height_ <= 0) cell_height_ = STRIKE_PPEM;
        // This must follow the strike's selection, since HarfBuzz takes its scale from the face's
        // current size.
        hb_font_ = hb_ft_font_create_referenced(face_);
        hb_ft_font_set_load_flags(hb_font_, FT_LOAD_COLOR);
    }

    ~Emoji_Font() {
        // The HarfBuzz font holds a reference to the face, and the face belongs to the library, so
        // they go in this order. The checks cover a constructor that returned early.
        if (hb_font_) hb_font_destroy(hb_font_);
        if (face_) FT_Done_Face(face_);
        if (library_) FT_Done_FreeType(library_);
    }

    // Call with `mutex_` held; locking it again here would deadlock. The entry is added before
    // loading, so a glyph that fails is remembered as empty and not tried again.
    const Glyph_Bitmap* bitmap_locked(unsigned gid) {
        auto it = bitmaps_.find(gid);
        if (it != bitmaps_.end()) return &it->second;
        Glyph_Bitmap& g = bitmaps_[gid];
        if (FT_Load_Glyph(face_, gid, FT_LOAD_COLOR) != 0) return &g;
        FT_GlyphSlot slot = face_->glyph;
        if (slot->format != FT_GLYPH_FORMAT_BITMAP && FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) return &g;
        const FT_Bitmap& bm = slot->bitmap;
        g.width = static_cast<int>(bm.width);
        g.height = static_cast<int>(bm.rows);
        g.left = slot->bitmap_left;
        g.top = slot->bitmap_top;
        g.argb.assign(Idx(g.width) * Idx(g.height), 0);
        for (int y = 0; y < g.height; ++y) {
            // Rows are `pitch` bytes apart, which may be more than the pixels need.
            const unsigned char* row = bm.buffer + static_cast<long>(y) * bm.pitch;
            for (int x = 0; x < g.width; ++x) {
                std::uint32_t px;
                if (bm.pixel_mode == FT_PIXEL_MODE_BGRA) {
                    // FreeType's BGRA is premultiplied, as cairo wants it.
                    const unsigned char* p = row + x * 4;
                    // Bytes 10, 20, 30, 255 in memory become 0xFF1E140A.
                    px = (std::uint32_t(p[3]) << 24) | (std::uint32_t(p[2]) << 16) | (std::uint32_t(p[1]) << 8) | p[0];
                } else if (bm.pixel_mode == FT_PIXEL_MODE_GRAY) {
                    unsigned a = row[x];
                    px = (a << 24);  // black ink
                } else {
                    px = 0;
                }
                g.argb[Idx(x, y, g.width)] = px;
            }
        }
        return &g;
    }

    std::mutex mutex_;
    std::string error_;
    FT_Library library_ = nullptr;
    FT_Face face_ = nullptr;
    hb_font_t* hb_font_ = nullptr;
    double cell_height_ = STRIKE_PPEM;
    std::map<unsigned, Glyph_Bitmap> bitmaps_;
    std::map<std::string, std::unique_ptr<Shaped>> shaped_;
};

std::uint8_t Clamp_Byte(double v) { return static_cast<std::uint8_t>(std::clamp(std::lround(v), 0L, 255L)); }

/// The glyph's pixels with the style's colour changes; untouched when the
/// style asks for none.
std::vector<std::uint32_t> Styled_Pixels(const Glyph_Bitmap& g, const Emoji_Style& st) {
    // A copy, because the cached bitmap is shared by all later drawings.
    std::vector<std::uint32_t> out = g.argb;
    bool recolour = st.Tint_Amount > 0 || st.Brightness != 1;
    if (!recolour) return out;
    for (std::uint32_t& px : out) {
        double a = (px >> 24) & 255;
        if (a == 0) continue;
        // Work on straight colour, then premultiply again.
        double r = ((px >> 16) & 255) * 255.0 / a, gr = ((px >> 8) & 255) * 255.0 / a, b = (px & 255) * 255.0 / a;
        if (st.Tint_Amount > 0) {
            double lum = (0.299 * r + 0.587 * gr + 0.114 * b) / 255.0;
            // Shade the tint by the glyph's own light, lifted so that dark
            // and mid tones still read as the tint's colour.
            double shade = std::min(1.3, 0.45 + lum * 0.95);
            // Black gets a shade of 0.45 and white 1.3 (capped from 1.4), so a channel can pass
            // 255 until `pm` clamps it.
            double t = std::clamp(st.Tint_Amount, 0.0, 1.0);
            r = r * (1 - t) + st.Tint.r * 255 * shade * t;
            gr = gr * (1 - t) + st.Tint.g * 255 * shade * t;
            b = b * (1 - t) + st.Tint.b * 255 * shade * t;
        }
        r *= st.Brightness, gr *= st.Brightness, b *= st.Brightness;
        // Clamping before the multiplication keeps a channel from exceeding its alpha: 300 at
        // alpha 128 gives 128, not 151.
        auto pm = [&](double c) { return Clamp_Byte(std::clamp(c, 0.0, 255.0) * a / 255.0); };
        px = (std::uint32_t(a) << 24) | (std::uint32_t(pm(r)) << 16) | (std::uint32_t(pm(gr)) << 8) | pm(b);
    }
    return out;
}

}  // namespace

void Draw_Emoji(cairo_t* cr, const std::string& utf8, double cx, double cy, double size_px, double angle_deg,
                const Emoji_Style& style) {
    Emoji_Font& font = Emoji_Font::get();
    const Shaped* s = font.shape(utf8);
    if (!s || s->glyphs.empty() || size_px <= 0) return;
    // `size_px` measures the font's cell, not the visible drawing: at a cell height of 125, size
    // 50 scales by 0.4, and a bitmap 136 wide comes out 54.4 wide.
    double scale = size_px / font.cell_height();
    double mid_x = (s->min_x + s->max_x) * 0.5, mid_y = (s->min_y + s->max_y) * 0.5;

    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, angle_deg * std::numbers::pi / 180.0);
    // Cairo applies the last transform first: the glyph is mirrored about its own centre, then
    // turned, then moved, so a flip does not reverse the angle.
    cairo_scale(cr, style.Flip_X ? -scale : scale, scale);
    for (const Placed_Glyph& pg : s->glyphs) {
        // Cairo paints from this memory without copying it, so it must outlive the surface made
        // below.
        std::vector<std::uint32_t> pixels = Styled_Pixels(*pg.bitmap, style);
        int w = pg.bitmap->width, h = pg.bitmap->height;
        int stride = cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, w);
        if (stride != w * 4) continue;  // ARGB32 rows are always packed; guard anyway
        cairo_surface_t* img = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(pixels.data()),
                                                                   CAIRO_FORMAT_ARGB32, w, h, stride);
        cairo_pattern_t* pat = cairo_pattern_create_for_surface(img);
        cairo_matrix_t m;
        // A pattern matrix maps from the drawing to the image, hence the minus: with x 10 and
        // middle 60 the glyph starts at -50, and adding 50 leads to image column 0.
        cairo_matrix_init_translate(&m, -(pg.x - mid_x), -(pg.y - mid_y));
        cairo_pattern_set_matrix(pat, &m);
        cairo_pattern_set_filter(pat, CAIRO_FILTER_GOOD);
        // Clipped to the bitmap so a paint never touches the whole target.
        cairo_save(cr);
        cairo_set_source(cr, pat);
        cairo_rectangle(cr, pg.x - mid_x, pg.y - mid_y, w, h);
        cairo_clip(cr);
        cairo_paint_with_alpha(cr, std::clamp(style.Alpha, 0.0, 1.0));
        cairo_restore(cr);
        cairo_pattern_destroy(pat);
        cairo_surface_destroy(img);
    }
    cairo_restore(cr);
}

// A sequence the font has no joined glyph for comes out as several glyphs and counts as
// unavailable, as does any text when the font did not open.
bool Emoji_Available(const std::string& utf8) {
    const Shaped* s = Emoji_Font::get().shape(utf8);
    return s && s->all_present && s->glyphs.size() == 1;
}

// Empty when the font opened; the call itself opens it if nothing has yet.
std::string Emoji_Font_Error() { return Emoji_Font::get().error(); }
