#include "tools/artgen/player_view.hpp"

#include <algorithm>
#include <cmath>

#include "game/play/level_catalogue.hpp"
#include "tools/artgen/bg_decoys.hpp"
#include "tools/artgen/bg_item_spots.hpp"
#include "tools/artgen/bg_items.hpp"
#include "tools/artgen/index.hpp"
#include "tools/artgen/jpeg_code.hpp"

namespace {

// The item takes the paper grain of the picture under it, the same specks
// as the picture's own at those design pixels.
void Add_Grain(Item_Art_Image& img, int level, Pixel_Spot at, int density) {
    for (int y = 0; y < img.Height; ++y)
        for (int x = 0; x < img.Width; ++x) {
            std::uint32_t& p = img.Pixels[Idx(x, y, img.Width)];
            const int a = static_cast<int>(p >> 24);
            if (a == 0) continue;
            const double grain = Paper_Grain(level, std::clamp((at.X + x) / density, 0, BG_W - 1),
                                             std::clamp((at.Y + y) / density, 0, BG_H - 1)) *
                                 a / 255.0;
            auto ch = [&](int shift) {
                const long v = std::lround(((p >> shift) & 255) + grain);
                return static_cast<std::uint32_t>(std::clamp(v, 0L, static_cast<long>(a))) << shift;
            };
            p = (p & 0xFF000000u) | ch(16) | ch(8) | ch(0);
        }
}

}  // namespace

// The item goes through the coding its picture goes through: drawn over
// the picture on the coder's block grid, coded and decoded at the
// picture's quality, its pixels take the decoded colours. Painted into the
// picture, the item would have been softened just so; a crisp sprite over a
// coded picture is what the eye finds first.
void Code_Like_The_Picture(Item_Art_Image& img, const Bg_Image& picture, Pixel_Spot at) {
    const int x0 = std::max(0, at.X / JPEG_BLOCK * JPEG_BLOCK), y0 = std::max(0, at.Y / JPEG_BLOCK * JPEG_BLOCK);
    const int x1 = std::min(picture.Width, (at.X + img.Width + JPEG_BLOCK - 1) / JPEG_BLOCK * JPEG_BLOCK);
    const int y1 = std::min(picture.Height, (at.Y + img.Height + JPEG_BLOCK - 1) / JPEG_BLOCK * JPEG_BLOCK);
    if (x1 <= x0 || y1 <= y0) return;
    Bg_Image crop;
    crop.Width = x1 - x0;
    crop.Height = y1 - y0;
    crop.Rgb.resize(Idx(crop.Width) * Idx(crop.Height) * 3);
    for (int y = y0; y < y1; ++y)
        std::copy_n(&picture.Rgb[Idx(x0, y, picture.Width) * 3], Idx(crop.Width) * 3,
                    &crop.Rgb[Idx(0, y - y0, crop.Width) * 3]);
    const Bg_Image bare = crop;
    auto item_at = [&](int x, int y) -> std::uint32_t* {
        const int ix = x + x0 - at.X, iy = y + y0 - at.Y;
        if (ix < 0 || iy < 0 || ix >= img.Width || iy >= img.Height) return nullptr;
        return &img.Pixels[Idx(ix, iy, img.Width)];
    };
    for (int y = 0; y < crop.Height; ++y)
        for (int x = 0; x < crop.Width; ++x) {
            const std::uint32_t* p = item_at(x, y);
            if (!p || (*p >> 24) == 0) continue;
            const int a = static_cast<int>(*p >> 24);
            uint8_t* c = &crop.Rgb[Idx(x, y, crop.Width) * 3];
            const int src[3] = {static_cast<int>((*p >> 16) & 255), static_cast<int>((*p >> 8) & 255),
                                static_cast<int>(*p & 255)};
            for (int i = 0; i < 3; ++i)
                c[i] = static_cast<uint8_t>(std::min(255, src[i] + (c[i] * (255 - a) + 127) / 255));
        }
    const Bg_Image coded = Decode_Jpeg(Encode_Jpeg(crop, BG_JPEG_QUALITY));
    const Bg_Image behind = Decode_Jpeg(Encode_Jpeg(bare, BG_JPEG_QUALITY));
    if (coded.Width != crop.Width || coded.Height != crop.Height || behind.Width != crop.Width) return;
    for (int y = 0; y < crop.Height; ++y)
        for (int x = 0; x < crop.Width; ++x) {
            std::uint32_t* p = item_at(x, y);
            if (!p || (*p >> 24) == 0) continue;
            const int a = static_cast<int>(*p >> 24);
            const uint8_t* c = &coded.Rgb[Idx(x, y, crop.Width) * 3];
            const uint8_t* b = &behind.Rgb[Idx(x, y, crop.Width) * 3];
            // The colour that, drawn at this alpha over the coded picture,
            // gives the coded picture with the item in it: at an
            // antialiased rim the item keeps its share instead of mixing
            // the picture in twice (which would make the rim crisper).
            auto pre = [&](int i) {
                const int v = c[i] * 255 - b[i] * (255 - a);
                return static_cast<std::uint32_t>(std::clamp((v + 127) / 255, 0, a));
            };
            *p = (static_cast<std::uint32_t>(a) << 24) | (pre(0) << 16) | (pre(1) << 8) | pre(2);
        }
}

Item_Art_Image Level_Item_Image(int level, int k, const Bg_Layout& layout, const Bg_Image& picture, int density) {
    const Level_Item& item = Level_Catalogue(level)->Items[k - 1];
    Item_Art_Image img = Render_Item_Art(item.Display_Name, level, k, Item_Side(level, k), density);
    if (img.Width <= 0 || img.Height <= 0) return img;
    // The item stands in the scene's light: at night it is as dark as what
    // lies around it.
    const double w = img.Width / static_cast<double>(density), h = img.Height / static_cast<double>(density);
    Apply_Light_To_Image(layout, item.Design_X - w / 2.0, BG_H - item.Design_Y - h / 2.0, img.Width, img.Height,
                         img.Pixels, density);
    const Pixel_Spot at = Item_Top_Left(level, k, img.Width, img.Height, density);
    Add_Grain(img, level, at, density);
    Code_Like_The_Picture(img, picture, at);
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
    const Bg_Image picture = Render_Picture(layout, Plan_Decoys(level), density, Level_Item_Boxes(level));
    std::vector<Item_Art_Image> items;
    for (int k = 1; k <= ITEMS_PER_LEVEL; ++k) items.push_back(Level_Item_Image(level, k, layout, picture, density));
    return Compose_Player_View(Decode_Jpeg(Encode_Jpeg(picture, BG_JPEG_QUALITY)), level, items, density);
}
