#pragma once
// Seeded placement of the ten items of one level: every item gets a centre
// so that no two hit boxes touch (with a margin) on the square and on the
// wide screen, and every box stays inside the picture area between footer
// and header. Hand-authored positions are kept and only checked.
//
//   std::vector<Place_Item> items = ...;   // sizes, optional fixed centres
//   Place_Result r = Place_Level(items, 7);
//   r.Positions[3].X;                       // "512.49712302"
//
// Same input and level give the same output on every machine: the random
// numbers come from our own generator, not from the standard distributions.
#include <optional>
#include <string>
#include <vector>

/// One item as the placer sees it: its image size in pixels at scale 1 and,
/// for authored items, its fixed centre.
struct Place_Item {
    int Width = 0;
    int Height = 0;
    std::optional<std::string> Fixed_X;  // source text, e.g. "788.99688702" or "35"
    std::optional<std::string> Fixed_Y;
};

struct Placed_Position {
    std::string X;  // source text with eight decimals (or the authored text)
    std::string Y;
    double Value_X = 0;
    double Value_Y = 0;
};

struct Place_Result {
    std::vector<Placed_Position> Positions;  // one per item, in item order
    /// Problems that placement could not avoid, one line each ("items 6 and 10
    /// overlap on 1024x768"). Only authored positions can cause them.
    std::vector<std::string> Problems;
};

/// A screen the game may run on: how design units and item images map to it.
struct Place_Screen {
    const char* Name;
    double Scale_X;     // SCALE_X
    double Scale_Y;     // SCALE_Y
    double Scale_XY;    // SCALE_XY
    double Item_Scale;  // SCALE_XY, or 0.85 * SCALE_XY on wide screens
};

/// 1024x768, 1920x1080 and 1136x640, the shapes every layout is checked on.
const std::vector<Place_Screen>& Place_Screens();

/// Design units kept free between two item boxes on the square screen.
inline constexpr double ITEM_MARGIN = 6.0;
/// The picture area between the footer bar and the header strip.
inline constexpr double PICTURE_BOTTOM = 110.0;
inline constexpr double PICTURE_TOP = 680.0;

/// A position on the authored grid: half units nudged down by `nudge`
/// millionths, written with eight decimals ending in ...02.
Placed_Position Make_Position(long half_x, long nudge_x, long half_y, long nudge_y);
inline constexpr long NUDGE_MIN = 2900;  // millionths
inline constexpr long NUDGE_MAX = 3800;

/// Places one level. Deterministic in (items, level, seed).
Place_Result Place_Level(const std::vector<Place_Item>& items, int level, unsigned seed);

/// One broken rule: two items too close (Second >= 0) or one box leaving
/// the picture area (Second == -1). Items are numbered from 0.
struct Place_Problem {
    int First = 0;
    int Second = -1;
    std::string Text;
};

/// The checks alone, for positions already chosen, on every screen. Only
/// items with `include[i]` true take part (all when empty).
std::vector<Place_Problem> Check_Level(const std::vector<Place_Item>& items,
                                       const std::vector<Placed_Position>& positions,
                                       const std::vector<bool>& include = {});
