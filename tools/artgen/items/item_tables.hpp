#pragma once
// The items' looks as data: for every display name its pictures (a glyph,
// or a drawing and the glyphs it paints), its usual size and turn, whether
// it may be mirrored and how it is tinted; the look-alike glyphs the
// clutter must leave out; the colours drawn looks take.
//
//   for (const items::Look& look : items::Looks()) ...   // in table order
//   items::Pick(rng, items::WOODS);                      // a wood colour
//
// Read by item_art.cpp (which finds a name's look and paints it) and by
// the looks themselves (their colours).
#include <span>

#include "tools/artgen/painting/colour.hpp"

namespace items {

struct Look_Ctx;

using Draw_Fn = void (*)(Look_Ctx&);

enum class Tints {
    None,     // the glyph's own colours
    Soft,     // a little lighter or darker
    Colours,  // now and then another colour
    Plush,    // the soft-toy shades: honey, cream, grey, pink, sky
};

/// One picture a name may take: a plain glyph (Draw is Look_Emoji; '|'
/// between glyphs that are the same picture, one chosen at random) or a
/// drawing, with the glyphs that drawing paints.
struct Form {
    const char* Glyphs;
    Draw_Fn Draw;
};

struct Look {
    const char* Names;  // display names sharing this look, '|' between
    Form Forms[3];      // the pictures, taken in turn by the name's occurrences
    double Size;        // usual glyph cell, pixels
    double Max_Angle;   // turned up to this many degrees either way
    bool Flip;          // may be mirrored
    Tints Tint;
};

/// Every look, in table order; the first whose Names hold a name is its look.
std::span<const Look> Looks();
/// What a name no look knows gets: a plain tag.
const Look& Fallback_Look();

/// Glyphs that show what a name means though its pictures do not paint them
/// (a chestnut passes for a walnut, a purse for a wallet, a medal for a
/// coin): clutter must not show these either.
struct Look_Alike {
    const char* Names;
    const char* Glyphs;
};
std::span<const Look_Alike> Look_Alikes();

// ---------------------------------------------------------------------------
// Colours a tinted or drawn item may take.
extern const Rgb PALETTE[8];
extern const Rgb WOODS[4];
extern const Rgb LEATHERS[4];
extern const Rgb METALS[3];
inline constexpr Rgb GOLD = {0.93, 0.72, 0.20};
/// The soft-toy shades a plush look is tinted with: honey, cream, grey, pink, sky.
extern const Rgb PLUSH[5];

}  // namespace items
