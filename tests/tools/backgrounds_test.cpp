// The level pictures: files the game loads, repeatable output, the scenes'
// composition and light, the clutter rules that keep the search fair (none
// that one of the level's names could mean, things on surfaces and in
// piles) and what the review figures make checkable.
#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "game/levels/level_catalogue.hpp"
#include "tests/support/test_scratch.hpp"
#include "tools/artgen/artgen.hpp"
#include "tools/artgen/items/item_art.hpp"
#include "tools/artgen/levels/item_sides.hpp"
#include "tools/artgen/levels/level_background.hpp"
#include "tools/artgen/levels/level_picture.hpp"
#include "tools/artgen/painting/emoji.hpp"
#include "tools/artgen/review/review_figures.hpp"
#include "tools/artgen/scenes/clutter.hpp"
#include "tools/artgen/scenes/scene.hpp"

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
    const qm_test::ScratchDir one = qm_test::scratchForTest("one"), two = qm_test::scratchForTest("two");
    for (auto* dir : {&one, &two}) {
        Artgen_Context ctx;
        ctx.out_dir = dir->str();
        ctx.jobs = dir == &one ? 2 : 4;  // two thread counts, each run quick
        Generate_Backgrounds(ctx);
    }
    for (int n = 1; n <= LEVEL_COUNT; ++n) {
        auto a = Read_File(one / Level_Bg_File(n));
        ASSERT_FALSE(a.empty()) << n;
        EXPECT_TRUE(a == Read_File(two / Level_Bg_File(n))) << "level " << n;
    }
}

// A write that cannot happen is reported, not passed off as done.
TEST(Backgrounds, UnwritableJpegIsReported) {
    Bg_Image img{2, 2, std::vector<uint8_t>(12, 128)};
    EXPECT_FALSE(Write_Jpeg(img, "/nonexistent-folder/x/Level_BG_1.jpg", 88));
}

// ---- Scenes ---------------------------------------------------------------------

// Every theme has three layouts; within a theme no two levels share both
// layout and palette; every surface lies in the picture with a depth.
TEST(Scenes, ThreeLayoutsPerThemeAndNoLevelRepeatsAnother) {
    for (int bunch = 0; bunch < 5; ++bunch) {
        std::set<int> designs;
        std::set<std::pair<int, int>> looks;
        for (int v = 1; v <= 10; ++v) {
            int n = bunch * 10 + v;
            Bg_Layout l = Level_Layout(n);
            designs.insert(l.Design);
            EXPECT_TRUE(looks.insert({l.Design, l.Palette}).second) << "level " << n;
            EXPECT_GE(l.Surfaces.size(), 5u) << "level " << n;
            EXPECT_FALSE(l.Front.empty()) << "level " << n << " has no front plane";
            for (const Bg_Surface& s : l.Surfaces) {
                EXPECT_LT(s.X0, s.X1);
                EXPECT_GE(s.X0, 0);
                EXPECT_LE(s.X1, BG_W);
                EXPECT_GE(s.Y, BG_VISIBLE_TOP) << "level " << n;
                EXPECT_LE(s.Y, BG_VISIBLE_BOTTOM) << "level " << n;
                EXPECT_GE(s.Depth, 0);
                EXPECT_LE(s.Depth, 1);
            }
        }
        EXPECT_EQ(designs.size(), 3u) << "bunch " << bunch + 1;
    }
}

// An item whose position is fixed stands on a surface the scene built there.
TEST(Scenes, FixedItemsStandOnASurface) {
    for (int n : {1, 2, 7, 28, 45}) {
        Bg_Layout l = Level_Layout(n);
        for (const Fixed_Item& f : Fixed_Items(n)) {
            double bottom = f.Y + f.Height / 2.0;
            bool held = false;
            for (const Bg_Surface& s : l.Surfaces)
                if (f.X > s.X0 && f.X < s.X1 && std::fabs(s.Y - bottom) < 14) held = true;
            EXPECT_TRUE(held) << "level " << n << " item " << f.K;
        }
    }
    EXPECT_EQ(Fixed_Items(1).size(), 10u);
    EXPECT_EQ(Fixed_Items(7).size(), 1u);
    EXPECT_TRUE(Fixed_Items(3).empty());
}

// The light: a day scene is unchanged, a night scene is dark away from its
// lamps and brighter in their pools; an item's pixels get the same
// multiply (alpha kept, premultiplied colours scaled).
TEST(Scenes, NightDarkensEverythingTheSameWay) {
    Bg_Layout day = Plan_Layout(2);
    ASSERT_EQ(day.Time, Bg_Time::Day);
    Bg_Light_Mul m = Light_At(day, 512, 384);
    EXPECT_GT(m.R, 0.97);
    Bg_Layout night = Plan_Layout(20);
    ASSERT_EQ(night.Time, Bg_Time::Night);
    ASSERT_FALSE(night.Lamps.empty());
    const Bg_Lamp& lamp = night.Lamps.front();
    Bg_Light_Mul near = Light_At(night, lamp.X, lamp.Y + 20), far = Light_At(night, 1020, 760);
    EXPECT_LT(far.R, 0.6);
    EXPECT_GT(near.R, far.R + 0.2);
    std::vector<std::uint32_t> px = {0xFF808080u, 0x00000000u, 0x80404040u};
    Apply_Light_To_Image(night, 1015, 755, 3, 1, px);
    Bg_Light_Mul at = Light_At(night, 1015.5, 755.5);
    EXPECT_EQ(px[0] >> 24, 0xFFu);
    EXPECT_NEAR(((px[0] >> 16) & 255) / 128.0, at.R, 0.01);
    EXPECT_EQ(px[1], 0u);
    EXPECT_EQ(px[2] >> 24, 0x80u);
    EXPECT_LT((px[2] & 255), 0x40u);
}

// The item images the generator wrote carry the light of their spot: at
// night as dark as the clutter around them, by day untouched.
TEST(Scenes, ItemImagesAreLitWhereTheyStand) {
    fs::path assets = fs::path(QM_BINARY_DIR) / "assets";
    for (int n : {1, 5, 19, 45}) {
        const Bg_Layout layout = Plan_Layout(n);
        for (int k : {1, 6}) {
            const Level_Item& it = Level_Catalogue(n)->Items[k - 1];
            Item_Art_Image raw = Render_Item_Art(it.Display_Name, n, k, Item_Side(n, k));
            cairo_surface_t* s = cairo_image_surface_create_from_png((assets / Level_Item_File(n, k)).string().c_str());
            ASSERT_EQ(cairo_surface_status(s), CAIRO_STATUS_SUCCESS) << Level_Item_File(n, k);
            ASSERT_EQ(cairo_image_surface_get_width(s), raw.Width);
            ASSERT_EQ(cairo_image_surface_get_height(s), raw.Height);
            const unsigned char* data = cairo_image_surface_get_data(s);
            const int stride = cairo_image_surface_get_stride(s);
            double lit = 0, plain = 0;
            for (int y = 0; y < raw.Height; ++y)
                for (int x = 0; x < raw.Width; ++x) {
                    uint32_t a =
                        raw.Pixels[static_cast<size_t>(y) * static_cast<size_t>(raw.Width) + static_cast<size_t>(x)];
                    uint32_t b = reinterpret_cast<const uint32_t*>(data + y * stride)[x];
                    if ((a >> 24) != (b >> 24)) continue;  // behind a thing standing in front
                    plain += ((a >> 16) & 255) + ((a >> 8) & 255) + (a & 255);
                    lit += ((b >> 16) & 255) + ((b >> 8) & 255) + (b & 255);
                }
            cairo_surface_destroy(s);
            ASSERT_GT(plain, 0);
            Bg_Light_Mul m = Light_At(layout, it.Design_X, BG_H - it.Design_Y);
            EXPECT_NEAR(lit / plain, (m.R + m.G + m.B) / 3, 0.08) << "level " << n << " item " << k;
            if (layout.Time == Bg_Time::Night) {
                EXPECT_LT(lit / plain, 0.85) << "level " << n << " item " << k << " glows";
            }
        }
    }
}

// Things stand in front of items the more often the harder the level, and
// hide no more than the limits; the written image leaves out what they
// cover, so the picture shows them there, and keeps its size (the hit box).
TEST(Scenes, ThingsInFrontHideOnlyPartOfAnItem) {
    const fs::path assets = fs::path(QM_BINARY_DIR) / "assets";
    struct Case {
        int level, fewest, most;  // items with a thing in front
    };
    for (const Case c : {Case{1, 0, 0}, Case{24, 1, 8}, Case{50, 6, 10}}) {
        const std::vector<Decoy> plan = Plan_Decoys(c.level);
        const std::vector<Clutter_Item> items = Level_Item_Boxes(c.level);
        int covered = 0;
        for (int k = 1; k <= ITEMS_PER_LEVEL; ++k) {
            const Clutter_Item& it = items[static_cast<size_t>(k - 1)];
            const int x0 = static_cast<int>(std::lround(it.Box.X0)), y0 = static_cast<int>(std::lround(it.Box.Y0));
            const std::vector<unsigned char> mask = Cover_Mask(plan, k, x0, y0, it.Width, it.Height, 1);
            cairo_surface_t* s =
                cairo_image_surface_create_from_png((assets / Level_Item_File(c.level, k)).string().c_str());
            ASSERT_EQ(cairo_image_surface_get_width(s), it.Width) << Level_Item_File(c.level, k);
            ASSERT_EQ(cairo_image_surface_get_height(s), it.Height) << Level_Item_File(c.level, k);
            double all = 0, hid = 0, top = 0, top_hid = 0, kept = 0;
            for (int y = 0; y < it.Height; ++y)
                for (int x = 0; x < it.Width; ++x) {
                    const size_t i = static_cast<size_t>(y) * static_cast<size_t>(it.Width) + static_cast<size_t>(x);
                    const double a = it.Alpha[i], h = a * mask[i] / 255.0;
                    const uint32_t written = reinterpret_cast<const uint32_t*>(
                        cairo_image_surface_get_data(s) + y * cairo_image_surface_get_stride(s))[x];
                    if (mask[i] == 255) {
                        EXPECT_EQ(written >> 24, 0u) << "level " << c.level << " item " << k;
                    }
                    all += a, hid += h, kept += written >> 24;
                    if (y < it.Height / 2) top += a, top_hid += h;
                }
            cairo_surface_destroy(s);
            ASSERT_GT(all, 0);
            covered += hid > 0;
            EXPECT_LE(hid / all, ITEM_COVER_MAX + 0.005) << "level " << c.level << " item " << k;
            EXPECT_LE(top_hid / top, ITEM_COVER_TOP_MAX + 0.005) << "level " << c.level << " item " << k;
            EXPECT_GE(kept / all, 1 - ITEM_COVER_MAX - 0.02) << "level " << c.level << " item " << k;
        }
        EXPECT_GE(covered, c.fewest) << "level " << c.level;
        EXPECT_LE(covered, c.most) << "level " << c.level;
    }
}

// ---- Clutter rules ---------------------------------------------------------------

// Every name in the catalogue has an entry in the exclusion table, so no
// name silently gets no protection (misspelt and plural forms included).
TEST(Decoys, EveryCatalogueNameIsKnown) {
    for (int n = 1; n <= LEVEL_COUNT; ++n)
        for (const Level_Item& it : Level_Catalogue(n)->Items)
            EXPECT_TRUE(Decoy_Name_Known(it.Display_Name)) << "level " << n << ": " << it.Display_Name;
}

// Names as stored (odd spellings, case, plurals) reach the right meaning,
// look-alikes included (a wand with sparkles for a star, a place setting
// for a knife, a golden disc for a coin, a bat for a crow).
TEST(Decoys, StoredSpellingsExcludeWhatTheyMean) {
    struct Case {
        const char* name;
        const char* glyph;
    };
    const Case cases[] = {
        {"Owl", "🦉"},        {"Crow", "🐦"},           {"Sparrow", "🐥"},
        {"Goldenbird", "🕊"}, {"Books", "📕"},          {"Book", "📚"},
        {"Coffebeans", "☕"},    {"Coffee bean", "🫘"}, {"Grrenapple", "🍏"},
        {"RedApple", "🍎"},      {"Greenapple", "🍎"},     {"Brrom", "🧹"},
        {"Fishinggrod", "🎣"},   {"Fishingrod", "🎣"},     {"watch", "⌚"},
        {"Watch", "⏰"},         {"Teddybear", "🧸"},   {"Star", "⭐"},
        {"Star", "🌟"},          {"Mask", "🎭"},           {"Bag", "🎒"},
        {"Bag", "👜"},           {"Money", "💰"},          {"Coin", "🪙"},
        {"Bananas", "🍌"},       {"FruitBasket", "🧺"}, {"Fruitbasket", "🍇"},
        {"Ink-bottle", "🖋"}, {"Potatochips", "🍟"},    {"Sandglass", "⌛"},
        {"Spider", "🕸"},     {"Cap", "🧢"},         {"Star", "🪄"},
        {"Star", "✨"},          {"Knife", "🍽"},       {"Knife", "🍴"},
        {"Coin", "📀"},          {"Coin", "🥇"},        {"Coin", "🏅"},
        {"Crow", "🦇"},       {"Kettle", "🫖"},      {"Anchor", "🔱"},
    };
    for (const Case& c : cases) EXPECT_TRUE(Decoy_Exclusions(c.name).count(c.glyph)) << c.name << " / " << c.glyph;
    EXPECT_FALSE(Decoy_Name_Known("Spaceship"));
    EXPECT_TRUE(Decoy_Exclusions("Spaceship").empty());
}

// The clutter of every level: nothing a listed name could mean, glyphs the
// font has, things resting on their surface (drawn bottom on the line, a
// small tilt unless lying down), only hanging things off a surface and
// those above the floor, mostly in piles, and nothing all but hidden under
// an item.
TEST(Decoys, EveryLevelPlanKeepsTheRules) {
    for (int n = 1; n <= LEVEL_COUNT; ++n) {
        std::vector<Decoy> plan = Plan_Decoys(n);
        std::vector<std::string> names;
        for (const Level_Item& it : Level_Catalogue(n)->Items) names.push_back(it.Display_Name);
        std::set<std::string> banned = Names_Exclusions(names);
        // The item pictures' own glyphs and look-alikes as the item looks
        // declare them.
        for (const std::string& name : names) {
            for (const std::string& g : Item_Art_Glyphs(name)) banned.insert(g);
            for (const std::string& g : Item_Art_Look_Alikes(name)) banned.insert(g);
        }
        std::vector<Clutter_Item> items = Level_Item_Boxes(n);
        Bg_Layout layout = Level_Layout(n);
        EXPECT_GE(plan.size(), 50u) << "level " << n;
        int in_piles = 0, hanging = 0;
        for (size_t i = 0; i < plan.size(); ++i) {
            const Decoy& d = plan[i];
            EXPECT_FALSE(banned.count(d.Emoji)) << "level " << n << " shows " << d.Emoji;
            EXPECT_TRUE(Emoji_Available(d.Emoji)) << d.Emoji;
            EXPECT_GE(d.Size, 15);
            EXPECT_LE(d.Size, 90);
            if (d.Base_Y >= 0) {
                EXPECT_NEAR(d.Box.Y1, d.Base_Y, 1.0) << "level " << n << " " << d.Emoji << " floats";
                double a = std::fabs(d.Angle);
                EXPECT_TRUE(a <= 15 || (a >= 65 && a <= 100)) << "level " << n << " " << d.Emoji << " at " << d.Angle;
            } else {
                // Tools on a pegboard hang from its pegs; anything else off
                // a surface is on the wall or in the sky, and few.
                bool on_board = false;
                for (const Bg_Area& b : layout.Boards)
                    if (d.X >= b.X0 && d.X <= b.X1 && d.Y >= b.Y0 && d.Y <= b.Y1) on_board = true;
                if (!on_board) ++hanging;
                EXPECT_LT(d.Y, layout.Horizon) << "level " << n << " " << d.Emoji << " hangs below the wall";
            }
            for (const Clutter_Item& it : items) {
                double w = std::min(d.Box.X1, it.Box.X1) - std::max(d.Box.X0, it.Box.X0);
                double h = std::min(d.Box.Y1, it.Box.Y1) - std::max(d.Box.Y0, it.Box.Y0);
                EXPECT_FALSE(w > 0 && h > 0 && w * h > 0.7 * d.Box.Area()) << "level " << n << " " << d.Emoji;
            }
            for (size_t j = 0; j < plan.size(); ++j)
                if (j != i && d.Box.Overlaps(plan[j].Box)) {
                    ++in_piles;
                    break;
                }
        }
        EXPECT_LE(hanging, 12) << "level " << n;
        EXPECT_GE(in_piles, static_cast<int>(static_cast<double>(plan.size()) * 0.6))
            << "level " << n << ": clutter is scattered, not piled";
    }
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
    EXPECT_TRUE(Plan_Decoys(0).empty());
    EXPECT_EQ(Bg_Theme_Of(1), Bg_Theme::Room);
    EXPECT_EQ(Bg_Theme_Of(10), Bg_Theme::Room);
    EXPECT_EQ(Bg_Theme_Of(11), Bg_Theme::Garden);
    EXPECT_EQ(Bg_Theme_Of(30), Bg_Theme::Attic);
    EXPECT_EQ(Bg_Theme_Of(31), Bg_Theme::Kitchen);
    EXPECT_EQ(Bg_Theme_Of(50), Bg_Theme::Seashore);
}

// ---- Variety ----------------------------------------------------------------------

// No picture shows one clutter image more than the limit allows, however
// many things its piles hold.
TEST(Decoys, NoClutterImageMoreOftenThanTheLimit) {
    for (int n = 1; n <= LEVEL_COUNT; ++n) {
        std::map<std::string, int> copies;
        for (const Decoy& d : Plan_Decoys(n)) ++copies[d.Emoji];
        for (const auto& [glyph, count] : copies)
            EXPECT_LE(count, CLUTTER_MAX_COPIES) << "level " << n << " shows " << glyph << " " << count << " times";
    }
}

// No surface runs along the whole front of the floor: a strip of clutter
// there in every level is a device the eye learns.
TEST(Scenes, NoFloorStripAcrossThePicture) {
    int with_front_surface = 0;
    for (int n = 1; n <= LEVEL_COUNT; ++n) {
        bool front = false;
        for (const Bg_Surface& s : Level_Layout(n).Surfaces) {
            if (s.Y < 620) continue;
            EXPECT_LT(s.X1 - s.X0, 0.6 * BG_W) << "level " << n << ": a floor strip from " << s.X0 << " to " << s.X1;
            front = true;
        }
        with_front_surface += front;
    }
    EXPECT_LT(with_front_surface, LEVEL_COUNT) << "every level has something along the front of its floor";
}

// Two levels of a bunch that use the same layout still differ in where
// their big pieces stand (mirrored, the end pieces swapped), not only in
// palette and light. Big pieces are matched by kind within 60 px.
TEST(Scenes, NoTwoLevelsOfABunchAreOnePictureRecoloured) {
    auto big = [](const Bg_Layout& l) {
        std::vector<Bg_Piece> out;
        for (const Bg_Piece& p : l.Pieces)
            if (p.W >= 150 && p.H >= 120 && p.X > 0 && p.X + p.W < BG_W) out.push_back(p);
        return out;
    };
    for (int bunch = 0; bunch < 5; ++bunch)
        for (int a = 1; a <= 10; ++a)
            for (int b = a + 1; b <= 10; ++b) {
                const Bg_Layout la = Level_Layout(bunch * 10 + a), lb = Level_Layout(bunch * 10 + b);
                if (la.Design != lb.Design) continue;
                const std::vector<Bg_Piece> pa = big(la), pb = big(lb);
                ASSERT_FALSE(pa.empty()) << "level " << la.Level;
                int same = 0;
                for (const Bg_Piece& p : pa)
                    for (const Bg_Piece& q : pb)
                        if (p.Kind == q.Kind && std::fabs((p.X + p.W / 2) - (q.X + q.W / 2)) < 60) {
                            ++same;
                            break;
                        }
                EXPECT_LT(same, static_cast<int>(pa.size()))
                    << "levels " << la.Level << " and " << lb.Level << " place their big pieces alike";
            }
}

// ---- The difficulty curve --------------------------------------------------------

struct Bunch_Figures {
    double item_side = 0;     // median longest side of the items
    double clutter = 0;       // median things a level
    double clutter_mean = 0;  // mean things a level
    int dark = 0;             // evening and night levels
};

Bunch_Figures Figures_Of_Bunch(int bunch, int first, int last) {
    std::vector<double> sides, counts;
    Bunch_Figures f;
    for (int v = first; v <= last; ++v) {
        const int n = bunch * 10 + v;
        for (int k = 1; k <= ITEMS_PER_LEVEL; ++k) sides.push_back(Item_Side(n, k));
        counts.push_back(static_cast<double>(Plan_Decoys(n).size()));
        const Bg_Time t = Level_Layout(n).Time;
        f.dark += t == Bg_Time::Evening || t == Bg_Time::Night;
    }
    auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
    };
    f.item_side = median(sides);
    f.clutter = median(counts);
    for (double c : counts) f.clutter_mean += c / static_cast<double>(counts.size());
    return f;
}

// Bunch 1 is calm and bunch 5 hard: from bunch to bunch the items get
// smaller, the pictures fuller and darker; inside each bunch the second
// half is fuller than the first (in the mean: fitting the piles round the
// items moves a level's count by a dozen either way).
TEST(Difficulty, EachBunchHarderThanTheOneBefore) {
    Bunch_Figures before;
    for (int bunch = 0; bunch < 5; ++bunch) {
        const Bunch_Figures f = Figures_Of_Bunch(bunch, 1, 10);
        std::printf("  bunch %d: item side median %.0f, clutter median %.0f, %d of 10 levels evening or night\n",
                    bunch + 1, f.item_side, f.clutter, f.dark);
        if (bunch > 0) {
            EXPECT_LT(f.item_side, before.item_side) << "bunch " << bunch + 1;
            EXPECT_GT(f.clutter, before.clutter) << "bunch " << bunch + 1;
            EXPECT_GE(f.dark, before.dark) << "bunch " << bunch + 1;
        }
        EXPECT_GT(Figures_Of_Bunch(bunch, 6, 10).clutter_mean, Figures_Of_Bunch(bunch, 1, 5).clutter_mean)
            << "bunch " << bunch + 1;
        before = f;
    }
    EXPECT_LE(before.dark, 8) << "the last bunch keeps some daylight";
}

// ---- What the review figures make checkable ----------------------------------------

// Measured on every finished picture: no item stands freer than the
// clutter's 75th percentile gap, every item is at least 40 px, items are
// not on plain background more often than the clutter is, and items are
// about the size of the clutter around them.
TEST(Review_Rules, ItemsHideLikeTheClutter) {
    for (int n = 1; n <= LEVEL_COUNT; ++n) {
        std::vector<Review_Box> items, clutter;
        for (const Clutter_Item& it : Level_Item_Boxes(n))
            items.push_back({it.Box.X0, it.Box.Y0, it.Box.X1, it.Box.Y1});
        for (const Decoy& d : Plan_Decoys(n)) clutter.push_back({d.Box.X0, d.Box.Y0, d.Box.X1, d.Box.Y1});
        Review_Figures f = Measure_Review_Figures(Render_Background(n), items, clutter);
        for (size_t k = 0; k < items.size(); ++k)
            EXPECT_LE(f.Items.Gaps[k], f.Clutter.Gap_P75 + 1e-9)
                << "level " << n << " item " << k + 1 << " stands alone";
        EXPECT_GE(f.Items.Size_Min, 40) << "level " << n;
        EXPECT_LE(f.Items.Plain_Share, f.Clutter.Plain_Share + 1e-9) << "level " << n;
        EXPECT_LE(f.Items.Size_Median, f.Clutter.Size_Median * 1.35) << "level " << n << ": items are the big things";
    }
}

}  // namespace
