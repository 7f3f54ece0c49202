#pragma once
// An RGB picture in memory: a level's picture, its JPEG coding, the view a
// player gets. Cutting a piece out of one has one spelling here.
//
//   Bg_Image piece = Crop_Image(picture, 16, 32, 80, 96);   // columns 16..79, rows 32..95
#include <cstdint>
#include <vector>

struct Bg_Image {
    int Width = 0, Height = 0;
    std::vector<uint8_t> Rgb;  // rows top to bottom, 3 bytes a pixel
};

/// The pixels of columns x0 .. x1 - 1 and rows y0 .. y1 - 1 of `img` as a
/// picture of their own. The rectangle lies inside `img` and is not empty
/// (the callers clip it first: they need the clipped corner too).
Bg_Image Crop_Image(const Bg_Image& img, int x0, int y0, int x1, int y1);
