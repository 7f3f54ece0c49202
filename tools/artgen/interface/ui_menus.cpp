// The menu screens' images: the shared backdrop, the logo and buttons of the
// main menu, the hint and score panels, the bunch cards and the level tiles
// with their star strips.
#include <cmath>
#include <string>

#include "tools/artgen/interface/paint_widgets.hpp"
#include "tools/artgen/interface/ui_parts.hpp"
#include "tools/artgen/painting/emoji.hpp"

using namespace paint;

namespace {

constexpr int kScreenW = 1024, kScreenH = 768;
constexpr int kLogoW = 600, kLogoH = 220;
constexpr double kMenuWords = 36;          // "More Games" and "Rate"
constexpr int kMenuBtn = 80;               // settings, share, sound
constexpr int kBigBtn = 100;               // reward, leaderboard
constexpr int kCardW = 280, kCardH = 230;  // bunch cards: five must fit without touching
constexpr int kTileW = 210, kTileH = 170;  // level tiles; the star strip sits at (105, 146) from the lower left
constexpr int kTileStarBand = 40;          // top band of the tile left free for the strip
constexpr int kStripW = 150, kStripH = 45;
const Rgb kSparkle = {1, 1, 0.88};  // the glints around the logo

// The look of one bunch, found by its index from 0: the card uses it directly, and a level tile
// gets there with (level - 1) / 10. A sixth bunch needs a longer array and higher loop limits in
// Paint_Ui_Menus.
struct Bunch_Look {
    const char* name;
    Rgb colour;
    Rgb sky_top, sky_bottom;
    const char* emoji[3];  // large centre one first
};
// One per bunch; the colours also tint the level tiles of the bunch.
const Bunch_Look kBunches[5] = {
    {"Cosy Room", Hex(0xf08a24), Hex(0xffd9a0), Hex(0xe99a55), {"🛋️", "🪴", "🖼️"}},
    {"Garden", Hex(0x4caf2a), Hex(0xa8e6ff), Hex(0x7fd06a), {"🌻", "🦋", "🌷"}},
    {"Attic", Hex(0x8e5ad8), Hex(0xcdb6f0), Hex(0x8a6bb8), {"🧸", "📦", "🕯️"}},
    {"Kitchen", Hex(0xe2483a), Hex(0xffe1c4), Hex(0xf0a080), {"🍳", "🫖", "🥐"}},
    {"Seashore", Hex(0x2595d8), Hex(0x9fdcff), Hex(0xf3d58e), {"🐚", "⛵", "🦀"}},
};

// Painted from back to front on one canvas, so the order of the steps is the order of the layers:
// the skirting hides the foot of the stripes and rays, and the vignette comes last to darken
// everything, the skirting included.
void Backdrop(const std::string& dir) {
    Canvas c(kScreenW, kScreenH);
    cairo_t* cr = c.cr;
    cairo_rectangle(cr, 0, 0, kScreenW, kScreenH);
    Fill_Radial(cr, Hex(0x4cc0b4), Hex(0x145a5e), kScreenW / 2.0, kScreenH * 0.42, kScreenW * 0.72);
    cairo_new_path(cr);
    // Wallpaper stripes and a small diamond print.
    for (int x = 0; x < kScreenW; x += 64) {
        cairo_rectangle(cr, x, 0, 28, kScreenH);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.045);
        cairo_fill(cr);
    }
    // Rows alternate by half the 64 step. Even rows start at x 46, the middle of the gap between
    // stripes (28 to 64); odd rows start at 78, the middle of the stripe from 64 to 92.
    for (int y = 24, row = 0; y < kScreenH; y += 48, ++row)
        for (int x = 46 + (row % 2) * 32; x < kScreenW; x += 64) {
            cairo_move_to(cr, x, y - 7);
            cairo_line_to(cr, x + 5, y);
            cairo_line_to(cr, x, y + 7);
            cairo_line_to(cr, x - 5, y);
            cairo_close_path(cr);
            cairo_set_source_rgba(cr, 1, 0.95, 0.8, 0.07);
            cairo_fill(cr);
        }
    // Soft light from above the centre.
    cairo_save(cr);
    // Nine wedges fan out from a point 80 above the image. Canvas y runs down, so angles from 0.3
    // to 0.7 pi point downwards, with the fifth wedge straight down. They are 0.157 radians apart
    // and 0.07 wide, so they do not overlap.
    for (int i = 0; i < 9; ++i) {
        const double a = M_PI * (0.3 + 0.4 * i / 8.0), spread = 0.035;
        cairo_move_to(cr, kScreenW / 2.0, -80);
        cairo_line_to(cr, kScreenW / 2.0 + std::cos(a - spread) * 1400, -80 + std::sin(a - spread) * 1400);
        cairo_line_to(cr, kScreenW / 2.0 + std::cos(a + spread) * 1400, -80 + std::sin(a + spread) * 1400);
        cairo_close_path(cr);
    }
    // The gradient shares the wedges' apex and is fully clear at 900, well before their ends at
    // 1400, so no ray shows a cut end. The bottom middle of the image is 848 from the apex, where
    // hardly any light is left.
    cairo_pattern_t* rays = cairo_pattern_create_radial(kScreenW / 2.0, -80, 0, kScreenW / 2.0, -80, 900);
    cairo_pattern_add_color_stop_rgba(rays, 0, 1, 0.97, 0.8, 0.16);
    cairo_pattern_add_color_stop_rgba(rays, 1, 1, 0.97, 0.8, 0);
    cairo_set_source(cr, rays);
    cairo_fill(cr);
    // The context holds its own reference to the pattern, so the one from the create call has to
    // be released.
    cairo_pattern_destroy(rays);
    cairo_restore(cr);
    // Bokeh in the corners keep the middle calm.
    const struct {
        double x, y, r, a;
    } bokeh[] = {
        {70, 90, 60, 0.07},   {160, 40, 26, 0.09},  {950, 110, 70, 0.06}, {880, 40, 22, 0.1},  {60, 700, 50, 0.07},
        {990, 690, 64, 0.06}, {920, 740, 24, 0.09}, {140, 740, 18, 0.1},  {30, 400, 30, 0.06}, {1000, 420, 36, 0.05},
    };
    for (auto b : bokeh) {
        Circle(cr, b.x, b.y, b.r);
        Fill_Radial(cr, Hex(0xfff3c4), Hex(0xfff3c4), b.x, b.y, b.r, b.a);
        cairo_new_path(cr);
    }
    // Wooden skirting along the bottom.
    Wood_Strip(cr, 0, kScreenH - 34, kScreenW, 34, 5);
    // The dark edge covers y 730 to 735 and the wood begins at 734, so the two overlap by one and
    // no seam of backdrop shows between them.
    cairo_rectangle(cr, 0, kScreenH - 38, kScreenW, 5);
    Set(cr, Hex(0x4a250c));
    cairo_fill(cr);
    // Vignette.
    cairo_rectangle(cr, 0, 0, kScreenW, kScreenH);
    cairo_pattern_t* v = cairo_pattern_create_radial(kScreenW / 2.0, kScreenH / 2.0, kScreenH * 0.45, kScreenW / 2.0,
                                                     kScreenH / 2.0, kScreenW * 0.72);
    // Clear inside the inner circle of radius 345.6, then darker towards 737.3. The corners are
    // 640 from the centre, about three quarters of the way, so they get an alpha near 0.34 rather
    // than the full 0.45.
    cairo_pattern_add_color_stop_rgba(v, 0, 0, 0, 0, 0);
    cairo_pattern_add_color_stop_rgba(v, 1, 0.02, 0.05, 0.06, 0.45);
    cairo_set_source(cr, v);
    cairo_fill(cr);
    cairo_pattern_destroy(v);
    c.Save(dir + "/Main_BG.png");
}

/// A stroke of the logo's magnifier: dark brown under `colour`; the path is kept.
void Magnifier_Stroke(cairo_t* cr, Rgb colour) {
    // A stroke of 14 under one of 8 leaves a dark rim of 3 on either side of the coloured line.
    cairo_set_line_width(cr, 14);
    Set(cr, Hex(0x5a2405));
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 8);
    Set(cr, colour);
    cairo_stroke_preserve(cr);
}

void Logo(const std::string& dir) {
    Canvas c(kLogoW, kLogoH);
    // Subtitle ribbon first, so the big word overlaps it a little.
    Ribbon(c, kLogoW / 2.0, 178, 330, 62, kRed, "Seek & Find", 30);
    Gradient_Text(c.cr, "Quillmere", kLogoW / 2.0, 88, 118, Hex(0xfff1a0), Hex(0xf59a1b), Hex(0x5a2405), 10,
                  kLogoW - 50);
    // A magnifier tucked at the top right of the word.
    cairo_t* cr = c.cr;
    // Rim included, the lens reaches up to y 5, and the round cap of the handle ends near x 588,
    // so the magnifier stays inside the 600 by 220 image. A larger radius has to be checked
    // against both edges.
    const double mx = kLogoW - 56, my = 36, mr = 24;
    cairo_save(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, mx + mr * 0.7, my + mr * 0.7);
    cairo_line_to(cr, mx + mr * 1.55, my + mr * 1.55);
    Magnifier_Stroke(cr, Hex(0xb8743a));
    // Magnifier_Stroke keeps its path, so the handle must be dropped before the lens, or the lens
    // strokes would draw it again in gold.
    cairo_new_path(cr);
    Circle(cr, mx, my, mr);
    Magnifier_Stroke(cr, Hex(0xffc93c));
    // The kept circle is filled as the glass. It reaches the middle of the ring's line, so the
    // pale tint also lies over the inner half of the ring.
    cairo_set_source_rgba(cr, 0.8, 0.95, 1, 0.55);
    cairo_fill(cr);
    Circle(cr, mx - 8, my - 8, 6);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.9);
    cairo_fill(cr);
    cairo_restore(cr);
    Sparkle(cr, 30, 40, 14, kSparkle);
    Sparkle(cr, 60, 14, 8, kSparkle);
    Sparkle(cr, kLogoW - 20, 120, 10, kSparkle);
    c.Save(dir + "/Main_Title.png");
}

// The menu's buttons stand alone on the backdrop: their images leave room
// for the whole shadow, which a tighter image would cut off square.
void Play_Button(const std::string& dir) {
    const int w = 260, h = 120;
    // The pill has 3 free at the left, right and top and 5 below; the smallest margin is taken off
    // the shadow's reach.
    const int room = Room_For(Pill_Button_Shadow_Reach(h - 8) - 3);
    Canvas c(w + 2 * room, h + 2 * room);
    cairo_translate(c.cr, room, room);
    Pill_Button(c, 3, 3, w - 6, h - 8, kGreen);
    // Centre of the pill's face above its lower lip, counted as 9 high: 3 + (112 - 9) / 2 = 54.5.
    // Save_Word_Button takes 0.08 of the height for the same lip, 8.96 at this size.
    const double mid = 3 + (h - 8 - 9) / 2.0;
    Round_Button(c, 58, mid, 38, Hex(0xffb627));
    Icon(c.cr, Icon_Kind::Play, 61, mid - 1, 44, kWhite, Hex(0x8a4b00));
    Outlined_Text(c.cr, "Play", 166, mid, 62, kWhite, Shade(kGreen, -0.6), 5, 150);
    c.Save(dir + "/Main_Play.png");
}

void Reward_Button(const std::string& dir) {
    // A circle of radius 42 in the 100 box has 8 free all round, so only the rest of the shadow's
    // reach is added. The badge ends at x 95 and y 7, inside the box, and needs no room of its
    // own.
    const int room = Room_For(Round_Button_Shadow_Reach(42) - 8);
    Canvas c(kBigBtn + 2 * room, kBigBtn + 2 * room);
    cairo_translate(c.cr, room, room);
    Round_Button(c, 50, 50, 42, kPurple);
    Icon(c.cr, Icon_Kind::Video, 48, 49, 46, kWhite, Shade(kPurple, -0.6));
    // "+1" hint badge.
    Circle(c.cr, 78, 24, 17);
    Set(c.cr, Hex(0x7a3f00));
    cairo_fill(c.cr);
    Circle(c.cr, 78, 24, 14.5);
    Fill_Vertical(c.cr, Hex(0xffe680), Hex(0xf5a300), 10, 38);
    cairo_new_path(c.cr);
    Outlined_Text(c.cr, "+1", 78, 24, 18, kWhite, Hex(0x7a3f00), 2.2, 26, 0.0);
    c.Save(dir + "/Main_Reward.png");
}

// An empty plate with the same margins, height and corner radius as the play screen's plates. No
// number is painted into it, only the bulb at the left end when asked for.
void Read_Out_Panel(const std::string& path, int w, bool bulb) {
    const int h = 56;
    Canvas c(w, h);
    Plate(c, 4, 3, w - 8, h - 9, 20);
    if (bulb) {
        Round_Button(c, 24, 24, 17, kGold);
        Icon(c.cr, Icon_Kind::Bulb, 24, 24, 24, kWhite, Hex(0x8a4b00), 1.6);
    }
    c.Save(path);
}

// Paints one card for b from 0 to 4; the index is not checked. The body is 264 by 212, with 12
// free below it against 6 above, as the shadow is shifted 5 down.
void Bunch_Card(const std::string& path, int b) {
    const Bunch_Look& look = kBunches[b];
    Canvas c(kCardW, kCardH);
    cairo_t* cr = c.cr;
    const double x = 8, y = 6, w = kCardW - 16, h = kCardH - 18, r = 28;
    Soft_Shadow(
        c, [&](cairo_t* m) { Rounded_Rect(m, x, y, w, h, r); }, 0, 5, 10, 0.5);
    Rounded_Rect(cr, x, y, w, h, r);
    Set(cr, Shade(look.colour, -0.55));
    cairo_fill(cr);
    // Inset by 4 with the corner radius also 4 smaller, so the dark rim keeps one thickness round
    // the corners.
    Rounded_Rect(cr, x + 4, y + 4, w - 8, h - 8, r - 4);
    Fill_Vertical(cr, Shade(look.colour, 0.2), Shade(look.colour, -0.15), y, y + h);
    // Fill_Vertical leaves its path in place. The path has to be cleared, or the next fill would
    // paint the whole body dark along with the window's rim.
    cairo_new_path(cr);
    // The picture window with the theme's things.
    const double px = x + 14, py = y + 14, pw = w - 28, ph = h * 0.62;
    Rounded_Rect(cr, px - 3, py - 3, pw + 6, ph + 6, 18);
    Set(cr, Shade(look.colour, -0.5));
    cairo_fill(cr);
    // The clip lasts until the matching restore, so rays, emoji and shine are all cut to the
    // window's rounded corners. The name and the level range are drawn after it.
    cairo_save(cr);
    Rounded_Rect(cr, px, py, pw, ph, 16);
    // The clip on the next line reuses the path that this fill leaves behind.
    Fill_Vertical(cr, look.sky_top, look.sky_bottom, py, py + ph);
    cairo_clip(cr);
    cairo_new_path(cr);
    // Twelve rays of 15 degrees with equal gaps. Their radius is the window's full width, 236,
    // while the farthest corner is about 138 from their centre, so the curved ends fall outside
    // the clip.
    for (int i = 0; i < 12; ++i) {
        const double a0 = i * M_PI / 6, a1 = a0 + M_PI / 12;
        cairo_move_to(cr, px + pw / 2, py + ph * 0.55);
        cairo_arc(cr, px + pw / 2, py + ph * 0.55, pw, a0, a1);
        cairo_close_path(cr);
    }
    cairo_set_source_rgba(cr, 1, 1, 1, 0.16);
    cairo_fill(cr);
    // The two side emoji go first so that the large one, entry 0, overlaps them.
    Draw_Emoji(cr, look.emoji[1], px + pw * 0.17, py + ph * 0.62, ph * 0.52, -10);
    Draw_Emoji(cr, look.emoji[2], px + pw * 0.83, py + ph * 0.6, ph * 0.5, 10);
    Draw_Emoji(cr, look.emoji[0], px + pw * 0.5, py + ph * 0.55, ph * 0.82, 0);
    // Glass shine.
    cairo_pattern_t* p = cairo_pattern_create_linear(0, py, 0, py + ph * 0.5);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 0.35);
    cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, 0);
    cairo_rectangle(cr, px, py, pw, ph * 0.5);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    cairo_restore(cr);
    // Name and the level range.
    const double name_y = py + ph + (y + h - (py + ph)) / 2 - 2;
    Outlined_Text(cr, look.name, x + w / 2, name_y - 1, 34, kWhite, Shade(look.colour, -0.62), 3.5, w - 40);
    // Must agree with the division in Level_Tile: index 4 reads "Levels 41-50", and levels 41 to
    // 50 pick entry 4.
    const std::string range = "Levels " + std::to_string(b * 10 + 1) + "-" + std::to_string(b * 10 + 10);
    const double rw = Text_Width(cr, range, 18) + 24;
    // The tag is as wide as its words plus 12 at each end. Its right edge stays 6 inside the
    // window, so a longer range grows to the left.
    Rounded_Rect(cr, px + pw - rw - 6, py + 6, rw, 28, 14);
    cairo_set_source_rgba(cr, 0.2, 0.1, 0.03, 0.6);
    cairo_fill(cr);
    Outlined_Text(cr, range, px + pw - rw / 2 - 6, py + 20, 18, kWhite, Hex(0x3a1d08), 1.5, 0, 0.0);
    c.Save(path);
}

// Takes levels 1 to 50 without checking. Integer division gives ten levels to a bunch: 10 yields
// entry 0 and 11 yields entry 1, while 51 would read past the array.
void Level_Tile(const std::string& path, int level) {
    const Bunch_Look& look = kBunches[(level - 1) / 10];
    Canvas c(kTileW, kTileH);
    // The button starts at y 30, a little inside the star band, and is 134 high. The disc's centre
    // is then 30 + 62.5 + 8 = 100.5 and its dark rim starts at 54.5, below a strip 45 high centred
    // 24 from the top, which ends at 46.5.
    const double x = 12, y = kTileStarBand - 10, w = kTileW - 24, h = kTileH - y - 6;
    Pill_Button(c, x, y, w, h, look.colour, 30);
    // A cream disc holds the number.
    const double cx = kTileW / 2.0, cy = y + (h - 9) / 2 + 8;
    Circle(c.cr, cx, cy, 46);
    Set(c.cr, Shade(look.colour, -0.5));
    cairo_fill(c.cr);
    Circle(c.cr, cx, cy, 42);
    Fill_Vertical(c.cr, kCream, kCreamDeep, cy - 42, cy + 42);
    cairo_new_path(c.cr);
    Outlined_Text(c.cr, std::to_string(level), cx, cy, 56, Shade(look.colour, -0.15), Shade(look.colour, -0.62), 4, 78,
                  0.3);
    c.Save(path);
}

void Star_Strip(const std::string& path, int filled) {
    Canvas c(kStripW, kStripH);
    Plate(c, 3, 2, kStripW - 6, kStripH - 6, 18);
    // Stars fill from the left: with 2, the centres at x 30 and 75 are gold and the one at 120 is
    // an empty slot. The middle star is on the centre of the 150 wide strip.
    for (int i = 0; i < 3; ++i) Star(c, 30 + i * 45, 21, 18, i < filled);
    c.Save(path);
}

}  // namespace

// Each painter makes and saves its own canvas, so their order here does not matter. An exception
// from one of them leaves the images after it unwritten for this density.
void Paint_Ui_Menus(const std::string& dir) {
    Backdrop(dir);
    Logo(dir);
    Play_Button(dir);
    // The two word buttons of the menu carry their words at one size; the
    // longer words get the wider button (it sits at x 813, clear of the rest).
    Save_Word_Button(dir + "/Main_More.png", 304, 80, kBlue, "More Games", kMenuWords, Icon_Kind::Grid, false, 0, true);
    // At this width the words have about 115 units, against about 219 on the wider button. Raising
    // kMenuWords must suit both, since Save_Word_Button throws instead of shrinking the words.
    Save_Word_Button(dir + "/Main_Rate.png", 200, 80, kOrange, "Rate", kMenuWords, Icon_Kind::Star, false, 0, true);
    Save_Round_Button(dir + "/Main_Setting.png", kMenuBtn, kBlue, Icon_Kind::Gear, 0.56, true);
    Save_Round_Button(dir + "/Main_Share.png", kMenuBtn, kTeal, Icon_Kind::Share, 0.5, true);
    Reward_Button(dir);
    Save_Round_Button(dir + "/gamecenter_big.png", kBigBtn, kGreen, Icon_Kind::Podium, 0.52, true);
    Read_Out_Panel(dir + "/Main_Hint_Panel.png", 230, true);
    Read_Out_Panel(dir + "/Main_Score_Panel.png", 250, false);
    Save_Round_Button(dir + "/Main_Sound_on.png", kMenuBtn, kOrange, Icon_Kind::Speaker_On, 0.54, true);
    // Size and icon scale match the sound-on button. The shadow room depends only on the size, so
    // both images have the same dimensions and can be swapped in place.
    Save_Round_Button(dir + "/Main_Sound_off.png", kMenuBtn, Hex(0xa89a8a), Icon_Kind::Speaker_Off, 0.54, true);

    Save_Title(dir + "/Bunch_Title.png", 460, 96, "Choose a Bunch", kOrange, 42);
    for (int b = 0; b < 5; ++b) Bunch_Card(dir + "/Sel_bunch_" + std::to_string(b + 1) + ".png", b);
    Save_Title(dir + "/level_title.png", 460, 96, "Choose a Level", kOrange, 42);
    // Five bunches of ten levels; the limit is tied to the number of entries in kBunches.
    for (int n = 1; n <= 50; ++n) Level_Tile(dir + "/Level_Num_" + std::to_string(n) + ".png", n);
    for (int s = 0; s <= 3; ++s) Star_Strip(dir + "/Lvl_Satr_" + std::to_string(s) + ".png", s);
    Paint_Ui_Pointers(dir);
}
