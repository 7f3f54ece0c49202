// An item's picture: its name's look found in the table (item_tables.cpp),
// one of its forms taken by turns, sized, turned and tinted from (level,
// item), painted and trimmed to its drawn pixels. Emoji looks are glyphs
// of the colour emoji font; the drawn looks (emoji_looks.cpp,
// drawn_looks.cpp, second_forms.cpp) copy that style: flat colours shaded
// towards the light, a rim a little darker than the part (no dark outline)
// and one soft highlight.
#include "tools/artgen/items/item_art.hpp"

#include <cairo.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <memory>
#include <numbers>

#include "tools/artgen/items/item_looks.hpp"
#include "tools/artgen/items/item_tables.hpp"
#include "tools/artgen/items/look_kit.hpp"
#include "tools/artgen/painting/colour.hpp"
#include "tools/artgen/painting/emoji.hpp"
#include "tools/artgen/painting/index.hpp"
#include "tools/artgen/painting/rng.hpp"
#include "tools/artgen/painting/shapes.hpp"
#include "tools/place_items/level_table.hpp"

using namespace items;

namespace {

int Form_Count(const Look& look) {
    int n = 0;
    while (n < 3 && look.Forms[n].Draw) ++n;
    return n;
}

bool Name_In(const char* names, const std::string& name) {
    const char* p = names;
    while (*p) {
        const char* bar = std::strchr(p, '|');
        size_t len = bar ? static_cast<size_t>(bar - p) : std::strlen(p);
        if (len == name.size() && std::strncmp(p, name.c_str(), len) == 0) return true;
        if (!bar) break;
        p = bar + 1;
    }
    return false;
}

const Look* Find_Look(const std::string& name) {
    for (const Look& l : Looks())
        if (Name_In(l.Names, name)) return &l;
    return nullptr;
}

/// The n-th glyph of a '|' list, as its own string.
std::string Nth_Choice(const char* list, int n) {
    std::string all = list, cur;
    int i = 0;
    for (char ch : all) {
        if (ch == '|') {
            if (i == n) return cur;
            cur.clear();
            ++i;
        } else {
            cur += ch;
        }
    }
    return cur;
}

int Choice_Count(const char* list) { return 1 + static_cast<int>(std::count(list, list + std::strlen(list), '|')); }

/// How many times a name of this look was listed before item k of the
/// level, counting levels in order; -1 outside the catalogue.
int Occurrence(const Look& look, int level, int k) {
    if (level < 1 || level > TABLE_LEVELS || k < 1 || k > TABLE_ITEMS) return -1;
    int n = 0;
    for (int l = 1; l <= level; ++l)
        for (int j = 1; j <= TABLE_ITEMS; ++j) {
            if (l == level && j == k) return n;
            if (Find_Look(Level_Names[l - 1][j - 1]) == &look) ++n;
        }
    return n;
}

bool Form_Drawable(const Form& f) {
    if (f.Draw != Look_Emoji) return true;
    for (int i = 0; i < Choice_Count(f.Glyphs); ++i)
        if (Emoji_Available(Nth_Choice(f.Glyphs, i))) return true;
    return f.Glyphs == std::string("🐦‍⬛");  // drawn as a darkened bird without the sequence
}

/// The form of item k: the name's occurrences take the forms in turn, so the
/// levels that list a name show its pictures by turns, not by chance. A form
/// whose glyphs the font lacks passes its turn to the next.
int Choose_Form(const Look& look, int level, int k, Rng& rng) {
    int count = Form_Count(look);
    int occ = Occurrence(look, level, k);
    int first = occ >= 0 ? occ % count : rng.pick(count);
    for (int i = 0; i < count; ++i)
        if (Form_Drawable(look.Forms[(first + i) % count])) return (first + i) % count;
    return first;
}

constexpr int CANVAS = 200;

/// A painted canvas, destroyed with its owner.
struct Surface {
    explicit Surface(cairo_surface_t* s) : Ptr(s) {}
    ~Surface() { cairo_surface_destroy(Ptr); }
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;
    cairo_surface_t* Ptr;
};

/// Where the drawn pixels of a canvas lie (canvas pixels).
struct Trim_Box {
    int X0 = 0, Y0 = 0, Width = 0, Height = 0;
};

/// Paints one item at `size` onto a fresh canvas of CANVAS design pixels a
/// side, `density` real pixels to each; `painted`, when given, receives the
/// glyphs it drew (the same at every size).
std::unique_ptr<Surface> Paint_Canvas(const Look& look, const std::string& name, int level, int k, double size_factor,
                                      int density, std::vector<std::string>* painted, bool upright = false) {
    auto surf =
        std::make_unique<Surface>(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, CANVAS * density, CANVAS * density));
    cairo_t* cr = cairo_create(surf->Ptr);
    if (density != 1) cairo_scale(cr, density, density);

    // Every choice comes from (level, item): the same item always looks the same.
    std::uint64_t seed = 0x51ED2701u ^ (static_cast<std::uint64_t>(level) << 20) ^ (static_cast<std::uint64_t>(k) << 8);
    for (char ch : name) seed = seed * 131 + static_cast<unsigned char>(ch);
    Rng rng{seed};
    Look_Ctx c{cr, CANVAS / 2.0, CANVAS / 2.0, 0, 0, false, Rng{rng.next()}, {}, {1, 1, 1}, nullptr, {}, {}};
    c.size = look.Size * rng.range(0.88, 1.12) * size_factor;
    c.angle = rng.range(-look.Max_Angle, look.Max_Angle);
    c.flip = look.Flip && rng.pick(2) == 1;
    if (upright) c.angle = 0, c.flip = false;
    c.colour = Pick(rng, PALETTE);
    const Form& form = look.Forms[Choose_Form(look, level, k, rng)];
    int choices = Choice_Count(form.Glyphs);
    int chosen = rng.pick(choices);
    std::string glyph = Nth_Choice(form.Glyphs, chosen);
    // An older emoji font may lack the newest glyphs: take another choice
    // of the same form if there is one.
    for (int i = 1; i < choices && form.Draw == Look_Emoji && !Emoji_Available(glyph); ++i)
        glyph = Nth_Choice(form.Glyphs, (chosen + i) % choices);
    bool dark_bird = false;
    if (form.Draw == Look_Emoji && glyph == "🐦‍⬛" && !Emoji_Available(glyph)) {
        glyph = "🐦";  // the black bird is a newer sequence: darken the plain bird instead
        dark_bird = true;
    }
    if (level >= 1 && level <= TABLE_LEVELS)
        c.level_names.assign(Level_Names[level - 1], Level_Names[level - 1] + TABLE_ITEMS);
    c.emoji = glyph.c_str();
    switch (look.Tint) {
        case Tints::None:
            break;
        case Tints::Soft:
            c.style.Brightness = rng.range(0.88, 1.08);
            break;
        case Tints::Colours:
            c.style.Brightness = rng.range(0.92, 1.06);
            if (rng.pick(5) >= 2) {
                // Not the yellow: over dark glyphs it turns olive.
                Rgb t = PALETTE[rng.pick(7)];
                c.style.Tint = {t.r, t.g, t.b};
                c.style.Tint_Amount = rng.range(0.5, 0.7);
            }
            break;
        case Tints::Plush: {
            c.style.Brightness = rng.range(0.92, 1.06);
            if (rng.pick(5) >= 2) {
                Rgb t = Pick(rng, PLUSH);
                c.style.Tint = {t.r, t.g, t.b};
                c.style.Tint_Amount = rng.range(0.6, 0.8);
            }
            break;
        }
    }
    if (dark_bird) {
        c.style.Tint = {0.16, 0.16, 0.2};
        c.style.Tint_Amount = 0.92;
    } else if (name == "Goldenbird") {
        c.style.Tint = {0.98, 0.78, 0.18};
        c.style.Tint_Amount = 0.9;
    } else if (name == "Sparrow") {
        c.style.Tint = {0.66, 0.46, 0.28};
        c.style.Tint_Amount = rng.range(0.7, 0.85);
    }
    if (form.Draw == Look_Emoji) {
        form.Draw(c);
    } else {
        // A drawing is painted the way a glyph reaches the picture: at the
        // font's resolution (one pixel a unit of the look's box, as a strike
        // has), then scaled down with the glyphs' filter, so its edges are as
        // soft as theirs instead of crisper.
        const double fine = std::max(1.0, 128.0 / (c.size * density));
        const int side = static_cast<int>(std::ceil(CANVAS * density * fine));
        Surface big(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, side, side));
        c.cr = cairo_create(big.Ptr);
        cairo_scale(c.cr, density * fine, density * fine);
        form.Draw(c);
        cairo_destroy(c.cr);
        cairo_surface_flush(big.Ptr);
        cairo_save(cr);
        cairo_scale(cr, 1 / (density * fine), 1 / (density * fine));  // a pixel of `big` in design units
        cairo_set_source_surface(cr, big.Ptr, 0, 0);
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
        cairo_paint(cr);
        cairo_restore(cr);
    }
    if (painted) *painted = c.painted;
    cairo_destroy(cr);
    cairo_surface_flush(surf->Ptr);
    return surf;
}

/// The box of the pixels that were drawn at all (empty when none was).
Trim_Box Drawn_Box(cairo_surface_t* surf) {
    const unsigned char* data = cairo_image_surface_get_data(surf);
    const int stride = cairo_image_surface_get_stride(surf);
    const int side = cairo_image_surface_get_width(surf);
    int x0 = side, y0 = side, x1 = -1, y1 = -1;
    for (int y = 0; y < side; ++y) {
        const std::uint32_t* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
        for (int x = 0; x < side; ++x)
            if (row[x] >> 24) {
                x0 = std::min(x0, x), x1 = std::max(x1, x);
                y0 = std::min(y0, y), y1 = std::max(y1, y);
            }
    }
    if (x1 < x0) return {};
    return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

/// The pixels of `box` (canvas pixels) as an image.
Item_Art_Image Crop(cairo_surface_t* surf, const Trim_Box& box) {
    Item_Art_Image img;
    if (box.Width <= 0 || box.Height <= 0) return img;
    const unsigned char* data = cairo_image_surface_get_data(surf);
    const int stride = cairo_image_surface_get_stride(surf);
    img.Width = box.Width;
    img.Height = box.Height;
    img.Pixels.resize(static_cast<size_t>(img.Width) * static_cast<size_t>(img.Height));
    for (int y = 0; y < img.Height; ++y) {
        const std::uint32_t* row = reinterpret_cast<const std::uint32_t*>(data + (y + box.Y0) * stride);
        std::copy(row + box.X0, row + box.X0 + img.Width, img.Pixels.begin() + static_cast<long>(y) * img.Width);
    }
    return img;
}

/// Paints one item at design density and trims it to its drawn pixels.
Item_Art_Image Paint(const Look& look, const std::string& name, int level, int k, double size_factor,
                     std::vector<std::string>* painted = nullptr, Trim_Box* box = nullptr) {
    std::unique_ptr<Surface> surf = Paint_Canvas(look, name, level, k, size_factor, 1, painted);
    const Trim_Box drawn = Drawn_Box(surf->Ptr);
    if (box) *box = drawn;
    return Crop(surf->Ptr, drawn);
}

}  // namespace

Item_Art_Image Render_Item_Art(const std::string& name, int level, int k, int longest_side, int density) {
    const Look* found = Find_Look(name);
    const Look& look = found ? *found : Fallback_Look();
    int max_side = ITEM_ART_MAX_SIDE;
    int min_side = ITEM_ART_MIN_SIDE;
    if (longest_side > 0) {
        // The scene asked for a size: aim at it, within a pixel.
        max_side = std::min(max_side, longest_side + 1);
        min_side = std::min(max_side, std::max(1, longest_side - 1));
    }
    // Glyphs fill their cells differently; a correction or two brings an
    // item that came out too big or too small back into range.
    double factor = 1.0;
    Trim_Box box;
    Item_Art_Image img = Paint(look, name, level, k, factor, nullptr, &box);
    for (int round = 0; round < 4; ++round) {
        int side = std::max(img.Width, img.Height);
        if (side == 0 || (side <= max_side && side >= min_side)) break;
        // A capped item aims at its cap, not at the size the scene asked for.
        double target = longest_side > 0  ? std::clamp(static_cast<double>(longest_side), static_cast<double>(min_side),
                                                       static_cast<double>(max_side))
                        : side > max_side ? max_side - 1.0
                                          : min_side + 1.0;
        factor *= target / side;
        img = Paint(look, name, level, k, factor, nullptr, &box);
    }
    if (density == 1) return img;
    // The denser twin: the same drawing at the size settled above, cut to
    // the design box of the drawn pixels, so its content lines up with the
    // design image pixel for pixel and its size is exactly `density` times.
    std::unique_ptr<Surface> dense = Paint_Canvas(look, name, level, k, factor, density, nullptr);
    return Crop(dense->Ptr, {box.X0 * density, box.Y0 * density, box.Width * density, box.Height * density});
}

Item_Art_Image Render_Item_Art_Upright(const std::string& name, int level, int k) {
    const Look* found = Find_Look(name);
    std::unique_ptr<Surface> surf =
        Paint_Canvas(found ? *found : Fallback_Look(), name, level, k, 1.0, 1, nullptr, true);
    return Crop(surf->Ptr, Drawn_Box(surf->Ptr));
}

Item_Art_Size Measure_Item_Art(const std::string& name, int level, int k, int longest_side) {
    Item_Art_Image img = Render_Item_Art(name, level, k, longest_side);
    return {img.Width, img.Height};
}

bool Item_Art_Known(const std::string& name) { return Find_Look(name) != nullptr; }

std::vector<std::string> Item_Art_Glyphs(const std::string& name) {
    std::vector<std::string> out;
    const Look* look = Find_Look(name);
    if (!look) return out;
    for (int f = 0; f < Form_Count(*look); ++f)
        for (int i = 0; i < Choice_Count(look->Forms[f].Glyphs); ++i) {
            std::string g = Nth_Choice(look->Forms[f].Glyphs, i);
            if (!g.empty() && std::find(out.begin(), out.end(), g) == out.end()) out.push_back(g);
        }
    // Without the black-bird sequence a crow is the plain bird, darkened.
    if (std::find(out.begin(), out.end(), "🐦‍⬛") != out.end() && !Emoji_Available("🐦‍⬛"))
        out.push_back("🐦");
    return out;
}

std::vector<std::string> Item_Art_Look_Alikes(const std::string& name) {
    std::vector<std::string> out;
    for (const Look_Alike& a : Look_Alikes())
        if (Name_In(a.Names, name))
            for (int i = 0; i < Choice_Count(a.Glyphs); ++i) out.push_back(Nth_Choice(a.Glyphs, i));
    return out;
}

std::vector<std::string> Item_Art_Painted_Glyphs(const std::string& name, int level, int k) {
    const Look* found = Find_Look(name);
    std::vector<std::string> painted;
    Paint(found ? *found : Fallback_Look(), name, level, k, 1.0, &painted);
    return painted;
}

int Item_Art_Form_Count(const std::string& name) {
    const Look* look = Find_Look(name);
    return look ? Form_Count(*look) : 0;
}

int Item_Art_Form(const std::string& name, int level, int k) {
    const Look* look = Find_Look(name);
    if (!look) return 0;
    std::uint64_t seed = 0x51ED2701u ^ (static_cast<std::uint64_t>(level) << 20) ^ (static_cast<std::uint64_t>(k) << 8);
    Rng rng{seed};
    return Choose_Form(*look, level, k, rng);
}
