// The level pictures: files the game loads, repeatable output, and the
// decoy rules that keep the search fair (no decoy under an item, none that
// one of the level's names could mean).
#include <cairo.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "game/play/level_catalogue.hpp"
#include "tools/artgen/artgen.hpp"
#include "tools/artgen/bg_decoys.hpp"
#include "tools/artgen/bg_render.hpp"
#include "tools/artgen/bg_scene.hpp"
#include "tools/artgen/emoji.hpp"

namespace {

namespace fs = std::filesystem;

std::vector<unsigned char> Read_File(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct Jpeg_Size {
    int width = 0, height = 0;
};

// Walks the JPEG markers to the frame header; {0, 0} when it is not a JPEG.
Jpeg_Size Read_Jpeg_Size(const std::vector<unsigned char>& b) {
    if (b.size() < 4 || b[0] != 0xFF || b[1] != 0xD8) return {};
    size_t i = 2;
    while (i + 9 < b.size()) {
        if (b[i] != 0xFF) return {};
        unsigned char m = b[i + 1];
        size_t len = (static_cast<size_t>(b[i + 2]) << 8) | b[i + 3];
        bool frame = (m >= 0xC0 && m <= 0xCF) && m != 0xC4 && m != 0xC8 && m != 0xCC;
        if (frame) return {(b[i + 7] << 8) | b[i + 8], (b[i + 5] << 8) | b[i + 6]};
        i += 2 + len;
    }
    return {};
}

struct Temp_Dir {
    fs::path path;
    // The process id keeps parallel runs of the tests (other build folders)
    // out of each other's way.
    explicit Temp_Dir(const std::string& name)
        : path(fs::temp_directory_path() / (name + "_" + std::to_string(getpid()))) {
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~Temp_Dir() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

// ---- The generated files --------------------------------------------------------

// Every picture the play scene asks for exists and is a 1024 x 768 JPEG.
TEST(Backgrounds, EveryLevelHasA1024x768Jpeg) {
    fs::path assets = fs::path(QM_BINARY_DIR) / "assets";
    for (int n = 1; n <= LEVEL_COUNT; ++n) {
        fs::path file = assets / Level_Bg_File(n);
        ASSERT_TRUE(fs::exists(file)) << file;
        Jpeg_Size s = Read_Jpeg_Size(Read_File(file));
        EXPECT_EQ(s.width, 1024) << file;
        EXPECT_EQ(s.height, 768) << file;
    }
}

// Two renders of a level give the same pixels (no clock, thread or address
// leaking into the art), and different levels give different pictures.
TEST(Backgrounds, RenderingIsRepeatableAndLevelsDiffer) {
    std::map<int, Bg_Image> first;
    for (int n : {1, 27, 50}) {
        Bg_Image a = Render_Background(n);
        Bg_Image b = Render_Background(n);
        ASSERT_EQ(a.Width, 1024);
        ASSERT_EQ(a.Height, 768);
        ASSERT_EQ(a.Rgb.size(), size_t{1024} * 768 * 3);
        EXPECT_TRUE(a.Rgb == b.Rgb) << "level " << n;
        first[n] = std::move(a);
    }
    EXPECT_FALSE(first[1].Rgb == first[27].Rgb);
    EXPECT_FALSE(first[27].Rgb == first[50].Rgb);
}

// The generator writes the same bytes on every run, also with several threads.
TEST(Backgrounds, GeneratorWritesTheSameBytesTwice) {
    Temp_Dir one("qm_bg_test_one"), two("qm_bg_test_two");
    for (auto* dir : {&one, &two}) {
        Artgen_Context ctx;
        ctx.out_dir = dir->path.string();
        ctx.jobs = dir == &one ? 1 : 3;
        Generate_Backgrounds(ctx);
    }
    for (int n = 1; n <= LEVEL_COUNT; ++n) {
        auto a = Read_File(one.path / Level_Bg_File(n));
        ASSERT_FALSE(a.empty()) << n;
        EXPECT_TRUE(a == Read_File(two.path / Level_Bg_File(n))) << "level " << n;
    }
}

// A write that cannot happen is reported, not passed off as done.
TEST(Backgrounds, UnwritableJpegIsReported) {
    Bg_Image img{2, 2, std::vector<uint8_t>(12, 128)};
    EXPECT_FALSE(Write_Jpeg(img, "/nonexistent-folder/x/Level_BG_1.jpg", 88));
}

// Review sheets: one per level, the picture's size, written even when some
// item images are missing (those are only outlined).
TEST(Backgrounds, ReviewSheetsForEveryLevelEvenWithoutItemImages) {
    Temp_Dir items("qm_bg_review_items"), out("qm_bg_review_out");
    Artgen_Context ctx;
    ctx.out_dir = items.path.string();  // no item images at all
    ctx.jobs = 2;
    Generate_Review_Sheets(ctx, out.path.string());
    for (int n = 1; n <= LEVEL_COUNT; ++n) {
        char name[64];
        std::snprintf(name, sizeof name, "review_level_%02d.png", n);
        cairo_surface_t* s = cairo_image_surface_create_from_png((out.path / name).string().c_str());
        ASSERT_EQ(cairo_surface_status(s), CAIRO_STATUS_SUCCESS) << name;
        EXPECT_EQ(cairo_image_surface_get_width(s), 1024);
        EXPECT_EQ(cairo_image_surface_get_height(s), 768);
        cairo_surface_destroy(s);
    }
}

// ---- Decoy rules ----------------------------------------------------------------

// Every name in the catalogue has an entry in the exclusion table, so no
// name silently gets no protection (misspelt and plural forms included).
TEST(Decoys, EveryCatalogueNameIsKnown) {
    for (int n = 1; n <= LEVEL_COUNT; ++n)
        for (const Level_Item& it : Level_Catalogue(n)->Items)
            EXPECT_TRUE(Decoy_Name_Known(it.Display_Name)) << "level " << n << ": " << it.Display_Name;
}

// Names as stored (odd spellings, case, plurals) reach the right meaning.
TEST(Decoys, StoredSpellingsExcludeWhatTheyMean) {
    struct Case {
        const char* name;
        const char* glyph;
    };
    const Case cases[] = {
        {"Owl", "🦉"},        {"Crow", "🐦"},         {"Sparrow", "🐥"},      {"Goldenbird", "🕊"},
        {"Books", "📕"},      {"Book", "📚"},         {"Coffebeans", "☕"},    {"Coffee bean", "🫘"},
        {"Grrenapple", "🍏"}, {"RedApple", "🍎"},     {"Greenapple", "🍎"},    {"Brrom", "🧹"},
        {"Fishinggrod", "🎣"}, {"Fishingrod", "🎣"},  {"watch", "⌚"},        {"Watch", "⏰"},
        {"Teddybear", "🧸"},  {"Star", "⭐"},         {"Star", "🌟"},         {"Mask", "🎭"},
        {"Bag", "🎒"},        {"Bag", "👜"},          {"Money", "💰"},         {"Coin", "🪙"},
        {"Bananas", "🍌"},    {"FruitBasket", "🧺"},  {"Fruitbasket", "🍇"},   {"Ink-bottle", "🖋"},
        {"Potatochips", "🍟"}, {"Sandglass", "⌛"},   {"Spider", "🕸"},       {"Cap", "🧢"},
    };
    for (const Case& c : cases) EXPECT_TRUE(Decoy_Exclusions(c.name).count(c.glyph)) << c.name << " / " << c.glyph;
    EXPECT_FALSE(Decoy_Name_Known("Spaceship"));
    EXPECT_TRUE(Decoy_Exclusions("Spaceship").empty());
}

// The plan of every level: no decoy covers any item's box, none shows a
// thing one of the level's names could mean, all of them lie in the picture
// area the strips leave visible, the glyphs are ones the font has, and there
// are enough of them to make the search real.
TEST(Decoys, EveryLevelPlanKeepsTheRules) {
    for (int n = 1; n <= LEVEL_COUNT; ++n) {
        std::vector<Decoy> plan = Plan_Decoys(n);
        std::set<std::string> banned = Level_Exclusions(n);
        std::vector<Bg_Rect> items;
        for (int k = 1; k <= ITEMS_PER_LEVEL; ++k) items.push_back(Item_Clear_Box(n, k));
        EXPECT_GE(plan.size(), 100u) << "level " << n;
        for (const Decoy& d : plan) {
            Bg_Rect b = Decoy_Box(d);
            for (int k = 1; k <= ITEMS_PER_LEVEL; ++k)
                EXPECT_FALSE(b.Overlaps(items[k - 1]))
                    << "level " << n << " decoy " << d.Emoji << " at " << d.X << "," << d.Y << " covers item " << k;
            EXPECT_FALSE(banned.count(d.Emoji)) << "level " << n << " shows " << d.Emoji;
            EXPECT_GE(d.Y, BG_VISIBLE_TOP) << "level " << n;
            EXPECT_LE(d.Y, BG_VISIBLE_BOTTOM) << "level " << n;
            EXPECT_GE(d.Size, 30);
            EXPECT_LE(d.Size, 90);
            EXPECT_TRUE(Emoji_Available(d.Emoji)) << d.Emoji;
        }
    }
}

// The clear box really holds the item: it is at least the item image's
// size around the catalogue centre (y flipped from the y-up design frame).
TEST(Decoys, ItemBoxesSitOnTheItems) {
    for (int n : {1, 2, 28, 45}) {
        const Level_Entry* e = Level_Catalogue(n);
        for (int k = 1; k <= ITEMS_PER_LEVEL; ++k) {
            Bg_Rect r = Item_Clear_Box(n, k);
            double cx = e->Items[k - 1].Design_X, cy = 768 - e->Items[k - 1].Design_Y;
            EXPECT_NEAR((r.X0 + r.X1) / 2, cx, 1e-9);
            EXPECT_NEAR((r.Y0 + r.Y1) / 2, cy, 1e-9);
            EXPECT_GE(r.X1 - r.X0, 56);
            EXPECT_GE(r.Y1 - r.Y0, 56);
        }
    }
    EXPECT_EQ(Item_Clear_Box(51, 1).X1, 0);
    EXPECT_TRUE(Plan_Decoys(0).empty());
}

// Plans are repeatable, and the themes follow the bunches.
TEST(Decoys, PlansRepeatAndThemesFollowBunches) {
    auto a = Plan_Decoys(33), b = Plan_Decoys(33);
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].Emoji, b[i].Emoji);
        EXPECT_EQ(a[i].X, b[i].X);
        EXPECT_EQ(a[i].Angle, b[i].Angle);
    }
    EXPECT_EQ(Bg_Theme_Of(1), Bg_Theme::Room);
    EXPECT_EQ(Bg_Theme_Of(10), Bg_Theme::Room);
    EXPECT_EQ(Bg_Theme_Of(11), Bg_Theme::Garden);
    EXPECT_EQ(Bg_Theme_Of(30), Bg_Theme::Attic);
    EXPECT_EQ(Bg_Theme_Of(31), Bg_Theme::Kitchen);
    EXPECT_EQ(Bg_Theme_Of(50), Bg_Theme::Seashore);
}

}  // namespace
