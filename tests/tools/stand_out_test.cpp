// What the review measures on the picture as the game draws it: the
// stand-out of each item against the clutter around it, the pairs of items
// that differ by hue alone, and the coding the item images share with
// their picture; and the review itself, which needs the generated assets.
#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "game/levels/level_catalogue.hpp"
#include "tests/support/test_scratch.hpp"
#include "tools/artgen/artgen.hpp"
#include "tools/artgen/levels/player_view.hpp"
#include "tools/artgen/painting/emoji.hpp"
#include "tools/artgen/painting/jpeg_code.hpp"
#include "tools/artgen/review/hue_pairs.hpp"
#include "tools/artgen/review/stand_out.hpp"

namespace {

namespace fs = std::filesystem;
const fs::path ASSETS = fs::path(QM_BINARY_DIR) / "assets";

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

// ---- The stand-out measure on a small fixture -------------------------------------

// A 480 x 240 grey picture with 24 soft round things (the clutter) in a
// grid; the measured box holds one more thing drawn as the case says.
struct Fixture {
    Bg_Image picture{480, 240, std::vector<uint8_t>(480 * 240 * 3, 120)};
    std::vector<Review_Box> clutter;
    void Put(int x, int y, uint8_t v) {
        if (x < 0 || y < 0 || x >= picture.Width || y >= picture.Height) return;
        for (int c = 0; c < 3; ++c)
            picture.Rgb[(static_cast<size_t>(y) * 480 + static_cast<size_t>(x)) * 3 + static_cast<size_t>(c)] = v;
    }
    // A disc whose edge fades over `soft` pixels.
    void Blob(double cx, double cy, double r, double soft) {
        for (int y = static_cast<int>(cy - r - soft); y <= cy + r + soft; ++y)
            for (int x = static_cast<int>(cx - r - soft); x <= cx + r + soft; ++x) {
                const double d = std::hypot(x - cx, y - cy);
                const double t = std::clamp((r + soft - d) / (2 * soft), 0.0, 1.0);
                Put(x, y, static_cast<uint8_t>(120 + t * 70));
            }
    }
    Fixture() {
        for (int i = 0; i < 24; ++i) {
            const double cx = 30 + (i % 8) * 60, cy = 40 + (i / 8) * 80;
            Blob(cx, cy, 14, 2.5);
            clutter.push_back({cx - 17, cy - 17, cx + 17, cy + 17});
        }
    }
};

struct Stand_Out_Case {
    const char* what;
    void (*draw)(Fixture&, double cx, double cy);
    double min_score, max_score;
    double min_edges_and_sharpness;  // for the thing drawn differently
};

const Stand_Out_Case STAND_OUT_CASES[] = {
    {"a thing like the clutter", [](Fixture& f, double x, double y) { f.Blob(x, y, 14, 2.5); }, 20, 80, 0},
    {"a crisp outlined thing",
     [](Fixture& f, double x, double y) {
         f.Blob(x, y, 14, 0.3);
         for (int a = 0; a < 360; ++a)
             f.Put(static_cast<int>(x + 14 * std::cos(a * M_PI / 180)),
                   static_cast<int>(y + 14 * std::sin(a * M_PI / 180)), 10);
     },
     0, 100, 90},
    {"nothing at all", [](Fixture&, double, double) {}, 0, 20, 0},
};

class Stand_Out_Fixture : public testing::TestWithParam<Stand_Out_Case> {};

TEST_P(Stand_Out_Fixture, RanksTheBoxAmongTheClutter) {
    const Stand_Out_Case& c = GetParam();
    Fixture f;
    // The thing sits where it has clutter all round: between the rows.
    const double cx = 240, cy = 120;
    c.draw(f, cx, cy);
    const Review_Box item{cx - 17, cy - 17, cx + 17, cy + 17};
    const std::vector<Stand_Out> s = Measure_Stand_Out(f.picture, {item}, f.clutter, {item});
    ASSERT_EQ(s.size(), 1u);
    EXPECT_GE(s[0].Score, c.min_score) << c.what;
    EXPECT_LE(s[0].Score, c.max_score) << c.what;
    EXPECT_GE(s[0].Edges, c.min_edges_and_sharpness) << c.what;
    EXPECT_GE(s[0].Sharpness, c.min_edges_and_sharpness) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Cases, Stand_Out_Fixture, testing::ValuesIn(STAND_OUT_CASES));

// The clutter measured against itself sits in the middle, as the figure's
// check column says.
TEST(Stand_Out, ClutterAgainstItselfScoresAboutFifty) {
    Fixture f;
    const Stand_Out_Figures fig = Measure_Level_Stand_Out(f.picture, {}, f.clutter);
    EXPECT_NEAR(fig.Clutter_Score, 50, 15);
}

// ---- Items coded like their picture -------------------------------------------------

// A crisp dark square with an antialiased rim on a striped picture: drawn
// over the coded picture, the coded sprite shows what coding the picture
// with the square painted in shows; the crisp sprite does not.
TEST(Stand_Out, CodedSpriteMatchesThePictureCodedWithIt) {
    Bg_Image picture{96, 96, std::vector<uint8_t>(96 * 96 * 3)};
    for (size_t i = 0; i < picture.Rgb.size(); ++i)
        picture.Rgb[i] = static_cast<uint8_t>(((i / 3) % 96) / 6 % 2 ? 200 : 90);
    Item_Art_Image sprite{30, 30, std::vector<std::uint32_t>(900)};
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 30; ++x) {
            const bool rim = x == 0 || y == 0 || x == 29 || y == 29;
            const std::uint32_t a = rim ? 128 : 255, v = rim ? 10 : 20;  // premultiplied
            sprite.Pixels[static_cast<size_t>(y * 30 + x)] = (a << 24) | (v << 16) | (v << 8) | v;
        }
    const Pixel_Spot at{37, 29};
    Bg_Image painted = picture;  // the square painted into the picture
    auto over = [&](Bg_Image& onto, const Item_Art_Image& s) {
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 30; ++x) {
                const std::uint32_t p = s.Pixels[static_cast<size_t>(y * 30 + x)];
                const int a = static_cast<int>(p >> 24);
                uint8_t* o = &onto.Rgb[(static_cast<size_t>(at.Y + y) * 96 + static_cast<size_t>(at.X + x)) * 3];
                const int src[3] = {static_cast<int>((p >> 16) & 255), static_cast<int>((p >> 8) & 255),
                                    static_cast<int>(p & 255)};
                for (int c = 0; c < 3; ++c)
                    o[c] = static_cast<uint8_t>(std::min(255, src[c] + (o[c] * (255 - a) + 127) / 255));
            }
    };
    over(painted, sprite);
    const Bg_Image truth = Decode_Jpeg(Encode_Jpeg(painted, BG_JPEG_QUALITY));
    const Bg_Image coded_bg = Decode_Jpeg(Encode_Jpeg(picture, BG_JPEG_QUALITY));
    Item_Art_Image coded = sprite;
    Code_Like_The_Picture(coded, picture, at);
    Bg_Image with_coded = coded_bg, with_crisp = coded_bg;
    over(with_coded, coded);
    over(with_crisp, sprite);
    auto error = [&](const Bg_Image& v) {
        double sum = 0;
        for (int y = at.Y; y < at.Y + 30; ++y)
            for (int x = at.X; x < at.X + 30; ++x)
                for (int c = 0; c < 3; ++c) {
                    const size_t i =
                        (static_cast<size_t>(y) * 96 + static_cast<size_t>(x)) * 3 + static_cast<size_t>(c);
                    sum += std::abs(v.Rgb[i] - truth.Rgb[i]);
                }
        return sum / (30 * 30 * 3);
    };
    std::printf("  coded sprite %.2f, crisp sprite %.2f levels from the picture coded with it\n", error(with_coded),
                error(with_crisp));
    EXPECT_LT(error(with_coded), 1.0);
    EXPECT_GT(error(with_crisp), 2 * error(with_coded));
}

// A broken or missing picture file is an empty picture, not a crash.
TEST(Stand_Out, UnreadableJpegIsAnEmptyPicture) {
    EXPECT_EQ(Decode_Jpeg({0xFF, 0xD8, 0xFF, 0xE0, 1, 2, 3}).Width, 0);
    EXPECT_EQ(Decode_Jpeg({}).Width, 0);
    EXPECT_EQ(Read_Jpeg_File("/nonexistent/Level_BG_1.jpg").Width, 0);
}

// ---- Hue alone ---------------------------------------------------------------------

Item_Art_Image Glyph(const std::string& g) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 64, 64);
    cairo_t* cr = cairo_create(s);
    Draw_Emoji(cr, g, 32, 32, 56, 0);
    cairo_destroy(cr);
    cairo_surface_flush(s);
    Item_Art_Image img{64, 64, std::vector<std::uint32_t>(64 * 64)};
    for (int y = 0; y < 64; ++y)
        std::copy_n(reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(s) +
                                                           y * cairo_image_surface_get_stride(s)),
                    64, img.Pixels.begin() + y * 64);
    cairo_surface_destroy(s);
    return img;
}

TEST(Hue_Pairs, FlagsPicturesThatDifferByHueAlone) {
    if (!Emoji_Font_Error().empty()) GTEST_SKIP() << Emoji_Font_Error();
    struct Case {
        Item_Art_Image a, b;
        bool hue_only;
        const char* what;
    };
    const Case cases[] = {
        {Glyph("🍎"), Glyph("🍏"), true, "a red and a green apple"},
        {Glyph("📕"), Glyph("📗"), true, "a red and a green book"},
        {Glyph("🍎"), Glyph("🍊"), false, "an apple and an orange"},
        {Glyph("🍎"), Render_Item_Art_Upright("Greenapple", 7, 6), false, "a red apple and the cut green apple"},
    };
    for (const Case& c : cases) EXPECT_EQ(Compare_Looks(c.a, c.b).Hue_Only(), c.hue_only) << c.what;
}

TEST(Hue_Pairs, NoLevelListsTwoItemsThatDifferByHueAlone) {
    if (!Emoji_Font_Error().empty()) GTEST_SKIP() << Emoji_Font_Error();
    for (int n = 1; n <= LEVEL_COUNT; ++n)
        for (const Hue_Pair& p : Hue_Only_Pairs(n))
            ADD_FAILURE() << "level " << n << ": " << Level_Catalogue(n)->Items[p.A - 1].Display_Name << " and "
                          << Level_Catalogue(n)->Items[p.B - 1].Display_Name << " differ by hue alone";
}

// ---- The review ---------------------------------------------------------------------

TEST(Review, NeedsTheGeneratedAssets) {
    const qm_test::ScratchDir empty = qm_test::scratchForTest("empty"), out = qm_test::scratchForTest("out");
    Artgen_Context ctx;
    ctx.out_dir = empty.str();
    EXPECT_FALSE(Generate_Review_Sheets(ctx, (out / "review").string()));
    EXPECT_FALSE(fs::exists(out / "review" / "player_level_01.png"));
}

// On the game's own assets: the player's view is the JPEG as decoded with
// the item images over it, and the stand-out figures hold the items to
// looking like their clutter. Before the items shared their picture's
// coding and way of drawing, the items' median was 69, four levels were
// over 80 (up to 85) and the items' sharpness sat at the 98th percentile;
// before they were drawn down to their level's allowance and partly hidden
// in hard levels, the median was 58, three levels were over 70 (up to 75),
// and the bunches' medians went 49, 63, 54, 57, 61 instead of falling.
// The calm first bunch gives its items more contrast than the last.
TEST(Review, PlayerViewIsThePictureAsTheGameDrawsIt) {
    if (!fs::exists(ASSETS / Level_Item_File(LEVEL_COUNT, ITEMS_PER_LEVEL))) GTEST_SKIP() << "assets are not built";
    const qm_test::ScratchDir out = qm_test::scratchForTest("review");
    Artgen_Context ctx;
    ctx.out_dir = ASSETS.string();
    ctx.jobs = 4;
    std::vector<Stand_Out_Figures> figures;
    ASSERT_TRUE(Generate_Review_Sheets(ctx, out.str(), &figures));
    ASSERT_EQ(figures.size(), static_cast<size_t>(LEVEL_COUNT));

    // Level 3 drawn again from its files.
    const Bg_Image background = Read_Jpeg_File((ASSETS / Level_Bg_File(3)).string());
    std::vector<Item_Art_Image> items;
    for (int k = 1; k <= ITEMS_PER_LEVEL; ++k) {
        cairo_surface_t* s = cairo_image_surface_create_from_png((ASSETS / Level_Item_File(3, k)).string().c_str());
        Item_Art_Image img{cairo_image_surface_get_width(s), cairo_image_surface_get_height(s), {}};
        for (int y = 0; y < img.Height; ++y) {
            const auto* row = reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(s) +
                                                                     y * cairo_image_surface_get_stride(s));
            img.Pixels.insert(img.Pixels.end(), row, row + img.Width);
        }
        cairo_surface_destroy(s);
        items.push_back(img);
    }
    const Bg_Image expected = Compose_Player_View(background, 3, items, 1);
    cairo_surface_t* view = cairo_image_surface_create_from_png((out / "player_level_03.png").c_str());
    ASSERT_EQ(cairo_surface_status(view), CAIRO_STATUS_SUCCESS);
    long different = 0;
    for (int y = 0; y < BG_H; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(view) +
                                                                 y * cairo_image_surface_get_stride(view));
        for (int x = 0; x < BG_W; ++x) {
            const uint8_t* e = &expected.Rgb[(static_cast<size_t>(y) * BG_W + static_cast<size_t>(x)) * 3];
            different += ((row[x] >> 16) & 255) != e[0] || ((row[x] >> 8) & 255) != e[1] || (row[x] & 255) != e[2];
        }
    }
    cairo_surface_destroy(view);
    EXPECT_EQ(different, 0) << "pixels of the player's view that are not the game's picture";

    std::vector<double> score, sharpness, contrast_first, contrast_last, clutter;
    std::vector<std::vector<double>> bunch(LEVEL_COUNT / 10);
    for (int n = 1; n <= LEVEL_COUNT; ++n) {
        const Stand_Out_Figures& f = figures[static_cast<size_t>(n - 1)];
        EXPECT_LE(f.Score, 64) << "level " << n << ": its items stand out of the clutter";
        // The measure's own check, on a sample of some twenty pieces a level.
        EXPECT_NEAR(f.Clutter_Score, 50, 25) << "level " << n << ": the measure's own check";
        clutter.push_back(f.Clutter_Score);
        for (const Stand_Out& s : f.Items) {
            score.push_back(s.Score);
            sharpness.push_back(s.Sharpness);
            if (n <= 10) contrast_first.push_back(s.Contrast);
            if (n > 40) contrast_last.push_back(s.Contrast);
            bunch[static_cast<size_t>((n - 1) / 10)].push_back(s.Score);
        }
    }
    // The difficulty curve as the player meets it: no bunch's items stand
    // out more than the bunch's before (a point of slack), and the last's
    // clearly less than the first's.
    for (size_t b = 1; b < bunch.size(); ++b)
        EXPECT_LE(Median(bunch[b]), Median(bunch[b - 1]) + 1) << "bunch " << b + 1 << " is easier than bunch " << b;
    EXPECT_GE(Median(bunch.front()), Median(bunch.back()) + 8) << "the last bunch hides its items no better";
    EXPECT_NEAR(Median(clutter), 50, 8) << "the measure's own check over all levels";
    EXPECT_LE(Median(score), 50) << "items stand out of their clutter";
    EXPECT_LE(Median(sharpness), 52) << "items are crisper than the clutter around them";
    EXPECT_GE(Median(contrast_first), Median(contrast_last) + 5) << "the first bunch is no calmer than the last";
}

}  // namespace
