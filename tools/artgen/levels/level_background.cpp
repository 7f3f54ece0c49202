// The pieces of a level's picture: its item boxes, its clutter, the
// finished picture and its JPEG file.
#include <cstdint>
#include <cstdio>
#include <vector>

#include "game/levels/level_catalogue.hpp"
#include "tools/artgen/items/item_art.hpp"
#include "tools/artgen/levels/item_sides.hpp"
#include "tools/artgen/levels/level_background.hpp"
#include "tools/artgen/levels/level_picture.hpp"
#include "tools/artgen/painting/index.hpp"
#include "tools/artgen/painting/jpeg_code.hpp"
#include "tools/artgen/scenes/clutter.hpp"
#include "tools/artgen/scenes/scene.hpp"

// Gathers what a level's picture is painted from and writes the result as JPEG. The item boxes
// come first: the clutter is fitted around them, and the painter takes them again together with
// the layout and that clutter. All three must belong to the same level.
std::vector<Clutter_Item> Level_Item_Boxes(int level) {
    std::vector<Clutter_Item> boxes;
    const Level_Entry* e = Level_Catalogue(level);
    if (!e) return boxes;
    const Bg_Layout layout = Plan_Layout(level);
    for (int k = 1; k <= ITEMS_PER_LEVEL; ++k) {
        const Level_Item& it = e->Items[k - 1];
        const Item_Art_Image img = Render_Item_Art(it.Display_Name, level, k, Item_Side(level, k));
        // Design_Y counts up from the bottom edge, picture rows count down: in a 768 high picture,
        // 100 becomes 668.
        double cx = it.Design_X, cy = BG_H - it.Design_Y;
        Clutter_Item c;
        c.Box = {cx - img.Width / 2.0, cy - img.Height / 2.0, cx + img.Width / 2.0, cy + img.Height / 2.0};
        // Ground_Depth gives 0.4 at the horizon and 1.0 at the visible bottom; anything higher up
        // counts as far away.
        c.Depth = cy < layout.Horizon ? 0.3 : Ground_Depth(layout, cy);
        double r = 0, g = 0, b = 0, a = 0;
        for (std::uint32_t p : img.Pixels) {
            // Premultiplied: the channels already carry the alpha.
            r += (p >> 16) & 255;
            g += (p >> 8) & 255;
            b += p & 255;
            a += p >> 24;
        }
        // Alpha-weighted mean in 0..1: a lone pixel with alpha 128 and red 64 gives 0.5. A fully
        // transparent image skips the division by zero.
        if (a > 0) c.Colour = {r / a, g / a, b / a};
        c.Width = img.Width;
        c.Height = img.Height;
        for (std::uint32_t p : img.Pixels) c.Alpha.push_back(static_cast<unsigned char>(p >> 24));
        boxes.push_back(c);
    }
    return boxes;
}

std::vector<Decoy> Plan_Decoys(int level) {
    if (!Level_Catalogue(level)) return {};
    const Bg_Layout layout = Level_Layout(level);
    const std::vector<std::string> names = Level_Names_Of(level);
    std::vector<Decoy> plan = Plan_Clutter(layout, names);
    // Adjusts the plan in place, so it must run before the return.
    Fit_Clutter_To_Items(plan, layout, names, Level_Item_Boxes(level));
    return plan;
}

Bg_Image Render_Background(int level) {
    return Render_Picture(Level_Layout(level), Plan_Decoys(level), 1, Level_Item_Boxes(level));
}

bool Write_Jpeg(const Bg_Image& img, const std::string& path, int quality) {
    const std::vector<unsigned char> bytes = Encode_Jpeg(img, quality);
    FILE* f = std::fopen(path.c_str(), "wb");
    bool ok = f && std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // Buffered bytes may reach the disk only on closing, so a failed close also counts as a failed
    // write.
    if (f && std::fclose(f) != 0) ok = false;
    if (!ok) std::fprintf(stderr, "artgen: cannot write %s\n", path.c_str());
    return ok;
}
