#pragma once
// The level pictures' JPEG coding, in memory and on disk, so that what the
// generator measures and softens is the picture as the game loads it.
//
//   std::vector<unsigned char> bytes = Encode_Jpeg(picture, BG_JPEG_QUALITY);
//   Bg_Image seen = Decode_Jpeg(bytes);           // what the player gets
//   Bg_Image file = Read_Jpeg_File("Level_BG_7.jpg");   // Width 0 when unreadable
#include <string>
#include <vector>

#include "tools/artgen/painting/rgb_image.hpp"

/// The level pictures' quality: the lowest at which the paper grain and the
/// clutter's edges still look as drawn, even enlarged on a phone's screen;
/// at 55 the grain smears and edges go blocky. Half the bytes of 88.
inline constexpr int BG_JPEG_QUALITY = 65;
/// The coder works on blocks of this many pixels a side (colour at half
/// resolution in 8 x 8 blocks): a piece of picture cut on this grid codes
/// exactly as it does inside the whole picture.
inline constexpr int JPEG_BLOCK = 16;

/// Baseline JPEG bytes of an RGB picture (empty for an empty picture).
std::vector<unsigned char> Encode_Jpeg(const Bg_Image& img, int quality);
/// The RGB picture of JPEG bytes; Width 0 when they are not a JPEG.
Bg_Image Decode_Jpeg(const std::vector<unsigned char>& bytes);
/// Decode_Jpeg of a file's bytes; Width 0 when missing or unreadable.
Bg_Image Read_Jpeg_File(const std::string& path);
