#pragma once
// Small files written on the spot for the asset readers: a real PNG, the
// header of a JPEG, raw bytes, and the path of a real TrueType font.
#include <string>

namespace qm_test {

/// Writes a real w x h RGBA PNG (every byte 200) through libpng.
bool writePng(const std::string& path, int w, int h);

/// Writes the marker segments of a baseline JPEG up to its frame header, by
/// hand: SOI, an APP0 segment and a COM segment to walk past, then SOF0
/// (or `sofMarker`) with the size. Enough for a header reader.
void writeJpegHeader(const std::string& path, int w, int h, unsigned char sofMarker = 0xC0);

void writeFile(const std::string& path, const std::string& bytes);

/// The game's own font from the build's asset folder (the tests depend on
/// the assets target). Empty when absent.
std::string findTrueTypeFont();

}  // namespace qm_test
