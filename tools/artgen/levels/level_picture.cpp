// Item sizes, the authored spots and the finished picture of a layout.
#include "tools/artgen/levels/level_picture.hpp"

#include <cairo/cairo.h>

#include <algorithm>
#include <cmath>

#include "tools/artgen/items/item_art.hpp"
#include "tools/artgen/painting/index.hpp"
#include "tools/artgen/painting/rng.hpp"
#include "tools/artgen/scenes/difficulty.hpp"
#include "tools/place_items/level_table.hpp"

namespace {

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

// The scene's light and the grain, in one pass over the pixels. Both are
// laid out in design pixels: a denser picture gets the same light and the
// same grain, each grain speck covering density x density pixels.
void Light_And_Grain(cairo_surface_t* s, const Bg_Layout& l, int density) {
    cairo_surface_flush(s);
    unsigned char* data = cairo_image_surface_get_data(s);
    int stride = cairo_image_surface_get_stride(s);
    // The light changes slowly: worked out on a coarse grid, blended between.
    constexpr int STEP = 8;
    const int step = STEP * density;  // the grid's spacing in real pixels
    const int gw = BG_W / STEP + 2, gh = BG_H / STEP + 2;
    const int width = BG_W * density, height = BG_H * density;
    std::vector<Bg_Light_Mul> grid(static_cast<size_t>(gw) * gh);
    for (int gy = 0; gy < gh; ++gy)
        for (int gx = 0; gx < gw; ++gx) grid[Idx(gx, gy, gw)] = Light_At(l, gx * STEP, gy * STEP);
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(data + y * stride);
        int gy = y / step;
        double fy = (y % step) / static_cast<double>(step);
        for (int x = 0; x < width; ++x) {
            int gx = x / step;
            double fx = (x % step) / static_cast<double>(step);
            const Bg_Light_Mul& a = grid[Idx(gx, gy, gw)];
            const Bg_Light_Mul& b = grid[Idx(gx + 1, gy, gw)];
            const Bg_Light_Mul& c = grid[Idx(gx, gy + 1, gw)];
            const Bg_Light_Mul& d = grid[Idx(gx + 1, gy + 1, gw)];
            auto mix = [&](double Bg_Light_Mul::*ch) {
                double top = a.*ch + (b.*ch - a.*ch) * fx, bottom = c.*ch + (d.*ch - c.*ch) * fx;
                return top + (bottom - top) * fy;
            };
            double mr = mix(&Bg_Light_Mul::R), mg = mix(&Bg_Light_Mul::G), mb = mix(&Bg_Light_Mul::B);
            const double grain = Paper_Grain(l.Level, x / density, y / density);
            uint32_t p = row[x];
            int r = std::clamp(static_cast<int>(std::lround(((p >> 16) & 255) * mr + grain)), 0, 255);
            int g = std::clamp(static_cast<int>(std::lround(((p >> 8) & 255) * mg + grain)), 0, 255);
            int bl = std::clamp(static_cast<int>(std::lround((p & 255) * mb + grain)), 0, 255);
            row[x] = 0xFF000000u | (static_cast<uint32_t>(r) << 16) | (static_cast<uint32_t>(g) << 8) |
                     static_cast<uint32_t>(bl);
        }
    }
    cairo_surface_mark_dirty(s);
}

// Items kept to a longest side of so many pixels: where an authored spot
// leaves little room (two neighbours, or the picture's edge), and where a
// player found an item for being among the biggest things in its picture.
struct Size_Cap {
    int Level, Item, Max_Side;
};
// clang-format off
const Size_Cap CAPS[] = {
    {1, 6, 44},   // magnifier and wallet of level 1 sit 55 units apart
    {1, 10, 44},
    {4, 3, 58},   // the diamond and the fox of level 4
    {4, 4, 58},
    {6, 3, 70},   // the globe and the watch of level 6, its biggest things
    {6, 10, 70},
    {7, 1, 58},   // the red apple on the rug and the fox on the sofa
    {7, 4, 58},
    {7, 6, 62},   // 35 units from the left edge
    {17, 8, 56},  // the raccoon
};
// clang-format on

int Capped_Side(int level, int k, int side) {
    for (const Size_Cap& c : CAPS)
        if (c.Level == level && c.Item == k) return std::min(side, c.Max_Side);
    return side;
}

}  // namespace

double Paper_Grain(int level, int design_x, int design_y) {
    const int design_pixel = design_y * BG_W + design_x;
    const int n =
        static_cast<int>(Hash(static_cast<uint32_t>(design_pixel) * 2654435761u + static_cast<uint32_t>(level)) % 255) -
        127;
    return n * GRAIN / 127.0;
}

int Item_Side_At(int level, int k, double depth) {
    // The natural size is the item's own: drawn once per level and item.
    Bg_Rng r(Bg_Seed(level, 40 + k));
    double a = r.Unit();
    double b = r.Unit();
    // Calm levels show bigger things, hard ones smaller (never under the
    // minimum a finger needs).
    double natural = Lerp_Difficulty(level, 80, 48) + Lerp_Difficulty(level, 18, 12) * 0.5 * (a + b);
    int side = static_cast<int>(std::lround(natural * Depth_Scale(std::clamp(depth, 0.0, 1.0))));
    return std::clamp(Capped_Side(level, k, side), ITEM_SIDE_MIN, ITEM_SIDE_MAX);
}

double Ground_Depth(const Bg_Layout& l, double y) {
    return std::clamp(0.4 + 0.6 * (y - l.Horizon) / (BG_VISIBLE_BOTTOM - l.Horizon), 0.3, 1.0);
}

std::vector<std::string> Level_Names_Of(int level) {
    std::vector<std::string> names;
    if (level < 1 || level > TABLE_LEVELS) return names;
    for (int k = 0; k < TABLE_ITEMS; ++k) names.push_back(Level_Names[level - 1][k]);
    return names;
}

std::vector<Fixed_Item> Fixed_Items(int level) {
    std::vector<Fixed_Item> out;
    if (level < 1 || level > TABLE_LEVELS) return out;
    const Bg_Layout bare = Plan_Layout(level);
    for (int k = 1; k <= TABLE_ITEMS; ++k) {
        auto a = Find_Authored_Position(level, k);
        if (!a) continue;
        Fixed_Item f;
        f.K = k;
        f.X = std::strtod(a->X, nullptr);
        f.Y = BG_H - std::strtod(a->Y, nullptr);
        double depth = f.Y < bare.Horizon ? 0.3 : Ground_Depth(bare, f.Y);
        f.Side = Item_Side_At(level, k, depth);
        Item_Art_Size size = Measure_Item_Art(Level_Names[level - 1][k - 1], level, k, f.Side);
        f.Width = size.Width;
        f.Height = size.Height;
        out.push_back(f);
    }
    return out;
}

Bg_Layout Level_Layout(int level) {
    std::vector<Bg_Fixed_Spot> spots;
    for (const Fixed_Item& f : Fixed_Items(level)) spots.push_back({f.X, f.Y + f.Height / 2.0, f.Width / 2.0});
    return Plan_Layout(level, spots);
}

Bg_Image Render_Picture(const Bg_Layout& layout, const std::vector<Decoy>& clutter, int density,
                        const std::vector<Clutter_Item>& items) {
    const int width = BG_W * density, height = BG_H * density;
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    cairo_t* cr = cairo_create(s);
    if (density != 1) cairo_scale(cr, density, density);
    Paint_Scene(cr, layout);
    Draw_Item_Shadows(cr, items);
    Draw_Clutter(cr, clutter);
    Paint_Front(cr, layout);
    cairo_destroy(cr);
    Light_And_Grain(s, layout, density);
    cairo_surface_flush(s);
    Bg_Image img;
    img.Width = width;
    img.Height = height;
    img.Rgb.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 3);
    const unsigned char* data = cairo_image_surface_get_data(s);
    int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<const uint32_t*>(data + y * stride);
        uint8_t* out = &img.Rgb[static_cast<size_t>(y) * static_cast<size_t>(width) * 3];
        for (int x = 0; x < width; ++x) {
            out[3 * x] = (row[x] >> 16) & 255;
            out[3 * x + 1] = (row[x] >> 8) & 255;
            out[3 * x + 2] = row[x] & 255;
        }
    }
    cairo_surface_destroy(s);
    return img;
}

void Apply_Light_To_Image(const Bg_Layout& layout, double x0, double y0, int width, int height,
                          std::vector<std::uint32_t>& pixels, int density) {
    // Each real pixel takes the light at its centre in design pixels.
    const double d = density;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            std::uint32_t& p = pixels[Idx(x, y, width)];
            if ((p >> 24) == 0) continue;
            Bg_Light_Mul m = Light_At(layout, x0 + x / d + 0.5 / d, y0 + y / d + 0.5 / d);
            auto ch = [&](int shift, double mul) {
                return static_cast<std::uint32_t>(std::clamp(std::lround(((p >> shift) & 255) * mul), 0L, 255L))
                       << shift;
            };
            p = (p & 0xFF000000u) | ch(16, m.R) | ch(8, m.G) | ch(0, m.B);
        }
}
