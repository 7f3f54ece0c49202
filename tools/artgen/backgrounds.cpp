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
#include "tools/artgen/bg_item_spots.hpp"
#include "tools/artgen/bg_items.hpp"
#include "tools/artgen/bg_render.hpp"
#include "tools/artgen/bg_scene.hpp"
#include "tools/artgen/emoji.hpp"
#include "tools/artgen/index.hpp"
#include "tools/artgen/item_art.hpp"
#include "tools/artgen/review_figures.hpp"

namespace {

// The lowest quality at which the paper grain and the clutter's edges
// still look as drawn, even enlarged on a phone's screen; at 55 the grain
// smears and edges go blocky. Half the bytes of 88.
constexpr int JPEG_QUALITY = 65;

// Runs fn(level) for 1..50 on up to `jobs` threads, reporting progress.
template <typename Fn>
void For_Each_Level(const Artgen_Context& ctx, const char* what, Fn fn) {
    // `next` hands out level numbers and `done` counts finished ones; they differ because levels
    // finish in any order.
    std::atomic<int> next{1}, done{0};
    std::mutex report;
    auto worker = [&] {
        // The atomic increment gives each level to exactly one worker. Every worker stops on its
        // first number past the end, so with 50 levels and 4 workers `next` ends at 55.
        for (int n = next++; n <= LEVEL_COUNT; n = next++) {
            fn(n);
            int d = ++done;
            // The lock covers the progress call, so the callback is never entered by two workers
            // at once.
            std::lock_guard<std::mutex> lock(report);
            if (ctx.progress) ctx.progress(what, d, LEVEL_COUNT);
        }
    };
    // Zero or negative jobs still leave one worker, the calling thread.
    int jobs = std::clamp(ctx.jobs, 1, 16);
    std::vector<std::thread> pool;
    // Starts at 1 because the calling thread works too: 4 jobs make 3 new threads.
    for (int i = 1; i < jobs; ++i) pool.emplace_back(worker);
    worker();
    // The workers hold references to this function's locals and to `fn`, so all must end before it
    // returns. Callers also rely on this to read the results without a lock.
    for (auto& t : pool) t.join();
}

}  // namespace

// Boxes come back in catalogue order, item k at index k - 1, which the review sheets index by. An
// unknown level gives an empty list.
std::vector<Clutter_Item> Level_Item_Boxes(int level) {
    std::vector<Clutter_Item> boxes;
    const Level_Entry* e = Level_Catalogue(level);
    if (!e) return boxes;
    const Bg_Layout layout = Plan_Layout(level);
    for (int k = 1; k <= ITEMS_PER_LEVEL; ++k) {
        const Level_Item& it = e->Items[k - 1];
        Item_Art_Size size = Measure_Item_Art(it.Display_Name, level, k, Item_Side(level, k));
        // The catalogue's Y grows upwards while the picture's grows downwards, hence the flip. The
        // box is then centred on this point.
        double cx = it.Design_X, cy = BG_H - it.Design_Y;
        Clutter_Item c;
        c.Box = {cx - size.Width / 2.0, cy - size.Height / 2.0, cx + size.Width / 2.0, cy + size.Height / 2.0};
        // Ground depth is only asked for at or below the horizon; an item centred above it gets a
        // fixed depth.
        c.Depth = cy < layout.Horizon ? 0.3 : Ground_Depth(layout, cy);
        boxes.push_back(c);
    }
    return boxes;
}

// Works in two passes: clutter is first planned from the layout and names alone, then adjusted in
// place around the item boxes. The pictures and the review sheets both get their clutter here, so
// they must keep sharing this function to show the same scene.
std::vector<Decoy> Plan_Decoys(int level) {
    if (!Level_Catalogue(level)) return {};
    const Bg_Layout layout = Level_Layout(level);
    const std::vector<std::string> names = Level_Names_Of(level);
    std::vector<Decoy> plan = Plan_Clutter(layout, names);
    Fit_Clutter_To_Items(plan, layout, names, Level_Item_Boxes(level));
    return plan;
}

Bg_Image Render_Background(int level) { return Render_Picture(Level_Layout(level), Plan_Decoys(level)); }

// Expects tightly packed RGB rows, three bytes a pixel. Returns false when the file cannot be
// opened or closed; an error inside libjpeg does not come back here, since its standard handler
// exits the process.
bool Write_Jpeg(const Bg_Image& img, const std::string& path, int quality) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        std::fprintf(stderr, "artgen: cannot write %s\n", path.c_str());
        return false;
    }
    jpeg_compress_struct cinfo;
    jpeg_error_mgr jerr;
    // The handler must be in place before the compressor is created, because creation itself can
    // report errors.
    cinfo.err = jpeg_std_error(&jerr);
    jpeg_create_compress(&cinfo);
    jpeg_stdio_dest(&cinfo, f);
    cinfo.image_width = static_cast<JDIMENSION>(img.Width);
    cinfo.image_height = static_cast<JDIMENSION>(img.Height);
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    // The defaults depend on the input colour space, so that is set first; quality comes after, or
    // the defaults would overwrite it.
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        // libjpeg advances next_scanline itself. With a 200 px wide picture, row 2 starts at byte
        // 2 * 200 * 3 = 1200. The cast is needed because JSAMPROW is not const, though the
        // compressor only reads the row.
        JSAMPROW row = const_cast<JSAMPROW>(&img.Rgb[static_cast<size_t>(cinfo.next_scanline) * Idx(img.Width) * 3]);
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    // Writes out the last buffered data, so it has to come before the file is closed.
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    // Closing flushes stdio's buffer, so a full disk may show up only here.
    bool ok = std::fclose(f) == 0;
    if (!ok) std::fprintf(stderr, "artgen: cannot write %s\n", path.c_str());
    return ok;
}

void Generate_Backgrounds(const Artgen_Context& ctx) {
    For_Each_Level(ctx, "backgrounds", [&](int n) {
        // Layout and clutter are planned once per level and reused for each density, so the image
        // sets differ in pixels and not in arrangement.
        const Bg_Layout layout = Level_Layout(n);
        const std::vector<Decoy> clutter = Plan_Decoys(n);
        for (int density : ctx.densities)
            Write_Jpeg(Render_Picture(layout, clutter, density),
                       (std::filesystem::path(Density_Dir(ctx, density)) / Level_Bg_File(n)).string(), JPEG_QUALITY);
    });
}

// ---- Review sheets ------------------------------------------------------------
namespace {

// Outline colours that stay readable on any picture.
const double REVIEW_COLOURS[10][3] = {
    {1, 0.2, 0.2}, {1, 0.6, 0},   {1, 1, 0},     {0.2, 1, 0.2}, {0, 1, 1},
    {0.3, 0.5, 1}, {0.8, 0.3, 1}, {1, 0.3, 0.8}, {1, 1, 1},     {0.6, 1, 0.6},
};

// (x, y) is the left end of the text's baseline. The font must be set before measuring, as the
// dark plate and the clamping use the measured advance.
void Label(cairo_t* cr, double x, double y, const std::string& text, const double* col) {
    cairo_select_font_face(cr, "Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, 15);
    cairo_text_extents_t e;
    cairo_text_extents(cr, text.c_str(), &e);
    // Keeps the plate's right end 5 px inside the picture. The text must be narrower than BG_W -
    // 10, or the clamp's limits would cross.
    x = std::clamp(x, 2.0, BG_W - e.x_advance - 8);
    // An item at the very top asks for y = -4 and gets 18, so its label moves down into the
    // outline.
    y = std::clamp(y, 18.0, BG_H - 4.0);
    cairo_rectangle(cr, x - 3, y - 15, e.x_advance + 6, 20);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.75);
    cairo_fill(cr);
    cairo_move_to(cr, x, y);
    cairo_set_source_rgb(cr, col[0], col[1], col[2]);
    cairo_show_text(cr, text.c_str());
}

// Takes a copy, so the caller's order survives the sort. An even count averages the middle two: 0,
// 4, 6, 10 gives 5. Empty input gives 0.
double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    size_t m = v.size() / 2;
    return v.size() % 2 ? v[m] : (v[m - 1] + v[m]) / 2;
}

// The figures over every box of every level at once (not the median of the
// levels' medians): gap median, size median and the share on plain ground.
std::string Overall_Figures_Line(const std::vector<Review_Figures>& figures,
                                 const std::vector<std::vector<Review_Box>>& items,
                                 const std::vector<std::vector<Review_Box>>& clutter) {
    struct Pool {
        std::vector<double> gaps, sizes;
        int plain = 0;
    } it, cl;
    auto add = [](Pool& p, const Review_Group_Figures& g, const std::vector<Review_Box>& boxes) {
        p.gaps.insert(p.gaps.end(), g.Gaps.begin(), g.Gaps.end());
        // A box's size is its longer side: 20 x 30 counts as 30.
        for (const Review_Box& b : boxes) p.sizes.push_back(std::max(b.X1 - b.X0, b.Y1 - b.Y0));
        for (double d : g.Densities) p.plain += d < REVIEW_PLAIN_DENSITY;
    };
    // The three vectors run in parallel, one entry per level, and must be equally long.
    for (size_t n = 0; n < figures.size(); ++n) {
        add(it, figures[n].Items, items[n]);
        add(cl, figures[n].Clutter, clutter[n]);
    }
    auto share = [](const Pool& p) {
        // The number of gaps stands for the number of boxes, one gap each; an empty pool gives 0
        // instead of dividing by zero.
        return p.gaps.empty() ? 0.0 : 100.0 * p.plain / static_cast<double>(p.gaps.size());
    };
    char line[256];
    std::snprintf(line, sizeof line,
                  "  all | items %zu: gap median %.1f  size median %.0f  plain %.0f%% | clutter %zu (%.0f a level): "
                  "gap median %.1f  size median %.0f  plain %.0f%%",
                  it.gaps.size(), Median(it.gaps), Median(it.sizes), share(it), cl.gaps.size(),
                  figures.empty() ? 0.0 : static_cast<double>(cl.gaps.size()) / static_cast<double>(figures.size()),
                  Median(cl.gaps), Median(cl.sizes), share(cl));
    return line;
}

}  // namespace

// Per level: the review sheet (items outlined and numbered), the player's
// view (the picture with its items, as the play screen shows it) and one
// line of figures, also collected in figures.txt.
void Generate_Review_Sheets(const Artgen_Context& ctx, const std::string& dir) {
    std::error_code ec;
    // This overload reports failure through `ec` instead of throwing; a folder that already exists
    // is no error.
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        std::fprintf(stderr, "artgen: cannot create review folder %s: %s\n", dir.c_str(), ec.message().c_str());
        return;
    }
    std::mutex log;
    // Sized up front so each worker writes only its own level's slot, with no lock and no
    // reallocation under another thread.
    std::vector<std::string> lines(LEVEL_COUNT);
    std::vector<Review_Figures> figures(LEVEL_COUNT);
    std::vector<std::vector<Review_Box>> item_boxes_of(LEVEL_COUNT), clutter_boxes_of(LEVEL_COUNT);
    auto write = [&](cairo_surface_t* s, const char* pattern, int n) {
        char name[64];
        std::snprintf(name, sizeof name, pattern, n);
        std::string out = (std::filesystem::path(dir) / name).string();
        if (cairo_surface_write_to_png(s, out.c_str()) != CAIRO_STATUS_SUCCESS) {
            std::lock_guard<std::mutex> lock(log);
            std::fprintf(stderr, "artgen: cannot write %s\n", out.c_str());
        }
    };
    // The item images are read from the output folder, so they must be generated before this runs.
    For_Each_Level(ctx, "review", [&](int n) {
        const Level_Entry* e = Level_Catalogue(n);
        const std::vector<Decoy> clutter = Plan_Decoys(n);
        const std::vector<Clutter_Item> item_boxes = Level_Item_Boxes(n);
        const Bg_Image picture = Render_Picture(Level_Layout(n), clutter);
        cairo_surface_t* view = cairo_image_surface_create(CAIRO_FORMAT_RGB24, BG_W, BG_H);
        {
            // Cairo wants a flush before its pixels are touched directly and a mark_dirty
            // afterwards, or it may draw from stale contents.
            cairo_surface_flush(view);
            unsigned char* data = cairo_image_surface_get_data(view);
            int stride = cairo_image_surface_get_stride(view);
            for (int y = 0; y < BG_H; ++y) {
                // Rows are stepped by the stride in bytes, which Cairo chooses and which may
                // exceed the row's own pixels.
                auto* row = reinterpret_cast<uint32_t*>(data + y * stride);
                const uint8_t* in = &picture.Rgb[static_cast<size_t>(y) * BG_W * 3];
                for (int x = 0; x < BG_W; ++x)
                    row[x] = 0xFF000000u | (uint32_t{in[3 * x]} << 16) | (uint32_t{in[3 * x + 1]} << 8) | in[3 * x + 2];
            }
            cairo_surface_mark_dirty(view);
        }
        cairo_t* cr = cairo_create(view);
        std::vector<Review_Box> items;
        struct Drawn {
            double x0, y0, w, h;
        };
        std::vector<Drawn> drawn;
        for (int k = 1; k <= ITEMS_PER_LEVEL; ++k) {
            const Level_Item& it = e->Items[k - 1];
            double cx = it.Design_X, cy = BG_H - it.Design_Y;
            std::string file = (std::filesystem::path(ctx.out_dir) / Level_Item_File(n, k)).string();
            cairo_surface_t* item = cairo_image_surface_create_from_png(file.c_str());
            const Bg_Rect& b = item_boxes[Idx(k - 1)].Box;
            // The planned box is the fallback size; when the image loads, its real size replaces
            // it, so outline and figures follow what is drawn.
            double w = b.X1 - b.X0, h = b.Y1 - b.Y0;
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
            items.push_back({cx - w / 2, cy - h / 2, cx + w / 2, cy + h / 2});
            drawn.push_back({cx - w / 2, cy - h / 2, w, h});
        }
        // Saved before the bands and outlines go onto the same surface, otherwise they would
        // appear in the player's view.
        write(view, "player_level_%02d.png", n);
        // The review sheet: the play screen's strips as a dim band, so
        // covered parts show, and every item outlined and named.
        cairo_set_source_rgba(cr, 0, 0, 0, 0.35);
        cairo_rectangle(cr, 0, 0, BG_W, BG_VISIBLE_TOP);
        cairo_rectangle(cr, 0, BG_VISIBLE_BOTTOM, BG_W, BG_H - BG_VISIBLE_BOTTOM);
        cairo_fill(cr);
        for (int k = 1; k <= ITEMS_PER_LEVEL; ++k) {
            const Drawn& d = drawn[Idx(k - 1)];
            // The colour table has ten rows, so more items per level would need more colours.
            const double* col = REVIEW_COLOURS[k - 1];
            cairo_set_source_rgb(cr, col[0], col[1], col[2]);
            cairo_set_line_width(cr, 2.5);
            cairo_rectangle(cr, d.x0, d.y0, d.w, d.h);
            cairo_stroke(cr);
            char text[96];
            std::snprintf(text, sizeof text, "%d %s", k, e->Items[k - 1].Display_Name);
            Label(cr, d.x0, d.y0 - 4, text, col);
        }
        cairo_destroy(cr);
        write(view, "review_level_%02d.png", n);
        cairo_surface_destroy(view);
        std::vector<Review_Box> boxes;
        for (const Decoy& d : clutter) boxes.push_back({d.Box.X0, d.Box.Y0, d.Box.X1, d.Box.Y1});
        const size_t at = Idx(n - 1);
        // Measured on `picture`, which the items were never painted into, so an item's own edges
        // do not count towards its surroundings.
        figures[at] = Measure_Review_Figures(picture, items, boxes);
        lines[at] = Format_Review_Figures(n, figures[at]);
        // The moves empty both lists, so they must follow the measuring above.
        item_boxes_of[at] = std::move(items);
        clutter_boxes_of[at] = std::move(boxes);
    });
    std::string table = Review_Figures_Heading() + "\n";
    // Lines are in level order whatever order the workers finished in.
    for (const std::string& l : lines) table += l + "\n";
    table += Overall_Figures_Line(figures, item_boxes_of, clutter_boxes_of) + "\n";
    std::fputs(table.c_str(), stdout);
    std::string path = (std::filesystem::path(dir) / "figures.txt").string();
    FILE* f = std::fopen(path.c_str(), "wb");
    // The short circuit keeps fputs away from a null file, and one message covers both failures.
    if (!f || std::fputs(table.c_str(), f) < 0) std::fprintf(stderr, "artgen: cannot write %s\n", path.c_str());
    if (f) std::fclose(f);
}
