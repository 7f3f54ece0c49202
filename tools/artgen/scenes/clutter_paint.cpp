// Painting the clutter: each thing with its contact shadow (or, hanging on
// the wall, a faint one behind it), the items' contact shadows, and the
// coverage of the things that stand in front of an item.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "tools/artgen/painting/emoji.hpp"
#include "tools/artgen/painting/index.hpp"
#include "tools/artgen/scenes/clutter.hpp"

namespace {

// Contact shadow: the light comes from the upper left, so it falls a
// little to the right; nearer things cast a darker, sharper one.
void Contact_Shadow(cairo_t* cr, const Bg_Rect& box, double base_y, double depth) {
    double w = box.X1 - box.X0;
    double cx = (box.X0 + box.X1) / 2 + w * 0.12, cy = base_y - 1;
    double rx = w * 0.55, ry = std::max(3.0, w * 0.13);
    double alpha = 0.22 + 0.22 * depth, inner = 0.25 + 0.4 * depth;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_pattern_t* g = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
    cairo_pattern_add_color_stop_rgba(g, 0, 0.05, 0.03, 0.02, alpha);
    cairo_pattern_add_color_stop_rgba(g, inner, 0.05, 0.03, 0.02, alpha * 0.8);
    cairo_pattern_add_color_stop_rgba(g, 1, 0.05, 0.03, 0.02, 0);
    cairo_set_source(cr, g);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    cairo_restore(cr);
}

}  // namespace

void Draw_Item_Shadows(cairo_t* cr, const std::vector<Clutter_Item>& items) {
    // An item's bottom sinks ITEM_SINK pixels into its surface.
    for (const Clutter_Item& it : items) Contact_Shadow(cr, it.Box, it.Box.Y1 - ITEM_SINK, it.Depth);
}

void Draw_Clutter(cairo_t* cr, const std::vector<Decoy>& plan) {
    for (const Decoy& d : plan) {
        if (d.Base_Y >= 0) {
            Contact_Shadow(cr, d.Box, d.Base_Y, d.Depth);
        } else {
            // Hanging on the wall: a faint shadow down and to the right.
            Emoji_Style shadow;
            shadow.Tint = {0, 0, 0};
            shadow.Tint_Amount = 1;
            shadow.Brightness = 0;
            shadow.Alpha = 0.18;
            Draw_Emoji(cr, d.Emoji, d.X + 5, d.Y + 6, d.Size, d.Angle, shadow);
        }
        Emoji_Style style;
        style.Brightness = d.Brightness;
        Draw_Emoji(cr, d.Emoji, d.X, d.Y, d.Size, d.Angle, style);
    }
}

std::vector<unsigned char> Cover_Mask(const std::vector<Decoy>& plan, int k, int x0, int y0, int width, int height,
                                      int density) {
    std::vector<unsigned char> mask(Idx(std::max(0, width)) * Idx(std::max(0, height)), 0);
    if (mask.empty()) return mask;
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(s);
    // The picture's own transform, moved to the image's corner.
    cairo_translate(cr, -x0, -y0);
    if (density != 1) cairo_scale(cr, density, density);
    for (const Decoy& d : plan)
        if (d.Covers == k) Draw_Emoji(cr, d.Emoji, d.X, d.Y, d.Size, d.Angle);
    cairo_destroy(cr);
    cairo_surface_flush(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(data + y * stride);
        for (int x = 0; x < width; ++x) mask[Idx(x, y, width)] = static_cast<unsigned char>(row[x] >> 24);
    }
    cairo_surface_destroy(s);
    return mask;
}
