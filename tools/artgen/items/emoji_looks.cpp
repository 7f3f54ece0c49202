// Looks made of glyphs: the plain glyph, and glyphs with something drawn
// or arranged with them (a bunch of bananas, a plate of cookies, flowers in
// leaves, a bucket with paint, fruit in a basket, a torch's flame, an owl
// on its branch, a frog on its pad, a globe on its stand).
#include <algorithm>
#include <cctype>
#include <cmath>

#include "tools/artgen/items/item_looks.hpp"
#include "tools/artgen/items/item_tables.hpp"
#include "tools/artgen/painting/index.hpp"

namespace items {

void Look_Emoji(Look_Ctx& c) {
    Emoji_Style st = c.style;
    st.Flip_X = c.flip;
    Draw_Glyph(c, c.emoji, c.cx, c.cy, c.size, c.angle, st);
}

// A bunch of unpeeled bananas joined at the stem (the emoji is one peeled
// banana).
void Look_Bananas(Look_Ctx& c) {
    cairo_t* cr = c.cr;
    int ripeness = c.rng.pick(3);  // 0 green-tinged, 1 yellow, 2 spotted
    Rgb peel = ripeness == 0 ? Rgb{0.93, 0.90, 0.32} : Rgb{1.0, 0.85, 0.26};
    int count = 3 + c.rng.pick(2);
    Enter_Box(c);
    for (int i = count - 1; i >= 0; --i) {
        double a = (14 + i * (62.0 / (count - 1))) * PI / 180;
        cairo_save(cr);
        cairo_translate(cr, 24, 26);
        cairo_rotate(cr, a);
        cairo_translate(cr, 44, 0);
        cairo_move_to(cr, -42, -4);
        cairo_curve_to(cr, -24, 30, 24, 30, 44, -10);
        cairo_curve_to(cr, 22, 2, -20, 2, -42, -4);
        cairo_close_path(cr);
        Fill_Outline(cr, Shade(peel, 1.0 - 0.05 * i), 3.5);
        // The ridge along the peel.
        cairo_move_to(cr, -34, 2);
        cairo_curve_to(cr, -16, 16, 18, 16, 38, -7);
        Set(cr, Shade(peel, 0.78), 0.8);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
        cairo_arc(cr, 43, -9, 3, 0, 2 * PI);
        Set(cr, {0.30, 0.20, 0.10});
        cairo_fill(cr);
        if (ripeness == 2)
            for (int s = 0; s < 3; ++s) {
                // Separate draws: argument order is up to the compiler.
                double dy = c.rng.range(-2, 3);
                double dx = c.rng.range(-3, 3);
                cairo_arc(cr, -14 + s * 14 + dx, 10 + dy, 1.6, 0, 2 * PI);
                Set(cr, {0.45, 0.30, 0.12});
                cairo_fill(cr);
            }
        cairo_restore(cr);
    }
    Rounded_Rect(cr, 14, 14, 16, 18, 5);
    Fill_Outline(cr, {0.48, 0.52, 0.20}, 3);
    Leave_Box(c);
}

void Look_Cookies(Look_Ctx& c) {
    Enter_Box(c);
    Draw_Glyph(c, "🍪", 80, 52, 78, 30, c.style);
    Draw_Glyph(c, "🍪", 50, 76, 84, 0, c.style);
    Leave_Box(c);
}

void Look_Pinkflowers(Look_Ctx& c) {
    Enter_Box(c);
    Draw_Glyph(c, "🌿", 64, 84, 80, 0);
    Draw_Glyph(c, "🌸", 40, 50, 62, -10, c.style);
    Draw_Glyph(c, "🌸", 86, 54, 58, 18, c.style);
    Draw_Glyph(c, "🌸", 62, 80, 64, 4, c.style);
    Leave_Box(c);
}

void Look_Paintbucket(Look_Ctx& c) {
    // Plastic blue, galvanised or red pails.
    Emoji_Style pail = c.style;
    int kind = c.rng.pick(3);
    if (kind == 1) pail.Tint = {0.74, 0.77, 0.80}, pail.Tint_Amount = 0.85;
    if (kind == 2) pail.Tint = {0.90, 0.22, 0.18}, pail.Tint_Amount = 0.95;
    Enter_Box(c);
    Draw_Glyph(c, "🪣", 64, 64, 128, 0, pail);
    // Paint filling the opening and running over the front of the rim
    // (the glyph's opening is an ellipse near the top of its cell).
    cairo_t* cr = c.cr;
    const double cx = 66, cy = 17, rx = 50, ry_top = 11, ry_front = 13;
    struct Drip {
        double x, length, width;
    };
    const Drip drips[] = {{46, 9 + c.rng.range(0, 5), 5},
                          {74, 12 + c.rng.range(0, 6), 5.5},
                          {101, 18 + c.rng.range(0, 8), 6}};
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry_top);
    cairo_arc(cr, 0, 0, 1, PI, 2 * PI);
    cairo_restore(cr);
    for (double x = cx + rx; x >= cx - rx; x -= 1) {
        double t = (x - cx) / rx;
        double y = cy + ry_front * std::sqrt(std::max(0.0, 1 - t * t));
        for (const Drip& d : drips) {
            double u = (x - d.x) / d.width;
            if (std::abs(u) < 1) y += d.length * std::sqrt(1 - u * u);
        }
        cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
    Fill_Outline(cr, c.colour, 3);
    Ellipse(cr, 48, 13, 12, 3);
    Shine(cr, 0.45);
    Leave_Box(c);
}

namespace {

/// The fruits a basket may hold in this level: none that one of the level's
/// own names could mean.
std::vector<std::string> Basket_Fruits(const Look_Ctx& c) {
    static const char* const FRUITS[] = {"🍎", "🍊", "🍇", "🍐", "🍋", "🍑", "🍌"};
    std::vector<std::string> out;
    for (const char* f : FRUITS) {
        bool banned = false;
        for (const std::string& n : c.level_names) {
            std::string s = n;
            for (char& ch : s) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
            bool apple = s.find("apple") != std::string::npos;
            bool green = s.find("green") != std::string::npos || s.find("grren") != std::string::npos;
            std::string fr = f;
            if (fr == "🍎" && apple && !green) banned = true;
            if (fr == "🍐" && apple && green) banned = true;  // a green pear passes for a green apple
            if (fr == "🍎" && s == "tomato") banned = true;
            if (fr == "🍑" && s == "tomato") banned = true;
            if (fr == "🍌" && s.find("banana") != std::string::npos) banned = true;
        }
        if (!banned) out.push_back(f);
    }
    return out;
}

void Basket_Contents(Look_Ctx& c, const double (&spots)[3][4]) {
    std::vector<std::string> fruits = Basket_Fruits(c);
    int first = c.rng.pick(static_cast<int>(fruits.size()));
    for (int i = 0; i < 3; ++i)
        Draw_Glyph(c, fruits[Idx(first + i * 2) % fruits.size()], spots[i][0], spots[i][1], spots[i][2], spots[i][3]);
}

}  // namespace

void Look_Fruitbasket(Look_Ctx& c) {
    Enter_Box(c);
    const double spots[3][4] = {{38, 44, 62, -15}, {90, 42, 62, 12}, {64, 32, 64, 0}};
    Basket_Contents(c, spots);
    Draw_Glyph(c, "🧺", 64, 82, 104, 0, c.style);
    Leave_Box(c);
}

// The second basket: a round wicker bowl with a tall arched handle, drawn.
void Look_Fruitbasket_Handle(Look_Ctx& c) {
    cairo_t* cr = c.cr;
    Rgb wicker = Pick(c.rng, WOODS);
    wicker = Lighter(wicker, 0.25);
    Enter_Box(c);
    cairo_move_to(cr, 18, 76);
    cairo_curve_to(cr, 18, 4, 110, 4, 110, 76);
    Stroke_Outline(cr, wicker, 8, 4);
    const double spots[3][4] = {{40, 64, 50, -20}, {88, 64, 50, 15}, {64, 56, 54, 0}};
    Basket_Contents(c, spots);
    cairo_move_to(cr, 8, 74);
    cairo_line_to(cr, 120, 74);
    cairo_curve_to(cr, 116, 108, 96, 122, 64, 122);
    cairo_curve_to(cr, 32, 122, 12, 108, 8, 74);
    cairo_close_path(cr);
    Fill_Outline(cr, wicker);
    // Weave: rows of short strokes, every other row offset.
    cairo_save(cr);
    cairo_move_to(cr, 8, 74);
    cairo_line_to(cr, 120, 74);
    cairo_curve_to(cr, 116, 108, 96, 122, 64, 122);
    cairo_curve_to(cr, 32, 122, 12, 108, 8, 74);
    cairo_close_path(cr);
    cairo_clip(cr);
    for (int row = 0; row < 5; ++row)
        for (int i = 0; i < 10; ++i) {
            double x = 10 + i * 12 + (row % 2) * 6, y = 82 + row * 9;
            cairo_move_to(cr, x, y);
            cairo_line_to(cr, x + 7, y + 4);
        }
    Set(cr, Shade(wicker, 0.55));
    cairo_set_line_width(cr, 2.4);
    cairo_stroke(cr);
    cairo_restore(cr);
    Rounded_Rect(cr, 6, 70, 116, 9, 4.5);
    Fill_Outline(cr, Shade(wicker, 0.9), 3);
    Leave_Box(c);
}

// A flaming torch: a wooden stick, a wrapped head and a fire on it.
void Look_Flame_Torch(Look_Ctx& c) {
    cairo_t* cr = c.cr;
    Rgb wood = Pick(c.rng, WOODS);
    Enter_Box(c);
    cairo_move_to(cr, 56, 60);
    cairo_line_to(cr, 72, 60);
    cairo_line_to(cr, 68, 124);
    cairo_line_to(cr, 60, 124);
    cairo_close_path(cr);
    Fill_Outline(cr, wood);
    Rounded_Rect(cr, 48, 52, 32, 18, 5);
    Fill_Outline(cr, {0.52, 0.44, 0.34}, 3);
    for (double y : {57.0, 64.0}) {
        cairo_move_to(cr, 50, y);
        cairo_line_to(cr, 78, y + 2);
    }
    Set(cr, {0.32, 0.26, 0.20});
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    Draw_Glyph(c, "🔥", 64, 30, 62, 0);
    Leave_Box(c);
}

// An owl perched on a branch with a couple of leaves.
void Look_Owl_Branch(Look_Ctx& c) {
    cairo_t* cr = c.cr;
    Rgb bark = Pick(c.rng, WOODS);
    Enter_Box(c);
    cairo_move_to(cr, 14, 112);
    cairo_curve_to(cr, 40, 104, 86, 108, 116, 100);
    Stroke_Outline(cr, bark, 10, 4);
    Draw_Glyph(c, "🍃", 108, 114, 26, 20);
    Draw_Glyph(c, "🦉", 62, 56, 118, 0, c.style);
    Leave_Box(c);
}

// A frog sitting on a lily pad.
void Look_Frog_Pad(Look_Ctx& c) {
    cairo_t* cr = c.cr;
    Enter_Box(c);
    cairo_save(cr);
    cairo_translate(cr, 64, 100);
    cairo_scale(cr, 1, 0.4);
    cairo_move_to(cr, 0, 0);
    cairo_arc(cr, 0, 0, 60, -PI / 2 + 0.3, -PI / 2 + 2 * PI - 0.3);
    cairo_close_path(cr);
    cairo_restore(cr);
    Fill_Outline(cr, {0.30, 0.58, 0.26});
    Draw_Glyph(c, "🐸", 64, 62, 84, 0, c.style);
    Leave_Box(c);
}

// A desk globe: the earth on a tilted axis in a half meridian ring, on a stand.
void Look_Desk_Globe(Look_Ctx& c) {
    cairo_t* cr = c.cr;
    Rgb stand = c.rng.pick(2) ? GOLD : Pick(c.rng, WOODS);
    static const char* const EARTHS[] = {"🌍", "🌎", "🌏"};
    Enter_Box(c);
    Ellipse(cr, 64, 118, 30, 8);
    Fill_Outline(cr, Shade(stand, 0.85));
    cairo_move_to(cr, 64, 112);
    cairo_line_to(cr, 64, 96);
    Stroke_Outline(cr, stand, 7, 3);
    Draw_Glyph(c, EARTHS[c.rng.pick(3)], 64, 52, 90, 0);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 64, 52, 44, PI * 0.35, PI * 1.35);
    Stroke_Outline(cr, stand, 5, 3);
    Leave_Box(c);
}

}  // namespace items
