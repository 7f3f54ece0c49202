// Drawn looks: things with no glyph, or whose glyph does not show the
// thing, drawn in the glyphs' style.
#include <algorithm>
#include <cctype>
#include <cmath>

#include "tools/artgen/items/item_looks.hpp"
#include "tools/artgen/items/item_tables.hpp"
#include "tools/artgen/painting/index.hpp"

namespace items {

// An ink bottle: squat glass showing the ink in mid tones (a near-black
// bottle with a white label was the darkest and brightest thing of its
// pile and found at once), a cork or a cap, a small parchment label.
void Look_Ink_Bottle(Look_Ctx& c) {
    static const Rgb INKS[] = {{0.24, 0.32, 0.56}, {0.32, 0.30, 0.32}, {0.56, 0.22, 0.24}, {0.20, 0.44, 0.34}};
    // The stopper is picked from the same generator further down, so a draw added or moved here
    // changes what the same item gets later on.
    Rgb ink = Pick(c.rng, INKS);
    cairo_t* cr = c.cr;
    // The shape that follows is laid out in box coordinates up to Leave_Box. No look returns
    // early, so the two calls stay paired.
    Enter_Box(c);
    // The neck spans 34 to 60 downwards. The stopper, painted next, covers its top 4 units and the
    // body its last 8, so neither joint shows.
    Rounded_Rect(cr, 46, 34, 36, 26, 5);
    Fill_Outline(cr, Lighter(ink, 0.35));
    Rounded_Rect(cr, 40, 14, 48, 24, 7);
    Fill_Outline(cr, c.rng.pick(2) ? Rgb{0.70, 0.50, 0.28} : Rgb{0.36, 0.30, 0.26});
    Rounded_Rect(cr, 26, 52, 76, 64, 14);
    Fill_Outline(cr, ink);
    Rounded_Rect(cr, 42, 72, 44, 26, 4);
    Fill_Outline(cr, {0.86, 0.78, 0.60}, 3);
    // A drop of ink on the label.
    cairo_move_to(cr, 64, 74);
    // From the tip at (64, 74) down the right side. With y pointing down, the arc from 0 to PI
    // runs through the bottom, from (71, 87) to (57, 87), and the last curve mirrors the first
    // back to the tip.
    cairo_curve_to(cr, 68, 81, 71, 84, 71, 87);
    cairo_arc(cr, 64, 87, 7, 0, PI);
    cairo_curve_to(cr, 57, 84, 60, 81, 64, 74);
    Set(cr, ink);
    cairo_fill(cr);
    Rounded_Rect(cr, 32, 58, 8, 50, 4);
    Shine(cr, 0.25);
    Leave_Box(c);
}

// A closed belt seen from slightly above, painted back to front: the shaded far half, the near
// half with its stitches, the loose end, and last the buckle that covers where they meet.
void Look_Belt(Look_Ctx& c) {
    cairo_t* cr = c.cr;
    Rgb leather = Pick(c.rng, LEATHERS);
    Rgb buckle = c.rng.pick(3) ? GOLD : Rgb{0.74, 0.76, 0.80};
    Enter_Box(c);
    // Adds part of a flattened circle to the path, 48 wide and about 25 high from its centre. The
    // squeeze is undone before the caller strokes, otherwise the strap would be thinner at the
    // front and back than at the sides.
    auto loop = [&](double a0, double a1) {
        cairo_save(cr);
        cairo_translate(cr, 64, 60);
        cairo_scale(cr, 1, 0.52);
        cairo_new_sub_path(cr);
        cairo_arc(cr, 0, 0, 48, a0, a1);
        cairo_restore(cr);
    };
    // Back half of the loop first, in its shadow.
    loop(PI, 2 * PI);
    Stroke_Outline(cr, Shade(leather, 0.72), 14);
    loop(0, PI);
    Stroke_Outline(cr, leather, 14);
    // Stitching along the front.
    loop(0.25, PI - 0.25);
    cairo_set_source_rgba(cr, 1, 0.95, 0.8, 0.55);
    cairo_set_line_width(cr, 1.6);
    double dash[] = {4, 4};
    cairo_set_dash(cr, dash, 2, 0);
    cairo_stroke(cr);
    // The dash pattern stays set on the context after a stroke, so without this reset the loose
    // end and the prong would be dashed too.
    cairo_set_dash(cr, nullptr, 0, 0);
    // The free end, with its holes.
    cairo_move_to(cr, 62, 85);
    cairo_line_to(cr, 112, 98);
    Stroke_Outline(cr, leather, 14);
    // The holes follow the slope of the loose end, which drops 13 over 50: a step of 9 across
    // needs about 2.3 down, giving (82, 90.5), (91, 92.8) and (100, 95.1).
    for (int i = 0; i < 3; ++i) {
        cairo_arc(cr, 82 + i * 9, 90.5 + i * 2.3, 2.2, 0, 2 * PI);
        Set(cr, Shade(leather, 0.35));
        cairo_fill(cr);
    }
    // Buckle frame and prong.
    Rounded_Rect(cr, 42, 72, 26, 28, 5);
    // Both rectangles are in one path, and the even-odd rule leaves the inner one unpainted. It is
    // inset by 6 on each side, so the strap shows through a frame of even width.
    Rounded_Rect(cr, 48, 78, 14, 16, 3);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    Fill_Outline(cr, buckle, 3);
    // The fill rule also outlives the fill. Back to winding, so that later overlapping shapes do
    // not get holes.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    cairo_move_to(cr, 44, 86);
    cairo_line_to(cr, 66, 86);
    cairo_set_source_rgb(cr, Shade(buckle, 0.6).r, Shade(buckle, 0.6).g, Shade(buckle, 0.6).b);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    Leave_Box(c);
}

// The stem and mouthpiece go first, so that the bowl hides the stem's end at (80, 88). The opening
// and the ember are then laid on the bowl's top edge.
void Look_Pipe(Look_Ctx& c) {
    cairo_t* cr = c.cr;
    Rgb wood = Pick(c.rng, WOODS);
    Enter_Box(c);
    // The smoke starts at y 30, the top of the opening's ellipse (36 less 6). As it is painted
    // before the bowl, it seems to rise from behind the front rim.
    if (c.rng.pick(2)) {
        // A curl of smoke.
        cairo_move_to(cr, 88, 30);
        cairo_curve_to(cr, 80, 20, 96, 14, 88, 4);
        cairo_set_source_rgba(cr, 0.7, 0.7, 0.72, 0.8);
        cairo_set_line_width(cr, 5);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
    }
    // Starts at (28, 60), where the dark mouthpiece ends, so the two strokes meet. A change to one
    // point needs the same change to the other.
    cairo_move_to(cr, 28, 60);
    cairo_curve_to(cr, 46, 64, 60, 88, 80, 88);
    Stroke_Outline(cr, wood, 9);
    cairo_move_to(cr, 10, 56);
    cairo_line_to(cr, 28, 60);
    Stroke_Outline(cr, {0.14, 0.12, 0.12}, 9);
    cairo_move_to(cr, 68, 36);
    cairo_line_to(cr, 108, 36);
    cairo_curve_to(cr, 108, 70, 106, 100, 88, 100);
    cairo_curve_to(cr, 72, 100, 68, 74, 68, 36);
    cairo_close_path(cr);
    Fill_Outline(cr, wood);
    Ellipse(cr, 88, 36, 20, 6);
    Fill_Outline(cr, {0.22, 0.12, 0.06}, 3);
    Ellipse(cr, 88, 37, 9, 2.6);
    cairo_set_source_rgb(cr, 0.98, 0.50, 0.12);
    cairo_fill(cr);
    Rounded_Rect(cr, 73, 44, 6, 40, 3);
    Shine(cr, 0.3);
    Leave_Box(c);
}

// Painted from back to front: carriage, barrel, wheel, then perhaps the balls. The wheel overlaps
// both carriage and barrel, so it has to come after them.
void Look_Warcannon(Look_Ctx& c) {
    cairo_t* cr = c.cr;
    Rgb iron = c.rng.pick(3) ? Rgb{0.26, 0.28, 0.31} : Rgb{0.62, 0.42, 0.20};  // iron or bronze
    Rgb wood = Pick(c.rng, WOODS);
    Enter_Box(c);
    // Carriage under the barrel.
    cairo_move_to(cr, 22, 84);
    cairo_line_to(cr, 78, 70);
    cairo_line_to(cr, 86, 96);
    cairo_line_to(cr, 26, 106);
    cairo_close_path(cr);
    Fill_Outline(cr, wood);
    // Barrel, raised towards the right.
    cairo_save(cr);
    cairo_translate(cr, 44, 74);
    // The barrel is drawn lying flat around its pivot at (44, 74). As y points down, a negative
    // angle lifts the right end: the point 62 along the barrel lands near (101, 49).
    cairo_rotate(cr, -24 * PI / 180);
    cairo_move_to(cr, -22, -15);
    cairo_line_to(cr, 62, -10);
    cairo_line_to(cr, 62, 10);
    cairo_line_to(cr, -22, 15);
    cairo_close_path(cr);
    Fill_Outline(cr, iron);
    Rounded_Rect(cr, 58, -14, 12, 28, 4);
    Fill_Outline(cr, Shade(iron, 1.15));
    cairo_arc(cr, -26, 0, 8, 0, 2 * PI);
    Fill_Outline(cr, iron);
    Rounded_Rect(cr, 14, -13, 6, 26, 2);
    Fill_Outline(cr, Shade(iron, 1.2), 2);
    Rounded_Rect(cr, -16, -11, 70, 5, 2.5);
    Shine(cr, 0.35);
    cairo_restore(cr);
    // Spoked wheel.
    cairo_arc(cr, 54, 98, 22, 0, 2 * PI);
    Fill_Outline(cr, Shade(wood, 0.8));
    cairo_arc(cr, 54, 98, 15, 0, 2 * PI);
    Set(cr, Lighter(wood, 0.15));
    cairo_fill(cr);
    // Six spokes, 60 degrees apart, turned by 0.3 radians so that none is level or upright. They
    // reach 17 from the centre, 2 past the light disc and onto the rim, and the hub drawn later
    // hides where they cross.
    for (int i = 0; i < 6; ++i) {
        double a = i * PI / 3 + 0.3;
        cairo_move_to(cr, 54, 98);
        cairo_line_to(cr, 54 + 17 * std::cos(a), 98 + 17 * std::sin(a));
    }
    Set(cr, Shade(wood, 0.55));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    cairo_arc(cr, 54, 98, 5, 0, 2 * PI);
    Fill_Outline(cr, {0.3, 0.3, 0.32}, 2);
    // A few balls beside it.
    if (c.rng.pick(2)) {
        // Two balls 16 apart with a third midway above them. Its centre is about 15.3 from each of
        // theirs, just over two radii of 7.5, so the stack touches without the balls covering each
        // other.
        const double balls[3][2] = {{98, 112}, {114, 112}, {106, 99}};
        for (const auto& b : balls) {
            cairo_arc(cr, b[0], b[1], 7.5, 0, 2 * PI);
            Fill_Outline(cr, {0.18, 0.18, 0.2}, 2.5);
            cairo_arc(cr, b[0] - 2.5, b[1] - 2.5, 2.2, 0, 2 * PI);
            Shine(cr, 0.5);
        }
    }
    Leave_Box(c);
}

// The handle and tines are painted before the head bar, which covers the handle's foot and the
// tops of the tines. The brace comes last, over the bar.
void Look_Rake(Look_Ctx& c) {
    cairo_t* cr = c.cr;
    Rgb wood = Pick(c.rng, WOODS);
    Rgb metal = c.rng.pick(2) ? Pick(c.rng, METALS) : Pick(c.rng, PALETTE);
    Enter_Box(c);
    Rounded_Rect(cr, 59, 2, 10, 96, 5);
    Fill_Outline(cr, wood);
    Rounded_Rect(cr, 61, 8, 3, 84, 1.5);
    Shine(cr, 0.3);
    // Tines stand at x 28, 37 and so on to 100, with the fifth at 64 under the handle. Each
    // narrows from 5 to 2, and its top at 100 lies under the bar, which ends at 104.
    for (int i = 0; i < 9; ++i) {
        double x = 28 + i * 9;
        cairo_move_to(cr, x - 2.5, 100);
        cairo_line_to(cr, x + 2.5, 100);
        cairo_line_to(cr, x + 1, 124);
        cairo_line_to(cr, x - 1, 124);
        cairo_close_path(cr);
        Fill_Outline(cr, metal, 2.5);
    }
    Rounded_Rect(cr, 20, 92, 88, 12, 5);
    Fill_Outline(cr, metal, 3);
    cairo_move_to(cr, 46, 93);
    cairo_line_to(cr, 64, 80);
    cairo_line_to(cr, 82, 93);
    Set(cr, Shade(metal, 0.6));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    Leave_Box(c);
}

// Grip, shaft, blade and collar, from the top down. The shaft ends at y 84 exactly where the blade
// begins, and the collar from 76 to 88 is painted last to cover that seam.
void Look_Shovel(Look_Ctx& c) {
    cairo_t* cr = c.cr;
    Rgb wood = Pick(c.rng, WOODS);
    Rgb blade = c.rng.pick(3) ? Pick(c.rng, METALS) : Pick(c.rng, PALETTE);
    Enter_Box(c);
    Rounded_Rect(cr, 46, 4, 36, 22, 8);
    // The hand hole, cut out of the grip by the even-odd rule, which must be set back before the
    // shaft is filled.
    Rounded_Rect(cr, 53, 10, 22, 10, 4);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    Fill_Outline(cr, Shade(wood, 0.8), 3);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    Rounded_Rect(cr, 59, 22, 10, 62, 4);
    Fill_Outline(cr, wood);
    cairo_move_to(cr, 42, 84);
    cairo_line_to(cr, 86, 84);
    cairo_curve_to(cr, 90, 104, 80, 116, 64, 126);
    cairo_curve_to(cr, 48, 116, 38, 104, 42, 84);
    cairo_close_path(cr);
    Fill_Outline(cr, blade);
    Rounded_Rect(cr, 55, 76, 18, 12, 3);
    Fill_Outline(cr, Shade(blade, 0.8), 3);
    cairo_move_to(cr, 50, 92);
    cairo_curve_to(cr, 48, 104, 54, 112, 60, 116);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.45);
    cairo_set_line_width(cr, 4);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    Leave_Box(c);
}

// One cross outline finished in two ways: flat wood with grain, or metal with a gradient and its
// own rim. The chosen kind also decides the tint of the figure.
void Look_Crucifix(Look_Ctx& c) {
    cairo_t* cr = c.cr;
    int kind = c.rng.pick(3);  // wood, gold, silver
    Rgb base = kind == 0 ? Pick(c.rng, WOODS) : kind == 1 ? GOLD : Rgb{0.78, 0.80, 0.84};
    Enter_Box(c);
    // The twelve corners in order around the outline. Both beams are 20 thick and centred on x 64,
    // so moving a corner means moving its mirror image too.
    const double pts[12][2] = {{54, 6},   {74, 6},   {74, 32}, {102, 32}, {102, 52}, {74, 52},
                               {74, 122}, {54, 122}, {54, 52}, {26, 52},  {26, 32},  {54, 32}};
    cairo_move_to(cr, pts[0][0], pts[0][1]);
    for (int i = 1; i < 12; ++i) cairo_line_to(cr, pts[i][0], pts[i][1]);
    cairo_close_path(cr);
    if (kind == 0) {
        Fill_Outline(cr, base);
        // Grain along both beams.
        Set(cr, Shade(base, 0.7), 0.8);
        cairo_set_line_width(cr, 1.5);
        for (double x : {60.0, 67.0}) {
            cairo_move_to(cr, x, 10);
            cairo_line_to(cr, x + 1, 118);
        }
        for (double y : {38.0, 46.0}) {
            cairo_move_to(cr, 30, y);
            cairo_line_to(cr, 98, y + 1);
        }
        cairo_stroke(cr);
    } else {
        // The gradient runs from the top left to the bottom right corner of the cross's bounds,
        // light to dark, so both beams share one sheen.
        cairo_pattern_t* g = cairo_pattern_create_linear(26, 6, 102, 122);
        cairo_pattern_add_color_stop_rgb(g, 0, Lighter(base, 0.5).r, Lighter(base, 0.5).g, Lighter(base, 0.5).b);
        cairo_pattern_add_color_stop_rgb(g, 0.5, base.r, base.g, base.b);
        cairo_pattern_add_color_stop_rgb(g, 1, Shade(base, 0.7).r, Shade(base, 0.7).g, Shade(base, 0.7).b);
        cairo_set_source(cr, g);
        // The path is kept for the rim stroke below; a plain cairo_fill would clear it and leave
        // the metal cross without an edge.
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(g);
        Set(cr, Shade(base, RIM_SHADE));
        cairo_set_line_width(cr, 4 * RIM_WIDTH);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
    }
    // The figure, small and pale.
    if (c.rng.pick(3)) {
        Rgb body = kind == 1 ? Rgb{0.98, 0.88, 0.55} : Rgb{0.94, 0.86, 0.72};
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_move_to(cr, 36, 40);
        cairo_curve_to(cr, 50, 46, 78, 46, 92, 40);
        cairo_move_to(cr, 64, 46);
        cairo_line_to(cr, 64, 84);
        cairo_move_to(cr, 64, 84);
        cairo_line_to(cr, 64, 106);
        Stroke_Outline(cr, body, 5, 2.5);
        cairo_arc(cr, 64, 36, 5.5, 0, 2 * PI);
        Fill_Outline(cr, body, 2);
    }
    Rounded_Rect(cr, 56, 10, 4, 20, 2);
    Rounded_Rect(cr, 30, 34, 22, 4, 2);
    Shine(cr, 0.4);
    Leave_Box(c);
}

// The handle, body, foot band, lid and knob are centred on x 62, which leaves the spout room to
// reach 120. Handle and spout go first so that the body covers the spout's base.
void Look_Kettle(Look_Ctx& c) {
    // Reds, blues, purples, pinks, orange, steel: never the greens of the
    // watering cans, which share a level with a kettle.
    static const Rgb KETTLES[] = {{0.86, 0.22, 0.20},
                                  {0.20, 0.45, 0.88},
                                  {0.56, 0.30, 0.76},
                                  {0.96, 0.56, 0.14},
                                  {0.94, 0.44, 0.64}};
    cairo_t* cr = c.cr;
    Rgb body = c.rng.pick(3) ? Pick(c.rng, KETTLES) : Pick(c.rng, METALS);
    Enter_Box(c);
    cairo_move_to(cr, 32, 58);
    cairo_curve_to(cr, 28, 10, 96, 10, 92, 58);
    Stroke_Outline(cr, {0.20, 0.18, 0.18}, 7);
    cairo_move_to(cr, 86, 74);
    cairo_line_to(cr, 114, 46);
    cairo_line_to(cr, 120, 52);
    cairo_line_to(cr, 96, 98);
    cairo_close_path(cr);
    Fill_Outline(cr, body);
    cairo_move_to(cr, 18, 112);
    cairo_curve_to(cr, 12, 74, 32, 48, 62, 48);
    cairo_curve_to(cr, 92, 48, 112, 74, 106, 112);
    cairo_close_path(cr);
    Fill_Outline(cr, body);
    Rounded_Rect(cr, 18, 104, 88, 10, 4);
    Fill_Outline(cr, Shade(body, 0.7), 3);
    Ellipse(cr, 62, 50, 22, 6);
    Fill_Outline(cr, Shade(body, 0.85), 3);
    cairo_arc(cr, 62, 42, 6, 0, 2 * PI);
    Fill_Outline(cr, {0.2, 0.18, 0.18}, 3);
    Ellipse(cr, 40, 72, 8, 14);
    Shine(cr, 0.4);
    Leave_Box(c);
}

void Look_Mug(Look_Ctx& c) {
    cairo_t* cr = c.cr;
    Rgb glaze = Pick(c.rng, PALETTE);
    // The palette draw above has already been made, so the off-white glaze replaces a colour
    // without altering how many draws follow.
    if (c.rng.pick(4) == 0) glaze = {0.95, 0.94, 0.90};
    Enter_Box(c);
    cairo_new_sub_path(cr);
    // The right half of a circle, from (90, 52) round to (90, 92). Both ends lie under the body,
    // which reaches x 92 and is painted over them.
    cairo_arc(cr, 90, 72, 20, -PI / 2, PI / 2);
    Stroke_Outline(cr, glaze, 10);
    Rounded_Rect(cr, 24, 34, 68, 80, 10);
    Fill_Outline(cr, glaze);
    // A value of 2 matches neither branch and leaves the mug plain.
    int deco = c.rng.pick(3);
    if (deco == 0) {
        cairo_rectangle(cr, 26, 62, 64, 10);
        Set(cr, Lighter(glaze, 0.75));
        cairo_fill(cr);
    } else if (deco == 1) {
        // A heart on the side.
        cairo_move_to(cr, 58, 96);
        cairo_curve_to(cr, 40, 84, 42, 64, 58, 72);
        cairo_curve_to(cr, 74, 64, 76, 84, 58, 96);
        // The off-white glaze sums to 0.95 + 0.94 + 0.90 = 2.79, above 2.6, and gets a red heart,
        // because a lighter one would hardly show on it.
        Set(cr, glaze.r + glaze.g + glaze.b > 2.6 ? Rgb{0.86, 0.22, 0.2} : Lighter(glaze, 0.8));
        cairo_fill(cr);
    }
    Ellipse(cr, 58, 36, 33, 8);
    Fill_Outline(cr, Shade(glaze, 0.85), 3);
    Ellipse(cr, 58, 37, 27, 5.5);
    cairo_set_source_rgb(cr, 0.36, 0.20, 0.10);
    cairo_fill(cr);
    Rounded_Rect(cr, 30, 46, 7, 56, 3.5);
    Shine(cr, 0.38);
    Leave_Box(c);
}

void Look_Coffee_Beans(Look_Ctx& c) {
    cairo_t* cr = c.cr;
    // One row per bean: x, y and tilt in degrees.
    static const double SPOTS[5][3] = {{44, 50, -30}, {82, 48, 40}, {62, 80, 10}, {36, 86, 70}, {92, 84, -50}};
    // Gives 3 to 5 beans, and 5 is the number of rows in SPOTS, so a larger count needs more rows.
    // The first three spots are filled in every case.
    int count = 3 + c.rng.pick(3);
    // Drawn once, outside the loop, so that the whole handful has the same roast.
    double roast = c.rng.range(0.85, 1.1);
    Rgb bean = Shade({0.45, 0.26, 0.13}, roast);
    Enter_Box(c);
    for (int i = 0; i < count; ++i) {
        cairo_save(cr);
        cairo_translate(cr, SPOTS[i][0], SPOTS[i][1]);
        // Each bean strays up to 15 degrees from its table tilt, the first one between -45 and
        // -15. The crease and highlight are drawn in the same turned frame and follow it.
        cairo_rotate(cr, (SPOTS[i][2] + c.rng.range(-15, 15)) * PI / 180);
        Ellipse(cr, 0, 0, 23, 16);
        Fill_Outline(cr, bean, 3.5);
        cairo_move_to(cr, -17, -2);
        cairo_curve_to(cr, -6, 7, 6, -7, 17, 2);
        Set(cr, Shade(bean, 0.45));
        cairo_set_line_width(cr, 4);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
        Ellipse(cr, -7, -8, 7, 3);
        Shine(cr, 0.3);
        cairo_restore(cr);
    }
    Leave_Box(c);
}

}  // namespace items
