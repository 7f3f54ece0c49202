#pragma once
// Small helpers shared by the engine tests: scratch folders, tiny image files
// written on the spot, a real TrueType font, and a node that counts drawing.
#include <png.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/backend/headless/headless_platform.hpp"
#include "engine/scene/sprite.hpp"

namespace qm_test {

/// A folder removed again at the end of the test.
class ScratchDir {
public:
    ScratchDir() {
        static int counter = 0;
        path_ = std::filesystem::temp_directory_path() /
                ("qm-engine-test-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~ScratchDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    std::string str() const { return path_.string(); }
    std::string file(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

/// Writes a real RGBA PNG of w x h through libpng.
inline bool writePng(const std::string& path, int w, int h) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(f);
        return false;
    }
    png_init_io(png, f);
    png_set_IHDR(png, info, static_cast<png_uint_32>(w), static_cast<png_uint_32>(h), 8, PNG_COLOR_TYPE_RGBA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    std::vector<png_byte> row(static_cast<std::size_t>(w) * 4, 200);
    for (int y = 0; y < h; ++y) png_write_row(png, row.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return std::fclose(f) == 0;
}

/// Writes the marker segments of a baseline JPEG up to its frame header, by
/// hand: SOI, an APP0 segment and a COM segment to walk past, then SOF0
/// (or `sofMarker`) with the size. Enough for a header reader.
inline void writeJpegHeader(const std::string& path, int w, int h, unsigned char sofMarker = 0xC0) {
    std::vector<unsigned char> b = {0xFF, 0xD8};
    const unsigned char app0[] = {0xFF, 0xE0, 0x00, 0x10, 'J', 'F', 'I', 'F', 0, 1, 1, 0, 0, 1, 0, 1, 0, 0};
    b.insert(b.end(), std::begin(app0), std::end(app0));
    const unsigned char com[] = {0xFF, 0xFE, 0x00, 0x06, 'h', 'i', '!', '!'};
    b.insert(b.end(), std::begin(com), std::end(com));
    b.push_back(0xFF);  // a fill byte before the frame marker is legal
    const unsigned char sof[] = {0xFF, sofMarker, 0x00, 0x11, 0x08,
                                 static_cast<unsigned char>(h >> 8), static_cast<unsigned char>(h & 0xFF),
                                 static_cast<unsigned char>(w >> 8), static_cast<unsigned char>(w & 0xFF),
                                 0x03, 1, 0x22, 0, 2, 0x11, 1, 3, 0x11, 1};
    b.insert(b.end(), std::begin(sof), std::end(sof));
    const unsigned char eoi[] = {0xFF, 0xD9};
    b.insert(b.end(), std::begin(eoi), std::end(eoi));
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(b.data()),
                                                 static_cast<std::streamsize>(b.size()));
}

inline void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

/// A real TrueType font to measure with: the game's own, from the build's
/// asset folder (the tests depend on the assets target). Empty when absent.
inline std::string findTrueTypeFont() {
    const std::string font = engine::headless::Harness::defaultAssetsDir() + "/fonts/WendyOne-Regular.ttf";
    return std::filesystem::is_regular_file(font) ? font : std::string{};
}

/// A sprite-like node with a size that always draws, and no image file.
class Box : public engine::Sprite {
public:
    explicit Box(engine::Size s = {10, 10}) : engine::Sprite("") { setContentSize(s); }
    void draw(engine::Renderer& r, const engine::AffineTransform& world, float opacity) override {
        r.drawSprite(*this, world, opacity);
    }
};

/// A harness with an in-memory store and draw recording switched on.
inline engine::headless::HarnessConfig quietConfig() {
    engine::headless::HarnessConfig c;
    c.inMemoryStore = true;
    return c;
}

}  // namespace qm_test
