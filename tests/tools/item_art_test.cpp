// The item looks against the levels that list them: every picture reads at
// play size, a name met in many levels shows more than one picture, no item
// paints a glyph that another name of its level stands for, and the glyph
// list a name declares (which the pictures' clutter keeps out) covers
// everything its items paint.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "tools/artgen/items/item_art.hpp"
#include "tools/artgen/painting/emoji.hpp"
#include "tools/place_items/level_table.hpp"

namespace {

class Item_Art : public ::testing::Test {
protected:
    void SetUp() override {
        if (!Emoji_Font_Error().empty()) GTEST_SKIP() << Emoji_Font_Error();
    }
};

bool Contains(const std::vector<std::string>& list, const std::string& s) {
    return std::find(list.begin(), list.end(), s) != list.end();
}

// Items stand down to 40 px in the scenes and rarely above 64: at those
// sizes every picture of every listed name must come out at the size asked
// for and still carry enough ink to be seen (a drawing whose lines thin to
// nothing, or an emoji the font lacks, leaves a speck or an empty box).
TEST_F(Item_Art, Every_Picture_Fills_Its_Box_At_Play_Size) {
    constexpr double MIN_INK = 0.10;  // opaque share of side x side; the thinnest (brooms, rods) hold ~0.15
    std::set<std::pair<std::string, int>> seen;
    for (int level = 1; level <= TABLE_LEVELS; ++level)
        for (int k = 1; k <= TABLE_ITEMS; ++k) {
            const std::string name = Level_Names[level - 1][k - 1];
            const int form = Item_Art_Form(name, level, k);
            if (!seen.insert({name, form}).second) continue;
            EXPECT_TRUE(Item_Art_Known(name)) << "\"" << name << "\" would be a plain tag";
            for (int side : {40, 64}) {
                const Item_Art_Image img = Render_Item_Art(name, level, k, side);
                const std::string what = "\"" + name + "\" form " + std::to_string(form) + " at " +
                                         std::to_string(side) + " px (level " + std::to_string(level) + ")";
                const int longest = std::max(img.Width, img.Height);
                EXPECT_GE(longest, side - 1) << what;
                EXPECT_LE(longest, side + 1) << what;
                int opaque = 0;
                for (std::uint32_t p : img.Pixels) opaque += (p >> 24) >= 128;
                EXPECT_GE(opaque, MIN_INK * side * side) << what << ": " << opaque << " opaque pixels";
            }
        }
}

// A name listed by ten or more levels would otherwise be the same picture
// over and over, only turned and tinted.
TEST_F(Item_Art, Frequent_Names_Show_Several_Pictures) {
    constexpr int FREQUENT = 10;
    std::map<std::string, std::set<int>> forms;
    std::map<std::string, int> count;
    for (int level = 1; level <= TABLE_LEVELS; ++level)
        for (int k = 1; k <= TABLE_ITEMS; ++k) {
            const std::string name = Level_Names[level - 1][k - 1];
            forms[name].insert(Item_Art_Form(name, level, k));
            ++count[name];
        }
    int frequent = 0;
    for (const auto& [name, n] : count) {
        if (n < FREQUENT) continue;
        ++frequent;
        EXPECT_GE(forms[name].size(), 2u) << "\"" << name << "\" is listed by " << n << " levels";
    }
    EXPECT_GT(frequent, 10);  // the table really has that many frequent names
}

// What an item shows must not be what another listed name means: a fruit
// basket in a level that lists "Apple" holds no apple, nor one in a level
// that lists "Bananas" a banana. Another item's picture and its declared
// look-alikes are what that name means.
TEST_F(Item_Art, No_Item_Paints_What_Another_Name_Of_Its_Level_Means) {
    for (int level = 1; level <= TABLE_LEVELS; ++level) {
        std::vector<std::vector<std::string>> painted(TABLE_ITEMS);
        for (int k = 1; k <= TABLE_ITEMS; ++k)
            painted[static_cast<size_t>(k - 1)] = Item_Art_Painted_Glyphs(Level_Names[level - 1][k - 1], level, k);
        for (int k = 1; k <= TABLE_ITEMS; ++k)
            for (int j = 1; j <= TABLE_ITEMS; ++j) {
                const std::string name = Level_Names[level - 1][k - 1], other = Level_Names[level - 1][j - 1];
                if (j == k) continue;
                std::vector<std::string> means = painted[static_cast<size_t>(j - 1)];
                for (const std::string& g : Item_Art_Look_Alikes(other)) means.push_back(g);
                for (const std::string& g : painted[static_cast<size_t>(k - 1)])
                    EXPECT_FALSE(Contains(means, g)) << "level " << level << " item " << k << " (\"" << name
                                                     << "\") paints " << g << ", which stands for \"" << other << "\"";
            }
    }
}

// The declared list is what keeps look-alikes out of the pictures: a glyph
// an item paints but its name does not declare would slip into the clutter.
TEST_F(Item_Art, The_Declared_Glyphs_Cover_What_Every_Item_Paints) {
    int baskets = 0;
    for (int level = 1; level <= TABLE_LEVELS; ++level)
        for (int k = 1; k <= TABLE_ITEMS; ++k) {
            const std::string name = Level_Names[level - 1][k - 1];
            const std::vector<std::string> declared = Item_Art_Glyphs(name);
            const std::vector<std::string> painted = Item_Art_Painted_Glyphs(name, level, k);
            for (const std::string& g : painted)
                EXPECT_TRUE(Contains(declared, g)) << "level " << level << " item " << k << " (\"" << name
                                                   << "\") paints " << g << " but does not declare it";
            if (name == "Fruitbasket" || name == "FruitBasket") {
                ++baskets;
                EXPECT_GE(painted.size(), 3u) << "level " << level << ": a basket with no fruit in it";
            }
        }
    EXPECT_EQ(baskets, 15);
    // Drawn-only names declare nothing; an unknown name has no glyphs either.
    EXPECT_TRUE(Item_Art_Glyphs("Rope").empty());
    EXPECT_TRUE(Item_Art_Glyphs("No such thing").empty());
}

}  // namespace
