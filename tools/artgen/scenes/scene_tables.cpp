// The scenes' data: palettes, layouts, times of day and their colours (see
// scene_tables.hpp). Image pixels, y down.
#include "tools/artgen/scenes/scene_tables.hpp"

#include "tools/artgen/scenes/scene_kit.hpp"

namespace scenes {

// ---- Palettes -----------------------------------------------------------------
const Palette ROOM_PALETTES[] = {
    {Hex(0xF3DDB3), Hex(0xE8C993), Hex(0xA8703F), Hex(0x8A5630), Hex(0xB8473C), Hex(0x3F7F6E)},
    {Hex(0xCFE3D4), Hex(0xB6D3BE), Hex(0x9C6B44), Hex(0x6E4428), Hex(0x3D6FA8), Hex(0xE0A43A)},
    {Hex(0xF1CFC4), Hex(0xE4B3A6), Hex(0xB98555), Hex(0x7B4A2B), Hex(0x6C4C8F), Hex(0x4E8F5A)},
    {Hex(0xDDD6EE), Hex(0xC8BEE2), Hex(0x8F6142), Hex(0x5D3B25), Hex(0xC9703A), Hex(0x2E6E8E)},
    {Hex(0xF6EBC8), Hex(0xEBD9A4), Hex(0xA0663A), Hex(0x7A4B2A), Hex(0x2F7A68), Hex(0xC2413B)},
};
// Rows are picked by number: Palette_Of uses a layout's Palette as the index, so inserting or
// reordering rows recolours every garden layout that already carries a number. The six colours are
// positional, and each position keeps its character from row to row: two greens with the second
// darker, a light and a dark brown, then two accents that vary freely. A new row should keep that
// order.
const Palette GARDEN_PALETTES[] = {
    {Hex(0x8CC764), Hex(0x6FAE4C), Hex(0xC9A875), Hex(0x8B5A32), Hex(0xE05A6A), Hex(0xF2C53D)},
    {Hex(0x9BD170), Hex(0x79B356), Hex(0xD3B383), Hex(0x7C4E2C), Hex(0x8A63C9), Hex(0xF08A3C)},
    {Hex(0x7DBB5A), Hex(0x5E9C44), Hex(0xBFA07A), Hex(0x6A4426), Hex(0xF26D8E), Hex(0xFFFFFF)},
    {Hex(0xA6CF6B), Hex(0x86B652), Hex(0xCCB08A), Hex(0x94603A), Hex(0x4D8FD6), Hex(0xF7D046)},
    {Hex(0x88C06A), Hex(0x66A14F), Hex(0xB89A70), Hex(0x704A2D), Hex(0xE86A3F), Hex(0xC5E86C)},
};
// In every row the first four colours darken step by step, as in the first one: B8875A, A4744A,
// 8A5E3A, 6B4328. The last two break away from the browns as accents. Code that draws one of these
// tones against another can count on that contrast only as long as new rows keep the descending
// order.
const Palette ATTIC_PALETTES[] = {
    {Hex(0xB8875A), Hex(0xA4744A), Hex(0x8A5E3A), Hex(0x6B4328), Hex(0x9E4A3A), Hex(0xD9B45C)},
    {Hex(0xC49A6C), Hex(0xAF8458), Hex(0x7E5535), Hex(0x5C3A22), Hex(0x4F6F8F), Hex(0xE0C070)},
    {Hex(0xA88462), Hex(0x93704F), Hex(0x80593A), Hex(0x603C24), Hex(0x7A5A8C), Hex(0xCFA24E)},
    {Hex(0xBF9470), Hex(0xAA7F5C), Hex(0x8D6240), Hex(0x684429), Hex(0x557F5E), Hex(0xE2B65E)},
    {Hex(0xB08E6E), Hex(0x9C7A5A), Hex(0x7A563A), Hex(0x573822), Hex(0xA2563E), Hex(0xD6C27A)},
};
// The first two colours are pale in every row, with no channel below C0, and the next two are a
// lighter and a darker brown. The second colour need not be darker than the first in all channels:
// the first row goes from F4F0E2 to D9E8EE, where blue rises while red and green fall.
const Palette KITCHEN_PALETTES[] = {
    {Hex(0xF4F0E2), Hex(0xD9E8EE), Hex(0xC9B79C), Hex(0x9B6B43), Hex(0x6FA8C9), Hex(0xE35D4F)},
    {Hex(0xF7EAD6), Hex(0xF1D9C0), Hex(0xB8936A), Hex(0x7D5334), Hex(0x78B27A), Hex(0xF2B134)},
    {Hex(0xE6F1E6), Hex(0xCFE5D2), Hex(0xC4A882), Hex(0x8E6240), Hex(0xE38B6A), Hex(0x4E79B8)},
    {Hex(0xFBF3E4), Hex(0xF6E2E2), Hex(0xBDA184), Hex(0xA77548), Hex(0xD65C7A), Hex(0x3FA39A)},
    {Hex(0xEEF0F6), Hex(0xDDE3F0), Hex(0xB39B7E), Hex(0x6F4A30), Hex(0xF0A64A), Hex(0x5C8E4E)},
};
// The first two colours are blues, the second deeper in each channel, followed by a light sandy
// tone, a brown and two accents. As with the other themes there are five rows, so a palette number
// from 0 to 4 works whichever theme it is paired with. Dropping a row here alone would break that.
const Palette SEA_PALETTES[] = {
    {Hex(0x3FA7D6), Hex(0x2A7FB8), Hex(0xF1D9A6), Hex(0x9A6A3F), Hex(0xE8553E), Hex(0xFFD23F)},
    {Hex(0x46B5C8), Hex(0x2B8FA8), Hex(0xEED3A0), Hex(0x8C5E36), Hex(0x3E7CCF), Hex(0xFF8C42)},
    {Hex(0x3C9CCB), Hex(0x23709E), Hex(0xF4DEB0), Hex(0xA07040), Hex(0xF25C8A), Hex(0x7ED957)},
    {Hex(0x52B7D9), Hex(0x3390BD), Hex(0xE9CC96), Hex(0x86593A), Hex(0xF2A93B), Hex(0xE8483F)},
    {Hex(0x379FC4), Hex(0x1F6F98), Hex(0xEFD6A2), Hex(0x94653C), Hex(0x7A5BD1), Hex(0xFFD84D)},
};

// The palettes of each theme, indexed by Bg_Theme.
const Palette* const THEME_PALETTES[] = {ROOM_PALETTES, GARDEN_PALETTES, ATTIC_PALETTES, KITCHEN_PALETTES,
                                         SEA_PALETTES};

// The lookup has two steps: the theme selects a table in THEME_PALETTES, then l.Palette selects a
// row in it. Theme value 1 with Palette 2, for example, gives the third garden row, which starts
// with 7DBB5A. The theme table holds plain pointers, so the row count is lost and nothing here
// checks the index; l.Palette has to be 0 to 4. The result refers to a table that lasts for the
// whole program, so callers may keep the reference.
const Palette& Palette_Of(const Bg_Layout& l) { return THEME_PALETTES[static_cast<int>(l.Theme)][l.Palette]; }

// ---- Layouts ------------------------------------------------------------------
// Room layouts: living room, library, bedroom. Image pixels, y down.
const Design ROOM_DESIGNS[BG_DESIGNS] = {
    {500,
     {{K_FRAME, 90, 120, 110, 80, 0, 0, 0.2},
      {K_WINDOW, 340, 150, 220, 160, 0, 0, 0.35},
      {K_FIREPLACE, 60, 300, 240, 200, 0, 0, 0.4},
      {K_SHELF, 760, 140, 230, 380, 4, 0, 0.35},
      {K_RUG, 250, 575, 520, 100, 0, 0, 0.9},
      {K_LAMP, 660, 250, 90, 270, 0, 0, 0.5},
      {K_SOFA, 300, 390, 360, 150, 0, 0, 0.6},
      {K_STRIP, 40, 540, 250, 0, 0, 0, 0.75},
      {K_TABLE, 380, 560, 260, 70, 0, 0, 0.85},
      {K_STRIP, 30, 645, 960, 0, 0, 0, 1.0}},
     {{K_FRONTPLANT, -20, 470, 190, 300, 0, 0, 1}, {K_CURTAIN, 968, 88, 60, 520, 0, 0, 1}}},
    {505,
     {{K_SHELF, 20, 120, 270, 400, 5, 0, 0.3},
      {K_WINDOW, 345, 150, 170, 170, 0, 0, 0.35},
      {K_SHELF, 570, 120, 200, 400, 5, 1, 0.3},
      {K_SHELF, 790, 120, 215, 400, 5, 0, 0.3},
      {K_BULB, 470, 90, 40, 40, 0, 0, 0.3},
      {K_RUG, 200, 590, 560, 90, 0, 0, 0.9},
      {K_SOFA, 770, 430, 230, 150, 0, 0, 0.65},
      {K_TABLE, 250, 500, 440, 120, 0, 0, 0.8},
      {K_STRIP, 30, 648, 960, 0, 0, 0, 1.0}},
     {{K_CHAIRBACK, 80, 560, 130, 150, 0, 0, 1}, {K_FRONTPLANT, 870, 500, 170, 280, 0, 0, 1}}},
    {500,
     {{K_WALLSHELF, 90, 210, 290, 14, 0, 0, 0.3},
      {K_WINDOW, 640, 140, 200, 160, 0, 0, 0.35},
      {K_FRAME, 430, 150, 120, 90, 0, 1, 0.2},
      {K_BED, 60, 370, 470, 220, 0, 0, 0.6},
      {K_TABLE, 555, 430, 130, 100, 0, 0, 0.55},
      {K_LAMP, 580, 330, 80, 110, 0, 0, 0.5},
      {K_DRESSER, 740, 360, 250, 170, 0, 0, 0.45},
      {K_RUG, 300, 600, 420, 80, 0, 0, 0.9},
      {K_TRUNK, 600, 555, 210, 95, 0, 0, 0.85},
      {K_STRIP, 30, 648, 560, 0, 0, 0, 1.0}},
     {{K_CURTAIN, 0, 88, 70, 480, 0, 0, 1}, {K_FRONTPLANT, 880, 490, 170, 290, 0, 0, 1}}},
};

// Garden layouts: vegetable patch, greenhouse, pond.
const Design GARDEN_DESIGNS[BG_DESIGNS] = {
    {300,
     {{K_HILL, -100, 170, 620, 160, 0, 0, 0},
      {K_HILL, 420, 200, 760, 140, 0, 1, 0},
      {K_TREE, 760, 40, 230, 330, 0, 0, 0.1},
      {K_FENCE, 0, 250, 1024, 80, 0, 0, 0.2},
      {K_SHED, 30, 150, 220, 300, 0, 0, 0.35},
      {K_SHELF, 265, 300, 170, 170, 2, 1, 0.4},
      {K_SOILROW, 460, 370, 540, 40, 0, 0, 0.45},
      {K_SOILROW, 440, 450, 560, 44, 0, 0, 0.6},
      {K_SOILROW, 300, 535, 700, 48, 0, 0, 0.78},
      {K_STRIP, 30, 560, 250, 0, 0, 0, 0.8},
      {K_STRIP, 30, 648, 960, 0, 0, 0, 1.0}},
     {{K_FRONTPLANT, 880, 480, 170, 300, 0, 0, 1}, {K_REEDS, -10, 560, 160, 210, 0, 0, 1}}},
    {440,
     {{K_GLASSHOUSE, 0, 88, 1024, 352, 0, 0, 0},
      {K_WALLSHELF, 50, 200, 390, 14, 0, 0, 0.3},
      {K_WALLSHELF, 590, 200, 390, 14, 0, 0, 0.3},
      {K_WORKBENCH, 40, 330, 420, 150, 0, 0, 0.45},
      {K_WORKBENCH, 580, 330, 420, 150, 0, 0, 0.45},
      {K_WORKBENCH, 230, 510, 560, 130, 0, 0, 0.8},
      {K_STRIP, 30, 648, 960, 0, 0, 0, 1.0}},
     {{K_FRONTPLANT, -20, 470, 180, 300, 0, 0, 1}, {K_POST, 990, 88, 40, 580, 0, 0, 1}}},
    {300,
     {{K_HILL, -100, 170, 620, 160, 0, 0, 0},
      {K_HILL, 420, 200, 760, 140, 0, 1, 0},
      {K_TREE, 40, 30, 240, 330, 0, 0, 0.1},
      {K_TREE, 780, 50, 220, 310, 0, 1, 0.1},
      {K_BUSH, 300, 250, 200, 100, 0, 0, 0.2},
      {K_FLOWERBED, 720, 330, 280, 44, 0, 0, 0.4},
      {K_STRIP, 300, 360, 420, 0, 0, 0, 0.4},
      {K_BENCH, 50, 390, 210, 60, 0, 0, 0.5},
      {K_POND, 290, 400, 460, 150, 0, 0, 0.6},
      {K_ROCK, 230, 450, 140, 80, 0, 0, 0.65},
      {K_ROCK, 700, 440, 150, 90, 0, 0, 0.65},
      {K_ROCK, 430, 540, 170, 80, 0, 0, 0.8},
      {K_STRIP, 30, 648, 960, 0, 0, 0, 1.0}},
     {{K_REEDS, 850, 470, 190, 300, 0, 0, 1}, {K_FRONTPLANT, -20, 490, 170, 280, 0, 0, 1}}},
};

// Attic layouts: storage, workshop, old nursery.
const Design ATTIC_DESIGNS[BG_DESIGNS] = {
    {520,
     {{K_ROUNDWINDOW, 440, 140, 150, 150, 0, 0, 0.2},
      {K_BULB, 300, 170, 40, 40, 0, 0, 0.3},
      {K_SHELF, 760, 150, 230, 370, 4, 1, 0.35},
      {K_RUG, 280, 610, 420, 80, 0, 0, 0.9},
      {K_CRATE, 50, 320, 130, 100, 0, 1, 0.5},
      {K_CRATE, 40, 420, 160, 130, 0, 0, 0.55},
      {K_SHEET, 480, 380, 230, 170, 0, 0, 0.6},
      {K_TRUNK, 240, 460, 220, 110, 0, 0, 0.65},
      {K_CRATE, 570, 550, 170, 100, 0, 2, 0.85},
      {K_STRIP, 30, 648, 960, 0, 0, 0, 1.0}},
     {{K_POST, -10, 88, 46, 580, 0, 0, 1}}},
    {520,
     {{K_PEGBOARD, 290, 140, 430, 200, 0, 0, 0.25},
      {K_WALLSHELF, 50, 200, 220, 14, 0, 0, 0.3},
      {K_WALLSHELF, 760, 180, 230, 14, 0, 0, 0.3},
      {K_WALLSHELF, 760, 300, 230, 14, 0, 0, 0.3},
      {K_BULB, 500, 100, 40, 40, 0, 0, 0.3},
      {K_WORKBENCH, 250, 400, 520, 160, 0, 0, 0.6},
      {K_CRATE, 40, 460, 170, 140, 0, 1, 0.75},
      {K_TRUNK, 800, 480, 200, 110, 0, 0, 0.75},
      {K_STRIP, 30, 648, 960, 0, 0, 0, 1.0}},
     {{K_POST, 980, 88, 50, 580, 0, 0, 1}, {K_CHAIRBACK, 430, 590, 140, 120, 0, 0, 1}}},
    {520,
     {{K_ROUNDWINDOW, 700, 130, 140, 140, 0, 0, 0.2},
      {K_MIRROR, 330, 170, 110, 160, 0, 0, 0.3},
      {K_SHELF, 40, 140, 230, 380, 4, 0, 0.35},
      {K_DRESSER, 730, 350, 260, 170, 0, 0, 0.45},
      {K_RUG, 300, 600, 420, 80, 0, 0, 0.9},
      {K_SHEET, 460, 360, 200, 170, 0, 0, 0.55},
      {K_TRUNK, 290, 480, 240, 120, 0, 0, 0.7},
      {K_CRATE, 640, 540, 160, 110, 0, 2, 0.85},
      {K_STRIP, 30, 648, 960, 0, 0, 0, 1.0}},
     {{K_POST, 990, 88, 46, 580, 0, 0, 1}, {K_FRONTPLANT, -20, 500, 160, 270, 0, 0, 1}}},
};

// Kitchen layouts: counters and fridge, island, dresser.
const Design KITCHEN_DESIGNS[BG_DESIGNS] = {
    {540,
     {{K_CABINET, 0, 96, 400, 150, 0, 0, 0.2},
      {K_WALLSHELF, 20, 290, 360, 14, 0, 0, 0.3},
      {K_WINDOW, 450, 140, 220, 160, 0, 1, 0.35},
      {K_SHELF, 720, 150, 150, 200, 2, 0, 0.3},
      {K_FRIDGE, 870, 250, 140, 420, 0, 0, 0.5},
      {K_COUNTER, 0, 410, 380, 160, 0, 0, 0.5},
      {K_STOVE, 380, 410, 170, 160, 0, 0, 0.5},
      {K_COUNTER, 550, 410, 320, 160, 0, 1, 0.5},
      {K_TABLE, 330, 585, 300, 60, 0, 0, 0.9},
      {K_STRIP, 30, 650, 900, 0, 0, 0, 1.0}},
     {{K_CHAIRBACK, 640, 585, 120, 140, 0, 0, 1}, {K_CURTAIN, 0, 88, 50, 330, 0, 0, 1}}},
    {520,
     {{K_WINDOW, 90, 130, 320, 170, 0, 0, 0.35},
      {K_CABINET, 450, 100, 260, 140, 0, 1, 0.2},
      {K_WALLSHELF, 460, 290, 240, 14, 0, 0, 0.3},
      {K_SHELF, 730, 110, 270, 430, 4, 1, 0.35},
      {K_COUNTER, 0, 400, 710, 150, 0, 1, 0.45},
      {K_COUNTER, 170, 560, 540, 120, 0, 0, 0.85},
      {K_STRIP, 730, 645, 260, 0, 0, 0, 1.0}},
     {{K_FRONTPLANT, 880, 490, 170, 290, 0, 0, 1}}},
    {530,
     {{K_SHELF, 30, 100, 260, 450, 4, 0, 0.35},
      {K_WALLSHELF, 330, 160, 250, 14, 0, 0, 0.3},
      {K_WALLSHELF, 330, 260, 250, 14, 0, 0, 0.3},
      {K_WINDOW, 650, 140, 220, 160, 0, 0, 0.35},
      {K_COUNTER, 300, 400, 160, 160, 0, 1, 0.5},
      {K_STOVE, 460, 400, 170, 160, 0, 0, 0.5},
      {K_COUNTER, 630, 400, 394, 160, 0, 1, 0.5},
      {K_TABLE, 420, 575, 300, 70, 0, 0, 0.9},
      {K_STRIP, 30, 650, 380, 0, 0, 0, 1.0}},
     {{K_CURTAIN, 970, 88, 60, 330, 0, 0, 1}, {K_CHAIRBACK, 750, 590, 120, 130, 0, 0, 1}}},
};

// Seashore layouts: harbour, beach, rock pools.
const Design SEA_DESIGNS[BG_DESIGNS] = {
    {400,
     {{K_BOAT, 600, 250, 170, 70, 0, 0, 0.1},
      {K_HUT, 800, 200, 200, 260, 0, 0, 0.35},
      {K_PIER, 0, 300, 520, 130, 0, 0, 0.35},
      {K_CRATE, 60, 220, 110, 80, 0, 1, 0.3},
      {K_CRATE, 340, 430, 150, 110, 0, 0, 0.6},
      {K_ROCK, 560, 440, 170, 100, 0, 0, 0.65},
      {K_TOWEL, 120, 520, 210, 80, 0, 1, 0.75},
      {K_STRIP, 30, 648, 960, 0, 0, 0, 1.0}},
     {{K_RAILING, -10, 590, 420, 100, 0, 0, 1}, {K_BOW, 820, 520, 220, 160, 0, 0, 1}}},
    {410,
     {{K_PALM, -30, 180, 220, 420, 0, 0, 0.3},
      {K_HUT, 790, 190, 210, 270, 0, 1, 0.35},
      {K_UMBRELLA, 420, 260, 240, 200, 0, 0, 0.45},
      {K_ROCK, 220, 430, 150, 90, 0, 0, 0.5},
      {K_TOWEL, 380, 470, 240, 90, 0, 0, 0.65},
      {K_TOWEL, 650, 500, 210, 80, 0, 2, 0.7},
      {K_STRIP, 40, 560, 300, 0, 0, 0, 0.8},
      {K_STRIP, 30, 648, 960, 0, 0, 0, 1.0}},
     {{K_REEDS, -10, 540, 170, 230, 0, 0, 1}, {K_FRONTROCK, 860, 560, 190, 150, 0, 0, 1}}},
    {330,
     {{K_BOAT, 160, 200, 150, 60, 0, 0, 0.1},
      {K_ROCK, 20, 300, 240, 130, 0, 0, 0.35},
      {K_ROCK, 700, 290, 300, 140, 0, 0, 0.35},
      {K_POOL, 250, 390, 260, 90, 0, 0, 0.5},
      {K_ROCK, 520, 370, 200, 120, 0, 0, 0.5},
      {K_POOL, 650, 500, 280, 100, 0, 0, 0.7},
      {K_ROCK, 60, 470, 220, 120, 0, 0, 0.7},
      {K_ROCK, 330, 500, 260, 130, 0, 0, 0.8},
      {K_STRIP, 30, 648, 960, 0, 0, 0, 1.0}},
     {{K_FRONTROCK, -30, 560, 230, 170, 0, 0, 1}, {K_FRONTROCK, 830, 590, 220, 150, 0, 0, 1}}},
};

// The layouts of each theme, indexed by Bg_Theme.
const Design* const THEME_DESIGNS[] = {ROOM_DESIGNS, GARDEN_DESIGNS, ATTIC_DESIGNS, KITCHEN_DESIGNS, SEA_DESIGNS};

// This works like Palette_Of, but takes the theme and the design number directly. Theme value 2
// with d 1 gives the attic workshop, whose leading number is 520. Each theme lists three designs,
// so d runs from 0 to 2, and it is not checked. A new theme needs an entry at the same position in
// both THEME_PALETTES and THEME_DESIGNS, or its colours and its layout would come from different
// themes.
const Design& Design_Of(Bg_Theme t, int d) { return THEME_DESIGNS[static_cast<int>(t)][d]; }

// ---- Time of day --------------------------------------------------------------
Bg_Time Time_Of(Bg_Theme t, int variant) {
    // The time of day follows the difficulty: daylight in the first bunch,
    // evening and night taking over in the last, later in a bunch darker.
    static constexpr Bg_Time M = Bg_Time::Morning, D = Bg_Time::Day, E = Bg_Time::Evening, N = Bg_Time::Night;
    // Each row is a theme and each column a variant from 0 to 9. Evenings and nights together grow
    // down the table: 1, 3, 4, 6 and 7 out of ten, and the first row has no night at all. Every
    // row opens with morning or day. Within a row the darkening is a tendency and not a strict
    // order: the first row ends on day after an evening, and the last has a day between two
    // nights.
    static constexpr Bg_Time TIMES[5][10] = {
        {M, D, D, M, D, D, M, D, E, D}, {M, D, D, M, E, D, M, E, D, N}, {D, M, D, E, D, M, E, N, D, E},
        {M, D, E, D, N, E, D, N, E, N}, {D, E, N, M, E, N, E, N, D, N},
    };
    // Neither index is checked, so variant must be 0 to 9 and the theme one of the five rows.
    // Theme value 3 with variant 4 gives night; theme value 4 with variant 8 gives day. The same
    // arguments always give the same time, since nothing random or stored is involved.
    return TIMES[static_cast<int>(t)][variant];
}

// The sky and the daylight of each time of day, indexed by Bg_Time
// (morning, day, evening, night).
const Sky SKIES[] = {
    {Hex(0x8CCBF0), Hex(0xFDE3C0)},
    {Hex(0x4FA6E8), Hex(0xC8E9FA)},
    {Hex(0x5B4E9A), Hex(0xF9A36A)},
    {Hex(0x0E1A3F), Hex(0x34508A)},
};
// Day is 1.0 throughout, so multiplying by it changes nothing, and no factor exceeds 1.0, so the
// others can only darken. A value of 200 in all three places becomes 172, 144, 124 in the evening
// and 100, 108, 144 at night: the evening favours the first factor, the night the third. The rows
// must stay in the same order as SKIES.
const Bg_Light_Mul DAYLIGHT[] = {
    {1.0, 0.96, 0.88},
    {1.0, 1.0, 1.0},
    {0.86, 0.72, 0.62},
    {0.50, 0.54, 0.72},
};

// The pair of colours is returned by value, so a caller can alter its copy without touching the
// table. Evening, the third row, gives 5B4E9A and F9A36A.
Sky Sky_Of(Bg_Time t) { return SKIES[static_cast<int>(t)]; }

// It uses the same index as Sky_Of, so passing one Bg_Time to both gives a sky and a light that
// belong together. Taking the two from different times would, for instance, put full daylight
// under a night sky.
Bg_Light_Mul Daylight_Of(Bg_Time t) { return DAYLIGHT[static_cast<int>(t)]; }

}  // namespace scenes
