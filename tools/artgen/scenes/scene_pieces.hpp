/*
 * Declares the painters that turn layout pieces and backdrop bands into cairo drawing. They take
 * the context first, then the generator if they use random variation, then the piece, and the
 * palette or a lighting flag where needed. The caller decides whether it is night or the lamps are
 * lit, so the painters that take such a flag need not work it out. Backdrops take heights in place
 * of a piece, and Paint_Scene calls them before the pieces that stand on them.
 */
#pragma once
// The painting of each piece of a scene, one function a kind, and of the
// backdrops behind them. Paint_Scene and Paint_Front (scene_paint.cpp)
// call them in a layout's order.
//
//   scenes::Paint_Shelf(cr, rng, piece, scenes::Palette_Of(layout));
//
// Image pixels, y down; a piece is painted inside its bounding box (its
// shadow and trim may reach a little beyond).
#include <cairo/cairo.h>

#include "tools/artgen/painting/colour.hpp"
#include "tools/artgen/painting/rng.hpp"
#include "tools/artgen/scenes/scene.hpp"
#include "tools/artgen/scenes/scene_tables.hpp"

namespace scenes {

// ---- Indoor pieces (scene_room_pieces.cpp) -----------------------------------
void Paint_Window(cairo_t* cr, Bg_Rng& rng, const Bg_Layout& l, const Bg_Piece& p, const Palette& pal);
// The piece's Shelves field sets how many boards are spread over the height.
void Paint_Shelf(cairo_t* cr, Bg_Rng& rng, const Bg_Piece& p, const Palette& pal);
void Paint_Sheet(cairo_t* cr, Bg_Rng& rng, const Bg_Piece& p);
// Reads only the width and height of the piece and paints both top corners of the image, so one
// call does the whole roof.
void Paint_Roof(cairo_t* cr, const Bg_Piece& p, const Palette& pal);
void Paint_Wall_Shelf(cairo_t* cr, const Bg_Piece& p, const Palette& pal);
void Paint_Table(cairo_t* cr, const Bg_Piece& p, const Palette& pal, bool cloth);
void Paint_Sofa(cairo_t* cr, const Bg_Piece& p, const Palette& pal);
// The generator is used more when lit is true, so the flag also affects the random values left for
// later pieces.
void Paint_Fireplace(cairo_t* cr, Bg_Rng& rng, const Bg_Piece& p, const Palette& pal, bool lit);
void Paint_Frame(cairo_t* cr, Bg_Rng& rng, const Bg_Piece& p, const Palette& pal);
void Paint_Rug(cairo_t* cr, const Bg_Piece& p, const Palette& pal);
void Paint_Lamp(cairo_t* cr, const Bg_Piece& p, const Palette& pal, bool lit);
void Paint_Plant(cairo_t* cr, Bg_Rng& rng, const Bg_Piece& p, const Palette& pal);
void Paint_Dresser(cairo_t* cr, const Bg_Piece& p, const Palette& pal);
void Paint_Beam(cairo_t* cr, Bg_Rng& rng, const Bg_Piece& p, const Palette& pal);
void Paint_Crate(cairo_t* cr, Bg_Rng& rng, const Bg_Piece& p, const Palette& pal);
void Paint_Trunk(cairo_t* cr, const Bg_Piece& p, const Palette& pal);
// The piece's top is where the cord ends; the cord itself comes down from the top edge of the
// image.
void Paint_Bulb(cairo_t* cr, const Bg_Piece& p, bool lit);
// The radius comes from the width alone, so the piece should be square.
void Paint_Round_Window(cairo_t* cr, Bg_Rng& rng, const Bg_Layout& l, const Bg_Piece& p, const Palette& pal);
void Paint_Mirror(cairo_t* cr, const Bg_Piece& p, const Palette& pal);
void Paint_Cabinet(cairo_t* cr, const Bg_Piece& p, const Palette& pal);
// Builds its lower part by calling Paint_Cabinet, so changes to the cabinet show up here too.
void Paint_Counter(cairo_t* cr, Bg_Rng& rng, const Bg_Piece& p, const Palette& pal);
void Paint_Stove(cairo_t* cr, const Bg_Piece& p, bool lit);
void Paint_Fridge(cairo_t* cr, const Bg_Piece& p, const Palette& pal);
void Paint_Bed(cairo_t* cr, const Bg_Piece& p, const Palette& pal);
void Paint_Pegboard(cairo_t* cr, const Bg_Piece& p, const Palette& pal);
void Paint_Workbench(cairo_t* cr, Bg_Rng& rng, const Bg_Piece& p, const Palette& pal);

// ---- Outdoor pieces (scene_outdoor_pieces.cpp) --------------------------------
void Paint_Tree(cairo_t* cr, Bg_Rng& rng, const Bg_Piece& p, const Palette& pal, bool night);
void Paint_Fence(cairo_t* cr, const Bg_Piece& p, const Palette& pal);
// Paint_Scene asks for flowers when the piece's tone is 0.
void Paint_Bush(cairo_t* cr, Bg_Rng& rng, const Bg_Piece& p, const Palette& pal, bool flowers);
void Paint_Shed(cairo_t* cr, Bg_Rng& rng, const Bg_Piece& p, const Palette& pal);
void Paint_Bench(cairo_t* cr, const Bg_Piece& p, const Palette& pal);
void Paint_Pond(cairo_t* cr, const Bg_Piece& p, bool night);
void Paint_Flowerbed(cairo_t* cr, Bg_Rng& rng, const Bg_Piece& p, const Palette& pal);
// Takes a finished colour in place of the palette, because Paint_Scene picks it from the time and
// the tone.
void Paint_Hill(cairo_t* cr, const Bg_Piece& p, Rgb c);
void Paint_Rail(cairo_t* cr, const Bg_Piece& p);
void Paint_Palm(cairo_t* cr, Bg_Rng& rng, const Bg_Piece& p, bool night);
void Paint_Pier(cairo_t* cr, Bg_Rng& rng, const Bg_Piece& p, const Palette& pal);
void Paint_Hut(cairo_t* cr, Bg_Rng& rng, const Bg_Piece& p, const Palette& pal);
void Paint_Umbrella(cairo_t* cr, const Bg_Piece& p, const Palette& pal);
// Serves both planes, each passing its own generator.
void Paint_Rock(cairo_t* cr, Bg_Rng& rng, const Bg_Piece& p);
void Paint_Boat(cairo_t* cr, const Bg_Piece& p, const Palette& pal);
void Paint_Towel(cairo_t* cr, const Bg_Piece& p, const Palette& pal);
void Paint_Soil_Row(cairo_t* cr, Bg_Rng& rng, const Bg_Piece& p, bool night);
void Paint_Glasshouse(cairo_t* cr, Bg_Rng& rng, const Bg_Layout& l, const Bg_Piece& p);
void Paint_Pool(cairo_t* cr, const Bg_Piece& p, bool night);

// ---- The front plane (scene_front_pieces.cpp) ---------------------------------
void Paint_Curtain(cairo_t* cr, const Bg_Piece& p, const Palette& pal);
void Paint_Chair_Back(cairo_t* cr, const Bg_Piece& p, const Palette& pal);
void Paint_Front_Plant(cairo_t* cr, Bg_Rng& rng, const Bg_Piece& p, bool night);
void Paint_Reeds(cairo_t* cr, Bg_Rng& rng, const Bg_Piece& p, bool night);
void Paint_Post(cairo_t* cr, const Bg_Piece& p, const Palette& pal);
void Paint_Railing(cairo_t* cr, const Bg_Piece& p, const Palette& pal);
void Paint_Bow(cairo_t* cr, const Bg_Piece& p, const Palette& pal);

// ---- Backdrops (scene_backdrops.cpp) -----------------------------------------
void Wallpaper(cairo_t* cr, Bg_Rng& rng, const Bg_Layout& l, const Palette& pal, double h);
void Floor(cairo_t* cr, Bg_Rng& rng, const Palette& pal, double y);
// Has to follow the painting of the floor, as Paint_Scene does for the room, attic, kitchen and
// greenhouse.
void Floor_Shade(cairo_t* cr, double y);
// Covers the band from y0 to y1, for a wall as well as a floor: the kitchen passes the 300 pixels
// above the horizon, the greenhouse everything below it. Colours come from the palette given, so a
// caller can pass an altered copy.
void Tiles(cairo_t* cr, Bg_Rng& rng, const Palette& pal, double y0, double y1, double size);
void Checker_Floor(cairo_t* cr, const Palette& pal, double y);
void Grass(cairo_t* cr, Bg_Rng& rng, const Palette& pal, double y, bool night);
// Takes the whole layout, unlike Grass, which is given the horizon and the night flag separately.
void Sea_And_Sand(cairo_t* cr, Bg_Rng& rng, const Bg_Layout& l, const Palette& pal);

}  // namespace scenes
