// The art of the 50 levels: each level's picture ("Level_BG_%d.jpg") and
// its ten item images ("Level%d_obj_%d.png"), in every density. One level
// is one unit of work: its picture is painted once per density and serves
// the item images too (they take its light, grain and coding).
#include <cairo.h>

#include <filesystem>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/levels/level_catalogue.hpp"
#include "tools/artgen/artgen.hpp"
#include "tools/artgen/items/item_art.hpp"
#include "tools/artgen/levels/level_loop.hpp"
#include "tools/artgen/levels/level_picture.hpp"
#include "tools/artgen/levels/player_view.hpp"
#include "tools/artgen/painting/emoji.hpp"
#include "tools/artgen/painting/index.hpp"
#include "tools/artgen/painting/jpeg_code.hpp"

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

void Check_Item_Inputs() {
    std::string font_error = Emoji_Font_Error();
    if (!font_error.empty()) throw std::runtime_error("items: " + font_error);
    // A name without a look of its own would get the stand-in tag: that is
    // a content mistake, caught here rather than by a player.
    for (int level = 1; level <= LEVEL_COUNT; ++level)
        for (const Level_Item& item : Level_Catalogue(level)->Items)
            if (!Item_Art_Known(item.Display_Name))
                throw std::runtime_error(std::string("items: no look for \"") + item.Display_Name + "\" (level " +
                                         std::to_string(level) + ")");
}

}  // namespace

void Generate_Level_Art(const Artgen_Context& ctx, bool items, bool backgrounds) {
    if (!items && !backgrounds) return;
    if (items) Check_Item_Inputs();
    for (int density : ctx.densities) {
        std::error_code ec;
        std::filesystem::create_directories(Density_Dir(ctx, density), ec);
        if (ec) throw std::runtime_error("cannot create " + Density_Dir(ctx, density) + ": " + ec.message());
    }
    std::mutex report;
    std::vector<std::string> failures;
    auto fail = [&](const std::string& what) {
        std::lock_guard<std::mutex> lock(report);
        failures.push_back(what);
    };
    For_Each_Level(ctx,
                   items && backgrounds ? "levels"
                   : items              ? "items"
                                        : "backgrounds",
                   [&](int n) {
                       const Bg_Layout layout = Level_Layout(n);
                       const std::vector<Decoy> clutter = Plan_Decoys(n);
                       const std::vector<Clutter_Item> boxes = Level_Item_Boxes(n);
                       // The items are measured on the design picture; every density draws them alike.
                       const Bg_Image design = Render_Picture(layout, clutter, 1, boxes);
                       const std::vector<double> draw_down =
                           items ? Item_Draw_Downs(n, layout, clutter, design) : std::vector<double>(ITEMS_PER_LEVEL);
                       for (int density : ctx.densities) {
                           const std::filesystem::path dir = Density_Dir(ctx, density);
                           const Bg_Image picture =
                               density == 1 ? design : Render_Picture(layout, clutter, density, boxes);
                           if (backgrounds) {
                               const std::string path = (dir / Level_Bg_File(n)).string();
                               if (!Write_Jpeg(picture, path, BG_JPEG_QUALITY)) fail(path + " (cannot write)");
                           }
                           if (!items) continue;
                           for (int k = 1; k <= ITEMS_PER_LEVEL; ++k) {
                               const std::string path = (dir / Level_Item_File(n, k)).string();
                               const Item_Art_Image img =
                                   Level_Item_Image(n, k, layout, clutter, picture, density, draw_down[Idx(k - 1)]);
                               if (img.Width <= 0 || img.Height <= 0)
                                   fail(path + " (\"" + Level_Catalogue(n)->Items[k - 1].Display_Name +
                                        "\" drew nothing: is its glyph missing from the emoji font?)");
                               else if (!Write_Png(img, path))
                                   fail(path + " (cannot write)");
                           }
                       }
                   });
    if (!failures.empty())
        throw std::runtime_error(failures.front() + (failures.size() > 1
                                                         ? " and " + std::to_string(failures.size() - 1) + " more"
                                                         : std::string()));
}

void Generate_Items(const Artgen_Context& ctx) { Generate_Level_Art(ctx, true, false); }
void Generate_Backgrounds(const Artgen_Context& ctx) { Generate_Level_Art(ctx, false, true); }
