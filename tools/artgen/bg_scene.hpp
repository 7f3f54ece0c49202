#pragma once
// The painted scene behind a level: a cosy room, a garden, an attic, a
// kitchen or a seashore (one theme per bunch), varied per level in layout,
// palette and time of day.
//
//   Bg_Layout lay = Plan_Layout(23);   // where the furniture goes
//   Paint_Scene(cr, lay);              // paints 1024 x 768, y down
//
// The layout is planned apart from the painting so that the decoy planner
// can stand objects on the shelves and tables without painting anything.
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

/// A top edge things can stand on (shelf board, table top), image pixels.
struct Bg_Surface {
    double X0, X1, Y;
};

/// One piece of furniture or scenery; its meaning depends on the theme.
struct Bg_Piece {
    int Kind;
    double X, Y, W, H;  // bounding box, image pixels (y down), X/Y top-left
    int Shelves = 0;    // for shelf-like pieces: how many boards
    int Tone = 0;       // which of the palette's tones it uses
};

struct Bg_Layout {
    int Level = 1;
    Bg_Theme Theme = Bg_Theme::Room;
    Bg_Time Time = Bg_Time::Day;
    int Variant = 0;         // 0..9 within the bunch
    uint64_t Seed = 0;
    bool Mirror = false;     // furniture on the other side
    double Horizon = 520;    // wall/floor or sky/ground line, image y
    int Palette = 0;
    std::vector<Bg_Piece> Pieces;
    std::vector<Bg_Surface> Surfaces;
};

Bg_Theme Bg_Theme_Of(int level);
Bg_Layout Plan_Layout(int level);
/// Paints the whole picture (without decoys) into cr, 1024 x 768.
void Paint_Scene(cairo_t* cr, const Bg_Layout& layout);
