// A level's scene planned from its theme's layout tables: the pieces placed
// (moved, mirrored, swapped and thinned per level), the surfaces they
// expose, the strips of bare floor, the wall or sky for hanging things and
// the lamps. Nothing is painted here.
#include <algorithm>
#include <cmath>

#include "tools/artgen/painting/index.hpp"
#include "tools/artgen/painting/rng.hpp"
#include "tools/artgen/scenes/scene.hpp"
#include "tools/artgen/scenes/scene_kit.hpp"
#include "tools/artgen/scenes/scene_tables.hpp"

using namespace scenes;

namespace {

void Add_Surface(Bg_Layout& l, double x0, double x1, double y, double depth, double headroom = 0) {
    if (x1 - x0 < 30) return;
    l.Surfaces.push_back({std::max(4.0, x0), std::min(BG_W - 4.0, x1), y, depth, headroom});
}

// The surfaces a piece exposes, matching how it is painted.
void Add_Surfaces_Of(Bg_Layout& l, const Bg_Piece& p) {
    const double d = p.Depth;
    switch (p.Kind) {
        case K_SHELF: {
            double step = (p.H - 20) / p.Shelves;
            for (int i = 1; i <= p.Shelves; ++i)
                Add_Surface(l, p.X + 12, p.X + p.W - 12, p.Y + 10 + i * step - 8, d, step - 14);
            Add_Surface(l, p.X + 8, p.X + p.W - 8, p.Y, d);
            break;
        }
        case K_TABLE:
            Add_Surface(l, p.X + 4, p.X + p.W - 4, p.Y + 2, d);
            break;
        case K_WORKBENCH:
            Add_Surface(l, p.X + 4, p.X + p.W - 4, p.Y + 2, d);
            break;
        case K_DRESSER:
            Add_Surface(l, p.X - 4, p.X + p.W + 4, p.Y - 7, d);
            break;
        case K_FIREPLACE:
            Add_Surface(l, p.X - 12, p.X + p.W + 12, p.Y - 5, d);
            break;
        case K_WINDOW:
            Add_Surface(l, p.X - 16, p.X + p.W + 16, p.Y + p.H + 7, d);
            break;
        case K_SOFA:
            Add_Surface(l, p.X + 50, p.X + p.W - 50, p.Y + p.H * 0.45 + 4, d);
            break;
        case K_BED:
            Add_Surface(l, p.X + 90 + p.W * 0.2, p.X + p.W - 30, p.Y + p.H * 0.32, d);
            break;
        case K_COUNTER:
            Add_Surface(l, p.X, p.X + p.W, p.Y + 2, d);
            break;
        case K_STOVE:
            Add_Surface(l, p.X + 6, p.X + p.W - 6, p.Y - 9, d);
            break;
        case K_FRIDGE:
            Add_Surface(l, p.X + 8, p.X + p.W - 8, p.Y + 1, d);
            break;
        case K_WALLSHELF:
            Add_Surface(l, p.X + 4, p.X + p.W - 4, p.Y + 1, d);
            break;
        case K_TRUNK:
            Add_Surface(l, p.X + 6, p.X + p.W - 6, p.Y + 3, d);
            break;
        case K_CRATE:
            Add_Surface(l, p.X + 4, p.X + p.W - 4, p.Y + 2, d);
            break;
        case K_SHEET:
            Add_Surface(l, p.X + p.W * 0.2, p.X + p.W * 0.8, p.Y + p.H * 0.12, d);
            break;
        case K_BENCH:
            Add_Surface(l, p.X + 4, p.X + p.W - 4, p.Y + 2, d);
            break;
        case K_PIER:
            Add_Surface(l, p.X + 10, p.X + p.W - 10, p.Y + 4, d);
            break;
        case K_ROCK:
            Add_Surface(l, p.X + p.W * 0.22, p.X + p.W * 0.78, p.Y + p.H * 0.16, d);
            break;
        case K_FLOWERBED:
            Add_Surface(l, p.X + 10, p.X + p.W - 10, p.Y + p.H * 0.5, d);
            break;
        case K_SOILROW:
            Add_Surface(l, p.X + 10, p.X + p.W - 10, p.Y + p.H * 0.55, d);
            break;
        case K_TOWEL:
            Add_Surface(l, p.X + 10, p.X + p.W - 10, p.Y + p.H * 0.6, d);
            break;
        case K_HUT:
            Add_Surface(l, p.X - 6, p.X + p.W + 6, p.Y + p.H * 0.65 + 32, d);
            break;
        case K_STRIP:
            Add_Surface(l, p.X, p.X + p.W, p.Y, d);
            break;
        case K_RUG:
            Add_Surface(l, p.X + p.W * 0.15, p.X + p.W * 0.85, p.Y + p.H * 0.55, d);
            break;
        default:
            break;
    }
}

// The area a piece covers, for keeping hanging things off the furniture.
Bg_Area Area_Of(const Bg_Piece& p) { return {p.X - 10, p.Y - 30, p.X + p.W + 10, p.Y + p.H + 10}; }

bool Covered(const std::vector<Bg_Piece>& pieces, double x0, double y0, double x1, double y1) {
    for (const Bg_Piece& p : pieces) {
        if (p.Kind == K_STRIP || p.Kind == K_RUG || p.Kind == K_HILL || p.Kind == K_GLASSHOUSE) continue;
        Bg_Area a = Area_Of(p);
        if (x0 < a.X1 && a.X0 < x1 && y0 < a.Y1 && a.Y0 < y1) return true;
    }
    return false;
}

}  // namespace

Bg_Theme Bg_Theme_Of(int level) {
    int bunch = std::clamp((level - 1) / 10, 0, 4);
    return static_cast<Bg_Theme>(bunch);
}

Bg_Layout Plan_Layout(int level, const std::vector<Bg_Fixed_Spot>& fixed) {
    Bg_Layout l;
    l.Level = level;
    l.Theme = Bg_Theme_Of(level);
    l.Variant = ((level - 1) % 10 + 10) % 10;
    l.Seed = Bg_Seed(level, 1);
    Bg_Rng r(l.Seed);
    l.Time = Time_Of(l.Theme, l.Variant);
    // Layout and palette follow the variant on beats of 3 and 5, so no two
    // levels of a theme share both. The four uses of a layout differ in
    // more than colour: mirrored or not, the pieces at the two ends
    // swapped or not, and each level leaves out some of the smaller pieces.
    l.Design = l.Variant % BG_DESIGNS;
    l.Palette = l.Variant % 5;
    const int use = l.Variant / BG_DESIGNS;  // 0..3
    l.Mirror = use % 2 == 1;
    const bool swap_ends = use >= 2;
    const Design& d = Design_Of(l.Theme, l.Design);
    l.Horizon = d.Horizon;
    // Each level moves the furniture a little; whole rows move together so
    // that the composition holds.
    const double shift = r.Range(-18, 18);
    auto anchored = [](const Row& row) {
        return row.Kind == K_STRIP || row.Kind == K_GLASSHOUSE || row.Kind == K_HILL || row.X <= 0 ||
               row.X + row.W >= BG_W;
    };
    // The two big pieces furthest left and right that stand free change
    // places (centre for centre) where the layout is used the third and
    // fourth time. Where they are of one kind, mirroring and swapping would
    // change nothing: the second and third use leave the right one out, the
    // fourth both. A lone big piece moves a third of the way towards the
    // middle in the third and fourth use.
    int end_l = -1, end_r = -1;
    for (size_t i = 0; i < d.Pieces.size(); ++i) {
        const Row& row = d.Pieces[i];
        if (anchored(row) || row.W < 150 || row.H < 120) continue;
        if (end_l < 0 || row.X < d.Pieces[Idx(end_l)].X) end_l = static_cast<int>(i);
        if (end_r < 0 || row.X + row.W > d.Pieces[Idx(end_r)].X + d.Pieces[Idx(end_r)].W) end_r = static_cast<int>(i);
    }
    const bool same_kind_ends =
        end_l >= 0 && end_r >= 0 && end_l != end_r && d.Pieces[Idx(end_l)].Kind == d.Pieces[Idx(end_r)].Kind;
    auto place = [&](const Row& row, int index) {
        Bg_Piece p{row.Kind, row.X, row.Y, row.W, row.H, row.Shelves, row.Tone, row.Depth};
        if (swap_ends && end_l >= 0 && end_l == end_r && index == end_l)
            p.X += (BG_W / 2.0 - (p.X + p.W / 2)) / 3;
        else if (swap_ends && !same_kind_ends && end_l >= 0 && end_r >= 0 && end_l != end_r &&
                 (index == end_l || index == end_r)) {
            const Row& other = d.Pieces[Idx(index == end_l ? end_r : end_l)];
            p.X = other.X + other.W / 2 - p.W / 2;
        }
        double jitter = r.Range(-10, 10);
        if (!anchored(row)) p.X += shift + jitter;
        if (l.Mirror) p.X = BG_W - p.X - p.W;
        return p;
    };
    // Pieces a level may leave out: they add detail (a rug's patch of floor
    // is floor all the same), and no light.
    auto optional = [](int kind) { return kind == K_FRAME || kind == K_MIRROR || kind == K_RUG; };
    for (size_t i = 0; i < d.Pieces.size(); ++i) {
        const Row& row = d.Pieces[i];
        if (optional(row.Kind) && r.Chance(0.35)) continue;
        if (same_kind_ends && use >= 1 && (static_cast<int>(i) == end_r || (use == 3 && static_cast<int>(i) == end_l)))
            continue;
        Bg_Piece p = place(row, static_cast<int>(i));
        // The strip along the front of the floor is a device, not a place:
        // most levels keep a part of it, a few none.
        if (p.Kind == K_STRIP && row.W >= 500 && row.Y >= 600) {
            const int kind = r.Int(0, 3);
            if (kind == 0) continue;
            const double keep = r.Range(0.3, 0.5) * p.W;
            if (kind == 1) p.W = keep;
            if (kind == 2) p.X += p.W - keep, p.W = keep;
            if (kind == 3) {
                Bg_Piece part = p;
                part.W = keep * 0.6;
                l.Pieces.push_back(part);
                Add_Surfaces_Of(l, part);
                p.X += p.W - keep * 0.6;
                p.W = keep * 0.6;
            }
        }
        l.Pieces.push_back(p);
        Add_Surfaces_Of(l, p);
    }
    for (const Row& row : d.Front) l.Front.push_back(place(row, -1));

    // A fixed item with nothing under it gets a surface of its own: a small
    // shelf on the wall, or a patch of floor or ground.
    for (const Bg_Fixed_Spot& f : fixed) {
        bool held = false;
        for (const Bg_Surface& s : l.Surfaces)
            if (f.X > s.X0 + 6 && f.X < s.X1 - 6 && std::fabs(s.Y - f.Bottom) < 14) held = true;
        if (held) continue;
        double w = std::max(150.0, 2 * f.Half_W + 80);
        if (f.Bottom < l.Horizon - 20 && !Is_Outdoor(l.Theme)) {
            // The board stops short of the furniture beside it rather than
            // running into a bookcase or across a window.
            double left = f.X - w / 2, right = f.X + w / 2;
            const double need = f.Half_W + 10;
            for (const Bg_Piece& p : l.Pieces) {
                if (p.Kind == K_STRIP || p.Kind == K_RUG || p.Kind == K_HILL || p.Kind == K_GLASSHOUSE ||
                    p.Kind == K_BULB)
                    continue;
                if (p.Y > f.Bottom + 14 || p.Y + p.H < f.Bottom - 60) continue;
                if (p.X + p.W <= f.X - need)
                    left = std::max(left, p.X + p.W + 2);
                else if (p.X >= f.X + need)
                    right = std::min(right, p.X - 2);
            }
            left = std::min(left, f.X - need);
            right = std::max(right, f.X + need);
            Bg_Piece shelf{K_WALLSHELF, left, f.Bottom - 1, right - left, 14, 0, 0, 0.3};
            l.Pieces.push_back(shelf);
            Add_Surfaces_Of(l, shelf);
        } else if (f.Bottom < l.Horizon - 20) {
            Bg_Piece rock{K_ROCK, f.X - w / 2, f.Bottom - 12, w, 70, 0, 0, 0.4};
            l.Pieces.push_back(rock);
            Add_Surface(l, rock.X + 10, rock.X + w - 10, f.Bottom, 0.4);
        } else {
            double depth = std::clamp(0.4 + 0.6 * (f.Bottom - l.Horizon) / (BG_VISIBLE_BOTTOM - l.Horizon), 0.4, 1.0);
            Bg_Piece strip{K_STRIP, f.X - w / 2, f.Bottom, w, 0, 0, 0, depth};
            l.Pieces.push_back(strip);
            Add_Surfaces_Of(l, strip);
        }
    }
    // Bare ground between the pieces gets strips of its own, so that the
    // floor, the grass or the sand holds piles wherever it shows. A strip
    // never runs where a piece stands behind its things (they would be
    // drawn through it) nor close to a surface already there.
    for (double y = l.Horizon + 55; y <= BG_VISIBLE_BOTTOM - 40; y += 58) {
        const double cell = 60;
        double run0 = -1;
        auto free_cell = [&](double x0, double x1) {
            for (const Bg_Piece& p : l.Pieces) {
                if (p.Kind == K_STRIP || p.Kind == K_HILL || p.Kind == K_GLASSHOUSE) continue;
                bool across = x0 < p.X + p.W && p.X < x1;
                if (!across) continue;
                // A line inside the piece's box would put its things on
                // (or through) the piece; a piece whose foot is above the
                // line stands behind, and the things in front of it are right.
                if (y >= p.Y - 4 && y <= p.Y + p.H + 6) return false;
            }
            for (const Bg_Surface& s : l.Surfaces)
                if (x0 < s.X1 && s.X0 < x1 && std::fabs(s.Y - y) < 46) return false;
            return true;
        };
        auto close_run = [&](double end) {
            if (run0 >= 0 && end - run0 >= 2 * cell) {
                double depth = std::clamp(0.4 + 0.6 * (y - l.Horizon) / (BG_VISIBLE_BOTTOM - l.Horizon), 0.4, 1.0);
                Bg_Piece strip{K_STRIP, run0 + 6, y, end - run0 - 12, 0, 0, 0, depth};
                l.Pieces.push_back(strip);
                Add_Surfaces_Of(l, strip);
            }
            run0 = -1;
        };
        for (double x = 20; x + cell <= BG_W - 20; x += cell) {
            if (free_cell(x, x + cell)) {
                if (run0 < 0) run0 = x;
            } else {
                close_run(x);
            }
        }
        close_run(BG_W - 20);
    }
    // A pegboard holds tools on its pegs.
    for (const Bg_Piece& p : l.Pieces)
        if (p.Kind == K_PEGBOARD) l.Boards.push_back({p.X + 14, p.Y + 12, p.X + p.W - 14, p.Y + p.H - 10});
    // Things ordered back to front: far surfaces first.
    std::stable_sort(l.Surfaces.begin(), l.Surfaces.end(),
                     [](const Bg_Surface& a, const Bg_Surface& b) { return a.Depth < b.Depth; });

    // Wall or sky free of furniture, for what hangs or flies.
    const double top = BG_VISIBLE_TOP + 10, bottom = Is_Outdoor(l.Theme) ? l.Horizon - 40 : l.Horizon - 60;
    for (double y = top; y + 60 <= bottom; y += 70)
        for (double x = 10; x + 70 <= BG_W - 10; x += 80)
            if (!Covered(l.Pieces, x, y, x + 70, y + 60) && !Covered(l.Front, x, y, x + 70, y + 60))
                l.Air.push_back({x, y, x + 70, y + 60});

    // Lamps, fires and lit stoves light their surroundings at night; by
    // day the windows do.
    const bool dark = l.Time == Bg_Time::Night || l.Time == Bg_Time::Evening;
    for (const Bg_Piece& p : l.Pieces) {
        double cx = p.X + p.W / 2;
        if (dark && p.Kind == K_LAMP) l.Lamps.push_back({cx, p.Y + 40, 330, 1.0});
        if (dark && p.Kind == K_BULB) l.Lamps.push_back({cx, p.Y + 30, 360, 1.0});
        if (dark && p.Kind == K_FIREPLACE) l.Lamps.push_back({cx, p.Y + p.H * 0.7, 300, 0.9});
        if (dark && p.Kind == K_STOVE) l.Lamps.push_back({cx, p.Y + p.H * 0.6, 220, 0.6});
        if (dark && p.Kind == K_HUT) l.Lamps.push_back({cx, p.Y + p.H * 0.6, 260, 0.7});
        if (!dark && (p.Kind == K_WINDOW || p.Kind == K_ROUNDWINDOW)) l.Lamps.push_back({cx, p.Y + p.H / 2, 380, 0.5});
    }
    if (dark && l.Lamps.empty()) l.Lamps.push_back({BG_W * 0.5, 200, 420, 0.6});  // the moon, outdoors
    return l;
}

bool Under_Front(const Bg_Layout& l, double x, double y) {
    for (const Bg_Piece& p : l.Front)
        if (x >= p.X && x <= p.X + p.W && y >= p.Y && y <= p.Y + p.H) return true;
    return false;
}
