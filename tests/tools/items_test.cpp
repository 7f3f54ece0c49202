// The item images as the game loads them: one per level and item, RGBA,
// trimmed to what is drawn (the image is the hit box), in the size range
// the layouts assume, different for each occurrence of a name, and the same
// bytes on every run of the generator.
#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "game/levels/level_catalogue.hpp"
#include "tests/support/test_scratch.hpp"
#include "tools/artgen/items/item_art.hpp"
#include "tools/artgen/levels/item_sides.hpp"

namespace {

const std::string ASSETS_DIR = std::string(QM_BINARY_DIR) + "/assets";
const std::string ARTGEN = std::string(QM_BINARY_DIR) + "/tools/artgen";

struct Rgba_Image {
    int width = 0, height = 0;
    int colour_type = -1;  // from the file header
    std::vector<unsigned char> rgba;
    unsigned alpha(int x, int y) const {
        return rgba[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4 + 3];
    }
};

std::string Read_File(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

bool Load(const std::string& path, Rgba_Image& out) {
    std::string bytes = Read_File(path);
    if (bytes.size() < 26) return false;
    out.colour_type = static_cast<unsigned char>(bytes[25]);
    png_image img{};
    img.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&img, bytes.data(), bytes.size())) return false;
    img.format = PNG_FORMAT_RGBA;
    out.width = static_cast<int>(img.width);
    out.height = static_cast<int>(img.height);
    out.rgba.resize(PNG_IMAGE_SIZE(img));
    bool ok = png_image_finish_read(&img, nullptr, out.rgba.data(), 0, nullptr) != 0;
    png_image_free(&img);
    return ok;
}

class Item_Images : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::ifstream(ASSETS_DIR + "/" + Level_Item_File(1, 1)).good())
            GTEST_SKIP() << "item images are not built in " << ASSETS_DIR;
    }
};

TEST_F(Item_Images, Every_Item_Is_A_Trimmed_Rgba_Image_Of_The_Expected_Size) {
    for (int n = 1; n <= LEVEL_COUNT; ++n)
        for (int k = 1; k <= ITEMS_PER_LEVEL; ++k) {
            std::string name = Level_Item_File(n, k);
            Rgba_Image img;
            ASSERT_TRUE(Load(ASSETS_DIR + "/" + name, img)) << name;
            EXPECT_EQ(img.colour_type, PNG_COLOR_TYPE_RGB_ALPHA) << name;
            int longer = std::max(img.width, img.height);
            EXPECT_GE(longer, 40) << name;
            EXPECT_LE(longer, 90) << name;
            // The size the scene gave the item at its depth.
            EXPECT_NEAR(longer, Item_Side(n, k), 1) << name;
            // Trimmed: every edge row and column of the drawn item carries
            // some ink, or the hit box would be bigger than the item. (The
            // written image may leave an edge out where a thing stands in
            // front of the item; its box is the whole item's.)
            const Item_Art_Image drawn =
                Render_Item_Art(Level_Catalogue(n)->Items[k - 1].Display_Name, n, k, Item_Side(n, k));
            ASSERT_EQ(drawn.Width, img.width) << name;
            ASSERT_EQ(drawn.Height, img.height) << name;
            auto inked = [&](int x, int y) {
                return (drawn.Pixels[static_cast<size_t>(y * drawn.Width + x)] >> 24) != 0;
            };
            auto row_inked = [&](int y) {
                for (int x = 0; x < img.width; ++x)
                    if (inked(x, y)) return true;
                return false;
            };
            auto column_inked = [&](int x) {
                for (int y = 0; y < img.height; ++y)
                    if (inked(x, y)) return true;
                return false;
            };
            EXPECT_TRUE(row_inked(0) && row_inked(img.height - 1)) << name;
            EXPECT_TRUE(column_inked(0) && column_inked(img.width - 1)) << name;
            // A cut-out, not a filled rectangle.
            long clear = 0, solid = 0;
            for (int y = 0; y < img.height; ++y)
                for (int x = 0; x < img.width; ++x) {
                    clear += img.alpha(x, y) == 0;
                    solid += img.alpha(x, y) == 255;
                }
            EXPECT_GT(clear, 0) << name;
            // Thin diagonal things (a broom) cover little of their box; a blank
            // or ghostly image covers almost none.
            EXPECT_GT(solid, static_cast<long>(img.width) * img.height / 20) << name << " is mostly see-through";
        }
}

// The same name in two levels is its own picture, so a player does not find
// the same sprite again and again.
TEST_F(Item_Images, Each_Occurrence_Of_A_Name_Looks_Different) {
    std::map<std::string, std::vector<std::pair<std::string, std::string>>> by_name;  // name -> (file, bytes)
    for (int n = 1; n <= LEVEL_COUNT; ++n)
        for (int k = 1; k <= ITEMS_PER_LEVEL; ++k) {
            std::string file = Level_Item_File(n, k);
            by_name[Level_Catalogue(n)->Items[k - 1].Display_Name].push_back(
                {file, Read_File(ASSETS_DIR + "/" + file)});
        }
    for (const auto& [name, images] : by_name)
        for (size_t a = 0; a < images.size(); ++a)
            for (size_t b = a + 1; b < images.size(); ++b)
                EXPECT_NE(images[a].second, images[b].second)
                    << name << ": " << images[a].first << " and " << images[b].first << " are the same image";
}

TEST_F(Item_Images, A_Second_Run_Writes_The_Same_Bytes) {
    if (!std::ifstream(ARTGEN).good()) GTEST_SKIP() << ARTGEN << " is not built";
    const qm_test::ScratchDir out = qm_test::scratchForTest();
    // A different number of threads too: the order of work must not matter.
    std::string cmd = "\"" + ARTGEN + "\" \"" + out.str() + "\" --only items --jobs 3 2>/dev/null";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    for (int n = 1; n <= LEVEL_COUNT; ++n)
        for (int k = 1; k <= ITEMS_PER_LEVEL; ++k) {
            std::string file = Level_Item_File(n, k);
            EXPECT_TRUE(Read_File(out.file(file)) == Read_File(ASSETS_DIR + "/" + file)) << file;
        }
}

}  // namespace
