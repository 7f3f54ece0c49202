#pragma once
// Rendering a level's finished picture: the painted scene, a light paper
// grain, then the decoys. Used by the background generator and its tests.
//
//   Bg_Image img = Render_Background(7);     // 1024 x 768, RGB
//   Write_Jpeg(img, "Level_BG_7.jpg", 88);
#include <cstdint>
#include <string>
#include <vector>

struct Bg_Image {
    int Width = 0, Height = 0;
    std::vector<uint8_t> Rgb;  // rows top to bottom, 3 bytes a pixel
};

/// The full picture of a level (1..50). Deterministic.
Bg_Image Render_Background(int level);
/// Writes a baseline JPEG; false (and a log line) when the file cannot be written.
bool Write_Jpeg(const Bg_Image& img, const std::string& path, int quality);
