#pragma once
// Where a changed frame must be painted again, when the window still shows
// the last one: the few window rectangles outside which every pixel is
// drawn by the same commands, in the same order, as on screen.
//
//   std::vector<SDL_Rect> dirty = repaintRects(shown, now, width, height);
//   for (const SDL_Rect& r : dirty) { clip to r; clear; paint what meets r; }
//
// Commands equal at the head and tail of both lists are left alone; each
// that differs in between adds where it was and where it is now. The boxes
// are merged into at most 6 rectangles, and a whole-only command (a
// stretched or turned copy) that one of them cuts gets a rectangle of its
// own that holds it whole, listed last. Both lists must be measured
// (Painter::measure); empty when nothing visible changed.
#include <SDL.h>

#include <vector>

#include "engine/backend/sdl/draw_list.hpp"

namespace engine::sdl {

std::vector<SDL_Rect> repaintRects(const DrawList& was, const DrawList& now, int width, int height);

}  // namespace engine::sdl
