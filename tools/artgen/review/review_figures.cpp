/*
 * Reduces a picture to a map of edge pixels, then measures groups of boxes against it and against
 * the clutter boxes. The map is built once per measurement and shared by both groups. For each
 * box, Group collects the gap to the nearest clutter and the edge density of the ring around it,
 * then condenses the lists into medians, extremes and a share. Clutter is measured against its own
 * list, with each piece skipping itself. The formatter prints the result in the column order of
 * the heading.
 */
#include "tools/artgen/review/review_figures.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "tools/artgen/painting/index.hpp"

namespace {

/// Luminance 0..255 of every pixel (Rec. 601 weights, integer).
std::vector<int> Luminance(const Bg_Image& p) {
    std::vector<int> l(Idx(p.Width) * Idx(p.Height));
    for (size_t i = 0; i < l.size(); ++i) {
        const uint8_t* c = &p.Rgb[i * 3];
        // The weights add up to 1000, so white gives exactly 255; the division rounds down.
        l[i] = (299 * c[0] + 587 * c[1] + 114 * c[2]) / 1000;
    }
    return l;
}

/// 1 where a pixel is an edge (see the header), else 0.
std::vector<unsigned char> Edge_Map(const Bg_Image& p) {
    std::vector<int> l = Luminance(p);
    std::vector<unsigned char> e(l.size(), 0);
    int w = p.Width, h = p.Height;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            int c = l[Idx(x, y, w)];
            int step = 0;
            // Only the right and lower neighbours are compared, so a step marks the pixels before
            // it: in a row 10, 10, 50, 50 the first two pixels become edges (40 > 24). Near the
            // right and bottom borders the missing comparison is skipped.
            if (x + 2 < w) step = std::max(step, std::abs(l[Idx(x + 2, y, w)] - c));
            if (y + 2 < h) step = std::max(step, std::abs(l[Idx(x, y + 2, w)] - c));
            e[Idx(x, y, w)] = step > REVIEW_EDGE_STEP;
        }
    return e;
}

// The box is widened to whole pixels, so a pixel it partly covers belongs to the box and not to
// the ring. With X from 20.4 to 29.2 the box takes columns 20 to 29, and the ring columns 8 to 19
// and 30 to 41.
double Density(const std::vector<unsigned char>& edges, int w, int h, const Review_Box& b) {
    int ix0 = static_cast<int>(std::floor(b.X0)), iy0 = static_cast<int>(std::floor(b.Y0));
    int ix1 = static_cast<int>(std::ceil(b.X1)), iy1 = static_cast<int>(std::ceil(b.Y1));
    int ox0 = std::max(0, ix0 - REVIEW_RING_PX), oy0 = std::max(0, iy0 - REVIEW_RING_PX);
    int ox1 = std::min(w, ix1 + REVIEW_RING_PX), oy1 = std::min(h, iy1 + REVIEW_RING_PX);
    long count = 0, hits = 0;
    for (int y = oy0; y < oy1; ++y)
        for (int x = ox0; x < ox1; ++x) {
            if (x >= ix0 && x < ix1 && y >= iy0 && y < iy1) continue;
            ++count;
            hits += edges[Idx(x, y, w)];
        }
    return count ? static_cast<double>(hits) / static_cast<double>(count) : 0.0;
}

// A negative difference means the boxes overlap on that axis and counts as 0. Boxes 3 apart in x
// and 4 apart in y have a gap of 5.
double Box_Gap(const Review_Box& a, const Review_Box& b) {
    double dx = std::max(0.0, std::max(a.X0 - b.X1, b.X0 - a.X1));
    double dy = std::max(0.0, std::max(a.Y0 - b.Y1, b.Y0 - a.Y1));
    return std::hypot(dx, dy);
}

/// The q-quantile (0..1) by linear interpolation; 0 for no values.
double Quantile(std::vector<double> v, double q) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    // For 0, 2, 4, 10 and q = 0.75 the position is 2.25, which gives 4 + 6 * 0.25 = 5.5. Capping
    // hi keeps q = 1 inside the list.
    double pos = q * static_cast<double>(v.size() - 1);
    size_t lo = static_cast<size_t>(std::floor(pos));
    size_t hi = std::min(v.size() - 1, lo + 1);
    return v[lo] + (v[hi] - v[lo]) * (pos - static_cast<double>(lo));
}

// boxes_are_clutter may be true only when both lists are the same in the same order, because a box
// recognises itself by its index. A second box with equal coordinates still counts as a neighbour,
// at gap 0.
Review_Group_Figures Group(const std::vector<unsigned char>& edges, int w, int h, const std::vector<Review_Box>& boxes,
                           const std::vector<Review_Box>& clutter, bool boxes_are_clutter) {
    Review_Group_Figures g;
    g.Count = static_cast<int>(boxes.size());
    std::vector<double> sizes;
    int plain = 0;
    for (size_t i = 0; i < boxes.size(); ++i) {
        double gap = INFINITY;
        for (size_t j = 0; j < clutter.size(); ++j)
            if (!(boxes_are_clutter && i == j)) gap = std::min(gap, Box_Gap(boxes[i], clutter[j]));
        if (!std::isfinite(gap)) gap = 0;  // nothing to measure against
        g.Gaps.push_back(gap);
        sizes.push_back(std::max(boxes[i].X1 - boxes[i].X0, boxes[i].Y1 - boxes[i].Y0));
        double d = Density(edges, w, h, boxes[i]);
        g.Densities.push_back(d);
        plain += d < REVIEW_PLAIN_DENSITY;
    }
    g.Gap_Median = Quantile(g.Gaps, 0.5);
    g.Gap_P75 = Quantile(g.Gaps, 0.75);
    g.Gap_Max = g.Gaps.empty() ? 0 : *std::max_element(g.Gaps.begin(), g.Gaps.end());
    g.Size_Median = Quantile(sizes, 0.5);
    g.Size_Min = sizes.empty() ? 0 : *std::min_element(sizes.begin(), sizes.end());
    g.Plain_Share = g.Count ? static_cast<double>(plain) / g.Count : 0;
    return g;
}

}  // namespace

// Builds the edge map of the whole picture for this one box.
double Review_Ring_Density(const Bg_Image& picture, const Review_Box& box) {
    return Density(Edge_Map(picture), picture.Width, picture.Height, box);
}

Review_Figures Measure_Review_Figures(const Bg_Image& picture, const std::vector<Review_Box>& items,
                                      const std::vector<Review_Box>& clutter) {
    std::vector<unsigned char> edges = Edge_Map(picture);
    Review_Figures f;
    f.Items = Group(edges, picture.Width, picture.Height, items, clutter, false);
    f.Clutter = Group(edges, picture.Width, picture.Height, clutter, clutter, true);
    return f;
}

std::string Review_Figures_Heading() {
    return "level | items: gap med/p75/max  size med/min  plain | clutter: n  gap med/p75/max  size med/min  plain";
}

std::string Format_Review_Figures(int level, const Review_Figures& f) {
    char line[256];
    std::snprintf(line, sizeof line,
                  "%5d | %5.1f/%5.1f/%5.1f  %3.0f/%3.0f  %3.0f%% | %3d  %5.1f/%5.1f/%5.1f  %3.0f/%3.0f  %3.0f%%", level,
                  f.Items.Gap_Median, f.Items.Gap_P75, f.Items.Gap_Max, f.Items.Size_Median, f.Items.Size_Min,
                  100 * f.Items.Plain_Share, f.Clutter.Count, f.Clutter.Gap_Median, f.Clutter.Gap_P75,
                  f.Clutter.Gap_Max, f.Clutter.Size_Median, f.Clutter.Size_Min, 100 * f.Clutter.Plain_Share);
    return line;
}
