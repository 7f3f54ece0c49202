// Scored placement of the items on the surfaces of their scene.
#include "tools/place_items/scene_spots.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <utility>

#include "tools/artgen/items/item_art.hpp"
#include "tools/artgen/levels/level_picture.hpp"
#include "tools/artgen/painting/index.hpp"
#include "tools/artgen/painting/rng.hpp"
#include "tools/artgen/scenes/difficulty.hpp"
#include "tools/place_items/level_table.hpp"

namespace {

// Weights of the score; busyness and spread matter most. Busyness and
// colour follow the difficulty: a calm level puts its items where they
// stand out a little (quieter spots, a colour unlike the ring's: a negative
// weight), a hard one among busy things of their own colour.
constexpr double W_BUSY_CALM = 0.1, W_BUSY_HARD = 1.2;
constexpr double W_COLOUR_CALM = -1.6, W_COLOUR_HARD = 2.2;
constexpr double W_SPREAD = 1.4;
constexpr int RING = 12;             // pixels around the box, as the review figures
constexpr int EDGE_STEP = 24;        // luminance step that makes an edge
constexpr double X_STEP = 9;         // pixels between candidate spots on a surface
constexpr double SPREAD_FULL = 260;  // distance at which spread stops counting

// Sums over rectangles of the picture in constant time.
struct Integral {
    int w = 0, h = 0;
    // Entry (x, y) is the sum of the pixels left of x and above y; the extra row and column of
    // zeros spare the edges a special case.
    std::vector<double> v;  // (w + 1) x (h + 1)
    // Takes x0..x1 and y0..y1 with the far ends excluded, clamped to the picture; an empty or
    // inverted rectangle gives 0. In a 2 x 2 picture of ones, Sum(1, 0, 2, 2) is 4 - 2 - 0 + 0 =
    // 2.
    double Sum(int x0, int y0, int x1, int y1) const {
        x0 = std::clamp(x0, 0, w), x1 = std::clamp(x1, 0, w), y0 = std::clamp(y0, 0, h), y1 = std::clamp(y1, 0, h);
        if (x1 <= x0 || y1 <= y0) return 0;
        auto at = [&](int x, int y) { return v[Idx(x, y, w + 1)]; };
        return at(x1, y1) - at(x0, y1) - at(x1, y0) + at(x0, y0);
    }
};

Integral Build(int w, int h, const std::vector<double>& values) {
    Integral in;
    in.w = w;
    in.h = h;
    in.v.assign(Idx(w + 1) * Idx(h + 1), 0.0);
    for (int y = 0; y < h; ++y) {
        double row = 0;
        for (int x = 0; x < w; ++x) {
            row += values[Idx(x, y, w)];
            // The entry above plus this row so far: for the rows 1 2 and 3 4 the last entry is 3 +
            // 7 = 10.
            in.v[Idx(x + 1, y + 1, w + 1)] = in.v[Idx(x + 1, y, w + 1)] + row;
        }
    }
    return in;
}

struct Picture_Maps {
    Integral edges, r, g, b, ones;
};

Picture_Maps Analyse(const Bg_Image& p) {
    const int w = p.Width, h = p.Height;
    std::vector<double> lum(Idx(w) * Idx(h)), e(lum.size()), r(lum.size()), g(lum.size()), b(lum.size());
    for (size_t i = 0; i < lum.size(); ++i) {
        const uint8_t* c = &p.Rgb[i * 3];
        lum[i] = (299 * c[0] + 587 * c[1] + 114 * c[2]) / 1000;
        r[i] = c[0];
        g[i] = c[1];
        b[i] = c[2];
    }
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Looks two pixels right and down, so an edge blurred over a pixel can still count. A
            // step of exactly EDGE_STEP is no edge, and the last two columns and rows lack one of
            // the comparisons.
            double c = lum[Idx(x, y, w)], step = 0;
            if (x + 2 < w) step = std::max(step, std::fabs(lum[Idx(x + 2, y, w)] - c));
            if (y + 2 < h) step = std::max(step, std::fabs(lum[Idx(x, y + 2, w)] - c));
            e[Idx(x, y, w)] = step > EDGE_STEP ? 1 : 0;
        }
    Picture_Maps m;
    m.edges = Build(w, h, e);
    m.r = Build(w, h, r);
    m.g = Build(w, h, g);
    m.b = Build(w, h, b);
    m.ones = Build(w, h, std::vector<double>(lum.size(), 1.0));
    return m;
}

struct Ring_Stats {
    double density = 0, r = 0, g = 0, b = 0;
};

// The ring of RING pixels around a box (image pixels).
Ring_Stats Ring(const Picture_Maps& m, double bx0, double by0, double bx1, double by1) {
    int x0 = static_cast<int>(std::floor(bx0)), y0 = static_cast<int>(std::floor(by0));
    int x1 = static_cast<int>(std::ceil(bx1)), y1 = static_cast<int>(std::ceil(by1));
    auto ring = [&](const Integral& in) {
        return in.Sum(x0 - RING, y0 - RING, x1 + RING, y1 + RING) - in.Sum(x0, y0, x1, y1);
    };
    // Counts the ring pixels inside the picture, so near a border the means are taken over what is
    // there. With none, the stats stay 0.
    double n = ring(m.ones);
    Ring_Stats s;
    if (n <= 0) return s;
    s.density = ring(m.edges) / n;
    s.r = ring(m.r) / n;
    s.g = ring(m.g) / n;
    s.b = ring(m.b) / n;
    return s;
}

struct Item_Look {
    int side = 0, w = 0, h = 0;
    double r = 0, g = 0, b = 0;  // mean colour of the drawn pixels, 0..255
};

Item_Look Look_Of(const std::string& name, int level, int k, int side) {
    Item_Art_Image img = Render_Item_Art(name, level, k, side);
    Item_Look l;
    l.side = side;
    l.w = img.Width;
    l.h = img.Height;
    double sum = 0;
    for (std::uint32_t p : img.Pixels) {
        double a = (p >> 24) / 255.0;
        if (a <= 0) continue;
        // Premultiplied: the stored channels already carry the alpha.
        l.r += ((p >> 16) & 255);
        l.g += ((p >> 8) & 255);
        l.b += (p & 255);
        sum += a;
    }
    // Dividing by the summed alpha undoes the premultiplying: an opaque 200 and a half-transparent
    // 200 stored as 100 give 300 / 1.5 = 200. An image with nothing drawn stays black.
    if (sum > 0) {
        l.r /= sum;
        l.g /= sum;
        l.b /= sum;
    }
    return l;
}

struct Candidate {
    Placed_Position pos;
    double cx = 0, cy = 0;  // image pixels
    double busy = 0, colour = 0;
    const Item_Look* look = nullptr;
};

}  // namespace

// Places the authored items first, then the rest one by one in a shuffled order, each at its
// best-scoring free spot. A placed item is not moved again, so a late item can end up without a
// spot; that is reported in Problems.
Scene_Placement Place_In_Scene(int level, unsigned seed) {
    Scene_Placement out;
    out.Positions.resize(TABLE_ITEMS);
    out.Sides.assign(TABLE_ITEMS, 0);
    const std::vector<std::string> names = Level_Names_Of(level);
    const Bg_Layout layout = Level_Layout(level);
    const double w_busy = Lerp_Difficulty(level, W_BUSY_CALM, W_BUSY_HARD);
    const double w_colour = Lerp_Difficulty(level, W_COLOUR_CALM, W_COLOUR_HARD);
    const Picture_Maps maps = Analyse(Render_Picture(layout, Plan_Clutter(layout, names)));

    std::vector<Place_Item> items(TABLE_ITEMS);
    std::vector<bool> placed(TABLE_ITEMS, false);
    for (const Fixed_Item& f : Fixed_Items(level)) {
        auto a = Find_Authored_Position(level, f.K);
        const size_t at = Idx(f.K - 1);
        Place_Item& it = items[at];
        it.Width = f.Width;
        it.Height = f.Height;
        it.Fixed_X = a->X;
        it.Fixed_Y = a->Y;
        Placed_Position& p = out.Positions[at];
        p.X = a->X;
        p.Y = a->Y;
        p.Value_X = std::strtod(a->X, nullptr);
        p.Value_Y = std::strtod(a->Y, nullptr);
        out.Sides[at] = f.Side;
        placed[at] = true;
    }
    {
        std::vector<bool> authored = placed;
        for (const Place_Problem& p : Check_Level(items, out.Positions, authored)) out.Problems.push_back(p.Text);
    }

    Bg_Rng rng((static_cast<std::uint64_t>(seed) << 32) ^ (static_cast<std::uint64_t>(level) * 7919u));
    std::vector<int> order;
    for (int i = 0; i < TABLE_ITEMS; ++i)
        if (!placed[Idx(i)]) order.push_back(i);
    // Shuffles by hand with the seeded generator, since std::shuffle may give another order in
    // another library. Earlier items get first pick of the spots.
    for (size_t i = order.size(); i > 1; --i) {
        int j = rng.Int(0, static_cast<int>(i) - 1);
        std::swap(order[i - 1], order[Idx(j)]);
    }

    for (int i : order) {
        const int k = i + 1;
        const size_t at = Idx(i);
        // Surfaces whose depth gives the same side share one rendered look. The map must outlive
        // cands, which point into it; its entries stay in place as others are added.
        std::map<int, Item_Look> looks;
        std::vector<Candidate> cands;
        for (const Bg_Surface& s : layout.Surfaces) {
            int side = Item_Side_At(level, k, s.Depth);
            auto found = looks.find(side);
            if (found == looks.end()) found = looks.emplace(side, Look_Of(names[at], level, k, side)).first;
            const Item_Look& look = found->second;
            // A headroom of 0 or less sets no limit; otherwise 15% over is let through, so 40
            // admits 45 but not 47.
            if (s.Headroom > 0 && look.h > s.Headroom * 1.15) continue;
            // The item may overhang either end by a fifth of its width: 50 wide on a surface from
            // 100 to 200, its centre runs from 115 to 178. A surface under 0.6 widths gets no
            // spot.
            for (double x = s.X0 + look.w * 0.3; x <= s.X1 - look.w * 0.3; x += X_STEP) {
                // The item's bottom on the line, sunk a little into its pile.
                double cy = s.Y + ITEM_SINK - look.h / 2.0;
                // Drawn before the spot can be rejected, so the tests below do not shift the
                // random numbers of later spots.
                long nudge_x = rng.Int(NUDGE_MIN, NUDGE_MAX);
                long nudge_y = rng.Int(NUDGE_MIN, NUDGE_MAX);
                long half_x = std::lround(x * 2);
                // Design y runs upwards and image y downwards, hence BG_H - cy, doubled to half
                // units.
                long half_y = std::lround((BG_H - cy) * 2);
                Candidate c;
                c.pos = Make_Position(half_x, nudge_x, half_y, nudge_y);
                // Read back from the written text, so the tests and the score see the rounded
                // centre that ends up in the catalogue.
                c.cx = c.pos.Value_X;
                c.cy = BG_H - c.pos.Value_Y;
                c.look = &look;
                if (c.pos.Value_X < 28.49845702 || c.pos.Value_X > 996.99652102 || c.pos.Value_Y < 127.99740602 ||
                    c.pos.Value_Y > 655.99627702)
                    continue;
                // Never behind the front plane: the item would float over it.
                bool hidden = false;
                for (double fx : {-0.5, 0.0, 0.5})
                    for (double fy : {-0.5, 0.0, 0.5})
                        if (Under_Front(layout, c.cx + fx * look.w, c.cy + fy * look.h)) hidden = true;
                if (hidden) continue;
                double x0 = c.cx - look.w / 2.0, y0 = c.cy - look.h / 2.0;
                Ring_Stats ring = Ring(maps, x0, y0, x0 + look.w, y0 + look.h);
                Bg_Light_Mul light = Light_At(layout, c.cx, c.cy);
                double dr = look.r * light.R - ring.r, dg = look.g * light.G - ring.g, db = look.b * light.B - ring.b;
                c.busy = ring.density;
                // 1 for the ring's own colour, 0 from a distance of 220 up: differences of 60, 80
                // and 0 make 100, so about 0.55.
                c.colour = 1.0 - std::min(1.0, std::sqrt(dr * dr + dg * dg + db * db) / 220.0);
                cands.push_back(c);
            }
        }
        // Busyness counts against the median ring of this item's candidates.
        std::vector<double> d;
        for (const Candidate& c : cands) d.push_back(c.busy);
        double median = 0.05;
        if (!d.empty()) {
            // Reorders only the copy d. With an even count this takes the upper of the two middle
            // values; the floor of 0.02 keeps the division below from blowing up where the rings
            // are nearly plain.
            std::nth_element(d.begin(), d.begin() + static_cast<std::ptrdiff_t>(d.size() / 2), d.end());
            median = std::max(0.02, d[d.size() / 2]);
        }
        double best_score = -1e9;
        const Candidate* best = nullptr;
        for (const Candidate& c : cands) {
            // The size changes with the surface's depth, so the candidate's own must be set before
            // Check_Level uses it.
            items[at].Width = c.look->w;
            items[at].Height = c.look->h;
            std::vector<Placed_Position> trial = out.Positions;
            trial[at] = c.pos;
            std::vector<bool> with = placed;
            with[at] = true;
            bool clash = false;
            // Only problems with item i count: authored items that clash among themselves must not
            // rule out every spot.
            for (const Place_Problem& pr : Check_Level(items, trial, with))
                if (pr.First == i || pr.Second == i) clash = true;
            if (clash) continue;
            // Starting at the cap gives full marks when nothing is placed yet or the nearest
            // centre is farther than that.
            double spread = SPREAD_FULL;
            for (int j = 0; j < TABLE_ITEMS; ++j)
                if (placed[Idx(j)])
                    spread = std::min(spread, std::hypot(c.pos.Value_X - out.Positions[Idx(j)].Value_X,
                                                         c.pos.Value_Y - out.Positions[Idx(j)].Value_Y));
            double busy = std::min(2.0, c.busy / median);
            double reach = 0;
            if (c.cy - c.look->h / 2.0 < BG_VISIBLE_TOP + 16 || c.cy + c.look->h / 2.0 > BG_VISIBLE_BOTTOM - 10)
                reach -= 0.4;
            // With busy 1, colour 0.5, spread 130 and no reach penalty, the calm weights give 0.1
            // - 0.8 + 0.7 = 0 and the hard ones 1.2 + 1.1 + 0.7 = 3.
            double score = w_busy * busy + w_colour * c.colour + W_SPREAD * spread / SPREAD_FULL + reach;
            if (score > best_score) {
                best_score = score;
                best = &c;
            }
        }
        if (!best) {
            out.Problems.push_back("item " + std::to_string(k) + " found no spot in its scene");
            continue;
        }
        out.Positions[at] = best->pos;
        out.Sides[at] = best->look->side;
        // The loop left the size of the last candidate here; later checks need that of the chosen
        // one.
        items[at].Width = best->look->w;
        items[at].Height = best->look->h;
        placed[at] = true;
    }
    return out;
}
