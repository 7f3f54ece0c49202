#include "tools/artgen/player_view.hpp"

#include <algorithm>
#include <cmath>

#include "game/play/level_catalogue.hpp"
#include "tools/artgen/bg_decoys.hpp"
#include "tools/artgen/bg_item_spots.hpp"
#include "tools/artgen/bg_items.hpp"
#include "tools/artgen/index.hpp"
#include "tools/artgen/jpeg_code.hpp"

Item_Art_Image Level_Item_Image(int level, int k, const Bg_Layout& layout, const Bg_Image& picture, int density) {
    (void)picture;
    const Level_Item& item = Level_Catalogue(level)->Items[k - 1];
    Item_Art_Image img = Render_Item_Art(item.Display_Name, level, k, Item_Side(level, k), density);
    if (img.Width <= 0 || img.Height <= 0) return img;
    // The item stands in the scene's light: at night it is as dark as what
    // lies around it.
    const double w = img.Width / static_cast<double>(density), h = img.Height / static_cast<double>(density);
    Apply_Light_To_Image(layout, item.Design_X - w / 2.0, BG_H - item.Design_Y - h / 2.0, img.Width, img.Height,
                         img.Pixels, density);
    return img;
}

Pixel_Spot Item_Top_Left(int level, int k, int width, int height, int density) {
    const Level_Item& item = Level_Catalogue(level)->Items[k - 1];
    const double cx = item.Design_X * density, cy = (BG_H - item.Design_Y) * density;
    return {static_cast<int>(std::lround(cx - width / 2.0)), static_cast<int>(std::lround(cy - height / 2.0))};
}

Bg_Image Compose_Player_View(const Bg_Image& background, int level, const std::vector<Item_Art_Image>& items,
                             int density) {
    Bg_Image view = background;
    for (size_t i = 0; i < items.size(); ++i) {
        const Item_Art_Image& img = items[i];
        if (img.Width <= 0 || img.Height <= 0) continue;
        const Pixel_Spot at = Item_Top_Left(level, static_cast<int>(i) + 1, img.Width, img.Height, density);
        for (int y = 0; y < img.Height; ++y)
            for (int x = 0; x < img.Width; ++x) {
                const int px = at.X + x, py = at.Y + y;
                if (px < 0 || py < 0 || px >= view.Width || py >= view.Height) continue;
                const std::uint32_t p = img.Pixels[Idx(x, y, img.Width)];
                const int a = static_cast<int>(p >> 24);
                if (a == 0) continue;
                uint8_t* out = &view.Rgb[Idx(px, py, view.Width) * 3];
                // Premultiplied source over the opaque picture.
                const int src[3] = {static_cast<int>((p >> 16) & 255), static_cast<int>((p >> 8) & 255),
                                    static_cast<int>(p & 255)};
                for (int c = 0; c < 3; ++c)
                    out[c] = static_cast<uint8_t>(std::clamp(src[c] + (out[c] * (255 - a) + 127) / 255, 0, 255));
            }
    }
    return view;
}

Bg_Image Level_Player_View(int level, int density) {
    const Bg_Layout layout = Level_Layout(level);
    const Bg_Image picture = Render_Picture(layout, Plan_Decoys(level), density);
    std::vector<Item_Art_Image> items;
    for (int k = 1; k <= ITEMS_PER_LEVEL; ++k) items.push_back(Level_Item_Image(level, k, layout, picture, density));
    return Compose_Player_View(Decode_Jpeg(Encode_Jpeg(picture, BG_JPEG_QUALITY)), level, items, density);
}
