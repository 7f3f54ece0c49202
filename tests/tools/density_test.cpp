// The double-density set against the design set, as built: every image the
// game loads has a twin of the same name in assets/2x at exactly twice the
// pixels on each side (and nothing else is there), and the twin is the same
// picture drawn sharper, not another one: shrunk back by averaging 2 x 2
// pixels it matches its design twin closely, while the same comparison with
// the twin moved by one design pixel does not.
#include <gtest/gtest.h>

#include <cairo.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include <jpeglib.h>  // after <cstdio>: it needs FILE and size_t

#include "tools/artgen/levels/level_background.hpp"
#include "tools/artgen/levels/level_picture.hpp"

namespace {

namespace fs = std::filesystem;

const fs::path ASSETS = fs::path(QM_BINARY_DIR) / "assets";
const fs::path DENSE = ASSETS / "2x";

/// An image as 8-bit RGBA, premultiplied as cairo keeps it: averaging
/// premultiplied pixels is what a downscale does.
struct Image {
    int Width = 0, Height = 0;
    std::vector<unsigned char> Rgba;  // 4 bytes a pixel, rows packed
    const unsigned char* At(int x, int y) const {
        return &Rgba[(static_cast<size_t>(y) * static_cast<size_t>(Width) + static_cast<size_t>(x)) * 4];
    }
};

Image Read_Png(const fs::path& path) {
    Image img;
    cairo_surface_t* s = cairo_image_surface_create_from_png(path.c_str());
    if (cairo_surface_status(s) == CAIRO_STATUS_SUCCESS) {
        img.Width = cairo_image_surface_get_width(s);
        img.Height = cairo_image_surface_get_height(s);
        const int stride = cairo_image_surface_get_stride(s);
        const unsigned char* data = cairo_image_surface_get_data(s);
        img.Rgba.resize(static_cast<size_t>(img.Width) * static_cast<size_t>(img.Height) * 4);
        for (int y = 0; y < img.Height; ++y)
            for (int x = 0; x < img.Width; ++x) {
                // ARGB32 in native order: B, G, R, A on little-endian machines.
                std::uint32_t p = 0;
                std::memcpy(&p, data + y * stride + x * 4, 4);
                unsigned char* out =
                    &img.Rgba[(static_cast<size_t>(y) * static_cast<size_t>(img.Width) + static_cast<size_t>(x)) * 4];
                out[0] = static_cast<unsigned char>(p >> 16);
                out[1] = static_cast<unsigned char>(p >> 8);
                out[2] = static_cast<unsigned char>(p);
                out[3] = static_cast<unsigned char>(p >> 24);
            }
    }
    cairo_surface_destroy(s);
    return img;
}

Image Read_Jpeg(const fs::path& path) {
    Image img;
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return img;
    jpeg_decompress_struct cinfo;
    jpeg_error_mgr jerr;
    cinfo.err = jpeg_std_error(&jerr);
    jpeg_create_decompress(&cinfo);
    jpeg_stdio_src(&cinfo, f);
    jpeg_read_header(&cinfo, TRUE);
    cinfo.out_color_space = JCS_RGB;
    jpeg_start_decompress(&cinfo);
    img.Width = static_cast<int>(cinfo.output_width);
    img.Height = static_cast<int>(cinfo.output_height);
    img.Rgba.resize(static_cast<size_t>(img.Width) * static_cast<size_t>(img.Height) * 4);
    std::vector<unsigned char> row(static_cast<size_t>(img.Width) * 3);
    while (cinfo.output_scanline < cinfo.output_height) {
        const size_t y = cinfo.output_scanline;
        JSAMPROW rows[1] = {row.data()};
        jpeg_read_scanlines(&cinfo, rows, 1);
        for (size_t x = 0; x < static_cast<size_t>(img.Width); ++x) {
            unsigned char* out = &img.Rgba[(y * static_cast<size_t>(img.Width) + x) * 4];
            out[0] = row[x * 3];
            out[1] = row[x * 3 + 1];
            out[2] = row[x * 3 + 2];
            out[3] = 255;
        }
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    std::fclose(f);
    return img;
}

Image Read_Image(const fs::path& path) { return path.extension() == ".jpg" ? Read_Jpeg(path) : Read_Png(path); }

bool Is_Image(const fs::path& p) { return p.extension() == ".png" || p.extension() == ".jpg"; }

/// Mean absolute difference (0..255, all four channels) between the design
/// image and the dense one shrunk by 2 x 2 averaging, the dense one read
/// `shift` design pixels to the right and down (what it lacks is skipped).
double Shrunk_Difference(const Image& design, const Image& dense, int shift) {
    double sum = 0;
    long count = 0;
    for (int y = 0; y + shift < design.Height; ++y)
        for (int x = 0; x + shift < design.Width; ++x) {
            const int dx = 2 * (x + shift), dy = 2 * (y + shift);
            const unsigned char* a = design.At(x, y);
            for (int c = 0; c < 4; ++c) {
                const double mean = (dense.At(dx, dy)[c] + dense.At(dx + 1, dy)[c] + dense.At(dx, dy + 1)[c] +
                                     dense.At(dx + 1, dy + 1)[c]) /
                                    4.0;
                sum += std::abs(mean - a[c]);
                ++count;
            }
        }
    return count ? sum / static_cast<double>(count) : 0;
}

TEST(Density, EveryImageHasATwinOfTwiceItsSizeAndNothingElseDoes) {
    ASSERT_TRUE(fs::is_directory(DENSE)) << DENSE << " missing: build the assets target";
    std::set<std::string> images;
    for (const auto& e : fs::directory_iterator(ASSETS)) {
        if (!e.is_regular_file()) continue;
        const fs::path twin = DENSE / e.path().filename();
        if (!Is_Image(e.path())) {
            EXPECT_FALSE(fs::exists(twin)) << twin << ": only images have a dense twin";
            continue;
        }
        images.insert(e.path().filename().string());
        const Image design = Read_Image(e.path()), dense = Read_Image(twin);
        ASSERT_GT(design.Width, 0) << e.path();
        ASSERT_GT(dense.Width, 0) << twin << " missing or unreadable";
        EXPECT_EQ(dense.Width, 2 * design.Width) << twin;
        EXPECT_EQ(dense.Height, 2 * design.Height) << twin;
    }
    EXPECT_GT(images.size(), 600u);  // 500 items, 50 backgrounds and the interface
    for (const auto& e : fs::directory_iterator(DENSE))
        EXPECT_TRUE(images.count(e.path().filename().string())) << e.path() << " has no design twin";
}

struct Kind_Case {
    const char* kind;
    const char* file;
    double tolerance;  // mean difference allowed, 0..255; a one-pixel slip must cost more
};

// One of each kind of image the game loads. The images' tolerance covers
// edges antialiased at two resolutions and an emoji bitmap sampled at two
// sizes; the backgrounds' covers their JPEG coding as well (the paper grain
// coded twice: the drawing itself lines up within 0.2, see below), and so
// does the items', which carry their picture's grain and coding.
const Kind_Case KINDS[] = {
    {"background", "Level_BG_7.jpg", 4.5},  {"background at night", "Level_BG_39.jpg", 4.5},
    {"item", "Level7_obj_3.png", 4.5},      {"drawn item", "Level12_obj_1.png", 4.5},
    {"word button", "Main_Play.png", 1.0},  {"round button", "Pause_Btn.png", 1.0},
    {"board", "setting_board.png", 1.0},    {"title", "pause_title.png", 1.0},
    {"star", "fil_star.png", 1.0},          {"header strip", "Play_Header.png", 1.0},
    {"menu backdrop", "Main_BG.png", 0.5},  {"particle texture", "particle_star.png", 1.0},
    {"bunch card", "Sel_bunch_3.png", 1.0}, {"level tile", "Level_Num_17.png", 1.0},
};

class Density_Kinds : public testing::TestWithParam<Kind_Case> {};

TEST_P(Density_Kinds, ShrunkTwinMatchesTheDesignImage) {
    const Kind_Case& c = GetParam();
    const Image design = Read_Image(ASSETS / c.file), dense = Read_Image(DENSE / c.file);
    ASSERT_GT(design.Width, 0) << c.file;
    ASSERT_EQ(dense.Width, 2 * design.Width) << c.file;
    ASSERT_EQ(dense.Height, 2 * design.Height) << c.file;
    const double aligned = Shrunk_Difference(design, dense, 0);
    const double shifted = Shrunk_Difference(design, dense, 1);
    std::printf("  %-20s %-18s aligned %.2f  one design pixel off %.2f\n", c.kind, c.file, aligned, shifted);
    EXPECT_LT(aligned, c.tolerance) << c.kind << " " << c.file;
    // The measure would see a slip of the composition.
    EXPECT_GT(shifted, c.tolerance) << c.kind << " " << c.file;
}

INSTANTIATE_TEST_SUITE_P(Kinds, Density_Kinds, testing::ValuesIn(KINDS));

Image From_Rgb(const Bg_Image& b) {
    Image img;
    img.Width = b.Width;
    img.Height = b.Height;
    img.Rgba.resize(static_cast<size_t>(b.Width) * static_cast<size_t>(b.Height) * 4);
    for (size_t i = 0; i < static_cast<size_t>(b.Width) * static_cast<size_t>(b.Height); ++i) {
        for (size_t c = 0; c < 3; ++c) img.Rgba[i * 4 + c] = b.Rgb[i * 3 + c];
        img.Rgba[i * 4 + 3] = 255;
    }
    return img;
}

// The pictures as drawn, before the JPEG coding blurs the comparison: the
// light and the grain are laid out in design pixels, so the dense picture
// shrunk back is the design picture but for its edges. One level per theme (two
// of them at night).
TEST(Density, PicturesLineUpBeforeTheirJpegCoding) {
    for (int level : {1, 15, 23, 39, 47}) {
        const Bg_Layout layout = Level_Layout(level);
        const std::vector<Decoy> clutter = Plan_Decoys(level);
        const Image design = From_Rgb(Render_Picture(layout, clutter, 1));
        const Image dense = From_Rgb(Render_Picture(layout, clutter, 2));
        ASSERT_EQ(dense.Width, 2 * design.Width);
        ASSERT_EQ(dense.Height, 2 * design.Height);
        const double aligned = Shrunk_Difference(design, dense, 0), shifted = Shrunk_Difference(design, dense, 1);
        std::printf("  level %2d picture aligned %.2f  one design pixel off %.2f\n", level, aligned, shifted);
        EXPECT_LT(aligned, 0.5) << "level " << level;
        EXPECT_GT(shifted, 0.5) << "level " << level;
    }
}

}  // namespace
