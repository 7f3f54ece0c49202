// The level catalogue: its content (names and their order, the authored
// positions), the invariants every level keeps, the source file being the
// placement tool's output, and the layouts that let every tap find its item.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <ostream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/geometry.hpp"
#include "engine/platform/assets.hpp"
#include "engine/platform/log.hpp"
#include "game/app/globals.hpp"
#include "game/app/scaling.hpp"
#include "game/levels/level_catalogue.hpp"
#include "tests/support/test_scratch.hpp"

namespace {

// The checked-in files are read from the source tree, the images and the placement tool from the
// build tree. A tree that has not built the latter skips the tests that need them instead of
// failing.
const std::string SOURCE_FILE = std::string(QM_SOURCE_DIR) + "/game/levels/level_catalogue.cpp";
const std::string ASSETS_DIR = std::string(QM_BINARY_DIR) + "/assets";
const std::string PLACE_TOOL = std::string(QM_BINARY_DIR) + "/tools/place_items";
const std::string SIZES_FILE = std::string(QM_SOURCE_DIR) + "/tools/artgen/levels/item_sides.cpp";

// The picture area between the item bar and the header.
constexpr double MIN_X = 28.49845702, MAX_X = 996.99652102;
// Both ranges are in design units and limit an item's centre, not its edges. They are inclusive,
// so a position exactly on a bound passes.
constexpr double MIN_Y = 127.99740602, MAX_Y = 655.99627702;

// Returns an empty string when the file cannot be opened, so a caller must check for that: two
// unreadable files would compare as equal. Binary mode keeps the bytes unchanged for the
// byte-for-byte comparison.
std::string Read_File(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

// Both numbers count from 1, so Item(7, 1) reads Items[0] of level 7. The look-up result is
// dereferenced unchecked: the level must be in 1..LEVEL_COUNT and k in 1..ITEMS_PER_LEVEL.
const Level_Item& Item(int level, int k) { return Level_Catalogue(level)->Items[k - 1]; }

// ---------------------------------------------------------------------------
// Look-up and file names

TEST(Level_Catalogue_Lookup, Defined_For_1_To_50_Only) {
    // 0 and 51 sit just outside the two ends. The 51 is written out, so raising LEVEL_COUNT means
    // changing this line too.
    for (int n : {-1, 0, 51, 1000}) EXPECT_EQ(Level_Catalogue(n), nullptr) << n;
    for (int n = 1; n <= LEVEL_COUNT; ++n) {
        // Fatal on failure, because the next check dereferences the pointer.
        ASSERT_NE(Level_Catalogue(n), nullptr) << n;
        EXPECT_EQ(Level_Catalogue(n)->Level, n);
    }
}

TEST(Level_Catalogue_Lookup, File_Names_Put_Level_First) {
    EXPECT_EQ(Level_Bg_File(1), "Level_BG_1.jpg");
    EXPECT_EQ(Level_Bg_File(50), "Level_BG_50.jpg");
    // Neither number is padded with zeros; these cases cover one and two digits in both places.
    EXPECT_EQ(Level_Item_File(7, 1), "Level7_obj_1.png");
    EXPECT_EQ(Level_Item_File(12, 10), "Level12_obj_10.png");
    EXPECT_EQ(Level_Item_File(50, 3), "Level50_obj_3.png");
}

// ---------------------------------------------------------------------------
// Content: the names that are easy to get wrong, and their order

TEST(Level_Catalogue_Content, Tricky_Names_Sit_Where_They_Are_Stored) {
    struct Case {
        int level, k;
        const char* name;
    };
    const Case cases[] = {
        {1, 1, "Butterfly"},    {1, 2, "Coin"},         {1, 3, "Frog"},
        {1, 4, "Guitar"},       {1, 5, "Lizard"},       {1, 6, "Magnifier"},
        {1, 10, "Wallet"},      {6, 10, "watch"},      // lower case here...
        {9, 10, "Watch"},                              // ...capitalised here
        {7, 1, "RedApple"},     {7, 6, "Greenapple"},  // both apples share slot 1
        {7, 8, "Hat"},          {7, 9, "Hammer"},      // not alphabetical
        {10, 4, "FruitBasket"}, {12, 6, "Fruitbasket"}, {14, 2, "Coffee beans"},
        {20, 3, "Coffee bean"}, {24, 2, "Coffebeans"},  {42, 2, "Coffebean"},
        {19, 2, "Banana"},      {3, 2, "Bananas"},      {14, 1, "Book"},
        {13, 2, "Books"},       {22, 9, "Torch"},       {22, 10, "Teddybear"},
        {24, 4, "Fishinggrod"}, {47, 2, "Fishingrod"},  {28, 4, "Monkey"},
        {30, 3, "Grrenapple"},  {34, 2, "Brrom"},       {3, 7, "Ink-bottle"},
        {46, 3, "Goldenbird"},  {50, 1, "Broom"},       {50, 2, "Coin"},
        {50, 3, "Crucifix"},    {50, 4, "Frog"},        {50, 5, "Mask"},
        {50, 10, "Telephone"},
    };
    // Compares the characters, where EXPECT_EQ on two char pointers would compare addresses. Case,
    // spaces and spelling all count, so tidying up a stored name fails here.
    for (const Case& c : cases)
        EXPECT_STREQ(Item(c.level, c.k).Display_Name, c.name) << "level " << c.level << " item " << c.k;
}

TEST(Level_Catalogue_Content, Mask_Appears_In_24_Levels) {
    // The loop counts items, not levels. The two agree only because no name occurs twice in a
    // level, which the invariants test below checks.
    int levels_with_mask = 0;
    for (int n = 1; n <= LEVEL_COUNT; ++n)
        for (const Level_Item& it : Level_Catalogue(n)->Items)
            if (std::string(it.Display_Name) == "Mask") ++levels_with_mask;
    EXPECT_EQ(levels_with_mask, 24);
}

TEST(Level_Catalogue_Content, Authored_Positions_Of_Levels_1_And_2) {
    struct Case {
        int level, k;
        double x, y;
    };
    const Case cases[] = {
        {1, 1, 788.99688702, 636.49633802},  {1, 2, 865.49676502, 178.49728402},  {1, 3, 282.49795502, 216.49720802},
        {1, 4, 843.99676502, 371.49682602},  {1, 5, 624.99725302, 561.49646002},  {1, 6, 584.99731402, 360.99688702},
        {1, 7, 946.99658202, 583.99639902},  {1, 8, 372.49774202, 624.99633802},  {1, 9, 79.49835202, 299.99700902},
        {1, 10, 639.49719202, 324.99694802}, {2, 1, 561.49737502, 545.49652102},  {2, 2, 270.49798602, 596.49633802},
        {2, 3, 295.99792502, 326.49694802},  {2, 4, 407.99765002, 174.49729902},  {2, 5, 361.99780302, 414.49676502},
        {2, 6, 941.49652102, 619.49633802},  {2, 7, 873.99670402, 297.99700902},  {2, 8, 84.99836002, 447.49670402},
        {2, 9, 66.99839002, 625.99633802},   {2, 10, 724.99707002, 522.49652102},
    };
    // The doubles are compared exactly. That works because the same decimal text compiles to the
    // same double, and a change in the last written decimal shows up.
    for (const Case& c : cases) {
        const Level_Item& it = Item(c.level, c.k);
        EXPECT_EQ(it.Design_X, c.x) << "level " << c.level << " item " << c.k;
        EXPECT_EQ(it.Design_Y, c.y) << "level " << c.level << " item " << c.k;
        EXPECT_FALSE(it.Whole_Number);
    }
}

TEST(Level_Catalogue_Content, Exactly_Three_Whole_Number_Positions) {
    const std::set<std::pair<int, int>> whole = {{7, 6}, {28, 4}, {45, 7}};
    EXPECT_EQ(Item(7, 6).Design_X, 35.0);
    EXPECT_EQ(Item(7, 6).Design_Y, 339.0);
    EXPECT_EQ(Item(28, 4).Design_X, 89.0);
    EXPECT_EQ(Item(28, 4).Design_Y, 360.0);
    EXPECT_EQ(Item(45, 7).Design_X, 541.0);
    EXPECT_EQ(Item(45, 7).Design_Y, 263.0);
    // Checks the flag in both directions: the three listed items must have it and every other item
    // must not, so a flag set by mistake fails as well as a lost one.
    for (int n = 1; n <= LEVEL_COUNT; ++n)
        for (int k = 1; k <= ITEMS_PER_LEVEL; ++k)
            EXPECT_EQ(Item(n, k).Whole_Number, whole.count({n, k}) == 1) << "level " << n << " item " << k;
}

// ---------------------------------------------------------------------------
// Invariants of every level

TEST(Level_Catalogue_Invariants, Ten_Different_Names_And_Positions_Inside_The_Picture) {
    for (int n = 1; n <= LEVEL_COUNT; ++n) {
        // Sets drop duplicates, so a size of 10 at the end of the level means that all ten entries
        // differ.
        std::set<std::string> names;
        std::set<std::pair<double, double>> spots;
        for (const Level_Item& it : Level_Catalogue(n)->Items) {
            // Must stop the test here: building a std::string from a null pointer is undefined
            // behaviour.
            ASSERT_NE(it.Display_Name, nullptr);
            std::string name = it.Display_Name;
            EXPECT_FALSE(name.empty()) << "level " << n;
            // The limit is reached: "Coffee beans" in level 14 has exactly 12 characters.
            EXPECT_LE(name.size(), 12u) << name;
            names.insert(name);
            // Only identical pairs count as the same spot. Items that are merely too close
            // together are caught by the overlap test in Level_Layout.
            spots.insert({it.Design_X, it.Design_Y});
            EXPECT_GE(it.Design_X, MIN_X) << name << " in level " << n;
            EXPECT_LE(it.Design_X, MAX_X) << name << " in level " << n;
            EXPECT_GE(it.Design_Y, MIN_Y) << name << " in level " << n;
            EXPECT_LE(it.Design_Y, MAX_Y) << name << " in level " << n;
        }
        EXPECT_EQ(names.size(), 10u) << "level " << n;
        EXPECT_EQ(spots.size(), 10u) << "level " << n;
    }
}

// The positions are written as authored: eight decimals, or a whole number
// for the three whole-number items; the text is what gets compiled.
TEST(Level_Catalogue_Invariants, Source_Writes_Eight_Decimals) {
    std::string src = Read_File(SOURCE_FILE);
    ASSERT_FALSE(src.empty()) << "cannot read " << SOURCE_FILE;
    // Captures name, x, y and flag of one table row. The raw string needs its own delimiter
    // because the pattern contains a closing bracket followed by a quote, which would end a plain
    // one. A row in another format, such as one with a negative number, is not matched and makes
    // the final count fall short.
    std::regex item_re(R"re(\{"([^"]*)", ([0-9.]+), ([0-9.]+), (true|false)\})re");
    // Used with regex_match, which must consume the whole text: "339" fits the second form but
    // "339.0" fits neither.
    std::regex eight(R"(\d+\.\d{8})"), whole(R"(\d+)");
    int count = 0;
    for (auto it = std::sregex_iterator(src.begin(), src.end(), item_re); it != std::sregex_iterator(); ++it) {
        const std::smatch& m = *it;
        // Level and item follow from the running count, so the rows must stand in level order. The
        // 66th match has count 65: 65 / 10 + 1 is level 7 and 65 % 10 + 1 is item 6.
        int n = count / ITEMS_PER_LEVEL + 1, k = count % ITEMS_PER_LEVEL + 1;
        ++count;
        // Leaves before Item() is asked for a level that does not exist. The surplus row is
        // already counted, so the check after the loop still fails.
        if (n > LEVEL_COUNT) break;
        EXPECT_EQ(m[1].str(), Item(n, k).Display_Name) << "level " << n << " item " << k;
        const std::regex& form = m[4].str() == "true" ? whole : eight;
        EXPECT_TRUE(std::regex_match(m[2].str(), form)) << m[0].str();
        EXPECT_TRUE(std::regex_match(m[3].str(), form)) << m[0].str();
    }
    EXPECT_EQ(count, LEVEL_COUNT * ITEMS_PER_LEVEL);
}

// ---------------------------------------------------------------------------
// Screen positions

// Float and double products differ in the last bit for some inputs: the
// check is exact, so the wrong precision shows.
TEST(Level_Item_Screen_Pos_Test, Double_Products_Rounded_Except_Whole_Numbers) {
    // 1.875 and 1.40625 are 1920 / 1024 and 1080 / 768, and the next two are the same ratios for
    // 1136 x 640. Scaling by 1 or 2 is exact in binary, so only the other factors can make the two
    // precisions disagree.
    const float scales[] = {1.0f, 1.875f, 1.40625f, 1136.0f / 1024.0f, 640.0f / 768.0f, 2.0f, 1.25f};
    int differing = 0;
    for (int n = 1; n <= LEVEL_COUNT; ++n)
        for (const Level_Item& it : Level_Catalogue(n)->Items)
            for (float sx : scales)
                for (float sy : scales) {
                    // Every sx is paired with every sy, so swapping the two axes would show.
                    engine::Vec2 p = Level_Item_Screen_Pos(it, sx, sy);
                    float want_x, want_y;
                    // A whole-number item is narrowed to float first and multiplied in float. The
                    // others are multiplied in double and rounded to float once, at the end.
                    if (it.Whole_Number) {
                        want_x = static_cast<float>(it.Design_X) * sx;
                        want_y = static_cast<float>(it.Design_Y) * sy;
                    } else {
                        want_x = static_cast<float>(it.Design_X * static_cast<double>(sx));
                        want_y = static_cast<float>(it.Design_Y * static_cast<double>(sy));
                        if (want_x != static_cast<float>(it.Design_X) * sx) ++differing;
                    }
                    ASSERT_EQ(p.x, want_x) << it.Display_Name << " level " << n << " scale " << sx;
                    ASSERT_EQ(p.y, want_y) << it.Display_Name << " level " << n << " scale " << sy;
                }
    // The table must hold cases where the two precisions disagree, or the
    // test above could not tell them apart.
    EXPECT_GT(differing, 0);
}

// ---------------------------------------------------------------------------
// The placement tool's output is the checked-in file

// The item sizes the scene chose are written beside the catalogue.
TEST(Level_Catalogue_Source, Regenerating_Gives_The_Same_Bytes) {
    if (!std::ifstream(PLACE_TOOL).good()) GTEST_SKIP() << PLACE_TOOL << " is not built";
    const qm_test::ScratchDir dir = qm_test::scratchForTest();
    const std::string out = dir.file("level_catalogue.cpp");
    const std::string sizes = dir.file("item_sides.cpp");
    // The inner quotes keep a path with spaces as one argument when the shell splits the command.
    std::string cmd = "\"" + PLACE_TOOL + "\" --out \"" + out + "\" --sizes \"" + sizes + "\"";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << "place_items failed";
    const struct { std::string made, checked_in; } files[] = {{out, SOURCE_FILE}, {sizes, SIZES_FILE}};
    for (const auto& f : files) {
        std::string made = Read_File(f.made), src = Read_File(f.checked_in);
        ASSERT_FALSE(src.empty()) << "cannot read " << f.checked_in;
        // A plain comparison keeps a failure short; EXPECT_EQ would print the contents of both
        // files.
        EXPECT_TRUE(made == src)
            << "run place_items --out game/levels/level_catalogue.cpp --sizes tools/artgen/levels/item_sides.cpp";
    }
}

// ---------------------------------------------------------------------------
// Layouts with the real item images: every visible item can be tapped

struct Screen_Case {
    const char* name;
    engine::Size visible;
    int density;  ///< the set of pictures the sizes are read at: the same in both
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the same namespace as
// Screen_Case. It makes a failing case show its name.
void PrintTo(const Screen_Case& c, std::ostream* os) { *os << c.name; }

class Level_Layout : public ::testing::TestWithParam<Screen_Case> {
protected:
    void SetUp() override {
        // Only the first item's image is looked for. If a later one is missing, Box() reports it
        // as a failure, not a skip.
        if (!std::ifstream(ASSETS_DIR + "/" + Level_Item_File(1, 1)).good())
            GTEST_SKIP() << "item images are not built in " << ASSETS_DIR;
        // The scaling lives in globals shared by the whole test program, so each case starts from
        // reset values and TearDown clears its own.
        Reset_Globals();
        Compute_Scaling(GetParam().visible);
        assets_.setDensity(GetParam().density);
    }
    void TearDown() override { Reset_Globals(); }

    /// The item's bounding box on this screen, as the hit test sees it.
    engine::Rect Box(int n, int k) {
        // ASSERT macros need a void function, so a missing image is recorded with EXPECT and an
        // empty box is returned.
        auto size = assets_.imageSize(Level_Item_File(n, k));
        EXPECT_TRUE(size.has_value()) << Level_Item_File(n, k);
        if (!size) return {};
        // Size uses one factor for both sides, which keeps the picture's proportions, while the
        // centre is scaled separately on each axis. Items can therefore move closer together on
        // one axis without shrinking to match, which is why several screen shapes are tested.
        float scale = is_Iphone ? SCALE_XY * 0.85f : SCALE_XY;
        engine::Vec2 c = Level_Item_Screen_Pos(Item(n, k), SCALE_X, SCALE_Y);
        float w = size->width * scale, h = size->height * scale;
        // Turns centre and size into corner and size: an item 40 wide centred at x = 100 runs from
        // 80 to 120.
        return {{c.x - w * 0.5f, c.y - h * 0.5f}, {w, h}};
    }

    // Must be declared before assets_, which is constructed with it; members are built in the
    // order of declaration.
    engine::StderrLog log_{false};
    engine::Assets assets_{ASSETS_DIR, log_};
};

TEST_P(Level_Layout, No_Two_Items_Overlap) {
    for (int n = 1; n <= LEVEL_COUNT; ++n) {
        engine::Rect boxes[ITEMS_PER_LEVEL];
        for (int k = 1; k <= ITEMS_PER_LEVEL; ++k) boxes[k - 1] = Box(n, k);
        // Starting b after a visits each pair once and never compares an item with itself: 45
        // pairs for ten items.
        for (int a = 0; a < ITEMS_PER_LEVEL; ++a)
            for (int b = a + 1; b < ITEMS_PER_LEVEL; ++b)
                EXPECT_FALSE(boxes[a].intersects(boxes[b]))
                    << "level " << n << ": " << Item(n, a + 1).Display_Name << " (" << a + 1 << ") and "
                    << Item(n, b + 1).Display_Name << " (" << b + 1 << ")";
    }
}

TEST_P(Level_Layout, Items_Stay_Between_Footer_And_Header) {
    const float width = GetParam().visible.width;
    for (int n = 1; n <= LEVEL_COUNT; ++n)
        for (int k = 1; k <= ITEMS_PER_LEVEL; ++k) {
            engine::Rect b = Box(n, k);
            EXPECT_GE(b.minX(), 0.0f) << "level " << n << " item " << k;
            EXPECT_LE(b.maxX(), width) << "level " << n << " item " << k;
            // These bounds apply to the box edges, so they are wider than MIN_Y..MAX_Y, which
            // apply to centres. With SCALE_Y at 1, an item centred at MIN_Y may reach about 18
            // units from its centre towards the lower bound.
            EXPECT_GE(b.minY(), 110.0f * SCALE_Y) << "level " << n << " item " << k;
            EXPECT_LE(b.maxY(), 680.0f * SCALE_Y) << "level " << n << " item " << k;
        }
}

// Runs both layout tests on three screen shapes, each at density 1 and 2. The lambda's result
// becomes part of the test name, so the names must be unique and use only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Screens, Level_Layout,
                         ::testing::Values(Screen_Case{"square", {1024, 768}, 1}, Screen_Case{"wide", {1920, 1080}, 1},
                                           Screen_Case{"small_wide", {1136, 640}, 1},
                                           Screen_Case{"square_2x", {1024, 768}, 2},
                                           Screen_Case{"wide_2x", {1920, 1080}, 2},
                                           Screen_Case{"small_wide_2x", {1136, 640}, 2}),
                         [](const ::testing::TestParamInfo<Screen_Case>& c) { return std::string(c.param.name); });

}  // namespace
