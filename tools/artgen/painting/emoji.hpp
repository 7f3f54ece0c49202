#pragma once
// Colour emoji glyphs painted into cairo: the shared look of the items and
// of the look-alike decoys in the pictures.
//
//   Draw_Emoji(cr, "🦉", 64, 64, 72, -12);             // an owl, 72 px, tilted left
//   Emoji_Style gold; gold.Tint = {0.95, 0.75, 0.2}; gold.Tint_Amount = 0.8;
//   Draw_Emoji(cr, "🐦", 64, 64, 60, 0, gold);         // a golden bird
//   if (!Emoji_Available("🪢")) { ...draw it yourself... }
//
// The glyphs come from the colour emoji font of the system (a bitmap font
// with one strike); QM_EMOJI_FONT names another file. Sequences (ZWJ,
// variation selectors) are shaped, so "🐦‍⬛" is one black bird. Safe to call
// from several threads. Without the font nothing is drawn, Emoji_Available
// answers false and Emoji_Font_Error says why.
#include <cairo.h>

#include <string>

#include "tools/artgen/painting/colour.hpp"

/// Colour changes applied to the glyph's pixels before painting.
struct Emoji_Style {
    Rgb Tint{1, 1, 1};       // colour the glyph is pulled towards, keeping its shading
    double Tint_Amount = 0;  // 0 = the glyph's own colours, 1 = fully tinted
    double Brightness = 1;   // multiplies the colours (0.8 darker, 1.2 lighter)
    double Alpha = 1;        // overall opacity
    bool Flip_X = false;     // mirror left to right (before the rotation)
};

/// Paints `utf8` centred at (cx, cy). size_px is the height of the glyph's
/// full cell (a typical emoji fills most of it); angle_deg turns it clockwise
/// as seen on the image.
void Draw_Emoji(cairo_t* cr, const std::string& utf8, double cx, double cy, double size_px, double angle_deg,
                const Emoji_Style& style = {});

/// True when the font draws `utf8` as one colour glyph (every code point
/// present, a ZWJ sequence joined into one picture).
bool Emoji_Available(const std::string& utf8);

/// Empty when the font loaded, else a one-line reason naming the file.
std::string Emoji_Font_Error();
