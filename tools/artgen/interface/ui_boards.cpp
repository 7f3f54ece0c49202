// The panels' boards and their parts: the pause / game-over / settings
// board with its switches and buttons, the level-complete board with stars,
// gift and buttons, and the hint shop.
//
// The boards' children are placed in board pixels from the lower-left corner,
// so each board's size follows from where its children sit.
#include <cmath>

#include "tools/artgen/interface/paint_widgets.hpp"
#include "tools/artgen/interface/ui_parts.hpp"

using namespace paint;

namespace {

// Pause, game over and settings share one board. Their children sit at
// fixed board positions (from the lower-left corner of the image): the
// title at y ~452 and the close button at x ~448, y ~477 on the top edge,
// the two switch rows at y 221..311 with their words at x ~125 and the
// switches at x ~290, and the pause and game-over buttons at y 99 on the
// bottom edge. The wood is drawn round exactly that: its edges run through
// the title, the close button and the button row, so the settings popup
// (rows, no buttons) is not left with an empty lower half. The image is
// taller than the wood by the empty band above it, which keeps the wood
// centred on the screen where the board is centred.
constexpr double kWoodLeft = 14, kWoodRight = 448, kWoodBottom = 99, kWoodTop = 480;
constexpr int kBoardW = 462;                                       // the wood in the middle, room for its shadow
constexpr int kBoardH = static_cast<int>(kWoodBottom + kWoodTop);  // centre of the image = centre of the wood
// Level complete: ribbon at (400, 562), stars at y 470, buttons at x 550.
// The total score is a white label at (168, 133) whose own plate stays
// transparent, so the board carries a dark plate there; the gift box at
// (205, 170) sits on top of that plate, its picture ending above the words.
constexpr int kLcW = 800, kLcH = 630;
constexpr double kLcScoreX = 168, kLcScoreY = 134, kLcScoreW = 210, kLcScoreH = 52;
constexpr int kGiftW = 150, kGiftH = 170;
constexpr double kGiftY = 170;      // the box's centre on the board
constexpr double kGiftFloor = 161;  // board y of the box's bottom: just above the score plate
// Hint shop: title at (225, 509), video button at (225, 69).
constexpr int kShopW = 450, kShopH = 580;

constexpr int kTitleW = 320, kTitleH = 96;
// The row words end close to their switch and the switch art reaches right,
// so a row (words and switch, x ~102..370) is centred on the wood (x 228).
constexpr int kRowLabelW = 200, kRowLabelH = 56;
constexpr double kRowWordsEnd = 178;  // image x where the words end (board x ~205)
constexpr int kSwitchW = 160, kSwitchH = 50;
constexpr int kPanelBtn = 74;
constexpr int kCloseBtn = 60;
constexpr int kScorePlateW = 200, kScorePlateH = 50;
constexpr int kStarSlot = 100;  // star spacing in "3_star_blank.png"
constexpr int kStarSize = 95;
const Rgb kSparkle = {1, 1, 0.85};  // the glints beside the gift and the bulb

void Board(const std::string& path) {
    Canvas c(kBoardW, kBoardH);
    // Canvas y runs down: the wood's top edge is kBoardH - kWoodTop from the image top.
    Wood_Board(c, kWoodLeft, kBoardH - kWoodTop, kWoodRight - kWoodLeft, kWoodTop - kWoodBottom, 42, 26);
    c.Save(path);
}

// The words of a switch row, ending just before the switch.
void Row_Label(const std::string& path, const std::string& words) {
    Canvas c(kRowLabelW, kRowLabelH);
    const double size = 36;
    const double w = Text_Width(c.cr, words, size);
    Outlined_Text(c.cr, words, kRowWordsEnd - w / 2, 28, size, kInk, kCream, 3, 0, 0.0);
    c.Save(path);
}

void Switch(const std::string& path, bool on) {
    Canvas c(kSwitchW, kSwitchH);
    const double x = 4, y = 4, w = kSwitchW - 8, h = kSwitchH - 10, r = h / 2;
    Soft_Shadow(
        c, [&](cairo_t* m) { Rounded_Rect(m, x, y, w, h, r); }, 0, 2, 4, 0.4);
    Rounded_Rect(c.cr, x, y, w, h, r);
    Set(c.cr, kWoodDark);
    cairo_fill(c.cr);
    const Rgb track = on ? kGreen : Hex(0xb9a48c);
    Rounded_Rect(c.cr, x + 3, y + 3, w - 6, h - 6, r - 3);
    Fill_Vertical(c.cr, Shade(track, -0.25), Shade(track, 0.15), y, y + h);
    cairo_new_path(c.cr);
    const double knob_x = on ? x + w - r : x + r;
    Outlined_Text(c.cr, on ? "ON" : "OFF", on ? x + (w - 2 * r) / 2 + 8 : x + 2 * r + (w - 2 * r) / 2 - 8, y + h / 2,
                  20, kWhite, Shade(track, -0.6), 2.5, 0, 0.0);
    Circle(c.cr, knob_x, y + h / 2 + 1, r - 1);
    cairo_set_source_rgba(c.cr, 0, 0, 0, 0.3);
    cairo_fill(c.cr);
    Circle(c.cr, knob_x, y + h / 2, r - 2);
    Fill_Vertical(c.cr, kWhite, Hex(0xe9dcc8), y, y + h);
    cairo_set_line_width(c.cr, 2);
    Set(c.cr, Shade(kWoodDark, 0.2));
    cairo_stroke(c.cr);
    c.Save(path);
}

void Score_Plate(const std::string& path) {
    Canvas c(kScorePlateW, kScorePlateH);
    Plate(c, 4, 3, kScorePlateW - 8, kScorePlateH - 8, 18);
    c.Save(path);
}

void Stars_Blank(const std::string& path) {
    Canvas c(kStarSlot * 3 + 20, 100);
    for (int i = 0; i < 3; ++i) Star(c, 60 + i * kStarSlot, 50, 46, false);
    c.Save(path);
}

void Star_Filled(const std::string& path) {
    Canvas c(kStarSize, kStarSize);
    Star(c, kStarSize / 2.0, kStarSize / 2.0 + 1, kStarSize / 2.0 - 3, true);
    c.Save(path);
}

void Gift(const std::string& path) {
    Canvas c(kGiftW, kGiftH);
    // Board y to image y: the image is centred on kGiftY.
    const double floor = kGiftH / 2.0 + (kGiftY - kGiftFloor);
    const double size = (floor - 4) / 0.89;  // the box with its bow spans 0.89 of its size
    // Widened a little: a flat, chunky box reads better at this height.
    cairo_save(c.cr);
    cairo_translate(c.cr, kGiftW / 2.0, 0);
    cairo_scale(c.cr, 1.25, 1.0);
    Gift_Box(c, 0, floor - 0.42 * size, size);
    cairo_restore(c.cr);
    Sparkle(c.cr, 16, 16, 9, kSparkle);
    Sparkle(c.cr, kGiftW - 14, 30, 7, kSparkle);
    c.Save(path);
}

// Light rays on the cream, centred where the stars sit.
void Sunburst(cairo_t* cr, double cx, double cy, double r, int rays, double alpha) {
    cairo_save(cr);
    for (int i = 0; i < rays; ++i) {
        const double a0 = i * 2 * M_PI / rays, a1 = a0 + M_PI / rays;
        cairo_move_to(cr, cx, cy);
        cairo_arc(cr, cx, cy, r, a0, a1);
        cairo_close_path(cr);
    }
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 0.85, 0.35, alpha);
    cairo_pattern_add_color_stop_rgba(p, 1, 1, 0.85, 0.35, 0);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    cairo_restore(cr);
}

void Lc_Board(const std::string& path) {
    Canvas c(kLcW, kLcH);
    Wood_Board(c, 10, 8, kLcW - 20, kLcH - 22, 48, 28);
    // Clip to the cream so the rays stay inside the frame.
    cairo_save(c.cr);
    Rounded_Rect(c.cr, 38, 36, kLcW - 76, kLcH - 78, 30);
    cairo_clip(c.cr);
    Sunburst(c.cr, 410, kLcH - 470, 330, 18, 0.45);
    // A soft divider above the gift and the buttons.
    cairo_set_line_cap(c.cr, CAIRO_LINE_CAP_ROUND);
    const double dash[] = {2, 10};
    cairo_set_dash(c.cr, dash, 2, 0);
    cairo_set_line_width(c.cr, 5);
    cairo_set_source_rgba(c.cr, 0.65, 0.42, 0.2, 0.45);
    cairo_move_to(c.cr, 80, kLcH - 320);
    cairo_line_to(c.cr, kLcW - 80, kLcH - 320);
    cairo_stroke(c.cr);
    cairo_restore(c.cr);
    const double px = kLcScoreX - kLcScoreW / 2, py = kLcH - kLcScoreY - kLcScoreH / 2;
    Plate(c, px, py, kLcScoreW, kLcScoreH, 20);
    Star(c, px + 24, py + kLcScoreH / 2 - 2, 17, true);
    c.Save(path);
}

void Shop_Board(const std::string& path) {
    Canvas c(kShopW, kShopH);
    Wood_Board(c, 10, 8, kShopW - 20, kShopH - 22, 42, 26);
    cairo_save(c.cr);
    Rounded_Rect(c.cr, 36, 34, kShopW - 72, kShopH - 74, 24);
    cairo_clip(c.cr);
    const double cx = kShopW / 2.0, cy = 226;
    Sunburst(c.cr, cx, cy, 170, 16, 0.5);
    cairo_restore(c.cr);
    // A big hint bulb in a gold medallion.
    Round_Button(c, cx, cy, 82, kGold);
    Icon(c.cr, Icon_Kind::Bulb, cx, cy + 4, 110, kWhite, Hex(0x8a4b00), 6);
    Sparkle(c.cr, cx - 96, cy - 60, 12, kSparkle);
    Sparkle(c.cr, cx + 100, cy - 30, 9, kSparkle);
    Sparkle(c.cr, cx + 80, cy + 76, 11, kSparkle);
    Outlined_Text(c.cr, "Out of hints!", cx, 350, 38, kInk, kCream, 3, 340, 0.0);
    Outlined_Text(c.cr, "Watch a short video", cx, 392, 26, Shade(kInk, 0.25), kCream, 2, 340, 0.0);
    Outlined_Text(c.cr, "to earn a free hint", cx, 422, 26, Shade(kInk, 0.25), kCream, 2, 340, 0.0);
    c.Save(path);
}

void Video_Button(const std::string& path) {
    const int w = 300, h = 90;
    Canvas c(w, h);
    Pill_Button(c, 2, 2, w - 4, h - 4, kGreen);
    const double mid = 2 + (h - 4 - 7) / 2.0;
    Round_Button(c, 44, mid, 30, kPurple);
    Icon(c.cr, Icon_Kind::Video, 44, mid - 1, 34, kWhite, Shade(kPurple, -0.6));
    Outlined_Text(c.cr, "Watch video", 178, mid - 13, 30, kWhite, Shade(kGreen, -0.6), 3, 200);
    Outlined_Text(c.cr, "+1 hint", 178, mid + 20, 26, kGold, Shade(kGreen, -0.6), 3, 200);
    c.Save(path);
}

}  // namespace

void Paint_Ui_Boards(const std::string& dir) {
    Board(dir + "/setting_board.png");
    Save_Title(dir + "/pause_title.png", kTitleW, kTitleH, "Paused", kBlue, 44);
    Save_Title(dir + "/try_again_title.png", kTitleW, kTitleH, "Try Again", kRed, 44);
    Save_Title(dir + "/settings_title.png", kTitleW, kTitleH, "Settings", kTeal, 44);
    // The boards put "setting_sound.png" beside the music switch and
    // "setting_music.png" beside the effects switch: the words follow the switches.
    Row_Label(dir + "/setting_sound.png", "Music");
    Row_Label(dir + "/setting_music.png", "Sound");
    Switch(dir + "/pause_sound_on.png", true);
    Switch(dir + "/pause_sound_off.png", false);
    Save_Round_Button(dir + "/pause_restart.png", kPanelBtn, kOrange, Icon_Kind::Restart);
    Save_Round_Button(dir + "/pause_resume.png", kPanelBtn, kGreen, Icon_Kind::Play);
    Save_Round_Button(dir + "/level_menu.png", kPanelBtn, kPurple, Icon_Kind::Grid);
    Save_Round_Button(dir + "/pause_close.png", kCloseBtn, kRed, Icon_Kind::Close, 0.48);
    Score_Plate(dir + "/number_background_.png");

    Lc_Board(dir + "/LC_NewBoardG.png");
    Save_Title(dir + "/lvl_completed.png", 500, 100, "Level Completed", kOrange, 42);
    Stars_Blank(dir + "/3_star_blank.png");
    Star_Filled(dir + "/fil_star.png");
    Save_Word_Button(dir + "/congratulations_title.png", 260, 80, kGreen, "Claim Gift", 34, Icon_Kind::Star, false, 0,
                     true);
    Save_Word_Button(dir + "/level_next.png", 200, 80, kOrange, "Next", 38, Icon_Kind::Next, true, 0, true);
    Save_Word_Button(dir + "/LC_NewNext.png", 228, 108, kGreen, "Next", 38, Icon_Kind::Next, true, 14);
    Gift(dir + "/LC_NewGift.png");

    Shop_Board(dir + "/Play_Shop_Bord.png");
    Save_Title(dir + "/Play_Shop_Title.png", kTitleW, kTitleH, "Get Hints", kPurple, 44);
    Video_Button(dir + "/Play_Shop_Hint7.png");
}
