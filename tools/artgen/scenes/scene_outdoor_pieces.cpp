// The outdoor pieces of the middle plane: the gardens' and the seashores'
// scenery, each painted in its bounding box.
#include <algorithm>
#include <cmath>

#include "tools/artgen/painting/shapes.hpp"
#include "tools/artgen/scenes/scene_kit.hpp"
#include "tools/artgen/scenes/scene_pieces.hpp"

namespace scenes {

// The trunk is painted first and nine overlapping blobs of leaves then hide its top. Blob centres
// lie up to 0.32 of the width from the middle with radii up to 0.32 more, so the crown can
// overhang: in a tree 200 wide it may reach 128 pixels from the trunk's centre, where the box ends
// at 100.
void Paint_Tree(cairo_t* cr, Bg_Rng& rng, const Bg_Piece& p, const Palette& pal, bool night) {
    double cx = p.X + p.W / 2;
    Box(cr, cx - p.W * 0.08, p.Y + p.H * 0.45, p.W * 0.16, p.H * 0.55, pal.wood, 8);
    // The foliage takes its hue from the palette's second wall colour, so changing that colour for
    // a backdrop also recolours trees and bushes.
    Rgb leaf = night ? Dark(pal.wall2, 0.45) : Dark(pal.wall2, 0.15);
    for (int i = 0; i < 9; ++i) {
        double bx = cx + rng.Range(-p.W * 0.32, p.W * 0.32), by = p.Y + rng.Range(p.H * 0.12, p.H * 0.45);
        double br = rng.Range(p.W * 0.2, p.W * 0.32);
        Ellipse(cr, bx, by, br, br * 0.9);
        Set(cr, Mix(leaf, Light(leaf, 0.3), rng.Unit()));
        cairo_fill_preserve(cr);
        Set(cr, Dark(leaf, 0.4), 0.6);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
}

void Paint_Fence(cairo_t* cr, const Bg_Piece& p, const Palette& pal) {
    Rgb w = Light(pal.wood, 0.35);
    Box(cr, p.X, p.Y + p.H * 0.25, p.W, 12, w, 3);
    Box(cr, p.X, p.Y + p.H * 0.65, p.W, 12, w, 3);
    // Pickets are 22 wide with gaps of 12, painted over the two rails. The last is not trimmed: a
    // fence 110 wide has its fourth picket at 102, ending at 124.
    for (double x = p.X; x < p.X + p.W; x += 34) {
        cairo_move_to(cr, x, p.Y + 14);
        cairo_line_to(cr, x + 11, p.Y);
        cairo_line_to(cr, x + 22, p.Y + 14);
        cairo_line_to(cr, x + 22, p.Y + p.H);
        cairo_line_to(cr, x, p.Y + p.H);
        cairo_close_path(cr);
        Set(cr, w);
        cairo_fill_preserve(cr);
        Set(cr, Dark(w, 0.45));
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
}

void Paint_Bush(cairo_t* cr, Bg_Rng& rng, const Bg_Piece& p, const Palette& pal, bool flowers) {
    for (int i = 0; i < 7; ++i) {
        double bx = p.X + rng.Range(p.W * 0.15, p.W * 0.85), by = p.Y + rng.Range(p.H * 0.35, p.H * 0.7);
        // The radius depends on the height alone, so a wide, low bush spreads its seven blobs
        // thinly instead of growing bigger ones.
        double br = rng.Range(p.H * 0.3, p.H * 0.45);
        Ellipse(cr, bx, by, br * 1.2, br);
        Set(cr, Mix(Dark(pal.wall2, 0.25), pal.wall2, rng.Unit()));
        cairo_fill_preserve(cr);
        Set(cr, Dark(pal.wall2, 0.5), 0.5);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
    // Blossoms wait until all the leaves are down, or later blobs would cover them.
    if (flowers)
        for (int i = 0; i < 14; ++i) {
            double fx = p.X + rng.Range(p.W * 0.1, p.W * 0.9);
            double fy = p.Y + rng.Range(p.H * 0.2, p.H * 0.8);
            Ellipse(cr, fx, fy, 5, 5);
            Set(cr, i % 2 ? pal.fabric : pal.accent);
            cairo_fill(cr);
        }
}

void Paint_Shed(cairo_t* cr, Bg_Rng& rng, const Bg_Piece& p, const Palette& pal) {
    Soft_Shadow(cr, p.X, p.Y + p.H * 0.25, p.W, p.H * 0.75, 4);
    Wood(cr, rng, p.X, p.Y + p.H * 0.25, p.W, p.H * 0.75, Light(pal.wood, 0.1), 26, true);
    // The roof comes down to 0.27 of the height while the walls start at 0.25, so it hides their
    // upper edge. The eaves stand out 20 pixels beyond the box on both sides.
    cairo_move_to(cr, p.X - 20, p.Y + p.H * 0.27);
    cairo_line_to(cr, p.X + p.W / 2, p.Y);
    cairo_line_to(cr, p.X + p.W + 20, p.Y + p.H * 0.27);
    cairo_close_path(cr);
    Set(cr, Dark(pal.fabric, 0.2));
    cairo_fill_preserve(cr);
    Set(cr, Dark(pal.fabric, 0.5));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    Box(cr, p.X + p.W * 0.3, p.Y + p.H * 0.5, p.W * 0.4, p.H * 0.5, Dark(pal.wood, 0.25), 4);
}

void Paint_Bench(cairo_t* cr, const Bg_Piece& p, const Palette& pal) {
    Ellipse(cr, p.X + p.W / 2, p.Y + p.H, p.W * 0.55, 10);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.18);
    cairo_fill(cr);
    Box(cr, p.X + 16, p.Y + 10, 12, p.H - 10, Hex(0x3E3A36), 3);
    Box(cr, p.X + p.W - 28, p.Y + 10, 12, p.H - 10, Hex(0x3E3A36), 3);
    Box(cr, p.X, p.Y, p.W, 14, Light(pal.wood, 0.2), 3);
    // The two back boards lie above the piece's box, up to 44 pixels over p.Y. The box starts at
    // the seat, and the layout places its surface 2 pixels below that edge, so things rest on the
    // seat with the back behind them.
    Box(cr, p.X, p.Y - 44, p.W, 12, Light(pal.wood, 0.2), 3);
    Box(cr, p.X, p.Y - 26, p.W, 12, Light(pal.wood, 0.2), 3);
}

void Paint_Pond(cairo_t* cr, const Bg_Piece& p, bool night) {
    // The stone rim is a larger ellipse under the water, left showing 10 pixels wide at the sides
    // and 8 at the top and bottom.
    Ellipse(cr, p.X + p.W / 2, p.Y + p.H / 2, p.W / 2 + 10, p.H / 2 + 8);
    Set(cr, Hex(0x9A9A92));
    cairo_fill(cr);
    Ellipse(cr, p.X + p.W / 2, p.Y + p.H / 2, p.W / 2, p.H / 2);
    // At night the water holds only the sky's dark blue, or it would glow
    // through the blue of the moonlight.
    Rgb top = night ? Hex(0x1E3550) : Rgb{0.3, 0.6, 0.8}, bottom = night ? Hex(0x142538) : Rgb{0.15, 0.4, 0.6};
    cairo_pattern_t* g = cairo_pattern_create_linear(0, p.Y, 0, p.Y + p.H);
    cairo_pattern_add_color_stop_rgb(g, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(g, 1, bottom.r, bottom.g, bottom.b);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    for (int i = 0; i < 3; ++i) {
        // Three glints at 30, 50 and 70 per cent of the width, the middle one lower than its
        // neighbours.
        Ellipse(cr, p.X + p.W * (0.3 + i * 0.2), p.Y + p.H * (0.4 + (i % 2) * 0.2), 24, 5);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.35);
        cairo_fill(cr);
    }
}

void Paint_Flowerbed(cairo_t* cr, Bg_Rng& rng, const Bg_Piece& p, const Palette& pal) {
    Rounded_Rect(cr, p.X, p.Y, p.W, p.H, p.H / 2);
    Set(cr, Hex(0x6B4A30));
    cairo_fill(cr);
    // One flower for each 9 pixels of length, so a bed 180 long has 20. Stems start at least 10
    // pixels from the ends and 4 from the long edges, which needs a bed more than 20 wide and 8
    // high.
    for (int i = 0; i < static_cast<int>(p.W / 9); ++i) {
        double x = p.X + rng.Range(10, p.W - 10), y = p.Y + rng.Range(4, p.H - 4);
        cairo_move_to(cr, x, y);
        double lean = rng.Range(-4, 4);
        double tall = rng.Range(10, 22);
        cairo_line_to(cr, x + lean, y - tall);
        Set(cr, Hex(0x3E8E41));
        cairo_set_line_width(cr, 2.5);
        cairo_stroke(cr);
        Ellipse(cr, x, y - 18, 4, 4);
        Set(cr, rng.Chance(0.5) ? pal.accent : Light(pal.fabric, 0.2));
        cairo_fill(cr);
    }
}

void Paint_Hill(cairo_t* cr, const Bg_Piece& p, Rgb c) {
    cairo_move_to(cr, p.X, p.Y + p.H);
    // A curve with both middle points at p.Y rises only three quarters of the way to them: on a
    // hill 100 high the crest lies 25 below the top of the box.
    cairo_curve_to(cr, p.X + p.W * 0.25, p.Y, p.X + p.W * 0.75, p.Y, p.X + p.W, p.Y + p.H);
    cairo_close_path(cr);
    Set(cr, c);
    cairo_fill(cr);
}
void Paint_Rail(cairo_t* cr, const Bg_Piece& p) {
    Box(cr, p.X, p.Y, p.W, 8, Hex(0xA0A0A8), 4);
    // Short hooks hang from 8 to 22 pixels below the top of the rail. The height of the piece
    // plays no part here.
    for (double x = p.X + 20; x < p.X + p.W - 10; x += 36) {
        cairo_move_to(cr, x, p.Y + 8);
        cairo_line_to(cr, x, p.Y + 22);
        Set(cr, Hex(0x707078));
        cairo_set_line_width(cr, 2.5);
        cairo_stroke(cr);
    }
}

void Paint_Palm(cairo_t* cr, Bg_Rng& rng, const Bg_Piece& p, bool night) {
    // Tone chooses the lean: zero puts the crown at three quarters of the width, any other value
    // at one quarter. The foot stays in the middle.
    double bx = p.X + p.W * 0.5, by = p.Y + p.H, tx = p.X + p.W * (p.Tone ? 0.25 : 0.75), ty = p.Y + 40;
    for (int i = 0; i < 12; ++i) {
        double t0 = i / 12.0, t1 = (i + 1) / 12.0;
        // The sine bows the trunk sideways, from nothing at the foot to 20 pixels about halfway up
        // and back to about 3 at the top, so the trunk still ends close to the point the fronds
        // grow from.
        double x0 = bx + (tx - bx) * t0 + std::sin(t0 * 3) * 20, y0 = by + (ty - by) * t0;
        double x1 = bx + (tx - bx) * t1 + std::sin(t1 * 3) * 20, y1 = by + (ty - by) * t1;
        double w = 20 - 8 * t0;
        cairo_move_to(cr, x0 - w, y0);
        cairo_line_to(cr, x0 + w, y0);
        // Each segment narrows to 0.9 of its foot, and the next starts wider again: the first ends
        // 18 to a side and the second begins at 19.3. These small steps and the two browns make
        // the rings of the bark.
        cairo_line_to(cr, x1 + w * 0.9, y1);
        cairo_line_to(cr, x1 - w * 0.9, y1);
        cairo_close_path(cr);
        Set(cr, i % 2 ? Hex(0x9A6B40) : Hex(0x85593A));
        cairo_fill(cr);
    }
    Rgb leaf = night ? Hex(0x2E5E3A) : Hex(0x3FA34D);
    for (int i = 0; i < 7; ++i) {
        // Seven fronds fan over the upper half circle in steps of 30 degrees, each turned by a
        // small random amount.
        double a = -M_PI + i * M_PI / 6 + rng.Range(-0.15, 0.15), len = rng.Range(110, 150);
        // The vertical reach is halved and then lowered by 50, which makes the fronds droop. A
        // middle one 130 long ends about 15 above the crown, while the outermost ones end around
        // 50 below it.
        double ex = tx + std::cos(a) * len, ey = ty + std::sin(a) * len * 0.5 + 50;
        cairo_move_to(cr, tx, ty);
        cairo_curve_to(cr, tx + std::cos(a) * len * 0.5, ty - 40, ex, ey - 30, ex, ey);
        cairo_curve_to(cr, ex - std::cos(a) * 20, ey - 10, tx + std::cos(a) * len * 0.4, ty - 10, tx, ty);
        Set(cr, Mix(leaf, Light(leaf, 0.3), rng.Unit()));
        cairo_fill_preserve(cr);
        Set(cr, Dark(leaf, 0.5), 0.8);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
}

void Paint_Pier(cairo_t* cr, Bg_Rng& rng, const Bg_Piece& p, const Palette& pal) {
    for (double x = p.X + 20; x < p.X + p.W; x += 70) Box(cr, x, p.Y + 10, 16, p.H - 10, Dark(pal.wood, 0.2), 3);
    // The deck goes over the posts, whose tops start 10 pixels down, inside its 26. Wood clips to
    // its rectangle, so the outline needs a path of its own afterwards.
    Wood(cr, rng, p.X, p.Y, p.W, 26, Light(pal.wood, 0.15), 30, true);
    Set(cr, Dark(pal.wood, 0.5));
    cairo_set_line_width(cr, 2.5);
    cairo_rectangle(cr, p.X, p.Y, p.W, 26);
    cairo_stroke(cr);
}

void Paint_Hut(cairo_t* cr, Bg_Rng& rng, const Bg_Piece& p, const Palette& pal) {
    Soft_Shadow(cr, p.X, p.Y + p.H * 0.3, p.W, p.H * 0.7, 4);
    double body = p.Y + p.H * 0.3;
    Rgb stripe = p.Tone ? pal.accent : pal.fabric;
    for (double x = p.X; x < p.X + p.W; x += 28) {
        // The last stripe takes only what is left: a hut 100 wide gets stripes of 28, 28, 28 and
        // 16. The first is always the coloured one.
        cairo_rectangle(cr, x, body, std::min(28.0, p.X + p.W - x), p.Y + p.H - body);
        Set(cr, static_cast<int>((x - p.X) / 28) % 2 ? Hex(0xFAF4E8) : stripe);
        cairo_fill(cr);
    }
    cairo_move_to(cr, p.X - 16, body + 4);
    cairo_line_to(cr, p.X + p.W / 2, p.Y);
    cairo_line_to(cr, p.X + p.W + 16, body + 4);
    cairo_close_path(cr);
    Set(cr, Dark(pal.wood, 0.1));
    cairo_fill(cr);
    Box(cr, p.X + p.W * 0.2, body + 30, p.W * 0.6, p.H * 0.35, Hex(0x5A4030), 4);      // hatch
    // The counter's top lies at p.Y + 0.65 of the height + 30, and the layout sets the hut's
    // surface 2 pixels below that. Move one and the other must follow, or things will float above
    // the counter or sink into it.
    Box(cr, p.X - 10, body + 30 + p.H * 0.35, p.W + 20, 16, Light(pal.wood, 0.2), 3);  // counter
    (void)rng;
}

void Paint_Umbrella(cairo_t* cr, const Bg_Piece& p, const Palette& pal) {
    // The canopy is 60 high whatever the size of the piece, so a taller box only lengthens the
    // pole.
    const double cx = p.X + p.W / 2, top = p.Y + 10, rx = p.W / 2, ry = 60, rim = top + ry;
    Ellipse(cr, cx + 40, p.Y + p.H, p.W * 0.45, 14);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.15);
    cairo_fill(cr);
    cairo_move_to(cr, cx, top);
    cairo_line_to(cr, cx + 8, p.Y + p.H);
    Set(cr, Hex(0xF2F2F2));
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    // Canopy: a dome of alternating panels with a scalloped rim.
    const int n = 6;
    for (int i = 0; i < n; ++i) {
        double x0 = cx - rx + 2 * rx * i / n, x1 = cx - rx + 2 * rx * (i + 1) / n;
        double t0 = (x0 - cx) / rx, t1 = (x1 - cx) / rx;
        double y0 = rim - ry * std::sqrt(std::max(0.0, 1 - t0 * t0)),
               y1 = rim - ry * std::sqrt(std::max(0.0, 1 - t1 * t1));
        cairo_move_to(cr, cx, top);
        // Since y grows downwards, the larger value is the lower point. The inner ribs therefore
        // stop 4 pixels above the rim, while the two outermost corners lie on it.
        cairo_line_to(cr, x0, std::max(y0, rim - 4));
        // The middle points 12 below the rim let the cloth sag between the ribs, by about 8 pixels
        // in the inner panels. That forms the scallops.
        cairo_curve_to(cr, x0 + (x1 - x0) * 0.3, rim + 12, x0 + (x1 - x0) * 0.7, rim + 12, x1, std::max(y1, rim - 4));
        cairo_close_path(cr);
        Set(cr, i % 2 ? Hex(0xFAF4E8) : pal.fabric);
        cairo_fill_preserve(cr);
        Set(cr, Dark(pal.fabric, 0.45), 0.7);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
    }
    Ellipse(cr, cx, top, 5, 5);
    Set(cr, Dark(pal.fabric, 0.3));
    cairo_fill(cr);
}

void Paint_Rock(cairo_t* cr, Bg_Rng& rng, const Bg_Piece& p) {
    // The shape is traced twice, because the cracks and specks use up the first path before the
    // outline is stroked.
    auto outline = [&] {
        cairo_move_to(cr, p.X, p.Y + p.H);
        cairo_curve_to(cr, p.X, p.Y + p.H * 0.3, p.X + p.W * 0.3, p.Y, p.X + p.W * 0.55, p.Y + p.H * 0.05);
        cairo_curve_to(cr, p.X + p.W * 0.9, p.Y + p.H * 0.1, p.X + p.W, p.Y + p.H * 0.6, p.X + p.W, p.Y + p.H);
        cairo_close_path(cr);
    };
    outline();
    Rgb c = Mix(Hex(0x8E8A84), Hex(0x6E6A66), rng.Unit());
    Set(cr, c);
    cairo_fill_preserve(cr);
    // Shade away from the light, cracks and speckles of lichen: a bare grey
    // face would be the one plain patch of the shore.
    cairo_save(cr);
    // The clip holds shade, cracks and specks inside the rock, and the path is kept for the
    // shading fill.
    cairo_clip_preserve(cr);
    cairo_pattern_t* shade = cairo_pattern_create_linear(p.X, p.Y, p.X + p.W, p.Y + p.H);
    // The first third or so of the diagonal stays unshaded, then the black deepens to 0.3 at the
    // lower right corner.
    cairo_pattern_add_color_stop_rgba(shade, 0.35, 0, 0, 0, 0);
    cairo_pattern_add_color_stop_rgba(shade, 1, 0, 0, 0, 0.3);
    cairo_set_source(cr, shade);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(shade);
    // The preserved outline has to go, or the first crack's stroke would trace the whole rock as
    // well.
    cairo_new_path(cr);
    Set(cr, Dark(c, 0.5), 0.6);
    cairo_set_line_width(cr, 1.6);
    int cracks = 2 + static_cast<int>(p.W / 70);
    for (int i = 0; i < cracks; ++i) {
        double x = p.X + p.W * rng.Range(0.15, 0.85), y = p.Y + p.H * rng.Range(0.25, 0.8);
        cairo_move_to(cr, x, y);
        // Three short steps, always downwards and randomly to either side, starting from a point
        // well inside the box.
        for (int j = 0; j < 3; ++j) {
            x += rng.Range(-14, 14);
            y += rng.Range(5, 14);
            cairo_line_to(cr, x, y);
        }
        cairo_stroke(cr);
    }
    int specks = static_cast<int>(p.W * p.H / 500);
    for (int i = 0; i < specks; ++i) {
        double x = p.X + p.W * rng.Unit(), y = p.Y + p.H * rng.Range(0.1, 1.0);
        Ellipse(cr, x, y, rng.Range(2, 6), rng.Range(1.5, 4));
        // About 40 per cent of the specks are lichen, and the rest divide evenly between lighter
        // and darker grey. A rock of 200 by 100 has 40 specks in all.
        if (rng.Chance(0.4))
            Set(cr, Hex(0xB8B45A), 0.45);
        else
            Set(cr, rng.Chance(0.5) ? Light(c, 0.3) : Dark(c, 0.3), 0.6);
        cairo_fill(cr);
    }
    // The clip ends before the outline, as it would cut away the outer half of that line.
    cairo_restore(cr);
    outline();
    Set(cr, Dark(c, 0.45));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    Ellipse(cr, p.X + p.W * 0.4, p.Y + p.H * 0.3, p.W * 0.15, p.H * 0.08);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.25);
    cairo_fill(cr);
}

void Paint_Boat(cairo_t* cr, const Bg_Piece& p, const Palette& pal) {
    cairo_move_to(cr, p.X, p.Y + p.H * 0.45);
    cairo_line_to(cr, p.X + p.W, p.Y + p.H * 0.45);
    // The curve sweeps from the right end under the hull to a point near the lower left, and
    // closing the path draws the short straight end up to the left corner.
    cairo_curve_to(cr, p.X + p.W * 0.9, p.Y + p.H, p.X + p.W * 0.2, p.Y + p.H, p.X + p.W * 0.1, p.Y + p.H * 0.9);
    cairo_close_path(cr);
    Set(cr, pal.fabric);
    cairo_fill_preserve(cr);
    Set(cr, Dark(pal.fabric, 0.5));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    cairo_move_to(cr, p.X + p.W * 0.5, p.Y + p.H * 0.45);
    // Mast and sail rise above the box: for a boat 100 high the mast runs from 45 below p.Y to 60
    // above it. Anything that relies on the box alone sees only the hull's part.
    cairo_line_to(cr, p.X + p.W * 0.5, p.Y - p.H * 0.6);
    Set(cr, Hex(0x5A4030));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    cairo_move_to(cr, p.X + p.W * 0.53, p.Y - p.H * 0.55);
    cairo_line_to(cr, p.X + p.W * 0.53, p.Y + p.H * 0.35);
    cairo_line_to(cr, p.X + p.W * 0.9, p.Y + p.H * 0.35);
    cairo_close_path(cr);
    Set(cr, Hex(0xFAF4E8));
    cairo_fill(cr);
}

void Paint_Towel(cairo_t* cr, const Bg_Piece& p, const Palette& pal) {
    cairo_save(cr);
    // With the origin at the towel's centre it turns about its own middle. The stripes are
    // therefore measured from -p.W / 2 and -p.H / 2.
    cairo_translate(cr, p.X + p.W / 2, p.Y + p.H / 2);
    // Tone 0 tilts it by -0.12 radians, about 7 degrees, 1 leaves it straight and 2 tilts it the
    // other way. Tone also picks the stripe colour: fabric for 0, accent otherwise.
    cairo_rotate(cr, (p.Tone - 1) * 0.12);
    for (int i = 0; i < 6; ++i) {
        cairo_rectangle(cr, -p.W / 2, -p.H / 2 + i * p.H / 6, p.W, p.H / 6);
        Set(cr, i % 2 ? Hex(0xFAF4E8) : (p.Tone ? pal.accent : pal.fabric));
        cairo_fill(cr);
    }
    cairo_restore(cr);
}
// Beds of dark soil in rows, each with a ridge of leaves behind it.
void Paint_Soil_Row(cairo_t* cr, Bg_Rng& rng, const Bg_Piece& p, bool night) {
    Rounded_Rect(cr, p.X, p.Y, p.W, p.H, p.H / 2);
    Set(cr, Hex(0x5E3F28));
    cairo_fill_preserve(cr);
    Set(cr, Hex(0x3A2616));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    Rgb leaf = night ? Hex(0x2F6A3A) : Hex(0x4E9F45);
    for (double x = p.X + 14; x < p.X + p.W - 10; x += 22) {
        double h = rng.Range(8, 18);
        // Leaves are centred 4 pixels below the bed's upper edge, so the tufts break that line and
        // their tops stand above the box.
        Ellipse(cr, x, p.Y + 4, 9, h * 0.6);
        Set(cr, Mix(leaf, Light(leaf, 0.25), rng.Unit()));
        cairo_fill(cr);
    }
    for (int i = 0; i < static_cast<int>(p.W / 14); ++i) {
        double x = p.X + rng.Range(8, p.W - 8);
        // Clods keep to the lower part of the bed, away from the row of leaves; one falls to each
        // 14 pixels of length.
        double y = p.Y + rng.Range(p.H * 0.45, p.H - 4);
        Ellipse(cr, x, y, 3, 1.6);
        Set(cr, Hex(0x7A5538), 0.8);
        cairo_fill(cr);
    }
}

// The back wall of a greenhouse: panes of glass in a white frame, the sky
// and the garden behind them.
void Paint_Glasshouse(cairo_t* cr, Bg_Rng& rng, const Bg_Layout& l, const Bg_Piece& p) {
    Paint_Sky(cr, rng, p.X, p.Y, p.W, p.H, l.Time);
    cairo_save(cr);
    cairo_rectangle(cr, p.X, p.Y, p.W, p.H);
    // The hill and the tint are held to the panes, since the paint call below would otherwise
    // cover the whole picture.
    cairo_clip(cr);
    Rgb hill = l.Time == Bg_Time::Night ? Hex(0x24415A) : Hex(0x86BF6A);
    cairo_move_to(cr, p.X, p.Y + p.H);
    cairo_curve_to(cr, p.X + p.W * 0.3, p.Y + p.H * 0.55, p.X + p.W * 0.7, p.Y + p.H * 0.9, p.X + p.W, p.Y + p.H * 0.6);
    cairo_line_to(cr, p.X + p.W, p.Y + p.H);
    Set(cr, hill);
    cairo_fill(cr);
    // A faint pale blue over sky and hill stands for the glass. It comes before the frame, so the
    // bars keep their own white.
    cairo_set_source_rgba(cr, 0.85, 0.95, 1.0, 0.18);
    cairo_paint(cr);
    cairo_restore(cr);
    Set(cr, Hex(0xF2F4F0));
    // The extra pixel in the limit allows for rounding in the repeated sum, so that the seventh
    // bar at the right edge is not lost. The width and the height must be above zero, or the step
    // is zero and the loop never ends.
    for (double x = p.X; x <= p.X + p.W + 1; x += p.W / 6) cairo_rectangle(cr, x - 5, p.Y, 10, p.H);
    for (double y = p.Y; y <= p.Y + p.H + 1; y += p.H / 3) cairo_rectangle(cr, p.X, y - 4, p.W, 8);
    // All the bars fill as one path. They run the same way round, so cairo's default winding rule
    // keeps the crossings solid.
    cairo_fill(cr);
}
// A shallow pool among rocks: dark water with a bright rim.
void Paint_Pool(cairo_t* cr, const Bg_Piece& p, bool night) {
    Ellipse(cr, p.X + p.W / 2, p.Y + p.H / 2, p.W / 2 + 8, p.H / 2 + 6);
    Set(cr, Hex(0x7C7870));
    cairo_fill(cr);
    Ellipse(cr, p.X + p.W / 2, p.Y + p.H / 2, p.W / 2, p.H / 2);
    Rgb deep = night ? Hex(0x1C3A4E) : Hex(0x2E7D96), shallow = night ? Hex(0x2C5468) : Hex(0x6FC3D0);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, p.Y, 0, p.Y + p.H);
    // The dark end is at the top and the light end at the bottom, so the water looks shallower
    // towards the viewer.
    cairo_pattern_add_color_stop_rgb(g, 0, deep.r, deep.g, deep.b);
    cairo_pattern_add_color_stop_rgb(g, 1, shallow.r, shallow.g, shallow.b);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    for (int i = 0; i < 3; ++i) {
        Ellipse(cr, p.X + p.W * (0.3 + i * 0.2), p.Y + p.H * (0.35 + (i % 2) * 0.25), p.W * 0.08, 3);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.3);
        cairo_fill(cr);
    }
}

}  // namespace scenes
