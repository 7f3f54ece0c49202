// Clutter planning: which things lie where in a level's place, sized by
// depth and fitted around the items (clutter_paint.cpp paints them).
#include "tools/artgen/scenes/clutter.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <mutex>

#include "tools/artgen/items/item_art.hpp"
#include "tools/artgen/painting/emoji.hpp"
#include "tools/artgen/painting/index.hpp"
#include "tools/artgen/painting/rng.hpp"
#include "tools/artgen/scenes/clutter_tables.hpp"
#include "tools/artgen/scenes/difficulty.hpp"

namespace {

// ---- Tuning -----------------------------------------------------------------
struct Clutter_Tuning {
    double natural_min = 46, natural_max = 76;  // cell size of a thing at depth 1, pixels
    double small_share = 0.16;                  // of the things: small ones
    double small_min = 30, small_max = 42;
    double pile_gap = 135;            // surface length per pile
    int pile_min = 6, pile_max = 13;  // things in a pile
    double tilt = 12;                 // degrees, things standing on a surface
    double lying_share = 0.4;         // of the things that may lie down
    int hanging_min = 5, hanging_max = 9;
    int max_things = 250;
    double own_colour = 0;  // share of an item's neighbours chosen for its colour
};

// The level's place on the difficulty curve: calm levels have fewer,
// larger things in shorter piles further apart; hard ones dense piles of
// smaller things, and neighbours that share the item's colour.
Clutter_Tuning Tuning_For(int level) {
    Clutter_Tuning t;
    t.natural_min = Lerp_Difficulty(level, 54, 42);
    t.natural_max = Lerp_Difficulty(level, 84, 70);
    t.small_share = Lerp_Difficulty(level, 0.08, 0.2);
    t.pile_gap = Lerp_Difficulty(level, 210, 118);
    t.pile_min = static_cast<int>(std::lround(Lerp_Difficulty(level, 4, 7)));
    t.pile_max = static_cast<int>(std::lround(Lerp_Difficulty(level, 8, 14)));
    t.hanging_min = static_cast<int>(std::lround(Lerp_Difficulty(level, 3, 6)));
    t.hanging_max = static_cast<int>(std::lround(Lerp_Difficulty(level, 6, 10)));
    t.own_colour = Lerp_Difficulty(level, 0, 0.8);
    return t;
}

// ---- What belongs where -------------------------------------------------------
// The pools themselves are data: clutter_tables.cpp.
const std::vector<std::string>& Surface_Pool(const Bg_Layout& l) {
    return clutter::Place_Pool(l.Theme, std::clamp(l.Design, 0, BG_DESIGNS - 1));
}

/// What the theme's other layouts hold: where a picture takes more things
/// when its own pool has reached the copy limit.
std::vector<std::string> Theme_Spare_Pool(const Bg_Layout& l) {
    std::vector<std::string> out;
    for (int d = 0; d < BG_DESIGNS; ++d)
        if (d != l.Design)
            for (const std::string& g : clutter::Place_Pool(l.Theme, d))
                if (std::find(out.begin(), out.end(), g) == out.end()) out.push_back(g);
    return out;
}

// ---- What each name could mean ----------------------------------------------
// Lower case, letters only, with the stored misspellings and plurals folded
// onto one key.
std::string Name_Key(const std::string& name) {
    std::string k;
    for (char ch : name) {
        const auto c = static_cast<unsigned char>(ch);
        if (std::isalpha(c)) k += static_cast<char>(std::tolower(c));
    }
    auto f = clutter::NAME_FOLDS.find(k);
    return f == clutter::NAME_FOLDS.end() ? k : f->second;
}

const std::map<std::string, std::set<std::string>>& Exclusion_Table() {
    static const auto table = clutter::Build_Exclusions();
    return table;
}

// ---- Glyph extents ---------------------------------------------------------------
constexpr int EXTENT_PX = 96;

Bg_Rect Measure_Extent(const std::string& utf8) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, EXTENT_PX * 2, EXTENT_PX * 2);
    cairo_t* cr = cairo_create(s);
    Draw_Emoji(cr, utf8, EXTENT_PX, EXTENT_PX, EXTENT_PX, 0);
    cairo_destroy(cr);
    cairo_surface_flush(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    int stride = cairo_image_surface_get_stride(s);
    int x0 = EXTENT_PX * 2, y0 = EXTENT_PX * 2, x1 = -1, y1 = -1;
    for (int y = 0; y < EXTENT_PX * 2; ++y) {
        auto* row = reinterpret_cast<const uint32_t*>(data + y * stride);
        for (int x = 0; x < EXTENT_PX * 2; ++x)
            if ((row[x] >> 24) > 40) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
    }
    cairo_surface_destroy(s);
    if (x1 < 0) return {-0.4, -0.4, 0.4, 0.4};
    auto u = [](int v) { return (v - EXTENT_PX) / static_cast<double>(EXTENT_PX); };
    return {u(x0), u(y0), u(x1 + 1), u(y1 + 1)};
}

// ---- Picking things ------------------------------------------------------------------
// The mean colour of a glyph's drawn pixels, measured once per glyph.
Rgb Glyph_Colour(const std::string& g) {
    static std::mutex lock;
    static std::map<std::string, Rgb> known;
    {
        std::lock_guard<std::mutex> hold(lock);
        auto found = known.find(g);
        if (found != known.end()) return found->second;
    }
    constexpr int SIDE = 48;
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, SIDE, SIDE);
    cairo_t* cr = cairo_create(s);
    Draw_Emoji(cr, g, SIDE / 2.0, SIDE / 2.0, SIDE * 0.9, 0);
    cairo_destroy(cr);
    cairo_surface_flush(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    double r = 0, gr = 0, b = 0, a = 0;
    for (int y = 0; y < SIDE; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(data + y * stride);
        for (int x = 0; x < SIDE; ++x) {
            // Premultiplied: the channels already carry the alpha.
            r += (row[x] >> 16) & 255;
            gr += (row[x] >> 8) & 255;
            b += row[x] & 255;
            a += (row[x] >> 24) & 255;
        }
    }
    cairo_surface_destroy(s);
    const Rgb c = a > 0 ? Rgb{r / a, gr / a, b / a} : Rgb{0.5, 0.5, 0.5};
    std::lock_guard<std::mutex> hold(lock);
    known.emplace(g, c);
    return c;
}

struct Picker {
    std::vector<std::string> surface, spare, hanging, tools;
    std::map<std::string, int> used;
    Bg_Rng& rng;
    Clutter_Tuning tune;

    // `plan` is what the picture already shows: its copies count.
    Picker(const Bg_Layout& l, const std::vector<std::string>& names, Bg_Rng& r, const std::vector<Decoy>& plan = {})
        : rng(r), tune(Tuning_For(l.Level)) {
        const std::set<std::string> banned = Names_Exclusions(names);
        for (const std::string& g : Surface_Pool(l))
            if (!banned.count(g) && Emoji_Available(g)) surface.push_back(g);
        for (const std::string& g : Theme_Spare_Pool(l))
            if (!banned.count(g) && Emoji_Available(g) && std::find(surface.begin(), surface.end(), g) == surface.end())
                spare.push_back(g);
        bool outdoor = l.Theme == Bg_Theme::Garden || l.Theme == Bg_Theme::Seashore;
        for (const std::string& g : outdoor ? clutter::HANGING_OUTDOOR : clutter::HANGING_INDOOR)
            if (!banned.count(g) && Emoji_Available(g)) hanging.push_back(g);
        for (const std::string& g : clutter::PEGBOARD_TOOLS)
            if (!banned.count(g) && Emoji_Available(g)) tools.push_back(g);
        for (const Decoy& d : plan) ++used[d.Emoji];
    }
    // Repeats are kept low so that a pile is a mix of things: a few tries
    // for one shown fewer than `repeats` times and other than the last one
    // picked, then any under the copy
    // limit; a surface pool at its limit lends from the theme's other
    // layouts. Empty when nothing is left.
    std::string Pick(const std::vector<std::string>& pool, int repeats) {
        if (pool.empty()) return "";
        for (int i = 0; i < 12; ++i) {
            const std::string& g = pool[Idx(rng.Int(0, static_cast<int>(pool.size()) - 1))];
            if (used[g] < repeats && g != last) return Take(g);
        }
        const int start = rng.Int(0, static_cast<int>(pool.size()) - 1);
        for (size_t i = 0; i < pool.size(); ++i) {
            const std::string& g = pool[(Idx(start) + i) % pool.size()];
            if (used[g] < CLUTTER_MAX_COPIES) return Take(g);
        }
        if (&pool == &surface) return Pick(spare, repeats);
        return "";
    }
    // A neighbour for an item: now and then (more often in hard levels) the
    // closest in colour of a few things from the pool.
    std::string Pick_Beside(const Rgb& colour, int repeats) {
        if (surface.empty() || !rng.Chance(tune.own_colour) || colour.r < 0) return Pick(surface, repeats);
        std::string best;
        double best_d = 1e9;
        for (int i = 0; i < 8; ++i) {
            const std::string& g = surface[Idx(rng.Int(0, static_cast<int>(surface.size()) - 1))];
            if (used[g] >= CLUTTER_MAX_COPIES) continue;
            const Rgb c = Glyph_Colour(g);
            const double d = std::hypot(c.r - colour.r, c.g - colour.g, c.b - colour.b);
            if (d < best_d) best_d = d, best = g;
        }
        return best.empty() ? Pick(surface, repeats) : Take(best);
    }
    std::string Take(const std::string& g) {
        ++used[g];
        last = g;
        return g;
    }
    std::string last;  // the thing picked before: two alike side by side read as a pattern
};

// Places a glyph with its drawn bottom on `base_y`.
Decoy Stand(const std::string& g, double x, double base_y, double size, double angle, double depth, int layer,
            double brightness) {
    Decoy d;
    d.Emoji = g;
    d.Size = size;
    d.Angle = angle;
    d.Depth = depth;
    d.Layer = layer;
    d.Base_Y = base_y;
    d.Brightness = brightness;
    d.X = x;
    Bg_Rect b = Glyph_Box(g, x, 0, size, angle);
    d.Y = base_y - b.Y1;
    d.Box = Glyph_Box(g, d.X, d.Y, size, angle);
    return d;
}

double Natural_Size(Bg_Rng& rng, const Clutter_Tuning& t) {
    bool small = rng.Chance(t.small_share);
    if (small) return rng.Range(t.small_min, t.small_max);
    double a = rng.Unit();
    double b = rng.Unit();
    return t.natural_min + (t.natural_max - t.natural_min) * 0.5 * (a + b);
}

double Tilt_For(Bg_Rng& rng, const std::string& g, const Clutter_Tuning& t) {
    bool lie = clutter::MAY_LIE.count(g) && rng.Chance(t.lying_share);
    double side = rng.Chance(0.5) ? 1.0 : -1.0;
    if (lie) return side * rng.Range(70, 95);
    return rng.Range(-t.tilt, t.tilt);
}

// A pile on a surface: a raised back row, a few things on top, a front row
// on the line, overlapping each other.
void Add_Pile(std::vector<Decoy>& out, Picker& pick, Bg_Rng& rng, const Bg_Surface& s, double cx, int count) {
    const double scale = Depth_Scale(s.Depth);
    auto size_of = [&] {
        double n = Natural_Size(rng, pick.tune) * scale;
        if (s.Headroom > 0) n = std::min(n, s.Headroom * 1.1);
        return n;
    };
    int back = count >= 6 ? count / 3 : 0;
    int top = count >= 8 ? 1 + (count >= 11) : 0;
    int front = count - back - top;
    auto row = [&](int n, int layer, double lift, double spread_share) {
        // Items of a row side by side, each overlapping its neighbour.
        std::vector<double> sizes;
        double width = 0;
        for (int i = 0; i < n; ++i) {
            double sz = size_of();
            sizes.push_back(sz);
            width += sz * spread_share;
        }
        double x = cx - width / 2;
        for (int i = 0; i < n; ++i) {
            double sz = sizes[Idx(i)];
            double step = sz * spread_share;
            double jitter = rng.Range(-0.1, 0.1) * sz;
            double px = std::clamp(x + step / 2 + jitter, s.X0 + sz * 0.3, s.X1 - sz * 0.3);
            std::string g = pick.Pick(pick.surface, 3);
            if (g.empty()) return;
            double angle = Tilt_For(rng, g, pick.tune);
            double sink = rng.Range(0, 3);
            double shade = rng.Range(0.9, 1.04);
            out.push_back(Stand(g, px, s.Y + sink - lift * sz, sz, angle, s.Depth, layer, shade));
            x += step;
        }
    };
    double back_lift = s.Headroom > 0 ? 0.08 : 0.22;
    row(back, 0, back_lift, 0.7);
    row(top, 1, 0.5, 0.9);
    row(front, 2, 0.0, rng.Range(0.55, 0.8));
}

bool Outdoor(const Bg_Layout& l) { return l.Theme == Bg_Theme::Garden || l.Theme == Bg_Theme::Seashore; }

void Sort_Back_To_Front(std::vector<Decoy>& plan) {
    std::stable_sort(plan.begin(), plan.end(), [](const Decoy& a, const Decoy& b) {
        bool ha = a.Base_Y < 0, hb = b.Base_Y < 0;
        if (ha != hb) return ha;  // hanging things are on the wall, behind
        if (a.Depth != b.Depth) return a.Depth < b.Depth;
        return a.Layer < b.Layer;
    });
}

double Overlap_Share(const Bg_Rect& a, const Bg_Rect& cover) {
    double w = std::min(a.X1, cover.X1) - std::max(a.X0, cover.X0);
    double h = std::min(a.Y1, cover.Y1) - std::max(a.Y0, cover.Y0);
    if (w <= 0 || h <= 0 || a.Area() <= 0) return 0;
    return w * h / a.Area();
}

double Box_Gap(const Bg_Rect& a, const Bg_Rect& b) {
    double gx = std::max({0.0, b.X0 - a.X1, a.X0 - b.X1});
    double gy = std::max({0.0, b.Y0 - a.Y1, a.Y0 - b.Y1});
    return std::hypot(gx, gy);
}

}  // namespace

Bg_Rect Emoji_Extent(const std::string& utf8) {
    static std::mutex lock;
    static std::map<std::string, Bg_Rect> cache;
    {
        std::lock_guard<std::mutex> g(lock);
        auto it = cache.find(utf8);
        if (it != cache.end()) return it->second;
    }
    Bg_Rect e = Measure_Extent(utf8);
    std::lock_guard<std::mutex> g(lock);
    cache.emplace(utf8, e);
    return e;
}

Bg_Rect Glyph_Box(const std::string& utf8, double cx, double cy, double size, double angle) {
    Bg_Rect e = Emoji_Extent(utf8);
    double a = angle * M_PI / 180.0, c = std::cos(a), s = std::sin(a);
    Bg_Rect b{1e9, 1e9, -1e9, -1e9};
    for (double ux : {e.X0, e.X1})
        for (double uy : {e.Y0, e.Y1}) {
            double x = cx + size * (ux * c - uy * s), y = cy + size * (ux * s + uy * c);
            b = {std::min(b.X0, x), std::min(b.Y0, y), std::max(b.X1, x), std::max(b.Y1, y)};
        }
    return b;
}

const std::set<std::string>& Decoy_Exclusions(const std::string& display_name) {
    static const std::set<std::string> none;
    auto it = Exclusion_Table().find(Name_Key(display_name));
    return it == Exclusion_Table().end() ? none : it->second;
}

bool Decoy_Name_Known(const std::string& display_name) { return Exclusion_Table().count(Name_Key(display_name)) > 0; }

std::set<std::string> Names_Exclusions(const std::vector<std::string>& names) {
    std::set<std::string> all;
    for (const std::string& n : names) {
        const auto& ex = Decoy_Exclusions(n);
        all.insert(ex.begin(), ex.end());
        // What the item's own pictures paint (the fruit in a basket) and
        // what the item looks say means the name as well.
        for (const std::string& g : Item_Art_Glyphs(n)) all.insert(g);
        for (const std::string& g : Item_Art_Look_Alikes(n)) all.insert(g);
    }
    return all;
}

namespace {

// ---- Things in front of the items ------------------------------------------------
// In a pile the things hide parts of each other's outlines; an item that
// always shows its whole outline in front of everything is found by it.
// So, the harder the level the more often, a thing stands in front of an
// item's lower corner, a little nearer than the item, hiding a part of it
// within the limits (ITEM_COVER_MAX, ITEM_COVER_TOP_MAX) and never reaching
// another item. Calm levels show their items whole.
constexpr double COVER_CHANCE_CALM = 0.0, COVER_CHANCE_HARD = 1.0;  // per item
constexpr double COVER_SHARE_CALM = 0.1, COVER_SHARE_HARD = ITEM_COVER_MAX;

struct Cover_Share {
    double whole = 0, top = 0;  // of the item's drawn pixels, of its upper half's
};

Cover_Share Covered_Share(const std::vector<Decoy>& plan, int k, const Clutter_Item& it) {
    Cover_Share s;
    if (it.Alpha.empty()) return s;
    const int x0 = static_cast<int>(std::lround(it.Box.X0)), y0 = static_cast<int>(std::lround(it.Box.Y0));
    const std::vector<unsigned char> mask = Cover_Mask(plan, k, x0, y0, it.Width, it.Height, 1);
    double all = 0, hid = 0, top_all = 0, top_hid = 0;
    for (int y = 0; y < it.Height; ++y)
        for (int x = 0; x < it.Width; ++x) {
            const double a = it.Alpha[Idx(x, y, it.Width)], h = a * mask[Idx(x, y, it.Width)] / 255.0;
            all += a, hid += h;
            if (y < it.Height / 2) top_all += a, top_hid += h;
        }
    if (all > 0) s.whole = hid / all;
    if (top_all > 0) s.top = top_hid / top_all;
    return s;
}

void Stand_In_Front(std::vector<Decoy>& plan, const Bg_Layout& l, const std::vector<std::string>& names,
                    const std::vector<Clutter_Item>& items) {
    const double chance = Lerp_Difficulty(l.Level, COVER_CHANCE_CALM, COVER_CHANCE_HARD);
    const double most = Lerp_Difficulty(l.Level, COVER_SHARE_CALM, COVER_SHARE_HARD);
    Bg_Rng rng(Bg_Seed(l.Level, 4));
    Picker pick(l, names, rng, plan);
    for (size_t i = 0; i < items.size(); ++i) {
        const Clutter_Item& it = items[i];
        const int k = static_cast<int>(i) + 1;
        if (!rng.Chance(chance) || it.Alpha.empty()) continue;
        const std::string g = pick.Pick_Beside(it.Colour, 4);
        if (g.empty()) break;
        const Bg_Rect e = Emoji_Extent(g);
        const double h = it.Box.Y1 - it.Box.Y0;
        // As tall as the item's lower half or a little more: the top stays clear.
        const double size = std::clamp(h * rng.Range(0.42, 0.6) / std::max(0.2, e.Y1 - e.Y0), 24.0,
                                       pick.tune.natural_max * Depth_Scale(it.Depth));
        const double cover_w = size * (e.X1 - e.X0);
        const bool left = rng.Chance(0.5);
        double reach = rng.Range(0.3, 0.55) * cover_w;  // how far it reaches over the item's side
        const double base = it.Box.Y1 + rng.Range(1, 4);
        const double angle = rng.Range(-8, 8);
        for (int step = 0; step < 10 && reach > 2; ++step, reach -= 0.08 * cover_w) {
            const double cx = left ? it.Box.X0 + reach - cover_w / 2 : it.Box.X1 - reach + cover_w / 2;
            Decoy d = Stand(g, cx, base, size, angle, std::min(1.0, it.Depth + 0.02), 3, 1.0);
            d.Covers = k;
            bool on_other = false;
            for (size_t j = 0; j < items.size(); ++j)
                if (j != i && d.Box.Overlaps(items[j].Box)) on_other = true;
            if (on_other) continue;
            plan.push_back(d);
            const Cover_Share s = Covered_Share(plan, k, it);
            if (s.whole <= most && s.top <= ITEM_COVER_TOP_MAX) {
                if (s.whole < 0.03) plan.pop_back();  // too little to matter
                break;
            }
            plan.pop_back();
        }
    }
}

std::vector<Decoy> Plan_With(const Bg_Layout& l, const std::vector<std::string>& names, const Clutter_Tuning& tune) {
    std::vector<Decoy> out;
    Bg_Rng rng(Bg_Seed(l.Level, 2));
    Picker pick(l, names, rng);
    pick.tune = tune;

    // Piles along every surface, a few lone things between them.
    for (const Bg_Surface& s : l.Surfaces) {
        double len = s.X1 - s.X0;
        // A calm picture leaves some surfaces bare.
        int piles = static_cast<int>(std::lround(len / pick.tune.pile_gap));
        if (piles == 0) continue;
        double slot = len / piles;
        for (int p = 0; p < piles; ++p) {
            double cx = s.X0 + slot * (p + 0.5) + rng.Range(-0.2, 0.2) * slot;
            int most = std::clamp(static_cast<int>(slot / (40 * Depth_Scale(s.Depth))) + 2, pick.tune.pile_min,
                                  pick.tune.pile_max);
            int count = rng.Int(pick.tune.pile_min, most);
            Add_Pile(out, pick, rng, s, cx, count);
        }
        bool lone = rng.Chance(0.35);
        if (lone && len > 160) {
            double x = rng.Range(s.X0 + 30, s.X1 - 30);
            double sz = Natural_Size(rng, pick.tune) * Depth_Scale(s.Depth);
            if (s.Headroom > 0) sz = std::min(sz, s.Headroom * 1.1);
            std::string g = pick.Pick(pick.surface, 3);
            double angle = Tilt_For(rng, g, pick.tune);
            if (!g.empty()) out.push_back(Stand(g, x, s.Y + 1, sz, angle, s.Depth, 2, 1.0));
        }
        if (static_cast<int>(out.size()) > pick.tune.max_things) break;
    }

    // What hangs on the wall or flies in the sky, spread over free cells.
    if (!l.Air.empty() && !pick.hanging.empty()) {
        // Each thing once: a sky of five red balloons is a pattern, not a sky.
        int n = std::min(rng.Int(pick.tune.hanging_min, pick.tune.hanging_max), static_cast<int>(pick.hanging.size()));
        std::vector<int> cells;
        for (int i = 0; i < static_cast<int>(l.Air.size()); ++i) cells.push_back(i);
        for (int i = 0; i < n && !cells.empty(); ++i) {
            int k = rng.Int(0, static_cast<int>(cells.size()) - 1);
            const Bg_Area& a = l.Air[Idx(cells[Idx(k)])];
            cells.erase(cells.begin() + k);
            Decoy d;
            d.Emoji = pick.Pick(pick.hanging, 1);
            if (d.Emoji.empty()) break;
            d.Size = rng.Range(40, 60) * (Outdoor(l) ? 0.85 : 1.0);
            d.X = rng.Range(a.X0 + d.Size * 0.4, a.X1 - d.Size * 0.4);
            d.Y = rng.Range(a.Y0 + d.Size * 0.4, a.Y1 - d.Size * 0.4);
            d.Angle = rng.Range(-8, 8);
            d.Depth = 0.3;
            d.Box = Glyph_Box(d.Emoji, d.X, d.Y, d.Size, d.Angle);
            out.push_back(d);
        }
    }
    // Tools on the pegs of a pegboard, in loose rows, a few pegs empty.
    for (const Bg_Area& b : l.Boards) {
        if (pick.tools.empty()) break;
        const double row_h = 62, col_w = 54;
        int rows = std::max(1, static_cast<int>((b.Y1 - b.Y0) / row_h));
        int cols = std::max(1, static_cast<int>((b.X1 - b.X0) / col_w));
        for (int ry = 0; ry < rows; ++ry)
            for (int cx = 0; cx < cols; ++cx) {
                if (rng.Chance(0.3)) continue;
                Decoy d;
                d.Emoji = pick.Pick(pick.tools, 2);
                if (d.Emoji.empty()) continue;
                d.Size = rng.Range(38, 50);
                d.X = b.X0 + col_w * (cx + 0.5) + rng.Range(-6, 6);
                d.Y = b.Y0 + row_h * (ry + 0.5) + rng.Range(-5, 5);
                d.Angle = rng.Range(-10, 10);
                d.Depth = 0.25;
                d.Box = Glyph_Box(d.Emoji, d.X, d.Y, d.Size, d.Angle);
                out.push_back(d);
            }
    }
    Sort_Back_To_Front(out);
    return out;
}

}  // namespace

std::vector<Decoy> Plan_Clutter(const Bg_Layout& l, const std::vector<std::string>& names) {
    // The piles are spaced so that the picture holds about as many things
    // as its difficulty asks for, whatever surfaces its place offers: two
    // corrections of the spacing get close, and an overshoot is thinned.
    const double target = Lerp_Difficulty(l.Level, CLUTTER_CALM, CLUTTER_HARD);
    Clutter_Tuning tune = Tuning_For(l.Level);
    std::vector<Decoy> plan = Plan_With(l, names, tune);
    for (int round = 0; round < 2 && !plan.empty(); ++round) {
        tune.pile_gap = std::clamp(tune.pile_gap * static_cast<double>(plan.size()) / target, 60.0, 500.0);
        plan = Plan_With(l, names, tune);
    }
    // What is still too many goes, spread evenly over the picture's piles.
    const size_t want = static_cast<size_t>(std::lround(target));
    if (plan.size() > want) {
        const double step = static_cast<double>(plan.size()) / static_cast<double>(plan.size() - want);
        std::vector<Decoy> kept;
        double next_drop = step / 2;
        for (size_t i = 0; i < plan.size(); ++i) {
            if (static_cast<double>(i) >= next_drop) {
                next_drop += step;
                continue;
            }
            kept.push_back(plan[i]);
        }
        plan = std::move(kept);
    }
    return plan;
}

void Fit_Clutter_To_Items(std::vector<Decoy>& plan, const Bg_Layout& l, const std::vector<std::string>& names,
                          const std::vector<Clutter_Item>& items) {
    // Nothing hides all but a sliver under an item: it would only be noise.
    auto drop_hidden = [&] {
        plan.erase(std::remove_if(plan.begin(), plan.end(),
                                  [&](const Decoy& d) {
                                      for (const Clutter_Item& it : items)
                                          if (Overlap_Share(d.Box, it.Box) > 0.7) return true;
                                      return false;
                                  }),
                   plan.end());
    };
    drop_hidden();
    Bg_Rng rng(Bg_Seed(l.Level, 3));
    Picker pick(l, names, rng, plan);
    for (const Clutter_Item& it : items) {
        int touching = 0;
        for (const Decoy& d : plan)
            if (Box_Gap(d.Box, it.Box) <= 1.0) ++touching;
        // The surface the item stands on (its bottom on the line).
        const Bg_Surface* on = nullptr;
        double cx = (it.Box.X0 + it.Box.X1) / 2;
        for (const Bg_Surface& s : l.Surfaces)
            if (cx >= s.X0 - 10 && cx <= s.X1 + 10 && std::fabs(s.Y - it.Box.Y1) < 24 &&
                (!on || std::fabs(s.Y - it.Box.Y1) < std::fabs(on->Y - it.Box.Y1)))
                on = &s;
        double base = on ? on->Y : it.Box.Y1;
        double depth = on ? on->Depth : it.Depth;
        double headroom = on ? on->Headroom : 0;
        // Neighbours on both sides, running partly under the item's edges,
        // and one leaning against its back.
        for (int side = 0; side < 2 && touching < 4; ++side) {
            double sz = Natural_Size(rng, pick.tune) * Depth_Scale(depth);
            if (headroom > 0) sz = std::min(sz, headroom * 1.1);
            double under = rng.Range(0.15, 0.4) * sz;
            double x = side == 0 ? it.Box.X0 - sz * 0.5 + under : it.Box.X1 + sz * 0.5 - under;
            std::string g = pick.Pick_Beside(it.Colour, 4);
            if (g.empty()) break;
            double angle = Tilt_For(rng, g, pick.tune);
            double sink = rng.Range(0, 3);
            plan.push_back(Stand(g, x, base + sink, sz, angle, depth, 2, 1.0));
            ++touching;
        }
        bool behind = rng.Chance(0.6);
        if (behind && touching < 5) {
            double sz = Natural_Size(rng, pick.tune) * Depth_Scale(depth) * 0.9;
            if (headroom > 0) sz = std::min(sz, headroom * 1.1);
            bool left = rng.Chance(0.5);
            double x = (left ? it.Box.X0 : it.Box.X1) + rng.Range(-0.25, 0.25) * sz;
            std::string g = pick.Pick_Beside(it.Colour, 4);
            double angle = Tilt_For(rng, g, pick.tune);
            if (!g.empty()) plan.push_back(Stand(g, x, base - 0.2 * sz, sz, angle, depth, 0, 0.95));
        }
    }
    drop_hidden();
    Stand_In_Front(plan, l, names, items);
    Sort_Back_To_Front(plan);
}
