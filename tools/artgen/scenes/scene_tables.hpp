#pragma once
// The data the scenes are made of, kept apart from the code that paints
// them: the palettes of each theme, the layouts (tables of furniture and
// scenery, one row a piece), the time of day of each level and the colours
// of sky and light at each time. Read by scenes/scene_layout.cpp (which
// places the rows) and the painting code (which colours them).
//
//   const scenes::Design& d = scenes::Design_Of(Bg_Theme::Attic, 1);   // the workshop
//   for (const scenes::Row& row : d.Pieces) ...                        // a piece each, back to front
//   const scenes::Palette& pal = scenes::Palette_Of(layout);
#include <vector>

#include "tools/artgen/painting/colour.hpp"
#include "tools/artgen/scenes/scene.hpp"

namespace scenes {

// ---- Pieces -------------------------------------------------------------------
/// What a piece of a layout is (Bg_Piece::Kind).
enum Kind {
    K_WINDOW,
    K_SHELF,
    K_TABLE,
    K_SOFA,
    K_FIREPLACE,
    K_FRAME,
    K_RUG,
    K_LAMP,
    K_PLANT,
    K_DRESSER,
    K_TREE,
    K_FENCE,
    K_BUSH,
    K_SHED,
    K_BENCH,
    K_POND,
    K_FLOWERBED,
    K_HILL,
    K_BEAM,
    K_CRATE,
    K_TRUNK,
    K_BULB,
    K_ROUNDWINDOW,
    K_MIRROR,
    K_CABINET,
    K_COUNTER,
    K_STOVE,
    K_FRIDGE,
    K_RAIL,
    K_PALM,
    K_PIER,
    K_HUT,
    K_UMBRELLA,
    K_ROCK,
    K_BOAT,
    K_TOWEL,
    K_WALLSHELF,
    K_SHEET,
    K_ROOF,
    // Added with the composed layouts.
    K_STRIP,  // a bare stretch of floor, ground or sand things lie on (not painted)
    K_BED,
    K_SOILROW,
    K_GLASSHOUSE,
    K_PEGBOARD,
    K_POOL,
    K_WORKBENCH,
    // The front plane.
    K_CURTAIN,
    K_CHAIRBACK,
    K_FRONTPLANT,
    K_REEDS,
    K_POST,
    K_RAILING,
    K_BOW,
    K_FRONTROCK,
};

// ---- Palettes -----------------------------------------------------------------
/// Wall / floor / wood / fabric / accent, one row per variant family.
struct Palette {
    Rgb wall, wall2, floor, wood, fabric, accent;
};
/// The palette of a layout (its theme and palette number).
const Palette& Palette_Of(const Bg_Layout& l);

// ---- Layouts ------------------------------------------------------------------
// One row of a layout table: a piece in the unmirrored picture.
struct Row {
    int Kind;
    double X, Y, W, H;
    int Shelves;
    int Tone;
    double Depth;
};
struct Design {
    double Horizon;
    std::vector<Row> Pieces;
    std::vector<Row> Front;
};
/// Layout d (0..BG_DESIGNS-1) of a theme.
const Design& Design_Of(Bg_Theme t, int d);

// ---- Time of day --------------------------------------------------------------
/// The time of day of variant 0..9 of a theme.
Bg_Time Time_Of(Bg_Theme t, int variant);

struct Sky {
    Rgb top, bottom;
};
/// The sky's gradient at a time of day.
Sky Sky_Of(Bg_Time t);

/// The colour the light of a time of day multiplies the picture by.
Bg_Light_Mul Daylight_Of(Bg_Time t);

}  // namespace scenes
