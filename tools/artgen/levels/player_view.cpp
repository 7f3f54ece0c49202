#include "tools/artgen/levels/player_view.hpp"

#include <algorithm>
#include <cmath>

#include "game/levels/level_catalogue.hpp"
#include "tools/artgen/levels/item_sides.hpp"
#include "tools/artgen/levels/level_picture.hpp"
#include "tools/artgen/painting/index.hpp"
#include "tools/artgen/painting/jpeg_code.hpp"
#include "tools/artgen/review/stand_out.hpp"
#include "tools/artgen/scenes/clutter.hpp"
#include "tools/artgen/scenes/difficulty.hpp"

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

// An item drawn whole and alone shows more steps of light, and crisper
// ones, than a clutter glyph seen among others, and often its own colour
// against what is around it. Drawn down by `amount` (0..1), its colours
// move part of the way to its own mean colour and, a smaller part, to the
// mean colour around it (as if lit by what stands about it), and its
// inside takes a part of a three-pixel blur; its outline, the alpha, stays
// as drawn.
constexpr double ITEM_FLATTEN_MOST = 0.35, ITEM_SOFTEN_MOST = 1.0, ITEM_AMBIENT_MOST = 0.25;
constexpr int AMBIENT_RING = 10;  // design pixels around the item

// The mean colour (0..1 of full) of the picture in a ring around a box of
// real pixels.
Rgb Around(const Bg_Image& picture, Pixel_Spot at, int width, int height, int density) {
    const int r = AMBIENT_RING * density;
    double sum[3] = {0, 0, 0}, n = 0;
    for (int y = std::max(0, at.Y - r); y < std::min(picture.Height, at.Y + height + r); ++y)
        for (int x = std::max(0, at.X - r); x < std::min(picture.Width, at.X + width + r); ++x) {
            if (x >= at.X && x < at.X + width && y >= at.Y && y < at.Y + height) continue;
            const uint8_t* c = &picture.Rgb[Idx(x, y, picture.Width) * 3];
            for (int i = 0; i < 3; ++i) sum[i] += c[i];
            n += 1;
        }
    if (n <= 0) return {-1, -1, -1};
    return {sum[0] / n / 255, sum[1] / n / 255, sum[2] / n / 255};
}

void Draw_Down(Item_Art_Image& img, double amount, int density, Rgb around) {
    const double flatten = ITEM_FLATTEN_MOST * amount, soften = ITEM_SOFTEN_MOST * amount;
    const double ambient = around.r < 0 ? 0 : ITEM_AMBIENT_MOST * amount;
    const double near_colour[3] = {around.r, around.g, around.b};
    if (flatten <= 0 && soften <= 0) return;
    const int w = img.Width, h = img.Height;
    double mean[3] = {0, 0, 0}, alpha = 0;
    for (std::uint32_t p : img.Pixels) {
        for (int c = 0; c < 3; ++c) mean[c] += (p >> (16 - 8 * c)) & 255;
        alpha += p >> 24;
    }
    if (alpha <= 0) return;
    for (double& m : mean) m /= alpha;  // unpremultiplied, 0..1 of full
    // The blur's reach is one design pixel: `density` real pixels.
    const int r = density;
    std::vector<std::uint32_t> out = img.Pixels;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const std::uint32_t p = img.Pixels[Idx(x, y, w)];
            const int a = static_cast<int>(p >> 24);
            if (a == 0) continue;
            // Unpremultiplied colours, the blur weighted by alpha so that
            // the transparent outside does not darken the rim.
            double own[3], near[3] = {0, 0, 0}, weight = 0;
            for (int c = 0; c < 3; ++c) own[c] = ((p >> (16 - 8 * c)) & 255) / static_cast<double>(a);
            for (int dy = -r; dy <= r; dy += r)
                for (int dx = -r; dx <= r; dx += r) {
                    const int nx = x + dx, ny = y + dy;
                    if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
                    const std::uint32_t q = img.Pixels[Idx(nx, ny, w)];
                    const double wq = (q >> 24) / 255.0 * (dx == 0 && dy == 0 ? 4 : dx == 0 || dy == 0 ? 2 : 1);
                    if (wq <= 0) continue;
                    for (int c = 0; c < 3; ++c) near[c] += wq * ((q >> (16 - 8 * c)) & 255) / (q >> 24);
                    weight += wq;
                }
            double u[3];
            for (int c = 0; c < 3; ++c) {
                u[c] = own[c] + soften * (near[c] / weight - own[c]);
                u[c] += flatten * (mean[c] - u[c]);
            }
            // The colour around tints the item without lighting it: the
            // pull keeps the pixel's sum of channels.
            const double before = u[0] + u[1] + u[2];
            double after = 0;
            for (int c = 0; c < 3; ++c) after += u[c] += ambient * (near_colour[c] - u[c]);
            std::uint32_t v = static_cast<std::uint32_t>(a) << 24;
            for (int c = 0; c < 3; ++c) {
                if (after > 0) u[c] *= before / after;
                v |= static_cast<std::uint32_t>(std::clamp(std::lround(u[c] * a), 0L, static_cast<long>(a)))
                     << (16 - 8 * c);
            }
            out[Idx(x, y, w)] = v;
        }
    img.Pixels = std::move(out);
}

}  // namespace

// The item goes through the coding its picture goes through: drawn over
// the picture on the coder's block grid, coded and decoded at the
// picture's quality, its pixels take the decoded colours. Painted into the
// picture, the item would have been softened just so; a crisp sprite over a
// coded picture is what the eye finds first.
void Code_Like_The_Picture(Item_Art_Image& img, const Bg_Image& picture, Pixel_Spot at, int quality) {
    const int x0 = std::max(0, at.X / JPEG_BLOCK * JPEG_BLOCK), y0 = std::max(0, at.Y / JPEG_BLOCK * JPEG_BLOCK);
    const int x1 = std::min(picture.Width, (at.X + img.Width + JPEG_BLOCK - 1) / JPEG_BLOCK * JPEG_BLOCK);
    const int y1 = std::min(picture.Height, (at.Y + img.Height + JPEG_BLOCK - 1) / JPEG_BLOCK * JPEG_BLOCK);
    if (x1 <= x0 || y1 <= y0) return;
    Bg_Image crop = Crop_Image(picture, x0, y0, x1, y1);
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
    const Bg_Image coded = Decode_Jpeg(Encode_Jpeg(crop, quality));
    const Bg_Image behind = Decode_Jpeg(Encode_Jpeg(bare, quality));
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

void Cut_Covered_Pixels(Item_Art_Image& img, const std::vector<Decoy>& clutter, int k, Pixel_Spot at, int density) {
    bool any = false;
    for (const Decoy& d : clutter) any = any || d.Covers == k;
    if (!any) return;
    const std::vector<unsigned char> mask = Cover_Mask(clutter, k, at.X, at.Y, img.Width, img.Height, density);
    for (size_t i = 0; i < img.Pixels.size() && i < mask.size(); ++i) {
        if (mask[i] == 0) continue;
        // Premultiplied: every channel takes the same share.
        const std::uint32_t p = img.Pixels[i], keep = 255u - mask[i];
        auto ch = [&](int shift) { return (((p >> shift) & 255u) * keep + 127u) / 255u << shift; };
        img.Pixels[i] = ch(24) | ch(16) | ch(8) | ch(0);
    }
}

Item_Art_Image Level_Item_Image(int level, int k, const Bg_Layout& layout, const std::vector<Decoy>& clutter,
                                const Bg_Image& picture, int density, double draw_down) {
    const Level_Item& item = Level_Catalogue(level)->Items[k - 1];
    Item_Art_Image img = Render_Item_Art(item.Display_Name, level, k, Item_Side(level, k), density);
    if (img.Width <= 0 || img.Height <= 0) return img;
    // The item stands in the scene's light: at night it is as dark as what
    // lies around it.
    const double w = img.Width / static_cast<double>(density), h = img.Height / static_cast<double>(density);
    Apply_Light_To_Image(layout, item.Design_X - w / 2.0, BG_H - item.Design_Y - h / 2.0, img.Width, img.Height,
                         img.Pixels, density);
    const Pixel_Spot at = Item_Top_Left(level, k, img.Width, img.Height, density);
    Cut_Covered_Pixels(img, clutter, k, at, density);
    Draw_Down(img, draw_down, density, Around(picture, at, img.Width, img.Height, density));
    Add_Grain(img, level, at, density);
    Code_Like_The_Picture(img, picture, at, Item_Coding_Quality(level));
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

std::vector<double> Item_Draw_Downs(int level, const Bg_Layout& layout, const std::vector<Decoy>& clutter,
                                    const Bg_Image& picture) {
    std::vector<double> amounts(ITEMS_PER_LEVEL, 0.0);
    const Bg_Image coded = Decode_Jpeg(Encode_Jpeg(picture, BG_JPEG_QUALITY));
    std::vector<Item_Art_Image> items;
    std::vector<Review_Box> boxes, clutter_boxes;
    for (int k = 1; k <= ITEMS_PER_LEVEL; ++k) {
        items.push_back(Level_Item_Image(level, k, layout, clutter, picture, 1, 0.0));
        const Item_Art_Image& img = items.back();
        const Pixel_Spot at = Item_Top_Left(level, k, img.Width, img.Height, 1);
        boxes.push_back({static_cast<double>(at.X), static_cast<double>(at.Y), static_cast<double>(at.X + img.Width),
                         static_cast<double>(at.Y + img.Height)});
    }
    for (const Decoy& d : clutter) clutter_boxes.push_back({d.Box.X0, d.Box.Y0, d.Box.X1, d.Box.Y1});
    const Bg_Image view = Compose_Player_View(coded, level, items, 1);
    const std::vector<Stand_Out_Reference> refs = Stand_Out_References(view, boxes, clutter_boxes, boxes);
    const double most = Stand_Out_Allowed(level);
    for (int k = 1; k <= ITEMS_PER_LEVEL; ++k) {
        const size_t i = Idx(k - 1);
        if (items[i].Width <= 0 || Rank_Against(view, boxes[i], refs[i]).Score <= most) continue;
        for (int step = 1; step <= DRAW_DOWN_STEPS; ++step) {
            const double amount = step / static_cast<double>(DRAW_DOWN_STEPS);
            std::vector<Item_Art_Image> trial = items;
            trial[i] = Level_Item_Image(level, k, layout, clutter, picture, 1, amount);
            amounts[i] = amount;
            if (Rank_Against(Compose_Player_View(coded, level, trial, 1), boxes[i], refs[i]).Score <= most) break;
        }
    }
    return amounts;
}

Bg_Image Level_Player_View(int level, int density) {
    const Bg_Layout layout = Level_Layout(level);
    const std::vector<Decoy> clutter = Plan_Decoys(level);
    const std::vector<Clutter_Item> boxes = Level_Item_Boxes(level);
    const Bg_Image design = Render_Picture(layout, clutter, 1, boxes);
    const std::vector<double> draw_down = Item_Draw_Downs(level, layout, clutter, design);
    const Bg_Image picture = density == 1 ? design : Render_Picture(layout, clutter, density, boxes);
    std::vector<Item_Art_Image> items;
    for (int k = 1; k <= ITEMS_PER_LEVEL; ++k)
        items.push_back(Level_Item_Image(level, k, layout, clutter, picture, density, draw_down[Idx(k - 1)]));
    return Compose_Player_View(Decode_Jpeg(Encode_Jpeg(picture, BG_JPEG_QUALITY)), level, items, density);
}
