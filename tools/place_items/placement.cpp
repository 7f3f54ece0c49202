// Best-candidate placement: each free item tries a handful of valid spots
// and takes the one farthest from the items already placed, which spreads
// the ten items over the picture without a grid look.
#include "tools/place_items/placement.hpp"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "tools/artgen/painting/index.hpp"
#include "tools/artgen/painting/rng.hpp"

namespace {

// The pictures' own generator: the standard distributions differ between libraries.
struct Rng : Bg_Rng {
    using Bg_Rng::Bg_Rng;
    /// Integer in lo..hi, both included.
    long range(long lo, long hi) { return lo + static_cast<long>(Next() % static_cast<std::uint64_t>(hi - lo + 1)); }
};

// Authored positions sit just below a half unit (788.99688702): the
// generated ones follow the same habit, on a half-unit grid nudged down by
// a few thousandths and ending in ...02.
constexpr long GRID_MIN_X = 58;    // 29.0 in half units
constexpr long GRID_MAX_X = 1993;  // 996.5
constexpr long GRID_MIN_Y = 257;   // 128.5
constexpr long GRID_MAX_Y = 1311;  // 655.5

// Keeps the boxes off the very edge of the screen.
constexpr double SIDE_EDGE = 2.0;

constexpr int CANDIDATES = 24;
constexpr int TRIES_PER_ITEM = 6000;
constexpr int ATTEMPTS = 200;

struct Box {
    double min_x, min_y, max_x, max_y;
};

Box Screen_Box(const Place_Screen& s, const Place_Item& item, double x, double y) {
    double hw = item.Width * s.Item_Scale * 0.5;
    double hh = item.Height * s.Item_Scale * 0.5;
    double cx = x * s.Scale_X, cy = y * s.Scale_Y;
    return {cx - hw, cy - hh, cx + hw, cy + hh};
}

/// Free space between two boxes along the better axis; 0 or less when they
/// touch or overlap.
double Gap(const Box& a, const Box& b) {
    double gx = std::max(b.min_x - a.max_x, a.min_x - b.max_x);
    double gy = std::max(b.min_y - a.max_y, a.min_y - b.max_y);
    return std::max(gx, gy);
}

bool Inside_Picture(const Place_Screen& s, const Box& b) {
    double width = 1024.0 * s.Scale_X;
    return b.min_x >= SIDE_EDGE * s.Scale_XY && b.max_x <= width - SIDE_EDGE * s.Scale_XY &&
           b.min_y >= PICTURE_BOTTOM * s.Scale_Y && b.max_y <= PICTURE_TOP * s.Scale_Y;
}

}  // namespace

Placed_Position Make_Position(long half_x, long nudge_x, long half_y, long nudge_y) {
    auto text = [](long half, long nudge) {
        long micro = half * 500000 - nudge;  // millionths
        char buf[32];
        std::snprintf(buf, sizeof buf, "%ld.%06ld02", micro / 1000000, micro % 1000000);
        return std::string(buf);
    };
    Placed_Position p;
    p.X = text(half_x, nudge_x);
    p.Y = text(half_y, nudge_y);
    p.Value_X = std::strtod(p.X.c_str(), nullptr);
    p.Value_Y = std::strtod(p.Y.c_str(), nullptr);
    return p;
}

namespace {

/// Smallest gap to any placed item, in square-screen units, or a negative
/// number when a margin is broken on some screen.
double Clearance(const std::vector<Place_Item>& items, const std::vector<Placed_Position>& pos,
                 const std::vector<bool>& placed, int i, double x, double y) {
    double best = 1e9;
    for (const Place_Screen& s : Place_Screens()) {
        Box b = Screen_Box(s, items[Idx(i)], x, y);
        if (!Inside_Picture(s, b)) return -1;
        // The picture's border counts like a neighbour at twice the
        // distance, so the spread does not pile items against the frame.
        double border = std::min({b.min_x, 1024.0 * s.Scale_X - b.max_x, b.min_y - PICTURE_BOTTOM * s.Scale_Y,
                                  PICTURE_TOP * s.Scale_Y - b.max_y});
        best = std::min(best, 2.0 * border / s.Scale_XY);
        for (size_t j = 0; j < items.size(); ++j) {
            if (!placed[j]) continue;
            double g = Gap(b, Screen_Box(s, items[j], pos[j].Value_X, pos[j].Value_Y));
            if (g < ITEM_MARGIN * s.Scale_XY) return -1;
            best = std::min(best, g / s.Scale_XY);
        }
    }
    return best;
}

bool Try_Place(const std::vector<Place_Item>& items, Rng& rng, std::vector<Placed_Position>& pos) {
    std::vector<bool> placed(items.size(), false);
    for (size_t i = 0; i < items.size(); ++i) placed[i] = items[i].Fixed_X.has_value();

    // Big items first: they are the hard ones to fit.
    std::vector<int> order;
    for (size_t i = 0; i < items.size(); ++i)
        if (!placed[i]) order.push_back(static_cast<int>(i));
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return items[Idx(a)].Width * items[Idx(a)].Height > items[Idx(b)].Width * items[Idx(b)].Height;
    });

    for (int i : order) {
        Placed_Position best;
        double best_clear = -1;
        int found = 0;
        for (int t = 0; t < TRIES_PER_ITEM && found < CANDIDATES; ++t) {
            // One draw per statement: the order in which a call's arguments
            // are worked out differs between compilers.
            long nudge_y = rng.range(NUDGE_MIN, NUDGE_MAX);
            long half_y = rng.range(GRID_MIN_Y, GRID_MAX_Y);
            long nudge_x = rng.range(NUDGE_MIN, NUDGE_MAX);
            long half_x = rng.range(GRID_MIN_X, GRID_MAX_X);
            Placed_Position p = Make_Position(half_x, nudge_x, half_y, nudge_y);
            double c = Clearance(items, pos, placed, i, p.Value_X, p.Value_Y);
            if (c < 0) continue;
            ++found;
            if (c > best_clear) {
                best_clear = c;
                best = p;
            }
        }
        if (found == 0) return false;
        pos[Idx(i)] = best;
        placed[Idx(i)] = true;
    }
    return true;
}

}  // namespace

const std::vector<Place_Screen>& Place_Screens() {
    static const std::vector<Place_Screen> screens = {
        {"1024x768", 1.0, 1.0, 1.0, 1.0},
        {"1920x1080", 1.875, 1.40625, 1.640625, 0.85 * 1.640625},
        {"1136x640", 1136.0 / 1024.0, 640.0 / 768.0, (1136.0 / 1024.0 + 640.0 / 768.0) / 2,
         0.85 * (1136.0 / 1024.0 + 640.0 / 768.0) / 2},
    };
    return screens;
}

Place_Result Place_Level(const std::vector<Place_Item>& items, int level, unsigned seed) {
    Place_Result r;
    std::vector<Placed_Position> fixed(items.size());
    for (size_t i = 0; i < items.size(); ++i) {
        if (!items[i].Fixed_X) continue;
        fixed[i].X = *items[i].Fixed_X;
        fixed[i].Y = *items[i].Fixed_Y;
        fixed[i].Value_X = std::strtod(fixed[i].X.c_str(), nullptr);
        fixed[i].Value_Y = std::strtod(fixed[i].Y.c_str(), nullptr);
    }
    // Authored items are checked among themselves: what breaks there cannot
    // be mended by placing the others.
    std::vector<bool> authored(items.size());
    for (size_t i = 0; i < items.size(); ++i) authored[i] = items[i].Fixed_X.has_value();
    for (const Place_Problem& p : Check_Level(items, fixed, authored)) r.Problems.push_back(p.Text);

    for (int attempt = 0; attempt < ATTEMPTS; ++attempt) {
        Rng rng{(static_cast<std::uint64_t>(seed) << 32) ^ (static_cast<std::uint64_t>(level) * 7919u) ^
                (static_cast<std::uint64_t>(attempt) << 16)};
        std::vector<Placed_Position> pos = fixed;
        if (Try_Place(items, rng, pos)) {
            r.Positions = pos;
            return r;
        }
    }
    r.Positions = fixed;
    r.Problems.push_back("no placement found after " + std::to_string(ATTEMPTS) + " attempts");
    return r;
}

std::vector<Place_Problem> Check_Level(const std::vector<Place_Item>& items,
                                       const std::vector<Placed_Position>& positions,
                                       const std::vector<bool>& include) {
    std::vector<Place_Problem> problems;
    auto used = [&](size_t i) { return include.empty() || include[i]; };
    for (const Place_Screen& s : Place_Screens()) {
        for (size_t i = 0; i < items.size(); ++i) {
            if (!used(i)) continue;
            Box a = Screen_Box(s, items[i], positions[i].Value_X, positions[i].Value_Y);
            if (!Inside_Picture(s, a))
                problems.push_back({static_cast<int>(i), -1,
                                    "item " + std::to_string(i + 1) + " leaves the picture area on " + s.Name});
            for (size_t j = i + 1; j < items.size(); ++j) {
                if (!used(j)) continue;
                double g = Gap(a, Screen_Box(s, items[j], positions[j].Value_X, positions[j].Value_Y));
                char buf[160];
                if (g <= 0)
                    std::snprintf(buf, sizeof buf, "items %zu and %zu overlap on %s", i + 1, j + 1, s.Name);
                else if (g < ITEM_MARGIN * s.Scale_XY)
                    std::snprintf(buf, sizeof buf, "items %zu and %zu are only %.1f px apart on %s", i + 1, j + 1, g,
                                  s.Name);
                else
                    continue;
                problems.push_back({static_cast<int>(i), static_cast<int>(j), buf});
            }
        }
    }
    return problems;
}
