// The play screen's interface: header and footer strips, the read-out
// plates, the name slots, the hint button and badge, the round buttons shared
// with the menus, and the full-screen dimmer.
#include <algorithm>
#include <cmath>

#include "tools/artgen/interface/paint_widgets.hpp"
#include "tools/artgen/interface/ui_parts.hpp"

using namespace paint;

namespace {

// Image sizes. The header covers design y 673..769 (centred at 721), the
// footer 0..114; the plates hold 28 px words ("LEVEL : 07", "03:00",
// "Score : 1250"), the slots a 12-letter name at 28 px.
constexpr int kHeaderW = 1024, kHeaderH = 96;
constexpr int kFooterW = 1024, kFooterH = 114;
constexpr int kPlateH = 56;
constexpr int kPlateW[3] = {200, 150, 230};
// The slots are 180 apart and the widest name ("Coffee beans") is 169 px of
// ink at 28 px, so the slot takes the whole 180 and its cream face runs to
// thin end rims: 178 px of cream at the words' height.
constexpr int kSlotW = 180, kSlotH = 70;
constexpr double kSlotEndRim = 1.0;
constexpr int kRoundBtn = 74;  // pause, back, home: also on the boards and menus
constexpr int kHintBtn = 84;
constexpr int kBadgeW = 48, kBadgeH = 30;

/// The soft shadow a strip casts on the picture: a band across the image,
/// dark at `solid_y` and gone at `clear_y`.
void Cast_Shadow(cairo_t* cr, double w, double solid_y, double clear_y) {
    cairo_rectangle(cr, 0, std::min(solid_y, clear_y), w, std::fabs(clear_y - solid_y));
    cairo_pattern_t* p = cairo_pattern_create_linear(0, solid_y, 0, clear_y);
    cairo_pattern_add_color_stop_rgba(p, 0, 0.1, 0.05, 0, 0.55);
    cairo_pattern_add_color_stop_rgba(p, 1, 0.1, 0.05, 0, 0);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

void Header(const std::string& dir) {
    Canvas c(kHeaderW, kHeaderH);
    const double body = kHeaderH - 10;
    // Shadow cast on the picture below.
    Cast_Shadow(c.cr, kHeaderW, body, kHeaderH);
    Wood_Strip(c.cr, 0, 0, kHeaderW, body - 6, 11);
    cairo_rectangle(c.cr, 0, body - 6, kHeaderW, 6);
    Fill_Vertical(c.cr, Hex(0x5a2f12), Hex(0x3a1d08), body - 6, body);
    cairo_new_path(c.cr);
    cairo_rectangle(c.cr, 0, body - 8, kHeaderW, 2);
    cairo_set_source_rgba(c.cr, 1, 0.85, 0.6, 0.35);
    cairo_fill(c.cr);
    // Brass studs at both ends.
    for (double x : {14.0, kHeaderW - 14.0}) {
        Circle(c.cr, x, body / 2 - 3, 5);
        Fill_Radial(c.cr, Hex(0xffe9a0), Hex(0x9c6a10), x - 1.5, body / 2 - 5, 6);
        cairo_new_path(c.cr);
    }
    c.Save(dir + "/Play_Header.png");
}

void Footer(const std::string& dir) {
    Canvas c(kFooterW, kFooterH);
    const double top = 10;
    Cast_Shadow(c.cr, kFooterW, top, 0);
    cairo_rectangle(c.cr, 0, top, kFooterW, 6);
    Fill_Vertical(c.cr, Hex(0x3a1d08), Hex(0x5a2f12), top, top + 6);
    cairo_new_path(c.cr);
    Wood_Strip(c.cr, 0, top + 6, kFooterW, kFooterH - top - 6, 23);
    cairo_rectangle(c.cr, 0, top + 6, kFooterW, 2);
    cairo_set_source_rgba(c.cr, 1, 0.85, 0.6, 0.35);
    cairo_fill(c.cr);
    c.Save(dir + "/Play_Footer.png");
}

void Plates(const std::string& dir) {
    for (int i = 0; i < 3; ++i) {
        Canvas c(kPlateW[i], kPlateH);
        Plate(c, 4, 3, kPlateW[i] - 8, kPlateH - 9, 20);
        if (i == 1) {
            // The countdown sits right of centre: a small clock fills the left.
            const double cx = 27, cy = 24, r = 13;
            Circle(c.cr, cx, cy, r);
            Set(c.cr, Hex(0xfff4dc));
            cairo_fill_preserve(c.cr);
            cairo_set_line_width(c.cr, 3);
            Set(c.cr, Hex(0xf59a1b));
            cairo_stroke(c.cr);
            cairo_set_line_cap(c.cr, CAIRO_LINE_CAP_ROUND);
            cairo_set_line_width(c.cr, 2.6);
            Set(c.cr, kInk);
            cairo_move_to(c.cr, cx, cy);
            cairo_line_to(c.cr, cx, cy - r * 0.65);
            cairo_move_to(c.cr, cx, cy);
            cairo_line_to(c.cr, cx + r * 0.5, cy + r * 0.2);
            cairo_stroke(c.cr);
        }
        c.Save(dir + "/Play_Panel" + std::to_string(i + 1) + ".png");
    }
}

void Slot(const std::string& dir) {
    Canvas c(kSlotW, kSlotH);
    Cream_Slot(c, 0, 3, kSlotW, kSlotH - 9, 16, kSlotEndRim);
    c.Save(dir + "/obj_pannel.png");
}

void Hint_Button(const std::string& dir) {
    Canvas c(kHintBtn, kHintBtn);
    const double cx = kHintBtn / 2.0, cy = kHintBtn / 2.0 - 3, r = kHintBtn / 2.0 - 6;
    // Rays behind the bulb say "idea".
    Round_Button(c, cx, cy, r, kGold);
    cairo_save(c.cr);
    cairo_set_line_cap(c.cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < 7; ++i) {
        const double a = M_PI * (1.1 + i * 0.8 / 6);
        cairo_move_to(c.cr, cx + std::cos(a) * r * 0.62, cy - 4 + std::sin(a) * r * 0.62);
        cairo_line_to(c.cr, cx + std::cos(a) * r * 0.78, cy - 4 + std::sin(a) * r * 0.78);
    }
    cairo_set_line_width(c.cr, 3);
    cairo_set_source_rgba(c.cr, 1, 1, 1, 0.9);
    cairo_stroke(c.cr);
    cairo_restore(c.cr);
    Icon(c.cr, Icon_Kind::Bulb, cx, cy + 2, r * 1.05, kWhite, Hex(0x8a4b00));
    c.Save(dir + "/Hint_Btn1.png");
}

void Badge(const std::string& dir) {
    Canvas c(kBadgeW, kBadgeH);
    Soft_Shadow(
        c, [](cairo_t* m) { Rounded_Rect(m, 2, 2, kBadgeW - 4, kBadgeH - 5, 12); }, 0, 2, 3, 0.4);
    Rounded_Rect(c.cr, 2, 2, kBadgeW - 4, kBadgeH - 5, 12);
    Set(c.cr, kWoodDark);
    cairo_fill(c.cr);
    Rounded_Rect(c.cr, 4.5, 4.5, kBadgeW - 9, kBadgeH - 10, 9.5);
    Fill_Vertical(c.cr, kCream, kCreamDeep, 4, kBadgeH - 6);
    cairo_new_path(c.cr);
    c.Save(dir + "/hint_panel.png");
}

void Dimmer(const std::string& dir) {
    Canvas c(1024, 768);
    cairo_set_source_rgba(c.cr, 0, 0, 0, 160 / 255.0);
    cairo_paint(c.cr);
    c.Save(dir + "/black_layer.png");
}

}  // namespace

void Paint_Ui_Hud(const std::string& dir) {
    Header(dir);
    Footer(dir);
    Plates(dir);
    Slot(dir);
    Hint_Button(dir);
    Badge(dir);
    Save_Round_Button(dir + "/Pause_Btn.png", kRoundBtn, kBlue, Icon_Kind::Pause);
    Save_Round_Button(dir + "/Main_Back.png", kRoundBtn, kOrange, Icon_Kind::Back);
    Save_Round_Button(dir + "/Main_Home.png", kRoundBtn, kTeal, Icon_Kind::Home, 0.55);
    Dimmer(dir);
}
