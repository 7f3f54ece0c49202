/*
 * Ranks boxes of a picture by comparing their features with those of equally large boxes on nearby
 * clutter. Analyse turns the picture into per-pixel maps stored as running sums, so the features
 * of a box cost a few lookups whatever its size. Reference gathers the features around the
 * clutter, and Rank turns those of the measured box into percentiles among them. A caller can take
 * the ranks directly, or keep the references and rank a changed box again from a small crop.
 */
#include "tools/artgen/review/stand_out.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "tools/artgen/painting/index.hpp"

namespace {

// Sums over rectangles of a map in constant time.
struct Integral {
    int W = 0, H = 0;
    // Entry (x, y) is the sum of all values left of x and above y. The extra first row and column
    // stay 0, so rectangles at the border need no special case.
    std::vector<double> V;  // (W + 1) x (H + 1)
    Integral(int w, int h, const std::vector<double>& values) : W(w), H(h), V(Idx(w + 1) * Idx(h + 1), 0.0) {
        for (int y = 0; y < h; ++y) {
            double row = 0;
            for (int x = 0; x < w; ++x) {
                row += values[Idx(x, y, w)];
                V[Idx(x + 1, y + 1, w + 1)] = V[Idx(x + 1, y, w + 1)] + row;
            }
        }
    }
    double Sum(int x0, int y0, int x1, int y1) const {
        // A rectangle reaching past the picture counts only its inside part. The map of ones is
        // clipped the same way, so dividing by its sum gives a true mean.
        x0 = std::clamp(x0, 0, W), x1 = std::clamp(x1, 0, W), y0 = std::clamp(y0, 0, H), y1 = std::clamp(y1, 0, H);
        if (x1 <= x0 || y1 <= y0) return 0;
        auto at = [&](int x, int y) { return V[Idx(x, y, W + 1)]; };
        // The corner taken away twice is added back. For the rows 1 2 and 3 4, the right column is
        // 10 - 4 - 0 + 0 = 6.
        return at(x1, y1) - at(x0, y1) - at(x1, y0) + at(x0, y0);
    }
};

// sharp holds sums and sharp_n the number of edges behind them; ones yields the count of pixels
// inside the picture.
struct Maps {
    Integral steps, sharp, sharp_n, r, g, b, ones;
};

Maps Analyse(const Bg_Image& p) {
    const int w = p.Width, h = p.Height;
    const size_t n = Idx(w) * Idx(h);
    std::vector<double> lum(n), steps(n, 0), sharp(n, 0), sharp_n(n, 0), r(n), g(n), b(n);
    for (size_t i = 0; i < n; ++i) {
        const uint8_t* c = &p.Rgb[i * 3];
        lum[i] = (299.0 * c[0] + 587.0 * c[1] + 114.0 * c[2]) / 1000.0;
        r[i] = c[0];
        g[i] = c[1];
        b[i] = c[2];
    }
    auto L = [&](int x, int y) { return lum[Idx(x, y, w)]; };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const size_t i = Idx(x, y, w);
            // Looking only right and down counts each pair of neighbours once.
            if (x + 1 < w) steps[i] += std::fabs(L(x + 1, y) - L(x, y));
            if (y + 1 < h) steps[i] += std::fabs(L(x, y + 1) - L(x, y));
            // An edge across two pixels: the larger of its two one-pixel
            // steps against the whole.
            auto edge = [&](double a, double m, double z) {
                double whole = std::fabs(z - a);
                if (whole <= STAND_OUT_EDGE_STEP) return;
                // Luminances 10, 50, 50 give 40 / 40 = 1 and 10, 30, 50 give 20 / 40 = 0.5. A
                // middle pixel outside the range, as in 10, 90, 50, would give 2 and is capped at
                // 1.
                sharp[i] += std::min(1.0, std::max(std::fabs(m - a), std::fabs(z - m)) / whole);
                sharp_n[i] += 1;
            };
            if (x + 2 < w) edge(L(x, y), L(x + 1, y), L(x + 2, y));
            if (y + 2 < h) edge(L(x, y), L(x, y + 1), L(x, y + 2));
        }
    std::vector<double> ones(n, 1.0);
    return {Integral(w, h, steps), Integral(w, h, sharp), Integral(w, h, sharp_n), Integral(w, h, r),
            Integral(w, h, g),     Integral(w, h, b),     Integral(w, h, ones)};
}

struct Features {
    // These values stand when a box lies outside the picture; sharpness also keeps its 0.5 when
    // the box has no edge.
    double edges = 0, sharpness = 0.5, contrast = 0;
};

// The corner and the size are rounded separately, so boxes of one size cover equally many pixels
// wherever they are centred: a width of 10.4 is 10 everywhere. Rounding both ends could give 10 or
// 11 and skew the comparison. A box is at least one pixel wide and high.
Features Features_Of(const Maps& m, double cx, double cy, double bw, double bh) {
    const int x0 = static_cast<int>(std::lround(cx - bw / 2)), y0 = static_cast<int>(std::lround(cy - bh / 2));
    const int x1 = x0 + std::max(1, static_cast<int>(std::lround(bw))),
              y1 = y0 + std::max(1, static_cast<int>(std::lround(bh)));
    Features f;
    const double n = m.ones.Sum(x0, y0, x1, y1);
    if (n <= 0) return f;
    f.edges = m.steps.Sum(x0, y0, x1, y1) / n;
    const double sn = m.sharp_n.Sum(x0, y0, x1, y1);
    if (sn > 0) f.sharpness = m.sharp.Sum(x0, y0, x1, y1) / sn;
    const int R = STAND_OUT_RING_PX;
    // The ring is the enlarged box less the box itself, both clipped to the picture. It is empty
    // when the box fills the picture, and contrast then stays 0.
    auto ring = [&](const Integral& in) { return in.Sum(x0 - R, y0 - R, x1 + R, y1 + R) - in.Sum(x0, y0, x1, y1); };
    const double rn = ring(m.ones);
    if (rn > 0) {
        const double dr = m.r.Sum(x0, y0, x1, y1) / n - ring(m.r) / rn;
        const double dg = m.g.Sum(x0, y0, x1, y1) / n - ring(m.g) / rn;
        const double db = m.b.Sum(x0, y0, x1, y1) / n - ring(m.b) / rn;
        f.contrast = std::sqrt(dr * dr + dg * dg + db * db);
    }
    return f;
}

// For 5 among 3, 5, 5, 9 this is 1 + 0.5 + 0.5 = 2 of 4, hence 50. Without references the result
// is the neutral 50.
double Percentile(double v, const std::vector<double>& ref) {
    if (ref.empty()) return 50;
    double below = 0;
    for (double r : ref) below += r < v ? 1.0 : r == v ? 0.5 : 0.0;
    return 100.0 * below / static_cast<double>(ref.size());
}

// The share is of a's area, so swapping the arguments changes the result. Boxes that miss each
// other, or an a without area, give 0.
double Covered_Share(const Review_Box& a, const Review_Box& cover) {
    double w = std::min(a.X1, cover.X1) - std::max(a.X0, cover.X0);
    double h = std::min(a.Y1, cover.Y1) - std::max(a.Y0, cover.Y0);
    double area = (a.X1 - a.X0) * (a.Y1 - a.Y0);
    return w > 0 && h > 0 && area > 0 ? w * h / area : 0;
}

double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    size_t m = v.size() / 2;
    return v.size() % 2 ? v[m] : (v[m - 1] + v[m]) / 2;
}

// Exact comparison, so a clutter piece is recognised as itself only if its coordinates are passed
// on unchanged.
bool Same(const Review_Box& a, const Review_Box& b) {
    return a.X0 == b.X0 && a.Y0 == b.Y0 && a.X1 == b.X1 && a.Y1 == b.Y1;
}

Stand_Out_Reference Reference(const Maps& maps, const Review_Box& box, const std::vector<Review_Box>& clutter,
                              const std::vector<Review_Box>& items) {
    Stand_Out_Reference ref;
    {
        const double bw = box.X1 - box.X0, bh = box.Y1 - box.Y0;
        const double cx = (box.X0 + box.X1) / 2, cy = (box.Y0 + box.Y1) / 2;
        // The nearest clutter centres whose box of this size is not mostly an item.
        std::vector<std::pair<double, size_t>> near;
        for (size_t j = 0; j < clutter.size(); ++j) {
            const Review_Box& c = clutter[j];
            if (Same(c, box)) continue;
            const double ccx = (c.X0 + c.X1) / 2, ccy = (c.Y0 + c.Y1) / 2;
            const Review_Box there{ccx - bw / 2, ccy - bh / 2, ccx + bw / 2, ccy + bh / 2};
            bool on_item = false;
            // One item covering more than a quarter of the box rules it out; the shares of several
            // items are not added up.
            for (const Review_Box& it : items)
                if (Covered_Share(there, it) > 0.25) on_item = true;
            if (!on_item) near.push_back({std::hypot(ccx - cx, ccy - cy), j});
        }
        // Sorts by distance and then by index, so equally distant pieces are chosen the same way
        // on each run.
        std::sort(near.begin(), near.end());
        if (near.size() > Idx(STAND_OUT_NEIGHBOURS)) near.resize(Idx(STAND_OUT_NEIGHBOURS));
        for (const auto& [dist, j] : near) {
            const Review_Box& c = clutter[j];
            Features f = Features_Of(maps, (c.X0 + c.X1) / 2, (c.Y0 + c.Y1) / 2, bw, bh);
            ref.Edges.push_back(f.edges);
            ref.Sharpness.push_back(f.sharpness);
            ref.Contrast.push_back(f.contrast);
        }
    }
    return ref;
}

Stand_Out Rank(const Features& f, const Stand_Out_Reference& ref) {
    Stand_Out s;
    s.Edges = Percentile(f.edges, ref.Edges);
    s.Sharpness = Percentile(f.sharpness, ref.Sharpness);
    s.Contrast = Percentile(f.contrast, ref.Contrast);
    s.Score = (s.Edges + s.Sharpness + s.Contrast) / 3;
    return s;
}

// dx and dy are the origin of a crop within the picture; subtracting them turns picture
// coordinates into crop coordinates.
Features Box_Features(const Maps& maps, const Review_Box& box, double dx = 0, double dy = 0) {
    return Features_Of(maps, (box.X0 + box.X1) / 2 - dx, (box.Y0 + box.Y1) / 2 - dy, box.X1 - box.X0, box.Y1 - box.Y0);
}

std::vector<Stand_Out> Measure(const Maps& maps, const std::vector<Review_Box>& boxes,
                               const std::vector<Review_Box>& clutter, const std::vector<Review_Box>& items) {
    std::vector<Stand_Out> out;
    for (const Review_Box& box : boxes)
        out.push_back(Rank(Box_Features(maps, box), Reference(maps, box, clutter, items)));
    return out;
}

}  // namespace

std::vector<Stand_Out> Measure_Stand_Out(const Bg_Image& view, const std::vector<Review_Box>& boxes,
                                         const std::vector<Review_Box>& clutter, const std::vector<Review_Box>& items) {
    return Measure(Analyse(view), boxes, clutter, items);
}

std::vector<Stand_Out_Reference> Stand_Out_References(const Bg_Image& view, const std::vector<Review_Box>& boxes,
                                                      const std::vector<Review_Box>& clutter,
                                                      const std::vector<Review_Box>& items) {
    const Maps maps = Analyse(view);
    std::vector<Stand_Out_Reference> out;
    for (const Review_Box& box : boxes) out.push_back(Reference(maps, box, clutter, items));
    return out;
}

Stand_Out Rank_Against(const Bg_Image& view, const Review_Box& box, const Stand_Out_Reference& ref) {
    // The box and its ring, with the pixels the steps beside them need.
    const int m = STAND_OUT_RING_PX + 2;
    const int x0 = std::max(0, static_cast<int>(std::floor(box.X0)) - m);
    const int y0 = std::max(0, static_cast<int>(std::floor(box.Y0)) - m);
    const int x1 = std::min(view.Width, static_cast<int>(std::ceil(box.X1)) + m);
    const int y1 = std::min(view.Height, static_cast<int>(std::ceil(box.Y1)) + m);
    // A box too far outside the picture leaves no crop, and the default ranks of 50 are returned.
    if (x1 <= x0 || y1 <= y0) return {};
    // For a box from 100 to 140 the margin of 12 puts the crop's left edge at 88, so the centre
    // 120 becomes 32. The crop's origin is whole pixels, so the box rounds as it would in the full
    // picture.
    return Rank(Box_Features(Analyse(Crop_Image(view, x0, y0, x1, y1)), box, x0, y0), ref);
}

void Summarise_Stand_Out(const std::vector<Stand_Out>& items, Stand_Out_Figures& f) {
    std::vector<double> score, edges, sharp, contrast;
    int over = 0;
    for (const Stand_Out& s : items) {
        score.push_back(s.Score);
        edges.push_back(s.Edges);
        sharp.push_back(s.Sharpness);
        contrast.push_back(s.Contrast);
        over += s.Score > 90;
    }
    // Each median is taken on its own, so Score need not be the mean of the other three.
    f.Score = Median(score);
    f.Edges = Median(edges);
    f.Sharpness = Median(sharp);
    f.Contrast = Median(contrast);
    f.Over_90 = items.empty() ? 0 : static_cast<double>(over) / static_cast<double>(items.size());
}

Stand_Out_Figures Measure_Level_Stand_Out(const Bg_Image& view, const std::vector<Review_Box>& items,
                                          const std::vector<Review_Box>& clutter) {
    const Maps maps = Analyse(view);
    Stand_Out_Figures f;
    f.Items = Measure(maps, items, clutter, items);
    Summarise_Stand_Out(f.Items, f);
    // Every fifth clutter piece clear of the items, against the others.
    std::vector<Review_Box> sample;
    // Testing the piece's own box here also keeps items out of the measured sample, not just out
    // of the references.
    for (size_t j = 0; j < clutter.size(); j += 5) {
        bool on_item = false;
        for (const Review_Box& it : items)
            if (Covered_Share(clutter[j], it) > 0.25) on_item = true;
        if (!on_item) sample.push_back(clutter[j]);
    }
    std::vector<double> clutter_scores;
    // The references come from the full clutter list, not the sample; Reference leaves out the
    // piece being measured.
    for (const Stand_Out& s : Measure(maps, sample, clutter, items)) clutter_scores.push_back(s.Score);
    f.Clutter_Score = Median(clutter_scores);
    return f;
}

// Over_90 is a share and is printed as a percentage; the other figures are already on a scale of 0
// to 100.
std::string Format_Stand_Out(int level, const Stand_Out_Figures& f) {
    char line[160];
    std::snprintf(line, sizeof line,
                  "level %02d | stand-out %3.0f | edges %3.0f sharp %3.0f contrast %3.0f | >90 %3.0f%% | clutter %3.0f",
                  level, f.Score, f.Edges, f.Sharpness, f.Contrast, 100 * f.Over_90, f.Clutter_Score);
    return line;
}
