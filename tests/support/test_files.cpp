/*
 * Makes small input files for the asset readers: a PNG encoded by libpng, a JPEG put together byte
 * by byte, and raw bytes. Of the writers only writePng reports failure, through its result. The
 * font function writes nothing and just looks up a path.
 */
#include "tests/support/test_files.hpp"

#include <png.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/backend/headless/headless_platform.hpp"

namespace qm_test {

namespace {

// libpng reports errors by longjmp; nothing with a destructor may live in
// this frame.
bool writeRows(std::FILE* f, png_uint_32 w, png_uint_32 h, const png_byte* row) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // A libpng error in the calls below comes back here with a non-zero value, so the structs are
    // freed on that path too.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, f);
    png_set_IHDR(png, info, w, h, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    // Each row is the same buffer, so the caller supplies one row whatever the height.
    for (png_uint_32 y = 0; y < h; ++y) png_write_row(png, row);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

bool writePng(const std::string& path, int w, int h) {
    if (w <= 0 || h <= 0) return false;
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    // Four bytes per RGBA pixel: w = 4 gives a 16-byte row.
    const std::vector<png_byte> row(static_cast<std::size_t>(w) * 4, 200);
    const bool written = writeRows(f, static_cast<png_uint_32>(w), static_cast<png_uint_32>(h), row.data());
    // fclose stands first so that the file is closed even after a failed write; its result counts
    // because buffered bytes may only fail to reach the disk here.
    return std::fclose(f) == 0 && written;
}

void writeJpegHeader(const std::string& path, int w, int h, unsigned char sofMarker) {
    std::vector<unsigned char> b = {0xFF, 0xD8};
    const unsigned char app0[] = {0xFF, 0xE0, 0x00, 0x10, 'J', 'F', 'I', 'F', 0, 1, 1, 0, 0, 1, 0, 1, 0, 0};
    b.insert(b.end(), std::begin(app0), std::end(app0));
    // A segment's length counts its own two bytes but not the marker: 6 is 2 plus the four
    // characters.
    const unsigned char com[] = {0xFF, 0xFE, 0x00, 0x06, 'h', 'i', '!', '!'};
    b.insert(b.end(), std::begin(com), std::end(com));
    b.push_back(0xFF);  // a fill byte before the frame marker is legal
    // Sizes are stored high byte first in 16 bits: 1024 becomes 0x04, 0x00. Bits above the
    // sixteenth are dropped.
    const auto hi = [](int v) { return static_cast<unsigned char>((v >> 8) & 0xFF); };
    const auto lo = [](int v) { return static_cast<unsigned char>(v & 0xFF); };
    // Height comes before width. The length 0x11 is 17: 8 bytes up to the component count, then
    // three components of 3 bytes.
    const unsigned char sof[] = {0xFF, sofMarker, 0x00, 0x11, 0x08, hi(h), lo(h), hi(w), lo(w), 0x03,
                                 1,    0x22,      0,    2,    0x11, 1,     3,     0x11,  1};
    b.insert(b.end(), std::begin(sof), std::end(sof));
    const unsigned char eoi[] = {0xFF, 0xD9};
    b.insert(b.end(), std::begin(eoi), std::end(eoi));
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
}

// The temporary stream closes at the end of the statement, so the file can be read once this
// returns.
void writeFile(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

std::string findTrueTypeFont() {
    const std::string font = engine::headless::Harness::defaultAssetsDir() + "/fonts/WendyOne-Regular.ttf";
    return std::filesystem::is_regular_file(font) ? font : std::string{};
}

}  // namespace qm_test
