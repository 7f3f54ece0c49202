/*
 * Finds item pairs that look alike once colour is ignored. Each picture is reduced to a small grid
 * of coverage and luminance, and two grids are compared by the overlap of their silhouettes and by
 * the correlation of their luminance where both are covered. The level search renders the items
 * first, then compares each pair once.
 */
#include "tools/artgen/review/hue_pairs.hpp"

#include <algorithm>
#include <cmath>

#include "tools/artgen/painting/index.hpp"
#include "tools/place_items/level_table.hpp"

namespace {

struct Grid {
    std::vector<double> alpha, luma;  // LIKENESS_GRID squared; luma 0..255 where covered
};

// Box-averages the image into the grid (its longer side fills it).
Grid Fit(const Item_Art_Image& img) {
    constexpr int N = LIKENESS_GRID;
    Grid g;
    g.alpha.assign(Idx(N) * Idx(N), 0.0);
    g.luma.assign(g.alpha.size(), 0.0);
    if (img.Width <= 0 || img.Height <= 0) return g;
    const double scale = static_cast<double>(N) / std::max(img.Width, img.Height);
    // Centres the shorter side: a 64 x 32 image has scale 0.5, fills 32 x 16 cells and starts 8
    // rows down.
    const double ox = (N - img.Width * scale) / 2, oy = (N - img.Height * scale) / 2;
    std::vector<double> weight(g.alpha.size(), 0.0), lsum(g.alpha.size(), 0.0), asum(g.alpha.size(), 0.0);
    for (int y = 0; y < img.Height; ++y)
        for (int x = 0; x < img.Width; ++x) {
            const int gx = std::clamp(static_cast<int>(ox + (x + 0.5) * scale), 0, N - 1);
            const int gy = std::clamp(static_cast<int>(oy + (y + 0.5) * scale), 0, N - 1);
            const std::uint32_t p = img.Pixels[Idx(x, y, img.Width)];
            const double a = (p >> 24) / 255.0;
            // Premultiplied channels: luminance of the covered share.
            const double l = 0.299 * ((p >> 16) & 255) + 0.587 * ((p >> 8) & 255) + 0.114 * (p & 255);
            const size_t i = Idx(gx, gy, N);
            weight[i] += 1;
            asum[i] += a;
            lsum[i] += l;
        }
    for (size_t i = 0; i < weight.size(); ++i) {
        // A cell that no pixel centre fell into stays uncovered.
        if (weight[i] <= 0) continue;
        g.alpha[i] = asum[i] / weight[i];
        // Dividing by the summed alpha undoes the premultiplication: a white pixel at alpha 128
        // has l = 128 and a = 128 / 255, which gives 255 again, so soft edges do not count as
        // dark.
        if (asum[i] > 0) g.luma[i] = lsum[i] / asum[i];
    }
    return g;
}

}  // namespace

Look_Likeness Compare_Looks(const Item_Art_Image& a, const Item_Art_Image& b) {
    const Grid ga = Fit(a), gb = Fit(b);
    Look_Likeness l;
    double both = 0, either = 0;
    std::vector<size_t> common;
    for (size_t i = 0; i < ga.alpha.size(); ++i) {
        const bool in_a = ga.alpha[i] > 0.5, in_b = gb.alpha[i] > 0.5;
        both += in_a && in_b;
        either += in_a || in_b;
        if (in_a && in_b) common.push_back(i);
    }
    // 90 common cells out of 100 covered by either give 0.9. Two empty images give 0 rather than a
    // division by zero.
    l.Shape = either > 0 ? both / either : 0;
    // One common cell has no variation to correlate; Shade stays 0, so the pair cannot count as
    // differing only by hue.
    if (common.size() < 2) return l;
    double ma = 0, mb = 0;
    for (size_t i : common) ma += ga.luma[i], mb += gb.luma[i];
    ma /= static_cast<double>(common.size());
    mb /= static_cast<double>(common.size());
    double sab = 0, saa = 0, sbb = 0;
    for (size_t i : common) {
        const double da = ga.luma[i] - ma, db = gb.luma[i] - mb;
        sab += da * db;
        saa += da * da;
        sbb += db * db;
    }
    // Two flat pictures have no pattern to compare: as alike as can be.
    l.Shade = saa > 0 && sbb > 0 ? sab / std::sqrt(saa * sbb) : 1.0;
    return l;
}

std::vector<Hue_Pair> Hue_Only_Pairs(int level) {
    std::vector<Hue_Pair> out;
    // Keeps the Level_Names index below in range; any other level gives an empty list.
    if (level < 1 || level > TABLE_LEVELS) return out;
    std::vector<Item_Art_Image> looks;
    for (int k = 1; k <= TABLE_ITEMS; ++k)
        looks.push_back(Render_Item_Art_Upright(Level_Names[level - 1][k - 1], level, k));
    // Starting b after a skips self-pairs and mirrored pairs and keeps A < B; the + 1 turns
    // indices into item numbers.
    for (int a = 0; a < TABLE_ITEMS; ++a)
        for (int b = a + 1; b < TABLE_ITEMS; ++b) {
            const Look_Likeness l = Compare_Looks(looks[Idx(a)], looks[Idx(b)]);
            if (l.Hue_Only()) out.push_back({a + 1, b + 1, l});
        }
    return out;
}
