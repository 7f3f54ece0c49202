// The indoor pieces of the middle plane: the rooms', the attics' and the
// kitchens' furniture, each painted in its bounding box.
#include <algorithm>
#include <cmath>

#include "tools/artgen/painting/shapes.hpp"
#include "tools/artgen/scenes/scene_kit.hpp"
#include "tools/artgen/scenes/scene_pieces.hpp"

namespace scenes {

// Paints indoor pieces by stacking simple shapes from back to front, usually a shadow, a body and
// then details, so the order of the calls decides what hides what. Positions mix fractions of the
// piece's box with fixed pixel margins, and very small pieces can therefore turn inner sizes
// negative. The painters share the cairo context and the caller's generator. Colour and line width
// stay set after a painter returns, so a new stroke should set its own. Random values are drawn in
// a fixed order, which keeps a picture repeatable for its seed.
void Paint_Window(cairo_t* cr, Bg_Rng& rng, const Bg_Layout& l, const Bg_Piece& p, const Palette& pal) {
    Soft_Shadow(cr, p.X - 12, p.Y - 12, p.W + 24, p.H + 24, 8);
    // The frame is a solid box 12 pixels larger on each side, and the sky then covers its middle,
    // so the glass fills the piece's box exactly.
    Box(cr, p.X - 12, p.Y - 12, p.W + 24, p.H + 24, Light(pal.wood, 0.15), 8);
    Paint_Sky(cr, rng, p.X, p.Y, p.W, p.H, l.Time);
    if (l.Theme != Bg_Theme::Attic) {  // hills seen through the window
        // The restore lifts the clip again, which the sill and curtains need because they reach
        // outside the glass.
        cairo_save(cr);
        cairo_rectangle(cr, p.X, p.Y, p.W, p.H);
        cairo_clip(cr);
        Rgb hill = l.Time == Bg_Time::Night ? Hex(0x24415A) : Hex(0x79B45E);
        cairo_move_to(cr, p.X, p.Y + p.H);
        cairo_curve_to(cr, p.X + p.W * 0.3, p.Y + p.H * 0.6, p.X + p.W * 0.6, p.Y + p.H * 0.95, p.X + p.W,
                       p.Y + p.H * 0.7);
        cairo_line_to(cr, p.X + p.W, p.Y + p.H);
        Set(cr, hill);
        cairo_fill(cr);
        cairo_restore(cr);
    }
    Set(cr, Light(pal.wood, 0.25));
    // Both bars go into one path and one fill. In a window 200 wide the upright covers 95 to 105,
    // while the crossbar sits a little above the middle, at 45 percent.
    cairo_rectangle(cr, p.X + p.W / 2 - 5, p.Y, 10, p.H);
    cairo_rectangle(cr, p.X, p.Y + p.H * 0.45 - 5, p.W, 10);
    cairo_fill(cr);
    Box(cr, p.X - 22, p.Y + p.H + 6, p.W + 44, 16, Light(pal.wood, 0.1), 4);  // sill
    // Even tones have curtains, odd ones a bare window, and attic windows go without in either
    // case.
    if (p.Tone % 2 == 0 && l.Theme != Bg_Theme::Attic) {                      // curtains
        for (int side = 0; side < 2; ++side) {
            // The left edge of a curtain 50 pixels wide at the top. Both curtains cover 16 pixels
            // of glass and hang 34 pixels outside it.
            double cx = side == 0 ? p.X - 34 : p.X + p.W - 16;
            cairo_move_to(cr, cx, p.Y - 26);
            cairo_line_to(cr, cx + 50, p.Y - 26);
            cairo_curve_to(cr, cx + 40 - side * 20 + 10, p.Y + p.H * 0.5, cx + 60 - side * 60, p.Y + p.H * 0.8,
                           cx + 50 - side * 10, p.Y + p.H + 30);
            cairo_line_to(cr, cx - side * 0 + (side ? 40 : 0), p.Y + p.H + 30);
            cairo_close_path(cr);
            Set(cr, pal.fabric);
            cairo_fill_preserve(cr);
            Set(cr, Dark(pal.fabric, 0.4), 0.8);
            cairo_set_line_width(cr, 2);
            cairo_stroke(cr);
            // Three folds lean outwards, using the line width set for the outline. The first runs
            // from cx + 12 to cx + 5 on the left curtain and to cx + 17 on the right.
            for (int f = 1; f < 4; ++f) {
                cairo_move_to(cr, cx + f * 12, p.Y - 20);
                cairo_line_to(cr, cx + f * 11 + (side ? 6 : -6), p.Y + p.H + 26);
                Set(cr, Dark(pal.fabric, 0.25), 0.5);
                cairo_stroke(cr);
            }
        }
        // The rod comes last to hide the curtains' top edge: it spans 34 to 24 pixels above the
        // glass, and the cloth begins at 26.
        Box(cr, p.X - 50, p.Y - 34, p.W + 100, 10, Dark(pal.wood, 0.1), 5);  // rod
    }
}

void Paint_Shelf(cairo_t* cr, Bg_Rng& rng, const Bg_Piece& p, const Palette& pal) {
    // A nonzero tone gives slightly darker wood, and the back panel and boards are derived from
    // the same colour.
    Rgb w = p.Tone ? Dark(pal.wood, 0.1) : pal.wood;
    Soft_Shadow(cr, p.X, p.Y, p.W, p.H, 4);
    Box(cr, p.X, p.Y, p.W, p.H, w, 4);
    Set(cr, Dark(w, 0.35));
    cairo_rectangle(cr, p.X + 10, p.Y + 10, p.W - 20, p.H - 20);
    cairo_fill(cr);
    Wood(cr, rng, p.X + 10, p.Y + 10, p.W - 20, p.H - 20, Dark(w, 0.3), 30, true);
    // Boards are spaced evenly inside the 10 pixel border. With a height of 320 and 3 shelves the
    // step is 100, so they lie around 110, 210 and 310 below the top, the last one forming the
    // bottom.
    double step = (p.H - 20) / p.Shelves;
    for (int i = 1; i <= p.Shelves; ++i) {
        double y = p.Y + 10 + i * step;
        Set(cr, {0, 0, 0}, 0.2);
        // The shadow strip ends exactly where the board begins, 8 pixels above y.
        cairo_rectangle(cr, p.X + 10, y - 14, p.W - 20, 6);
        cairo_fill(cr);
        Box(cr, p.X + 4, y - 8, p.W - 8, 14, Light(w, 0.1), 2);
    }
}

// Old furniture under a dust sheet: a lumpy cloth with folds.
void Paint_Sheet(cairo_t* cr, Bg_Rng& rng, const Bg_Piece& p) {
    Ellipse(cr, p.X + p.W / 2, p.Y + p.H, p.W * 0.55, 12);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.2);
    cairo_fill(cr);
    // Places the hump of the hidden furniture. At 0.5 the first curve ends at 30 percent of the
    // width, and the next is pulled up towards the middle, with its control point 10 pixels above
    // the box.
    double bump = rng.Range(0.3, 0.7);
    cairo_move_to(cr, p.X, p.Y + p.H);
    cairo_curve_to(cr, p.X + 4, p.Y + p.H * 0.4, p.X + p.W * 0.1, p.Y + p.H * 0.1, p.X + p.W * bump * 0.6,
                   p.Y + p.H * 0.08);
    cairo_curve_to(cr, p.X + p.W * bump, p.Y - 10, p.X + p.W * (bump + 0.2), p.Y + p.H * 0.2, p.X + p.W * 0.9,
                   p.Y + p.H * 0.15);
    cairo_curve_to(cr, p.X + p.W, p.Y + p.H * 0.3, p.X + p.W - 4, p.Y + p.H * 0.7, p.X + p.W, p.Y + p.H);
    // The hem is walked from right to left to continue the outline. Points with an odd i are
    // lifted 8 pixels, which makes the zigzag.
    for (int i = 6; i >= 0; --i) cairo_line_to(cr, p.X + p.W * i / 6.0, p.Y + p.H - (i % 2) * 8);
    cairo_close_path(cr);
    Set(cr, Hex(0xEDE6D6));
    cairo_fill_preserve(cr);
    Set(cr, Hex(0x9C9282));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    for (int f = 0; f < 4; ++f) {
        double fx = p.X + p.W * rng.Range(0.15, 0.85);
        cairo_move_to(cr, fx, p.Y + p.H * rng.Range(0.15, 0.35));
        // The offsets are drawn into variables first, because C++ does not fix the order in which
        // function arguments are evaluated. Drawn inside the call, the folds could differ between
        // compilers.
        double f1 = rng.Range(-15, 15);
        double f2 = rng.Range(-15, 15);
        double f3 = rng.Range(-10, 10);
        cairo_curve_to(cr, fx + f1, p.Y + p.H * 0.6, fx + f2, p.Y + p.H * 0.8, fx + f3, p.Y + p.H - 6);
        Set(cr, Hex(0xB8AE9C), 0.8);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
}

// The underside of the roof: darker slopes closing in at the top corners.
void Paint_Roof(cairo_t* cr, const Bg_Piece& p, const Palette& pal) {
    for (int side = 0; side < 2; ++side) {
        // The direction mirrors the triangle: from the left corner it grows to the right, and from
        // the right corner to the left.
        double x = side ? BG_W : 0, dir = side ? -1 : 1;
        cairo_move_to(cr, x, 0);
        cairo_line_to(cr, x + dir * p.W, 0);
        cairo_line_to(cr, x, p.H);
        cairo_close_path(cr);
        Set(cr, Dark(pal.wall, 0.35));
        // The preserving fill keeps the path, so the stroke can edge the same triangle.
        cairo_fill_preserve(cr);
        Set(cr, Dark(pal.wood, 0.4));
        cairo_set_line_width(cr, 8);
        cairo_stroke(cr);
    }
}

// A board on two brackets, hung on the wall.
void Paint_Wall_Shelf(cairo_t* cr, const Bg_Piece& p, const Palette& pal) {
    Set(cr, {0, 0, 0}, 0.15);
    cairo_rectangle(cr, p.X + 6, p.Y + 14, p.W, 8);
    cairo_fill(cr);
    // The second offset is 24 plus the bracket's width of 14, so both brackets stand 24 pixels in
    // from their end of the board.
    for (double bx : {p.X + 24, p.X + p.W - 38}) {
        cairo_move_to(cr, bx, p.Y + 12);
        cairo_line_to(cr, bx + 14, p.Y + 12);
        cairo_line_to(cr, bx + 14, p.Y + 44);
        cairo_close_path(cr);
        Set(cr, Dark(pal.wood, 0.25));
        cairo_fill(cr);
    }
    // The board covers the top 2 pixels of the brackets and so hides the joint. Its thickness is
    // fixed; the piece's height is not used.
    Box(cr, p.X, p.Y, p.W, 14, Light(pal.wood, 0.1), 3);
}

void Paint_Table(cairo_t* cr, const Bg_Piece& p, const Palette& pal, bool cloth) {
    Rgb w = pal.wood;
    Ellipse(cr, p.X + p.W / 2, p.Y + p.H, p.W * 0.55, 12);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.18);
    cairo_fill(cr);
    // The legs start 14 pixels down, so the 18 pixel top painted after them overlaps their upper
    // ends.
    Box(cr, p.X + 12, p.Y + 14, 14, p.H - 14, Dark(w, 0.1), 3);
    Box(cr, p.X + p.W - 26, p.Y + 14, 14, p.H - 14, Dark(w, 0.1), 3);
    Box(cr, p.X, p.Y, p.W, 18, w, 4);
    if (cloth) {
        cairo_move_to(cr, p.X - 6, p.Y);
        cairo_line_to(cr, p.X + p.W + 6, p.Y);
        cairo_line_to(cr, p.X + p.W + 10, p.Y + 46);
        // The hem runs back from right to left in eight steps and drops 6 pixels at each odd
        // point. It flares 10 pixels past the table on both sides, against 6 at the top.
        for (int i = 8; i >= 0; --i) cairo_line_to(cr, p.X - 10 + (p.W + 20) * i / 8.0, p.Y + 46 + (i % 2) * 6);
        cairo_close_path(cr);
        Set(cr, pal.fabric);
        cairo_fill_preserve(cr);
        Set(cr, Dark(pal.fabric, 0.4), 0.8);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
        // Stripes are 11 pixels wide with gaps of the same width, so a table 220 wide gets ten.
        for (double x = p.X; x < p.X + p.W; x += 22) {
            cairo_rectangle(cr, x, p.Y + 4, 11, 38);
            Set(cr, Light(pal.fabric, 0.5), 0.35);
            cairo_fill(cr);
        }
    }
}

void Paint_Sofa(cairo_t* cr, const Bg_Piece& p, const Palette& pal) {
    Rgb f = pal.fabric;
    Ellipse(cr, p.X + p.W / 2, p.Y + p.H, p.W * 0.55, 14);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.2);
    cairo_fill(cr);
    // The parts overlap in height: the back ends at 0.6, the seat starts at 0.45 and the arms at
    // 0.3. Painting them in this order puts the seat before the back and the arms before both.
    Box(cr, p.X + 20, p.Y, p.W - 40, p.H * 0.6, Dark(f, 0.08), 22);    // back
    Box(cr, p.X + 14, p.Y + p.H * 0.45, p.W - 28, p.H * 0.4, f, 14);   // seat
    Box(cr, p.X, p.Y + p.H * 0.3, 46, p.H * 0.62, Dark(f, 0.05), 20);  // arms
    Box(cr, p.X + p.W - 46, p.Y + p.H * 0.3, 46, p.H * 0.62, Dark(f, 0.05), 20);
    for (int i = 0; i < 2; ++i) {
        // The cushions share the width left after 60 pixels at each end. A sofa 320 wide has two
        // slots of 100, each holding a cushion of 96. At a width of 128 or less nothing would be
        // left for them.
        double cx = p.X + 60 + i * (p.W - 120) / 2.0;
        Box(cr, cx, p.Y + p.H * 0.4, (p.W - 120) / 2.0 - 4, p.H * 0.2, Light(f, 0.08), 10);  // cushions
    }
    Box(cr, p.X + 30, p.Y + p.H * 0.9, 14, p.H * 0.1, Dark(pal.wood, 0.2), 2);
    Box(cr, p.X + p.W - 44, p.Y + p.H * 0.9, 14, p.H * 0.1, Dark(pal.wood, 0.2), 2);
}

void Paint_Fireplace(cairo_t* cr, Bg_Rng& rng, const Bg_Piece& p, const Palette& pal, bool lit) {
    Soft_Shadow(cr, p.X, p.Y, p.W, p.H, 4);
    Rgb brick = Hex(0xB0583E);
    Set(cr, brick);
    cairo_rectangle(cr, p.X, p.Y, p.W, p.H);
    cairo_fill(cr);
    for (double y = p.Y; y < p.Y + p.H; y += 16) {
        int row = static_cast<int>((y - p.Y) / 16);
        // Odd rows start half a brick to the left, which gives the staggered bond.
        for (double x = p.X - (row % 2) * 16; x < p.X + p.W; x += 32) {
            // Keeps the first brick of an odd row from sticking out on the left. Its width stays
            // 30, and the next brick is painted over its right end.
            Rounded_Rect(cr, std::max(x + 1, p.X), y + 1, 30, 14, 2);
            // Both values are drawn as separate statements, so their order does not depend on how
            // arguments are evaluated.
            bool warm = rng.Chance(0.5);
            double amount = rng.Range(0, 0.6);
            Set(cr, Mix(brick, warm ? Hex(0xC9704F) : Hex(0x8F4430), amount));
            cairo_fill(cr);
        }
    }
    // The opening is centred, 60 percent of the width, and reaches the bottom, since 0.35 and 0.65
    // add up to the full height.
    double ox = p.X + p.W * 0.2, oy = p.Y + p.H * 0.35, ow = p.W * 0.6, oh = p.H * 0.65;
    cairo_move_to(cr, ox, oy + oh);
    cairo_line_to(cr, ox, oy + ow * 0.3);
    // The arch does not reach its control points. For a piece 200 wide, ow is 120 and the crown
    // lies 1.5 pixels below oy.
    cairo_curve_to(cr, ox, oy - 10, ox + ow, oy - 10, ox + ow, oy + ow * 0.3);
    cairo_line_to(cr, ox + ow, oy + oh);
    Set(cr, Hex(0x2A1A14));
    cairo_fill(cr);
    if (lit) {
        Glow(cr, ox + ow / 2, oy + oh - 20, ow * 0.8, Hex(0xFFA040), 0.55);
        for (int i = 0; i < 5; ++i) {
            // Flame heights are drawn only for a lit fire, so the same seed leaves later pieces
            // different random values by day than in the evening.
            double fx = ox + ow * (0.25 + i * 0.12), fh = rng.Range(30, 60);
            cairo_move_to(cr, fx - 12, oy + oh - 12);
            cairo_curve_to(cr, fx - 14, oy + oh - fh * 0.6, fx, oy + oh - fh, fx + 2, oy + oh - fh);
            cairo_curve_to(cr, fx + 4, oy + oh - fh * 0.6, fx + 14, oy + oh - fh * 0.5, fx + 12, oy + oh - 12);
            Set(cr, i % 2 ? Hex(0xFFD056) : Hex(0xFF7A2A), 0.9);
            cairo_fill(cr);
        }
    }
    // Painted over the flames, so their flat feet are hidden behind the logs.
    Box(cr, ox + 6, oy + oh - 14, ow - 12, 12, Hex(0x5A3A22), 3);  // logs
    Box(cr, p.X - 18, p.Y - 6, p.W + 36, 20, pal.wood, 4);         // mantel
}

void Paint_Frame(cairo_t* cr, Bg_Rng& rng, const Bg_Piece& p, const Palette& pal) {
    Soft_Shadow(cr, p.X, p.Y, p.W, p.H, 3, 0.18);
    Box(cr, p.X, p.Y, p.W, p.H, p.Tone ? Hex(0xC9A24A) : Dark(pal.wood, 0.1), 3);
    // A border of 10 pixels is left on each side as the visible frame.
    double ix = p.X + 10, iy = p.Y + 10, iw = p.W - 20, ih = p.H - 20;
    // A little landscape or a still shape, never a portrait.
    Fill_VGrad(cr, ix, iy, iw, ih, Light(pal.accent, 0.4), Light(pal.accent, 0.75));
    cairo_save(cr);
    cairo_rectangle(cr, ix, iy, iw, ih);
    cairo_clip(cr);
    cairo_move_to(cr, ix, iy + ih);
    // Only the left end of the hill varies; the rest of its line is fixed, so the pictures differ
    // slightly from one another.
    cairo_line_to(cr, ix, iy + ih * rng.Range(0.5, 0.7));
    cairo_curve_to(cr, ix + iw * 0.3, iy + ih * 0.3, ix + iw * 0.6, iy + ih * 0.9, ix + iw, iy + ih * 0.55);
    cairo_line_to(cr, ix + iw, iy + ih);
    Set(cr, Dark(pal.accent, 0.2));
    cairo_fill(cr);
    cairo_restore(cr);
}

void Paint_Rug(cairo_t* cr, const Bg_Piece& p, const Palette& pal) {
    Ellipse(cr, p.X + p.W / 2, p.Y + p.H / 2, p.W / 2, p.H / 2);
    Set(cr, pal.accent);
    cairo_fill(cr);
    for (int i = 1; i <= 3; ++i) {
        // The rings shrink to 0.78, 0.56 and 0.34 of the rug, the middle one dark and the other
        // two light.
        double k = 1.0 - i * 0.22;
        Ellipse(cr, p.X + p.W / 2, p.Y + p.H / 2, p.W / 2 * k, p.H / 2 * k);
        Set(cr, i % 2 ? Light(pal.accent, 0.35) : Dark(pal.accent, 0.15));
        cairo_set_line_width(cr, 6);
        cairo_stroke(cr);
    }
}

void Paint_Lamp(cairo_t* cr, const Bg_Piece& p, const Palette& pal, bool lit) {
    // The glow goes first, so that it lies behind the lamp and does not wash over its shade.
    if (lit) Glow(cr, p.X + p.W / 2, p.Y + 40, 220, Hex(0xFFE2A0), 0.45);
    // The ends of the pole are covered later: the shade reaches 10 pixels below its top, and the
    // foot is painted over its bottom.
    Box(cr, p.X + p.W / 2 - 4, p.Y + 60, 8, p.H - 70, Hex(0x4A3A30), 3);
    Ellipse(cr, p.X + p.W / 2, p.Y + p.H - 6, 30, 8);
    Set(cr, Hex(0x4A3A30));
    cairo_fill(cr);
    cairo_move_to(cr, p.X + 14, p.Y + 70);
    cairo_line_to(cr, p.X + p.W - 14, p.Y + 70);
    // The shade narrows from 14 pixels in at the bottom to 30 at the top, so a lamp must be wider
    // than 60 pixels or the upper edge crosses itself.
    cairo_line_to(cr, p.X + p.W - 30, p.Y);
    cairo_line_to(cr, p.X + 30, p.Y);
    cairo_close_path(cr);
    Set(cr, lit ? Hex(0xFFE6A8) : Light(pal.fabric, 0.4));
    cairo_fill_preserve(cr);
    Set(cr, Dark(pal.fabric, 0.3), 0.8);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
}

void Paint_Plant(cairo_t* cr, Bg_Rng& rng, const Bg_Piece& p, const Palette& pal) {
    double cx = p.X + p.W / 2, base = p.Y + p.H;
    for (int i = 0; i < 14; ++i) {
        // Since y grows downwards, an angle of -M_PI / 2 points straight up. Leaves spread up to
        // 1.2 radians, about 69 degrees, to either side, and the sideways reach is cut to 0.7.
        // With a height of 200 the longest upright leaf ends 210 pixels above the base.
        double a = -M_PI / 2 + rng.Range(-1.2, 1.2), len = rng.Range(p.H * 0.45, p.H * 0.8);
        double ex = cx + std::cos(a) * len * 0.7, ey = base - 50 + std::sin(a) * len;
        cairo_move_to(cr, cx, base - 50);
        cairo_curve_to(cr, cx + (ex - cx) * 0.2 - 14, ey + 40, ex - 10, ey + 10, ex, ey);
        // The second curve returns to the root, closing the leaf for the fill and the outline.
        cairo_curve_to(cr, ex + 12, ey + 16, cx + (ex - cx) * 0.4 + 14, ey + 50, cx, base - 50);
        Set(cr, Mix(Hex(0x3E8E41), Hex(0x7CC35A), rng.Unit()));
        cairo_fill_preserve(cr);
        Set(cr, Hex(0x24572A), 0.7);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
    }
    // The pot comes after the leaves. Its rim is 10 pixels above their common root, which is
    // thereby hidden.
    cairo_move_to(cr, cx - 34, base - 60);
    cairo_line_to(cr, cx + 34, base - 60);
    cairo_line_to(cr, cx + 24, base);
    cairo_line_to(cr, cx - 24, base);
    cairo_close_path(cr);
    Set(cr, pal.accent);
    cairo_fill_preserve(cr);
    Set(cr, Dark(pal.accent, 0.45));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
}

void Paint_Dresser(cairo_t* cr, const Bg_Piece& p, const Palette& pal) {
    Soft_Shadow(cr, p.X, p.Y, p.W, p.H, 4);
    Box(cr, p.X, p.Y, p.W, p.H - 14, pal.wood, 5);
    int rows = 3;
    // The 40 pixels left out make room for the top, the lower edge and the feet. A dresser 160
    // high gets rows of 40, starting 14, 54 and 94 pixels down.
    double dh = (p.H - 40) / rows;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < 2; ++c) {
            double dx = p.X + 10 + c * (p.W - 20) / 2.0, dy = p.Y + 14 + r * dh;
            Box(cr, dx + 2, dy, (p.W - 20) / 2.0 - 4, dh - 6, Light(pal.wood, 0.08), 4);
            // The knob sits at the centre of its drawer front; the 3 pixels allow for the front
            // being 6 shorter than the row.
            Ellipse(cr, dx + (p.W - 20) / 4.0, dy + dh / 2 - 3, 6, 6);
            Set(cr, Hex(0xD9B45C));
            cairo_fill(cr);
        }
    }
    Box(cr, p.X + 8, p.Y + p.H - 16, 14, 16, Dark(pal.wood, 0.2), 2);
    Box(cr, p.X + p.W - 22, p.Y + p.H - 16, 14, 16, Dark(pal.wood, 0.2), 2);
    Box(cr, p.X - 8, p.Y - 8, p.W + 16, 14, Light(pal.wood, 0.05), 3);
}
void Paint_Beam(cairo_t* cr, Bg_Rng& rng, const Bg_Piece& p, const Palette& pal) {
    // A rafter slanting down to the right across the wall.
    cairo_save(cr);
    // Both long edges move right by the piece's width over its height, so the beam keeps a
    // horizontal thickness of 36 pixels.
    double x0 = p.X, x1 = p.X + p.W;
    cairo_move_to(cr, x0, p.Y);
    cairo_line_to(cr, x0 + 36, p.Y);
    cairo_line_to(cr, x1 + 36, p.Y + p.H);
    cairo_line_to(cr, x1, p.Y + p.H);
    cairo_close_path(cr);
    Rgb w = Dark(pal.wood, 0.05 + rng.Range(0, 0.1));
    Set(cr, w);
    cairo_fill_preserve(cr);
    Set(cr, Dark(w, 0.5));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void Paint_Crate(cairo_t* cr, Bg_Rng& rng, const Bg_Piece& p, const Palette& pal) {
    Soft_Shadow(cr, p.X, p.Y, p.W, p.H, 3);
    // Each step of tone lightens the wood by another 0.08, so tone 2 gives 0.36.
    Rgb w = Light(pal.wood, 0.2 + p.Tone * 0.08);
    Wood(cr, rng, p.X, p.Y, p.W, p.H, w, 22, false);
    Set(cr, Dark(w, 0.3));
    cairo_set_line_width(cr, 10);
    // A stroke lies half on each side of its path. With a width of 10, the inset of 5 puts the
    // outer edge of the border exactly on the box.
    cairo_rectangle(cr, p.X + 5, p.Y + 5, p.W - 10, p.H - 10);
    cairo_stroke(cr);
    cairo_move_to(cr, p.X + 8, p.Y + 8);
    cairo_line_to(cr, p.X + p.W - 8, p.Y + p.H - 8);
    cairo_stroke(cr);
    cairo_set_line_width(cr, 2);
    Set(cr, Dark(w, 0.6));
    cairo_rectangle(cr, p.X, p.Y, p.W, p.H);
    cairo_stroke(cr);
}

void Paint_Trunk(cairo_t* cr, const Bg_Piece& p, const Palette& pal) {
    Soft_Shadow(cr, p.X, p.Y, p.W, p.H, 10);
    Box(cr, p.X, p.Y, p.W, p.H, pal.fabric, 12);
    Box(cr, p.X, p.Y, p.W, p.H * 0.35, Dark(pal.fabric, 0.1), 12);
    // The bands are centred on their fractions by the 7 pixels taken off, and are painted after
    // the lid so that they run across it.
    for (double x : {0.12, 0.5, 0.88}) Box(cr, p.X + p.W * x - 7, p.Y, 14, p.H, Hex(0xC9A24A), 2);
    Box(cr, p.X + p.W / 2 - 14, p.Y + p.H * 0.3, 28, 26, Hex(0xE0C070), 4);
}

void Paint_Bulb(cairo_t* cr, const Bg_Piece& p, bool lit) {
    cairo_move_to(cr, p.X + p.W / 2, 0);
    cairo_line_to(cr, p.X + p.W / 2, p.Y);
    Set(cr, Hex(0x2A2420));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // Painted between the cord and the bulb, so the glow tints the cord while the bulb keeps its
    // own colour.
    if (lit) Glow(cr, p.X + p.W / 2, p.Y + 20, 260, Hex(0xFFE0A0), 0.5);
    Ellipse(cr, p.X + p.W / 2, p.Y + 22, 14, 18);
    Set(cr, lit ? Hex(0xFFF3C4) : Hex(0xD8D2C0));
    cairo_fill(cr);
}

void Paint_Round_Window(cairo_t* cr, Bg_Rng& rng, const Bg_Layout& l, const Bg_Piece& p, const Palette& pal) {
    double cx = p.X + p.W / 2, cy = p.Y + p.H / 2, r = p.W / 2;
    Ellipse(cr, cx, cy, r + 14, r + 14);
    Set(cr, Dark(pal.wood, 0.1));
    cairo_fill(cr);
    cairo_save(cr);
    // The sky is painted as a rectangle, and this clip cuts it to the round glass. A piece lower
    // than it is wide would leave parts of the circle without sky.
    Ellipse(cr, cx, cy, r, r);
    cairo_clip(cr);
    Paint_Sky(cr, rng, p.X, p.Y, p.W, p.H, l.Time);
    cairo_restore(cr);
    Set(cr, Dark(pal.wood, 0.1));
    cairo_rectangle(cr, cx - 4, cy - r, 8, 2 * r);
    cairo_rectangle(cr, cx - r, cy - 4, 2 * r, 8);
    cairo_fill(cr);
    if (l.Time != Bg_Time::Night) {  // light falling in
        // A faint beam widens and slants right down to the bottom of the image. With a radius of
        // 60 it grows from 84 to 228 pixels. It tints what is already painted, while pieces later
        // in the list cover it.
        cairo_move_to(cr, cx - r * 0.7, cy);
        cairo_line_to(cr, cx + r * 0.7, cy);
        cairo_line_to(cr, cx + r * 2.6, BG_H);
        cairo_line_to(cr, cx - r * 1.2, BG_H);
        cairo_close_path(cr);
        cairo_set_source_rgba(cr, 1, 0.95, 0.75, 0.12);
        cairo_fill(cr);
    }
}

void Paint_Mirror(cairo_t* cr, const Bg_Piece& p, const Palette& pal) {
    Soft_Shadow(cr, p.X, p.Y, p.W, p.H, p.W / 2, 0.15);
    Ellipse(cr, p.X + p.W / 2, p.Y + p.H / 2, p.W / 2, p.H / 2);
    Set(cr, Hex(0xC9A24A));
    cairo_fill(cr);
    Ellipse(cr, p.X + p.W / 2, p.Y + p.H / 2, p.W / 2 - 10, p.H / 2 - 10);
    cairo_pattern_t* g = cairo_pattern_create_linear(p.X, p.Y, p.X + p.W, p.Y + p.H);
    cairo_pattern_add_color_stop_rgb(g, 0, 0.75, 0.85, 0.9);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.45, 0.55, 0.65);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    // The context holds its own reference to the pattern, so this only releases the one from its
    // creation.
    cairo_pattern_destroy(g);
    (void)pal;
}

void Paint_Cabinet(cairo_t* cr, const Bg_Piece& p, const Palette& pal) {
    Soft_Shadow(cr, p.X, p.Y, p.W, p.H, 4, 0.18);
    Rgb c = p.Tone ? pal.fabric : Light(pal.wood, 0.15);
    Box(cr, p.X, p.Y, p.W, p.H, c, 4);
    // One door for each full 110 pixels: a width of 250 gives 2. The minimum of 1 keeps narrow
    // cabinets from dividing by zero in the next line.
    int doors = std::max(1, static_cast<int>(p.W / 110));
    double dw = (p.W - 12) / doors;
    for (int i = 0; i < doors; ++i) {
        Box(cr, p.X + 6 + i * dw + 3, p.Y + 8, dw - 6, p.H - 16, Light(c, 0.1), 4);
        // Handles alternate sides, on the right for even doors and on the left for odd ones, so
        // neighbouring doors open as a pair.
        Box(cr, p.X + 6 + i * dw + (i % 2 ? 10 : dw - 20), p.Y + p.H / 2 - 14, 7, 28, Hex(0xB8B8B8), 3);
    }
}

void Paint_Counter(cairo_t* cr, Bg_Rng& rng, const Bg_Piece& p, const Palette& pal) {
    // The base is lowered by 22 pixels and shortened by the same amount, so it still ends at the
    // piece's bottom. The 24 pixel worktop then overlaps it by 2.
    Paint_Cabinet(cr, {K_CABINET, p.X, p.Y + 22, p.W, p.H - 22, 0, p.Tone}, pal);
    Box(cr, p.X - 10, p.Y, p.W + 20, 24, Hex(0xD8D0C4), 4);
    for (int i = 0; i < 6; ++i) {
        double sx = p.X + rng.Range(0, p.W);
        // The range leaves room for a radius of up to 3, so the specks stay between 1 and 23
        // within the height of the worktop.
        double sy = p.Y + rng.Range(4, 20);
        double sr = rng.Range(1, 3);
        cairo_arc(cr, sx, sy, sr, 0, 2 * M_PI);
        cairo_set_source_rgba(cr, 0.4, 0.4, 0.4, 0.4);
        cairo_fill(cr);
    }
}

void Paint_Stove(cairo_t* cr, const Bg_Piece& p, bool lit) {
    Soft_Shadow(cr, p.X, p.Y, p.W, p.H, 6);
    Box(cr, p.X, p.Y, p.W, p.H, Hex(0xE8E6E0), 8);
    Box(cr, p.X + 14, p.Y + 60, p.W - 28, p.H - 80, Hex(0x3A3A40), 8);
    // The oven's glass is inset in the door and ends 36 pixels above the bottom, so the stove must
    // be higher than 112 pixels.
    Rounded_Rect(cr, p.X + 28, p.Y + 76, p.W - 56, p.H - 112, 6);
    Set(cr, lit ? Hex(0xE88A3A) : Hex(0x55555C), lit ? 0.7 : 1.0);
    cairo_fill(cr);
    for (int i = 0; i < 4; ++i) {
        // The knobs run from 24 pixels inside one edge to 24 inside the other. A width of 168 puts
        // them at 24, 64, 104 and 144.
        Ellipse(cr, p.X + 24 + i * (p.W - 48) / 3.0, p.Y + 30, 9, 9);
        Set(cr, Hex(0x2A2A2A));
        cairo_fill(cr);
    }
    Box(cr, p.X - 6, p.Y - 10, p.W + 12, 14, Hex(0x4A4A50), 3);
}

void Paint_Fridge(cairo_t* cr, const Bg_Piece& p, const Palette& pal) {
    Soft_Shadow(cr, p.X, p.Y, p.W, p.H, 16);
    Rgb c = Light(pal.accent, 0.55);
    Box(cr, p.X, p.Y, p.W, p.H, c, 18);
    cairo_move_to(cr, p.X + 4, p.Y + p.H * 0.36);
    cairo_line_to(cr, p.X + p.W - 4, p.Y + p.H * 0.36);
    Set(cr, Dark(c, 0.4));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // The upper handle has a fixed length of 50, so it stays above the door line at 0.36 only if
    // the fridge is higher than 250 pixels.
    Box(cr, p.X + p.W - 22, p.Y + p.H * 0.16, 8, 50, Hex(0xB0B0B0), 4);
    Box(cr, p.X + p.W - 22, p.Y + p.H * 0.44, 8, 70, Hex(0xB0B0B0), 4);
}
void Paint_Bed(cairo_t* cr, const Bg_Piece& p, const Palette& pal) {
    Ellipse(cr, p.X + p.W / 2, p.Y + p.H, p.W * 0.55, 14);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.2);
    cairo_fill(cr);
    Box(cr, p.X, p.Y - 40, 36, p.H + 40, Dark(pal.wood, 0.05), 8);                         // headboard post
    Box(cr, p.X + 10, p.Y - 20, p.W * 0.35, p.H * 0.45, pal.wood, 14);                     // headboard
    Box(cr, p.X + 30, p.Y + p.H * 0.3, p.W - 40, p.H * 0.55, Light(pal.fabric, 0.1), 18);  // blanket
    for (int i = 1; i < 4; ++i) {
        // The creases divide the blanket into quarters: in a bed 240 wide they start 80, 130 and
        // 180 pixels from the left.
        double x = p.X + 30 + (p.W - 40) * i / 4.0;
        cairo_move_to(cr, x, p.Y + p.H * 0.34);
        cairo_line_to(cr, x - 6, p.Y + p.H * 0.82);
        Set(cr, Dark(pal.fabric, 0.2), 0.5);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
    // The pillow reaches below the blanket's upper edge, so it has to come after it to lie on top.
    Box(cr, p.X + 44, p.Y + p.H * 0.16, p.W * 0.22, p.H * 0.2, Hex(0xF4EEE2), 14);     // pillow
    Box(cr, p.X + p.W - 26, p.Y + p.H * 0.2, 26, p.H * 0.8, Dark(pal.wood, 0.05), 6);  // foot post
}
void Paint_Pegboard(cairo_t* cr, const Bg_Piece& p, const Palette& pal) {
    Soft_Shadow(cr, p.X, p.Y, p.W, p.H, 3, 0.15);
    Box(cr, p.X, p.Y, p.W, p.H, Light(pal.wood, 0.35), 3);
    // All holes are collected in one path and filled once after the loops, which relies on Ellipse
    // adding to the path. A board 120 wide gets six holes a row, at 12 to 102.
    for (double y = p.Y + 12; y < p.Y + p.H - 6; y += 18)
        for (double x = p.X + 12; x < p.X + p.W - 6; x += 18) Ellipse(cr, x, y, 2.2, 2.2);
    Set(cr, Dark(pal.wood, 0.35), 0.7);
    cairo_fill(cr);
}

void Paint_Workbench(cairo_t* cr, Bg_Rng& rng, const Bg_Piece& p, const Palette& pal) {
    Ellipse(cr, p.X + p.W / 2, p.Y + p.H, p.W * 0.55, 12);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.2);
    cairo_fill(cr);
    // The offset of 34 is the leg's width of 20 plus the same 14 pixel inset as on the left.
    for (double x : {p.X + 14, p.X + p.W - 34}) Box(cr, x, p.Y + 20, 20, p.H - 20, Dark(pal.wood, 0.15), 3);
    Box(cr, p.X + 20, p.Y + p.H * 0.7, p.W - 40, 14, Dark(pal.wood, 0.1), 3);  // lower shelf
    // The top is painted after the legs and covers the 6 pixels by which they reach up into it.
    Wood(cr, rng, p.X, p.Y, p.W, 26, Light(pal.wood, 0.1), 13, false);
    Set(cr, Dark(pal.wood, 0.5));
    cairo_set_line_width(cr, 2.5);
    cairo_rectangle(cr, p.X, p.Y, p.W, 26);
    cairo_stroke(cr);
}

}  // namespace scenes
