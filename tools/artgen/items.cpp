// Level%d_obj_%d.png for every level and item: the catalogue's names drawn
// by the item looks at the size their scene gave them, lit by the scene's
// light where they stand, written in parallel. Each file depends only on
// its level and item number, so the threads' order does not matter.
#include <cairo.h>

#include <atomic>
#include <cstdio>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "game/play/level_catalogue.hpp"
#include "tools/artgen/artgen.hpp"
#include "tools/artgen/bg_item_spots.hpp"
#include "tools/artgen/bg_items.hpp"
#include "tools/artgen/emoji.hpp"
#include "tools/artgen/item_art.hpp"

namespace {

/// Writes a premultiplied image as PNG; false on failure.
bool Write_Png(const Item_Art_Image& img, const std::string& path) {
    if (img.Width <= 0 || img.Height <= 0) return false;
    std::vector<std::uint32_t> pixels = img.Pixels;  // cairo wants writable memory
    cairo_surface_t* s = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(pixels.data()),
                                                             CAIRO_FORMAT_ARGB32, img.Width, img.Height, img.Width * 4);
    cairo_status_t st = cairo_surface_write_to_png(s, path.c_str());
    cairo_surface_destroy(s);
    return st == CAIRO_STATUS_SUCCESS;
}

}  // namespace

void Generate_Items(const Artgen_Context& ctx) {
    std::string font_error = Emoji_Font_Error();
    if (!font_error.empty()) throw std::runtime_error("items: " + font_error);

    // A name without a look of its own would get the stand-in tag: that is
    // a content mistake, caught here rather than by a player.
    for (int level = 1; level <= LEVEL_COUNT; ++level)
        for (const Level_Item& item : Level_Catalogue(level)->Items)
            if (!Item_Art_Known(item.Display_Name))
                throw std::runtime_error(std::string("items: no look for \"") + item.Display_Name + "\" (level " +
                                         std::to_string(level) + ")");

    const int total = LEVEL_COUNT * ITEMS_PER_LEVEL;
    std::atomic<int> next{0};
    std::mutex report_mutex;
    int done = 0;
    std::vector<std::string> failures;

    // One unit of work is one item in every density, so the work spreads
    // evenly over the threads.
    auto worker = [&] {
        for (int i = next++; i < total; i = next++) {
            int level = i / ITEMS_PER_LEVEL + 1, k = i % ITEMS_PER_LEVEL + 1;
            const Level_Item& item = Level_Catalogue(level)->Items[k - 1];
            for (int density : ctx.densities) {
                std::string path = Density_Dir(ctx, density) + "/" + Level_Item_File(level, k);
                Item_Art_Image img = Render_Item_Art(item.Display_Name, level, k, Item_Side(level, k), density);
                bool drawn = img.Width > 0 && img.Height > 0;
                // The item stands in the scene's light: at night it is as dark
                // as what lies around it.
                if (drawn) {
                    const double w = img.Width / static_cast<double>(density),
                                 h = img.Height / static_cast<double>(density);
                    Apply_Light_To_Image(Plan_Layout(level), item.Design_X - w / 2.0, BG_H - item.Design_Y - h / 2.0,
                                         img.Width, img.Height, img.Pixels, density);
                }
                bool ok = drawn && Write_Png(img, path);
                std::lock_guard<std::mutex> lock(report_mutex);
                if (!drawn)
                    failures.push_back(path + " (\"" + item.Display_Name +
                                       "\" drew nothing: is its glyph missing from the emoji font?)");
                else if (!ok)
                    failures.push_back(path + " (cannot write)");
            }
            std::lock_guard<std::mutex> lock(report_mutex);
            ++done;
            if (ctx.progress) ctx.progress("items", done, total);
        }
    };
    int threads = std::max(1, std::min(ctx.jobs, total));
    std::vector<std::thread> pool;
    for (int t = 1; t < threads; ++t) pool.emplace_back(worker);
    worker();
    for (std::thread& t : pool) t.join();

    if (!failures.empty())
        throw std::runtime_error("items: " + failures.front() + " and " + std::to_string(failures.size() - 1) +
                                 " more");
}
