#pragma once
// The painted place behind a level, composed in three planes: a calm back
// plane (wall or sky, floor or ground), a middle plane of furniture and
// scenery whose tops are surfaces things stand on, and a front plane of near
// pieces (a curtain edge, a chair back, a plant, a railing) that overlaps the
// clutter. Each theme (one per bunch) has three layouts, kept as short tables
// of pieces; palette and time of day go on top.
//
//   Bg_Layout lay = Plan_Layout(23);   // pieces, surfaces, light
//   Paint_Scene(cr, lay);              // back and middle planes, 1024 x 768, y down
//   ...clutter...
//   Paint_Front(cr, lay);              // the near pieces
//   Bg_Light_Mul m = Light_At(lay, x, y);  // the scene's light at a pixel
//
// The layout is planned apart from the painting so that the clutter planner
// and the item placement can use the surfaces without painting anything.
// Where each part lives: the palettes, layouts and times of day in
// scene_tables.cpp, the planning in scene_layout.cpp, the planes and the
// light in scene_paint.cpp, the pieces in scene_*_pieces.cpp and the
// backdrops in scene_backdrops.cpp (with the shared shapes of scene_kit).
#include <cairo/cairo.h>

#include <cstdint>
#include <vector>

inline constexpr int BG_W = 1024;
inline constexpr int BG_H = 768;
/// Picture rows the header and footer strips leave visible (image y, down).
inline constexpr double BG_VISIBLE_TOP = 768 - 680;
inline constexpr double BG_VISIBLE_BOTTOM = 768 - 110;

enum class Bg_Theme { Room, Garden, Attic, Kitchen, Seashore };
enum class Bg_Time { Morning, Day, Evening, Night };

/// A top edge things can stand on (shelf board, table top, sand strip):
/// a line segment in image pixels with a depth, 0 far .. 1 near.
struct Bg_Surface {
    double X0, X1, Y;
    double Depth = 0.5;
    /// Roughly how tall a thing on it may be before it hits what is above
    /// (the next shelf board); 0 = no limit.
    double Headroom = 0;
};

/// One piece of furniture or scenery; its meaning depends on the kind.
struct Bg_Piece {
    int Kind;
    double X, Y, W, H;   // bounding box, image pixels (y down), X/Y top-left
    int Shelves = 0;     // for shelf-like pieces: how many boards
    int Tone = 0;        // which of the palette's tones it uses
    double Depth = 0.5;  // of the surfaces it exposes
};

/// A place where the light is stronger: a lamp, a fire, a window by day.
struct Bg_Lamp {
    double X, Y, Radius, Strength;
};

/// An area of wall or sky where hanging or flying things may go.
struct Bg_Area {
    double X0, Y0, X1, Y1;
};

/// Where an item stands whose position is fixed: the scene builds a
/// surface under it when none is there.
struct Bg_Fixed_Spot {
    double X = 0, Bottom = 0, Half_W = 0;
};

struct Bg_Layout {
    int Level = 1;
    Bg_Theme Theme = Bg_Theme::Room;
    Bg_Time Time = Bg_Time::Day;
    int Variant = 0;  // 0..9 within the bunch
    int Design = 0;   // which of the theme's layouts (0..2)
    uint64_t Seed = 0;
    bool Mirror = false;   // furniture on the other side
    double Horizon = 520;  // wall/floor or sky/ground line, image y
    int Palette = 0;
    std::vector<Bg_Piece> Pieces;  // back and middle planes, in painting order
    std::vector<Bg_Piece> Front;   // the near pieces, painted over the clutter
    std::vector<Bg_Surface> Surfaces;
    std::vector<Bg_Area> Air;     // wall or sky for hanging and flying things
    std::vector<Bg_Area> Boards;  // pegboards: tools hang on them
    std::vector<Bg_Lamp> Lamps;
};

Bg_Theme Bg_Theme_Of(int level);
/// Number of layouts each theme has.
inline constexpr int BG_DESIGNS = 3;
Bg_Layout Plan_Layout(int level, const std::vector<Bg_Fixed_Spot>& fixed = {});
/// Paints the back and middle planes (no clutter) into cr, 1024 x 768.
void Paint_Scene(cairo_t* cr, const Bg_Layout& layout);
/// Paints the front plane over what is there.
void Paint_Front(cairo_t* cr, const Bg_Layout& layout);

/// The light of the scene at a picture pixel: a colour multiply, the same
/// for the picture, its clutter and the level's item images.
struct Bg_Light_Mul {
    double R = 1, G = 1, B = 1;
};
Bg_Light_Mul Light_At(const Bg_Layout& layout, double x, double y);
/// True when a point (image pixels) lies under a front piece.
bool Under_Front(const Bg_Layout& layout, double x, double y);
