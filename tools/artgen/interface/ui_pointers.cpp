// The two marks the keys and a game controller show over any screen: the
// focus ring's corner and the controller's cursor. Each is a light shape in
// a dark rim with a dark halo, so it reads on the brightest day scene and
// the darkest night one alike.
#include <cairo.h>

#include <string>

#include "tools/artgen/interface/paint_base.hpp"
#include "tools/artgen/interface/ui_parts.hpp"

namespace {

const paint::Rgb kInk = paint::Hex(0x1b1430);     // the dark rim and halo
const paint::Rgb kRing = paint::Hex(0xffd84a);    // the ring's gold
const paint::Rgb kCursor = paint::Hex(0xffffff);  // the cursor's white

// The corner: an L with its bend at the top-left (the game mirrors it for
// the other three), arms kArm long, a stroke kStroke wide in a dark rim of
// kRim, itself in a thin white one (for the night).
constexpr int kCorner = 44;
constexpr double kInset = 6, kArm = 32, kStroke = 8, kRim = 3;

void L_Path(cairo_t* cr) {
    cairo_move_to(cr, kInset + kArm, kInset);
    cairo_line_to(cr, kInset, kInset);
    cairo_line_to(cr, kInset, kInset + kArm);
}

void Focus_Corner(const std::string& path) {
    paint::Canvas c(kCorner, kCorner);
    cairo_t* cr = c.cr;
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    paint::Soft_Shadow(
        c,
        [](cairo_t* m) {
            L_Path(m);
            cairo_set_line_width(m, kStroke + 2 * kRim);
            cairo_set_line_cap(m, CAIRO_LINE_CAP_ROUND);
            cairo_stroke(m);
        },
        0, 0, 3, 0.6, kInk);
    L_Path(cr);
    paint::Set(cr, kCursor);
    cairo_set_line_width(cr, kStroke + 2 * kRim + 3);
    cairo_stroke(cr);
    L_Path(cr);
    paint::Set(cr, kInk);
    cairo_set_line_width(cr, kStroke + 2 * kRim);
    cairo_stroke(cr);
    L_Path(cr);
    paint::Set(cr, kRing);
    cairo_set_line_width(cr, kStroke);
    cairo_stroke(cr);
    c.Save(path);
}

// The cursor: an arrow with its tip 8 px in from the top-left of a 64 px
// square (the game anchors it there), leaning as a desktop's does, larger
// than a desktop's: it moves over a picture made to hide things.
constexpr int kCursorSize = 64;

void Arrow_Path(cairo_t* cr) {
    cairo_move_to(cr, 8, 8);
    cairo_line_to(cr, 8, 53);
    cairo_line_to(cr, 20, 42);
    cairo_line_to(cr, 28, 59);
    cairo_line_to(cr, 37, 55);
    cairo_line_to(cr, 29, 38);
    cairo_line_to(cr, 45, 37);
    cairo_close_path(cr);
}

void Pad_Cursor(const std::string& path) {
    paint::Canvas c(kCursorSize, kCursorSize);
    cairo_t* cr = c.cr;
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // Outside in: a gold rim (it shows on the darkest night), a dark one
    // (on the brightest day), the white body, a gold heart.
    paint::Soft_Shadow(
        c,
        [](cairo_t* m) {
            Arrow_Path(m);
            cairo_set_line_width(m, 15);
            cairo_set_line_join(m, CAIRO_LINE_JOIN_ROUND);
            cairo_stroke_preserve(m);
            cairo_fill(m);
        },
        0, 1, 3, 0.8, kInk);
    Arrow_Path(cr);
    paint::Set(cr, kRing);
    cairo_set_line_width(cr, 14);
    cairo_stroke(cr);
    Arrow_Path(cr);
    paint::Set(cr, kInk);
    cairo_set_line_width(cr, 9);
    cairo_stroke_preserve(cr);
    paint::Set(cr, kCursor);
    cairo_fill(cr);
    cairo_move_to(cr, 13, 23);
    cairo_line_to(cr, 13, 39);
    cairo_line_to(cr, 25, 31);
    cairo_close_path(cr);
    paint::Set(cr, kRing);
    cairo_fill(cr);
    c.Save(path);
}

}  // namespace

void Paint_Ui_Pointers(const std::string& dir) {
    Focus_Corner(dir + "/Main_Focus_Corner.png");
    Pad_Cursor(dir + "/Main_Pad_Cursor.png");
}
