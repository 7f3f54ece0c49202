// The 50 level pictures ("Level_BG_%d.jpg") and the review sheets that show
// each picture with its ten items outlined and numbered.
#include <cairo/cairo.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <thread>
#include <vector>

#include <jpeglib.h>  // after <cstdio>: it needs FILE and size_t

#include "game/play/level_catalogue.hpp"
#include "tools/artgen/artgen.hpp"
#include "tools/artgen/bg_decoys.hpp"
#include "tools/artgen/bg_render.hpp"
#include "tools/artgen/bg_scene.hpp"
#include "tools/artgen/emoji.hpp"

namespace {

// The lowest quality at which the paper grain and the small decoys' edges
// still look as drawn, even enlarged on a phone's screen; at 55 the grain
// smears and edges go blocky. Half the bytes of 88.
constexpr int JPEG_QUALITY = 65;
constexpr double GRAIN = 5.0;  // +- levels of the paper grain

// Cheap hash noise: same grain for the same pixel on every run.
inline uint32_t Hash(uint32_t x) {
    x ^= x >> 16;
    x *= 0x7FEB352Du;
    x ^= x >> 15;
    x *= 0x846CA68Bu;
    x ^= x >> 16;
    return x;
}

void Add_Grain(cairo_surface_t* s, int level) {
    cairo_surface_flush(s);
    unsigned char* data = cairo_image_surface_get_data(s);
    int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < BG_H; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(data + y * stride);
        for (int x = 0; x < BG_W; ++x) {
            int n = static_cast<int>(Hash(static_cast<uint32_t>(y * BG_W + x) * 2654435761u + static_cast<uint32_t>(level)) % 255) - 127;
            int d = static_cast<int>(n * GRAIN / 127.0);
            uint32_t p = row[x];
            int r = std::clamp(static_cast<int>((p >> 16) & 255) + d, 0, 255);
            int g = std::clamp(static_cast<int>((p >> 8) & 255) + d, 0, 255);
            int b = std::clamp(static_cast<int>(p & 255) + d, 0, 255);
            row[x] = 0xFF000000u | (r << 16) | (g << 8) | b;
        }
    }
    cairo_surface_mark_dirty(s);
}

Bg_Image To_Rgb(cairo_surface_t* s) {
    cairo_surface_flush(s);
    Bg_Image img;
    img.Width = cairo_image_surface_get_width(s);
    img.Height = cairo_image_surface_get_height(s);
    img.Rgb.resize(static_cast<size_t>(img.Width) * img.Height * 3);
    const unsigned char* data = cairo_image_surface_get_data(s);
    int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < img.Height; ++y) {
        auto* row = reinterpret_cast<const uint32_t*>(data + y * stride);
        uint8_t* out = &img.Rgb[static_cast<size_t>(y) * img.Width * 3];
        for (int x = 0; x < img.Width; ++x) {
            out[3 * x] = (row[x] >> 16) & 255;
            out[3 * x + 1] = (row[x] >> 8) & 255;
            out[3 * x + 2] = row[x] & 255;
        }
    }
    return img;
}

// Paints a level's picture into a fresh 1024 x 768 surface (owned by the caller).
cairo_surface_t* Paint_Background(int level) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, BG_W, BG_H);
    cairo_t* cr = cairo_create(s);
    Paint_Scene(cr, Plan_Layout(level));
    cairo_destroy(cr);
    Add_Grain(s, level);
    cr = cairo_create(s);
    for (const Decoy& d : Plan_Decoys(level)) Draw_Emoji(cr, d.Emoji.c_str(), d.X, d.Y, d.Size, d.Angle);
    cairo_destroy(cr);
    return s;
}

// Runs fn(level) for 1..50 on up to `jobs` threads, reporting progress.
template <typename Fn>
void For_Each_Level(const Artgen_Context& ctx, const char* what, Fn fn) {
    std::atomic<int> next{1}, done{0};
    std::mutex report;
    auto worker = [&] {
        for (int n = next++; n <= LEVEL_COUNT; n = next++) {
            fn(n);
            int d = ++done;
            std::lock_guard<std::mutex> lock(report);
            if (ctx.progress) ctx.progress(what, d, LEVEL_COUNT);
        }
    };
    int jobs = std::clamp(ctx.jobs, 1, 16);
    std::vector<std::thread> pool;
    for (int i = 1; i < jobs; ++i) pool.emplace_back(worker);
    worker();
    for (auto& t : pool) t.join();
}

}  // namespace

Bg_Image Render_Background(int level) {
    cairo_surface_t* s = Paint_Background(level);
    Bg_Image img = To_Rgb(s);
    cairo_surface_destroy(s);
    return img;
}

bool Write_Jpeg(const Bg_Image& img, const std::string& path, int quality) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        std::fprintf(stderr, "artgen: cannot write %s\n", path.c_str());
        return false;
    }
    jpeg_compress_struct cinfo;
    jpeg_error_mgr jerr;
    cinfo.err = jpeg_std_error(&jerr);
    jpeg_create_compress(&cinfo);
    jpeg_stdio_dest(&cinfo, f);
    cinfo.image_width = static_cast<JDIMENSION>(img.Width);
    cinfo.image_height = static_cast<JDIMENSION>(img.Height);
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(&img.Rgb[static_cast<size_t>(cinfo.next_scanline) * img.Width * 3]);
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    bool ok = std::fclose(f) == 0;
    if (!ok) std::fprintf(stderr, "artgen: cannot write %s\n", path.c_str());
    return ok;
}

void Generate_Backgrounds(const Artgen_Context& ctx) {
    For_Each_Level(ctx, "backgrounds", [&](int n) {
        Write_Jpeg(Render_Background(n), (std::filesystem::path(ctx.out_dir) / Level_Bg_File(n)).string(), JPEG_QUALITY);
    });
}

// ---- Review sheets ------------------------------------------------------------
namespace {

// Outline colours that stay readable on any picture.
const double REVIEW_COLOURS[10][3] = {
    {1, 0.2, 0.2}, {1, 0.6, 0}, {1, 1, 0}, {0.2, 1, 0.2}, {0, 1, 1},
    {0.3, 0.5, 1}, {0.8, 0.3, 1}, {1, 0.3, 0.8}, {1, 1, 1}, {0.6, 1, 0.6},
};

void Label(cairo_t* cr, double x, double y, const std::string& text, const double* col) {
    cairo_select_font_face(cr, "Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, 15);
    cairo_text_extents_t e;
    cairo_text_extents(cr, text.c_str(), &e);
    x = std::clamp(x, 2.0, BG_W - e.x_advance - 8);
    y = std::clamp(y, 18.0, BG_H - 4.0);
    cairo_rectangle(cr, x - 3, y - 15, e.x_advance + 6, 20);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.75);
    cairo_fill(cr);
    cairo_move_to(cr, x, y);
    cairo_set_source_rgb(cr, col[0], col[1], col[2]);
    cairo_show_text(cr, text.c_str());
}

}  // namespace

void Generate_Review_Sheets(const Artgen_Context& ctx, const std::string& dir) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        std::fprintf(stderr, "artgen: cannot create review folder %s: %s\n", dir.c_str(), ec.message().c_str());
        return;
    }
    std::mutex log;
    For_Each_Level(ctx, "review", [&](int n) {
        const Level_Entry* e = Level_Catalogue(n);
        cairo_surface_t* s = Paint_Background(n);
        cairo_t* cr = cairo_create(s);
        // The play screen's strips, as a dim band, so covered parts show.
        cairo_set_source_rgba(cr, 0, 0, 0, 0.35);
        cairo_rectangle(cr, 0, 0, BG_W, BG_VISIBLE_TOP);
        cairo_rectangle(cr, 0, BG_VISIBLE_BOTTOM, BG_W, BG_H - BG_VISIBLE_BOTTOM);
        cairo_fill(cr);
        for (int k = 1; k <= ITEMS_PER_LEVEL; ++k) {
            const Level_Item& it = e->Items[k - 1];
            double cx = it.Design_X, cy = BG_H - it.Design_Y;
            std::string file = (std::filesystem::path(ctx.out_dir) / Level_Item_File(n, k)).string();
            cairo_surface_t* item = cairo_image_surface_create_from_png(file.c_str());
            double w = 100, h = 100;
            if (cairo_surface_status(item) == CAIRO_STATUS_SUCCESS) {
                w = cairo_image_surface_get_width(item);
                h = cairo_image_surface_get_height(item);
                cairo_set_source_surface(cr, item, cx - w / 2, cy - h / 2);
                cairo_paint(cr);
            } else {
                std::lock_guard<std::mutex> lock(log);
                std::fprintf(stderr, "artgen: review: %s missing, outline only\n", file.c_str());
            }
            cairo_surface_destroy(item);
            const double* col = REVIEW_COLOURS[k - 1];
            cairo_set_source_rgb(cr, col[0], col[1], col[2]);
            cairo_set_line_width(cr, 2.5);
            cairo_rectangle(cr, cx - w / 2, cy - h / 2, w, h);
            cairo_stroke(cr);
            char text[96];
            std::snprintf(text, sizeof text, "%d %s", k, it.Display_Name);
            Label(cr, cx - w / 2, cy - h / 2 - 4, text, col);
        }
        cairo_destroy(cr);
        char name[64];
        std::snprintf(name, sizeof name, "review_level_%02d.png", n);
        std::string out = (std::filesystem::path(dir) / name).string();
        if (cairo_surface_write_to_png(s, out.c_str()) != CAIRO_STATUS_SUCCESS) {
            std::lock_guard<std::mutex> lock(log);
            std::fprintf(stderr, "artgen: cannot write %s\n", out.c_str());
        }
        cairo_surface_destroy(s);
    });
}
