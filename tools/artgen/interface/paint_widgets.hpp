#pragma once
// The interface's building blocks in one look: glossy round and pill
// buttons, wooden boards with a cream inside, dark plates for white read-outs,
// ribbons for titles, and white outlined icons.
//
//   paint::Canvas c(74, 74);
//   paint::Round_Button(c, 37, 36, 32, paint::kBlue);
//   paint::Icon(c.cr, paint::Icon_Kind::Pause, 37, 35, 34);
//   c.Save(dir + "/Pause_Btn.png");
#include <string>

#include "tools/artgen/interface/paint_base.hpp"

namespace paint {

// The palette every image draws from.
inline const Rgb kWood = Hex(0xb8743a);
inline const Rgb kWoodDark = Hex(0x6b3a17);
inline const Rgb kCream = Hex(0xfff4dc);
inline const Rgb kCreamDeep = Hex(0xf3d9a8);
inline const Rgb kInk = Hex(0x541e03);  // the brown of the words on cream (84, 30, 3)
inline const Rgb kGreen = Hex(0x5cbf2a);
inline const Rgb kOrange = Hex(0xf59a1b);
inline const Rgb kRed = Hex(0xe8473b);
inline const Rgb kBlue = Hex(0x2f9be0);
inline const Rgb kPurple = Hex(0x9b5de5);
inline const Rgb kTeal = Hex(0x20a39e);
inline const Rgb kGold = Hex(0xffc93c);
inline const Rgb kWhite = Hex(0xffffff);

/// A round button: shadow, dark rim, domed body, gloss.
void Round_Button(Canvas& c, double cx, double cy, double r, Rgb base);
/// How far a round button's blurred shadow reaches past its circle, in design
/// units: a canvas with less room around the button cuts the shadow off.
double Round_Button_Shadow_Reach(double r);
/// A pill (or rounded box when h is large) button with a lower lip.
void Pill_Button(Canvas& c, double x, double y, double w, double h, Rgb base, double radius = -1);
/// How far a pill button's blurred shadow reaches past its box, as above.
double Pill_Button_Shadow_Reach(double h);
/// Wooden frame of width `frame` around a cream panel; soft shadow around it.
void Wood_Board(Canvas& c, double x, double y, double w, double h, double radius, double frame);
/// Wooden strip with grain (header and footer).
void Wood_Strip(cairo_t* cr, double x, double y, double w, double h, unsigned seed);
/// Dark translucent plate with a light rim, behind white read-outs.
void Plate(Canvas& c, double x, double y, double w, double h, double radius);
/// Cream parchment slot behind brown words: a wood band above and below, a
/// dark rim of `side_rim` pixels at the ends.
void Cream_Slot(Canvas& c, double x, double y, double w, double h, double radius, double side_rim);
/// Title ribbon with folded tails and the words on it.
void Ribbon(Canvas& c, double cx, double cy, double w, double h, Rgb base, const std::string& words, double text_size);
/// A gold star with a rim and shine (filled = true) or an inset dark slot.
void Star(Canvas& c, double cx, double cy, double r, bool filled);
/// A wrapped gift box with a bow.
void Gift_Box(Canvas& c, double cx, double cy, double size);
/// A four-pointed glint of light in `colour`, filled.
void Sparkle(cairo_t* cr, double x, double y, double r, Rgb colour, double alpha = 0.95);

enum class Icon_Kind {
    Play,
    Pause,
    Home,
    Back,
    Close,
    Restart,
    Gear,
    Speaker_On,
    Speaker_Off,
    Grid,
    Share,
    Bulb,
    Video,
    Podium,
    Star,
    Next,
    Note
};
/// A white icon with a dark outline, centred at (cx, cy) in a box of size s.
void Icon(cairo_t* cr, Icon_Kind kind, double cx, double cy, double s, Rgb fill = kWhite, Rgb outline = Hex(0x3a2410),
          double outline_w = -1);

}  // namespace paint
