// The two marks the keys and a game controller show over any screen: the
// focus ring's corner and the controller's cursor. Each is a light shape in
// a dark rim with a dark halo, so it reads on the brightest day scene and
// the darkest night one alike.
#include <cairo.h>

#include <string>

#include "tools/artgen/paint_base.hpp"
#include "tools/artgen/ui_parts.hpp"

namespace {

const paint::Rgb kInk = paint::Hex(0x1b1430);     // the dark rim and halo
const paint::Rgb kRing = paint::Hex(0xffd84a);    // the ring's gold
const paint::Rgb kCursor = paint::Hex(0xffffff);  // the cursor's white

// The corner: an L with its bend at the top-left (the game mirrors it for
// the other three), arms kArm long, a stroke kStroke wide in a rim of kRim.
constexpr int kCorner = 40;
constexpr double kInset = 5, kArm = 30, kStroke = 7, kRim = 3;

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
    paint::Set(cr, kInk);
    cairo_set_line_width(cr, kStroke + 2 * kRim);
    cairo_stroke(cr);
    L_Path(cr);
    paint::Set(cr, kRing);
    cairo_set_line_width(cr, kStroke);
    cairo_stroke(cr);
    c.Save(path);
}

// The cursor: an arrow with its tip 6 px in from the top-left of a 56 px
// square (the game anchors it there), leaning as a desktop's does.
constexpr int kCursorSize = 56;

void Arrow_Path(cairo_t* cr) {
    cairo_move_to(cr, 6, 6);
    cairo_line_to(cr, 6, 44);
    cairo_line_to(cr, 16, 35);
    cairo_line_to(cr, 23, 50);
    cairo_line_to(cr, 31, 46);
    cairo_line_to(cr, 24, 32);
    cairo_line_to(cr, 37, 31);
    cairo_close_path(cr);
}

void Pad_Cursor(const std::string& path) {
    paint::Canvas c(kCursorSize, kCursorSize);
    cairo_t* cr = c.cr;
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    paint::Soft_Shadow(
        c,
        [](cairo_t* m) {
            Arrow_Path(m);
            cairo_set_line_width(m, 6);
            cairo_set_line_join(m, CAIRO_LINE_JOIN_ROUND);
            cairo_stroke_preserve(m);
            cairo_fill(m);
        },
        1, 2, 4, 0.7, kInk);
    Arrow_Path(cr);
    paint::Set(cr, kInk);
    cairo_set_line_width(cr, 6);
    cairo_stroke_preserve(cr);
    paint::Set(cr, kCursor);
    cairo_fill(cr);
    // A gold heart to the arrow: white alone vanishes on snow and paper.
    cairo_move_to(cr, 11, 19);
    cairo_line_to(cr, 11, 33);
    cairo_line_to(cr, 21, 26);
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
