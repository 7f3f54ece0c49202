// The installed app's icons in the built asset folder: each is a square of
// its size; the plain ones are see-through in the corners and solid in the
// middle; the maskable ones fill their square and keep the magnifier inside
// the circle a launcher's mask leaves (radius 40% of the side), so nothing
// of it is cut off.
#include <gtest/gtest.h>

#include <cairo.h>

#include <cctype>
#include <cmath>
#include <cstdint>
#include <string>

namespace {

const std::string ICONS_DIR = std::string(QM_BINARY_DIR) + "/assets/icons/";

struct Pixel {
    int r, g, b, a;
};

class Png {
public:
    explicit Png(const std::string& path) : surface_(cairo_image_surface_create_from_png(path.c_str())) {}
    ~Png() { cairo_surface_destroy(surface_); }
    Png(const Png&) = delete;
    Png& operator=(const Png&) = delete;

    bool ok() const { return cairo_surface_status(surface_) == CAIRO_STATUS_SUCCESS; }
    int width() const { return cairo_image_surface_get_width(surface_); }
    int height() const { return cairo_image_surface_get_height(surface_); }
    /// Straight (not premultiplied) colour at (x, y).
    Pixel at(int x, int y) const {
        const auto* row = cairo_image_surface_get_data(surface_) + y * cairo_image_surface_get_stride(surface_);
        const std::uint32_t v = reinterpret_cast<const std::uint32_t*>(row)[x];
        const int a = static_cast<int>(v >> 24);
        auto straight = [a](int c) { return a ? c * 255 / a : 0; };
        return {straight((v >> 16) & 255), straight((v >> 8) & 255), straight(v & 255), a};
    }

private:
    cairo_surface_t* surface_;
};

struct Icon_Case {
    const char* file;
    int size;
    bool maskable;
};

class App_Icon : public ::testing::TestWithParam<Icon_Case> {};

TEST_P(App_Icon, Fits_Where_It_Is_Shown) {
    const Icon_Case& c = GetParam();
    Png png(ICONS_DIR + c.file);
    ASSERT_TRUE(png.ok()) << "cannot read " << ICONS_DIR << c.file;
    ASSERT_EQ(png.width(), c.size);
    ASSERT_EQ(png.height(), c.size);
    const int last = c.size - 1, mid = c.size / 2;
    EXPECT_EQ(png.at(mid, mid).a, 255) << "the middle is solid";
    if (!c.maskable) {
        for (auto [x, y] : {std::pair{0, 0}, {last, 0}, {0, last}, {last, last}})
            EXPECT_EQ(png.at(x, y).a, 0) << "corner " << x << "," << y << " is see-through";
        return;
    }
    // Maskable: the launcher fills nothing in, and cuts everything outside
    // its circle. The scene behind may run to the edges; the magnifier, told
    // by its dark brown outline (the scene has no such colour), must not.
    auto outline = [](const Pixel& p) { return p.r >= 60 && p.r <= 125 && p.g <= 60 && p.b <= 30; };
    const double safe = 0.4 * c.size;
    int transparent = 0, outline_inside = 0, outline_outside = 0;
    for (int y = 0; y < c.size; ++y) {
        for (int x = 0; x < c.size; ++x) {
            const Pixel p = png.at(x, y);
            if (p.a < 255) ++transparent;
            if (!outline(p)) continue;
            if (std::hypot(x + 0.5 - c.size / 2.0, y + 0.5 - c.size / 2.0) > safe)
                ++outline_outside;
            else
                ++outline_inside;
        }
    }
    EXPECT_EQ(transparent, 0);
    EXPECT_GT(outline_inside, c.size) << "the magnifier is drawn";
    EXPECT_EQ(outline_outside, 0) << "pixels of the magnifier outside the safe circle";
}

INSTANTIATE_TEST_SUITE_P(Icons, App_Icon,
                         ::testing::Values(Icon_Case{"quillmere-32.png", 32, false},
                                           Icon_Case{"quillmere-192.png", 192, false},
                                           Icon_Case{"quillmere-512.png", 512, false},
                                           Icon_Case{"quillmere-maskable-192.png", 192, true},
                                           Icon_Case{"quillmere-maskable-512.png", 512, true}),
                         [](const ::testing::TestParamInfo<Icon_Case>& p) {
                             std::string name = p.param.file;
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return name;
                         });

}  // namespace
