// The front plane: near pieces painted over the clutter (a curtain edge, a
// chair back, a plant, a railing).
#include <algorithm>
#include <cmath>

#include "tools/artgen/painting/shapes.hpp"
#include "tools/artgen/scenes/scene_kit.hpp"
#include "tools/artgen/scenes/scene_pieces.hpp"

namespace scenes {

// The edge of a curtain hanging down one side of the picture.
void Paint_Curtain(cairo_t* cr, const Bg_Piece& p, const Palette& pal) {
    // The half of the picture the piece starts in decides which side hangs straight: a left
    // curtain is straight at p.X and wavy at p.X + p.W, a right one the reverse.
    bool left = p.X < BG_W / 2;
    double edge = left ? p.X + p.W : p.X;
    cairo_move_to(cr, left ? p.X : p.X + p.W, p.Y);
    cairo_line_to(cr, edge, p.Y);
    // For a left curtain at X 0 and 100 wide, the free edge starts at 100, is pulled towards 70,
    // then towards 120, and meets the hem at 75. A curve only leans towards its middle points, so
    // the cloth stays inside its box.
    cairo_curve_to(cr, edge + (left ? -p.W * 0.3 : p.W * 0.3), p.Y + p.H * 0.4, edge + (left ? p.W * 0.2 : -p.W * 0.2),
                   p.Y + p.H * 0.75, edge + (left ? -p.W * 0.25 : p.W * 0.25), p.Y + p.H);
    cairo_line_to(cr, left ? p.X : p.X + p.W, p.Y + p.H);
    cairo_close_path(cr);
    Rgb c = Dark(pal.fabric, 0.08);
    cairo_pattern_t* g = cairo_pattern_create_linear(p.X, 0, p.X + p.W, 0);
    // The stops run from p.X to p.X + p.W on either side, so the two colours trade places to keep
    // the dark end outermost and the light end towards the middle of the picture.
    Rgb a = left ? Dark(c, 0.3) : Light(c, 0.1), b = left ? Light(c, 0.1) : Dark(c, 0.3);
    cairo_pattern_add_color_stop_rgb(g, 0, a.r, a.g, a.b);
    cairo_pattern_add_color_stop_rgb(g, 1, b.r, b.g, b.b);
    cairo_set_source(cr, g);
    // Keeping the path lets the outline follow the same shape. The pattern can be released before
    // that, as the context holds its own reference to it.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    Set(cr, Dark(c, 0.45), 0.9);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    for (int f = 1; f < 4; ++f) {
        // Folds start at 2/9, 4/9 and 6/9 of the width: 20, 40 and 60 in a curtain 90 wide.
        double x = p.X + p.W * f / 4.5;
        cairo_move_to(cr, x, p.Y);
        cairo_line_to(cr, x + (left ? -8 : 8), p.Y + p.H);
        Set(cr, Dark(c, 0.3), 0.45);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    }
}

// The back of a chair in the foreground, seen from behind.
void Paint_Chair_Back(cairo_t* cr, const Bg_Piece& p, const Palette& pal) {
    Rgb w = Dark(pal.wood, 0.1);
    Box(cr, p.X, p.Y, 22, p.H + 20, w, 6);
    Box(cr, p.X + p.W - 22, p.Y, 22, p.H + 20, w, 6);
    // Painted after the posts so that it covers their tops, with 6 pixels to spare at each side.
    Box(cr, p.X - 6, p.Y - 6, p.W + 12, 30, Light(w, 0.08), 10);
    // Slats start where the top rail ends, at p.Y + 24. In a chair 200 high they end at 134, under
    // the lower bar, which spans 120 to 138 and is painted last.
    for (int i = 1; i <= 3; ++i) Box(cr, p.X + p.W * i / 4.0 - 6, p.Y + 24, 12, p.H * 0.55, w, 4);
    Box(cr, p.X, p.Y + p.H * 0.6, p.W, 18, w, 4);
}

// Leaves of a big plant reaching in from a bottom corner.
void Paint_Front_Plant(cairo_t* cr, Bg_Rng& rng, const Bg_Piece& p, bool night) {
    bool left = p.X < BG_W / 2;
    double bx = left ? p.X : p.X + p.W, by = p.Y + p.H;
    Rgb leaf = night ? Hex(0x2C5A34) : Hex(0x3E8E41);
    for (int i = 0; i < 9; ++i) {
        // With y down, -M_PI / 2 points straight up. A left plant's leaves fan from about -2.12 to
        // -0.42 radians, so most lean into the picture; a right plant mirrors this.
        double a = (left ? -M_PI / 2 + 0.15 : -M_PI / 2 - 0.15) + (left ? 1 : -1) * rng.Range(-0.7, 1.0);
        double len = rng.Range(p.H * 0.55, p.H * 0.95);
        double shade = rng.Unit();
        double ex = bx + std::cos(a) * len, ey = by + std::sin(a) * len;
        // A vector 30 pixels long at right angles to the leaf. The first curve runs to the tip on
        // one side of the midline and the second returns on the other, which makes the leaf some
        // 16 pixels wide to each side at its fullest.
        double nx = -std::sin(a) * 30, ny = std::cos(a) * 30;
        cairo_move_to(cr, bx, by);
        cairo_curve_to(cr, bx + (ex - bx) * 0.4 + nx, by + (ey - by) * 0.4 + ny, ex + nx * 0.4, ey + ny * 0.4, ex, ey);
        cairo_curve_to(cr, ex - nx * 0.4, ey - ny * 0.4, bx + (ex - bx) * 0.4 - nx, by + (ey - by) * 0.4 - ny, bx, by);
        Set(cr, Mix(leaf, Light(leaf, 0.3), shade));
        cairo_fill_preserve(cr);
        Set(cr, Dark(leaf, 0.5), 0.8);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
}

// Reeds or tall grass in the foreground.
void Paint_Reeds(cairo_t* cr, Bg_Rng& rng, const Bg_Piece& p, bool night) {
    Rgb g = night ? Hex(0x3A5A32) : Hex(0x6C9A3A);
    for (int i = 0; i < 26; ++i) {
        double x = p.X + rng.Range(0, p.W);
        double h = rng.Range(p.H * 0.5, p.H);
        double lean = rng.Range(-30, 30);
        double shade = rng.Unit();
        cairo_move_to(cr, x - 4, p.Y + p.H);
        cairo_curve_to(cr, x, p.Y + p.H - h * 0.5, x + lean * 0.6, p.Y + p.H - h * 0.8, x + lean, p.Y + p.H - h);
        cairo_curve_to(cr, x + lean * 0.5, p.Y + p.H - h * 0.7, x + 4, p.Y + p.H - h * 0.4, x + 4, p.Y + p.H);
        Set(cr, Mix(Dark(g, 0.2), Light(g, 0.2), shade));
        cairo_fill(cr);
        // Six of the 26 reeds get one, at i = 0, 5, 10 and so on to 25. The head's centre is 10
        // below the tip and it is 14 high each way, so it caps the reed by 4 pixels.
        if (i % 5 == 0) {  // a bulrush head
            Ellipse(cr, x + lean, p.Y + p.H - h + 10, 5, 14);
            Set(cr, Hex(0x6B4526));
            cairo_fill(cr);
        }
    }
}

// A post or beam close to the viewer, darker than the room.
void Paint_Post(cairo_t* cr, const Bg_Piece& p, const Palette& pal) {
    Rgb w = Dark(pal.wood, 0.3);
    cairo_pattern_t* g = cairo_pattern_create_linear(p.X, 0, p.X + p.W, 0);
    cairo_pattern_add_color_stop_rgb(g, 0, Dark(w, 0.3).r, Dark(w, 0.3).g, Dark(w, 0.3).b);
    cairo_pattern_add_color_stop_rgb(g, 0.5, Light(w, 0.1).r, Light(w, 0.1).g, Light(w, 0.1).b);
    cairo_pattern_add_color_stop_rgb(g, 1, Dark(w, 0.35).r, Dark(w, 0.35).g, Dark(w, 0.35).b);
    cairo_rectangle(cr, p.X, p.Y, p.W, p.H);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    // Only the two long sides are outlined, so no line is drawn across the ends of the post.
    Set(cr, Dark(w, 0.5));
    cairo_set_line_width(cr, 2.5);
    cairo_move_to(cr, p.X, p.Y);
    cairo_line_to(cr, p.X, p.Y + p.H);
    cairo_move_to(cr, p.X + p.W, p.Y);
    cairo_line_to(cr, p.X + p.W, p.Y + p.H);
    cairo_stroke(cr);
}

// A wooden railing along the bottom of the picture.
void Paint_Railing(cairo_t* cr, const Bg_Piece& p, const Palette& pal) {
    Rgb w = Light(pal.wood, 0.05);
    // In a railing 500 wide the uprights stand at 10, 100, 190, 280, 370 and 460. They come first
    // so that both rails cross in front of them.
    for (double x = p.X + 10; x < p.X + p.W; x += 90) Box(cr, x, p.Y, 16, p.H, Dark(w, 0.1), 3);
    Box(cr, p.X, p.Y + 6, p.W, 16, w, 4);
    Box(cr, p.X, p.Y + p.H * 0.6, p.W, 12, Dark(w, 0.05), 4);
}

// The bow of a rowing boat pulled up in the corner.
void Paint_Bow(cairo_t* cr, const Bg_Piece& p, const Palette& pal) {
    bool left = p.X < BG_W / 2;
    // The point of the bow faces the middle of the picture, and the cut end of the hull lies at
    // the outer side.
    double tip = left ? p.X + p.W : p.X;
    double back = left ? p.X : p.X + p.W;
    cairo_move_to(cr, back, p.Y + p.H * 0.15);
    cairo_curve_to(cr, (back + tip) / 2, p.Y + p.H * 0.05, tip, p.Y, tip, p.Y);
    cairo_curve_to(cr, tip, p.Y + p.H * 0.5, (back + tip) / 2, p.Y + p.H, back, p.Y + p.H);
    cairo_close_path(cr);
    Set(cr, pal.fabric);
    cairo_fill_preserve(cr);
    Set(cr, Dark(pal.fabric, 0.5));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    cairo_move_to(cr, back, p.Y + p.H * 0.28);
    // The pale stripe follows the upper edge of the hull a little lower down: in a piece 100 high,
    // 13 pixels below it at the back and 10 at the tip.
    cairo_curve_to(cr, (back + tip) / 2, p.Y + p.H * 0.2, tip, p.Y + p.H * 0.1, tip, p.Y + p.H * 0.1);
    Set(cr, Hex(0xFAF4E8));
    cairo_set_line_width(cr, 8);
    cairo_stroke(cr);
}

}  // namespace scenes
