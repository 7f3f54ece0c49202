/*
 * Cuts a rectangle out of an RGB picture by copying it row by row into a new, tightly packed one.
 */
#include "tools/artgen/painting/rgb_image.hpp"

#include <algorithm>

#include "tools/artgen/painting/index.hpp"

Bg_Image Crop_Image(const Bg_Image& img, int x0, int y0, int x1, int y1) {
    Bg_Image crop;
    crop.Width = x1 - x0;
    crop.Height = y1 - y0;
    crop.Rgb.resize(Idx(crop.Width) * Idx(crop.Height) * 3);
    // Columns 16 to 79 copy 64 * 3 = 192 bytes a row.
    for (int y = y0; y < y1; ++y)
        std::copy_n(&img.Rgb[Idx(x0, y, img.Width) * 3], Idx(crop.Width) * 3,
                    &crop.Rgb[Idx(0, y - y0, crop.Width) * 3]);
    return crop;
}
