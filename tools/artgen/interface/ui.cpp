// Buttons, boards, titles and stars: every interface image, painted in one
// look with the game font for the words.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "tools/artgen/artgen.hpp"
#include "tools/artgen/interface/paint_base.hpp"
#include "tools/artgen/interface/ui_parts.hpp"

void Save_Round_Button(const std::string& path, int size, paint::Rgb colour, paint::Icon_Kind icon, double icon_scale,
                       bool shadow_room) {
    const double r = size / 2.0 - size * 0.07;
    // Only the margin the box lacks is added, worked out from the tightest side, the top. At size
    // 80 the circle has 3.2 free above it, so the reach less 3.2 is needed. The same room goes on
    // all four sides, so the centre of the image stays the centre of the box.
    const int room = shadow_room ? Room_For(paint::Round_Button_Shadow_Reach(r) - size * 0.04) : 0;
    paint::Canvas c(size + 2 * room, size + 2 * room);
    cairo_translate(c.cr, room, room);
    paint::Round_Button(c, size / 2.0, size / 2.0 - size * 0.03, r, colour);
    paint::Icon(c.cr, icon, size / 2.0, size / 2.0 - size * 0.04, size * icon_scale, paint::kWhite,
                paint::Shade(colour, -0.6));
    c.Save(path);
}

void Save_Title(const std::string& path, int w, int h, const std::string& words, paint::Rgb colour, double text_size) {
    paint::Canvas c(w, h);
    paint::Ribbon(c, w / 2.0, h / 2.0, w, h, colour, words, text_size);
    c.Save(path);
}

// Lays out one icon and one run of words on a pill. Glow is both the margin kept free for the halo
// and its blur: 228 by 108 with glow 14 leaves a body of 200 by 80. Without glow the margin is 2.
void Save_Word_Button(const std::string& path, int w, int h, paint::Rgb colour, const std::string& words, double size,
                      paint::Icon_Kind icon, bool icon_right, double glow, bool shadow_room) {
    const double pad = glow > 0 ? glow : 2;
    const int room = shadow_room ? Room_For(paint::Pill_Button_Shadow_Reach(h - 2 * pad) - pad) : 0;
    paint::Canvas c(w + 2 * room, h + 2 * room);
    cairo_translate(c.cr, room, room);
    // The halo is cast from a box 4 larger than the body on each side, and comes first so that the
    // button covers its middle.
    if (glow > 0) {
        paint::Soft_Shadow(
            c, [&](cairo_t* m) { paint::Rounded_Rect(m, pad - 4, pad - 4, w - 2 * pad + 8, h - 2 * pad + 8, h / 2.0); },
            0, 0, static_cast<int>(glow), 0.95, paint::Hex(0xffe45c));
    }
    const double bx = pad, by = pad, bw = w - 2 * pad, bh = h - 2 * pad;
    paint::Pill_Button(c, bx, by, bw, bh, colour);
    const double lip = std::max(3.0, bh * 0.08);
    const double mid = by + (bh - lip) / 2;
    const double icon_s = bh * 0.48;
    // The 44 is 20 outside the icon, 18 outside the words and 6 between them. A body 200 by 80 has
    // an icon of 38.4, which leaves 117.6 for the words, whichever side the icon is on.
    const double text_w = bw - icon_s - 44;
    const double icon_x = icon_right ? bx + bw - 20 - icon_s / 2 : bx + 20 + icon_s / 2;
    const double text_cx = icon_right ? bx + 18 + text_w / 2 : bx + bw - 18 - text_w / 2;
    // Words are never shrunk to fit: buttons seen together keep one size of words.
    const double needed = paint::Text_Width(c.cr, words, size);
    // Thrown before Save, so a button whose words do not fit writes no image and ends the whole
    // interface phase through Generate_Ui.
    if (needed > text_w)
        throw std::runtime_error(path + ": \"" + words + "\" needs " + std::to_string(static_cast<int>(needed)) +
                                 " px at size " + std::to_string(static_cast<int>(size)) + ", the button has " +
                                 std::to_string(static_cast<int>(text_w)));
    paint::Icon(c.cr, icon, icon_x, mid, icon_s, paint::kWhite, paint::Shade(colour, -0.6));
    paint::Outlined_Text(c.cr, words, text_cx, mid, size, paint::kWhite, paint::Shade(colour, -0.6), size * 0.09);
    c.Save(path);
}

void Generate_Ui(const Artgen_Context& ctx) {
    try {
        // The font step of the build puts the TrueType file into the asset folder first.
        paint::Load_Game_Font(ctx.out_dir + "/fonts/WendyOne-Regular.ttf");
        // Three painters run for each density, so two densities count up to 6. The callback may be
        // empty.
        const int total = 3 * static_cast<int>(ctx.densities.size());
        int done = 0;
        for (int density : ctx.densities) {
            const paint::Density_Scope scope(density);
            const std::string dir = Density_Dir(ctx, density);
            Paint_Ui_Hud(dir);
            if (ctx.progress) ctx.progress("ui", ++done, total);
            Paint_Ui_Boards(dir);
            if (ctx.progress) ctx.progress("ui", ++done, total);
            Paint_Ui_Menus(dir);
            if (ctx.progress) ctx.progress("ui", ++done, total);
        }
    } catch (const std::exception& e) {
        // Runs on a thread of its own: main reports it once every phase has ended.
        throw std::runtime_error(std::string("interface images failed: ") + e.what());
    }
}
