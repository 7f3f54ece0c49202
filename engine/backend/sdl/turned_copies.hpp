#pragma once
// Turned copies: a small square picture (a particle's) turned to kTurns
// angles once, laid out as cells of one atlas, so that the software renderer
// draws a turned particle as a scaled copy of the nearest cell instead of
// filling two triangles pixel by pixel (its slowest path).
//
//   int cell = 0;
//   SurfacePtr atlas = turnedAtlas(*source, cell);        // ARGB8888, once
//   SDL_Rect from = turnedCell(nearestTurn(radians), cell);
//   // draw `from` scaled by drawnSide / source->w, centred on the particle
//
// A cell is the picture turned counter-clockwise as seen (y up) about its
// centre, sampled bilinearly with premultiplied alpha so that no dark fringe
// appears; what falls outside the picture is transparent. The turn a
// particle gets is rounded to the nearest of 64 steps (5.6 degrees):
// at the 30-80 pixels a particle is drawn, a corner moves by a pixel or two.
// What this does not do: no mirrored pictures, no pictures that are not square.
#include <SDL.h>

#include "engine/backend/sdl/sdl_owned.hpp"

namespace engine::sdl {

/// Angles an atlas holds, evenly over a full turn.
inline constexpr int kTurns = 64;

/// Cells per row of an atlas (8 x 8 cells).
inline constexpr int kTurnColumns = 8;

/// `source` (square, any 32-bit format SDL converts) turned to every angle;
/// `cell` gets the side of each square cell in pixels. Null for a source
/// that is not square, is empty or cannot be read.
SurfacePtr turnedAtlas(const SDL_Surface& source, int& cell);

/// Where cell `turn` (0..kTurns-1) sits in the atlas.
SDL_Rect turnedCell(int turn, int cell);

/// The cell nearest to a counter-clockwise turn of `radians` (any value).
int nearestTurn(float radians);

}  // namespace engine::sdl
