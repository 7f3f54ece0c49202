// The planes of a scene painted in a layout's order (the back and middle
// planes, then the front plane over the clutter), and the scene's light.
#include <algorithm>

#include "tools/artgen/painting/rng.hpp"
#include "tools/artgen/scenes/scene.hpp"
#include "tools/artgen/scenes/scene_kit.hpp"
#include "tools/artgen/scenes/scene_pieces.hpp"
#include "tools/artgen/scenes/scene_tables.hpp"

using namespace scenes;

// Composes a scene in painter's order: the theme's backdrop first, then the layout's pieces in
// list order, so a later piece covers an earlier one. Paint_Scene and Paint_Front turn the time of
// day into flags and hand one shared random stream from painter to painter, so an extra draw in
// one painter changes the look of those after it. Light_At paints nothing. It works out, for one
// point, the red, green and blue factors that the layout's time, lamps and distance from the
// centre give.
void Paint_Scene(cairo_t* cr, const Bg_Layout& l) {
    // The generator is seeded from the layout alone, so the same layout gives the same picture.
    // The mask differs from the one in Paint_Front, which keeps the two planes from repeating each
    // other's random values.
    Bg_Rng r(l.Seed ^ 0xA5A5ull);
    const Palette& pal = Palette_Of(l);
    const bool night = l.Time == Bg_Time::Night;
    // Evening lights the lamps, but only night switches to the night colours, so the two flags
    // must stay separate.
    const bool lamps = night || l.Time == Bg_Time::Evening;
    cairo_save(cr);
    // The painters called below inherit these round joins and caps. The save and restore around
    // them keep the settings from leaking to the caller.
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    switch (l.Theme) {
        case Bg_Theme::Room:
            Wallpaper(cr, r, l, pal, l.Horizon);
            Floor(cr, r, pal, l.Horizon);
            Floor_Shade(cr, l.Horizon);
            break;
        case Bg_Theme::Garden:
            // The sky runs 40 pixels past the horizon and the ground goes over it, so an uneven
            // upper edge of the ground would show sky and not an unpainted gap.
            Paint_Sky(cr, r, 0, 0, BG_W, l.Horizon + 40, l.Time);
            Grass(cr, r, pal, l.Horizon, night);
            // The paving covers the ground from the horizon down, on top of the grass. Grass has
            // still been given the generator by then, so moving it into an else branch could
            // change the random values of what follows.
            if (l.Design == 1) {  // the greenhouse floor: paving
                Set(cr, Hex(0xB9A58A));
                cairo_rectangle(cr, 0, l.Horizon, BG_W, BG_H - l.Horizon);
                cairo_fill(cr);
                // A temporary palette with its first two colours replaced and the other four taken
                // from the scene. The values are matched by position, so a change in the order of
                // Palette's fields must be followed here.
                Tiles(cr, r, {Hex(0xC9B79A), Hex(0xA8957A), pal.floor, pal.wood, pal.fabric, pal.accent}, l.Horizon,
                      BG_H, 64);
                Floor_Shade(cr, l.Horizon);
            }
            break;
        case Bg_Theme::Attic:
            Wood(cr, r, 0, 0, BG_W, l.Horizon, pal.wall, 40, true);
            Wood(cr, r, 0, l.Horizon, BG_W, BG_H - l.Horizon, pal.floor, 30, false);
            Floor_Shade(cr, l.Horizon);
            for (int i = 0; i < 5; ++i) {
                // Beams start 230 pixels apart, shifted by 0 to 59 pixels according to the design.
                // Design 2 gives 74 % 60 = 14, so they start at -106, 124, 354, 584 and 814. Each
                // is 260 wide, so its foot ends 30 pixels to the right of the next one's top.
                double bx = i * 230.0 - 120 + (l.Design * 37 % 60);
                Paint_Beam(cr, r, {K_BEAM, bx, 0, 260, l.Horizon, 0, 0}, pal);
            }
            // Painted after the beams so that the slopes hide their ends in the top corners.
            Paint_Roof(cr, {K_ROOF, 0, 0, 300, 290, 0, 0}, pal);
            break;
        case Bg_Theme::Kitchen:
            Set(cr, pal.wall);
            // This fills the whole surface with the wall colour, so the part above the 300 pixel
            // band of tiles is already finished.
            cairo_paint(cr);
            Tiles(cr, r, pal, l.Horizon - 300, l.Horizon, 40);
            Checker_Floor(cr, pal, l.Horizon);
            Floor_Shade(cr, l.Horizon);
            break;
        case Bg_Theme::Seashore:
            // The sky stops 140 pixels above the horizon here, and Sea_And_Sand is left to paint
            // the rest.
            Paint_Sky(cr, r, 0, 0, BG_W, l.Horizon - 140, l.Time);
            Sea_And_Sand(cr, r, l, pal);
            break;
    }
    for (const Bg_Piece& p : l.Pieces) {
        switch (p.Kind) {
            case K_WINDOW:
                Paint_Window(cr, r, l, p, pal);
                break;
            case K_SHELF:
                Paint_Shelf(cr, r, p, pal);
                break;
            case K_TABLE:
                // Tables get a cloth in all themes but the seashore.
                Paint_Table(cr, p, pal, l.Theme != Bg_Theme::Seashore);
                break;
            case K_SOFA:
                Paint_Sofa(cr, p, pal);
                break;
            case K_FIREPLACE:
                Paint_Fireplace(cr, r, p, pal, lamps);
                break;
            case K_FRAME:
                Paint_Frame(cr, r, p, pal);
                break;
            case K_RUG:
                Paint_Rug(cr, p, pal);
                break;
            case K_LAMP:
                Paint_Lamp(cr, p, pal, lamps);
                break;
            case K_PLANT:
                Paint_Plant(cr, r, p, pal);
                break;
            case K_DRESSER:
                Paint_Dresser(cr, p, pal);
                break;
            case K_TREE:
                Paint_Tree(cr, r, p, pal, night);
                break;
            case K_FENCE:
                Paint_Fence(cr, p, pal);
                break;
            case K_BUSH:
                Paint_Bush(cr, r, p, pal, p.Tone == 0);
                break;
            case K_SHED:
                Paint_Shed(cr, r, p, pal);
                break;
            case K_BENCH:
                Paint_Bench(cr, p, pal);
                break;
            case K_POND:
                Paint_Pond(cr, p, night);
                break;
            case K_FLOWERBED:
                Paint_Flowerbed(cr, r, p, pal);
                break;
            case K_HILL:
                // Night wins over the tone: a hill then has one dark colour, and only in the other
                // times does a nonzero tone pick the stronger green.
                Paint_Hill(cr, p, night ? Hex(0x2B4A5E) : (p.Tone ? Hex(0x8FC7A0) : Hex(0xA9D3B5)));
                break;
            case K_CRATE:
                Paint_Crate(cr, r, p, pal);
                break;
            case K_TRUNK:
                Paint_Trunk(cr, p, pal);
                break;
            case K_BULB:
                // Bulbs also burn by day in variants divisible by three, such as 0, 3 and 6.
                Paint_Bulb(cr, p, lamps || l.Variant % 3 == 0);
                break;
            case K_ROUNDWINDOW:
                Paint_Round_Window(cr, r, l, p, pal);
                break;
            case K_MIRROR:
                Paint_Mirror(cr, p, pal);
                break;
            case K_CABINET:
                Paint_Cabinet(cr, p, pal);
                break;
            case K_COUNTER:
                Paint_Counter(cr, r, p, pal);
                break;
            case K_STOVE:
                Paint_Stove(cr, p, lamps);
                break;
            case K_FRIDGE:
                Paint_Fridge(cr, p, pal);
                break;
            case K_RAIL:
                Paint_Rail(cr, p);
                break;
            case K_PALM:
                Paint_Palm(cr, r, p, night);
                break;
            case K_PIER:
                Paint_Pier(cr, r, p, pal);
                break;
            case K_HUT:
                Paint_Hut(cr, r, p, pal);
                break;
            case K_UMBRELLA:
                Paint_Umbrella(cr, p, pal);
                break;
            case K_ROCK:
                Paint_Rock(cr, r, p);
                break;
            case K_BOAT:
                Paint_Boat(cr, p, pal);
                break;
            case K_TOWEL:
                Paint_Towel(cr, p, pal);
                break;
            case K_WALLSHELF:
                Paint_Wall_Shelf(cr, p, pal);
                break;
            case K_SHEET:
                Paint_Sheet(cr, r, p);
                break;
            case K_BED:
                Paint_Bed(cr, p, pal);
                break;
            case K_SOILROW:
                Paint_Soil_Row(cr, r, p, night);
                break;
            case K_GLASSHOUSE:
                Paint_Glasshouse(cr, r, l, p);
                break;
            case K_PEGBOARD:
                Paint_Pegboard(cr, p, pal);
                break;
            case K_WORKBENCH:
                Paint_Workbench(cr, r, p, pal);
                break;
            case K_POOL:
                Paint_Pool(cr, p, night);
                break;
            // Kinds without a case, front plane kinds among them, are passed over without touching
            // the generator.
            default:
                break;
        }
    }
    cairo_restore(cr);
}

void Paint_Front(cairo_t* cr, const Bg_Layout& l) {
    // A fresh generator makes the front plane independent of how many values Paint_Scene drew.
    Bg_Rng r(l.Seed ^ 0x5A5Aull);
    const Palette& pal = Palette_Of(l);
    const bool night = l.Time == Bg_Time::Night;
    cairo_save(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (const Bg_Piece& p : l.Front) {
        switch (p.Kind) {
            case K_CURTAIN:
                Paint_Curtain(cr, p, pal);
                break;
            case K_CHAIRBACK:
                Paint_Chair_Back(cr, p, pal);
                break;
            case K_FRONTPLANT:
                Paint_Front_Plant(cr, r, p, night);
                break;
            case K_REEDS:
                Paint_Reeds(cr, r, p, night);
                break;
            case K_POST:
                Paint_Post(cr, p, pal);
                break;
            case K_RAILING:
                Paint_Railing(cr, p, pal);
                break;
            case K_BOW:
                Paint_Bow(cr, p, pal);
                break;
            case K_FRONTROCK:
                // Front rocks share their painter with the rocks of the middle plane; only the
                // list they come from differs.
                Paint_Rock(cr, r, p);
                break;
            default:
                break;
        }
    }
    cairo_restore(cr);
}

Bg_Light_Mul Light_At(const Bg_Layout& l, double x, double y) {
    // The colour of the time of day, and of a lamp's pool of light.
    Bg_Light_Mul base = Daylight_Of(l.Time), lamp{1.0, 0.93, 0.80};
    if (l.Time == Bg_Time::Night && Is_Outdoor(l.Theme)) lamp = {0.78, 0.82, 0.95};  // moonlight
    double lit = 0;
    for (const Bg_Lamp& s : l.Lamps) {
        double dx = x - s.X, dy = y - s.Y;
        // The falloff is 1 at the lamp and 0 at its radius. Halfway out t is 1 - 0.25 = 0.75,
        // which adds 0.5625 of the strength.
        double t = 1.0 - (dx * dx + dy * dy) / (s.Radius * s.Radius);
        // The test must come before squaring: at twice the radius t is -3, and its square would
        // add light far from the lamp.
        if (t > 0) lit += s.Strength * t * t;
    }
    // Overlapping lamps add up, but the cap stops the blend below from overshooting the lamp's
    // colour.
    lit = std::min(lit, 1.0);
    if (l.Time == Bg_Time::Day || l.Time == Bg_Time::Morning) lit *= 0.15;  // windows only brighten a little
    // At lit 0 this is the plain daylight and at 1 the lamp's colour. For day and morning the
    // result is replaced just below.
    Bg_Light_Mul m{base.R + (lamp.R - base.R) * lit, base.G + (lamp.G - base.G) * lit,
                   base.B + (lamp.B - base.B) * lit};
    // By day the light is added, since a blend would darken any channel where daylight is brighter
    // than the lamp. With lit at most 0.15, red gains no more than 0.009.
    if (l.Time == Bg_Time::Day || l.Time == Bg_Time::Morning)
        m = {base.R + 0.06 * lit, base.G + 0.06 * lit, base.B + 0.05 * lit};
    // A soft vignette: the corners are a little darker.
    double nx = (x - BG_W / 2.0) / (BG_W / 2.0), ny = (y - BG_H / 2.0) / (BG_H / 2.0);
    // The centre keeps its full value, the middle of an edge gets 0.92 and a corner 0.84. The
    // inner cap holds points outside the image at the corner's value.
    double v = 1.0 - 0.16 * std::min(1.0, (nx * nx + ny * ny) * 0.5);
    return {std::min(1.0, m.R * v), std::min(1.0, m.G * v), std::min(1.0, m.B * v)};
}
