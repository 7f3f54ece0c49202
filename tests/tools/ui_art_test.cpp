// The interface images against what the screens put on them: the name slot's
// cream face must hold every display name at the size the play screen sets
// it, measured with the game's font the way the game measures it; the
// buttons that stand alone on the menus' backdrops keep their whole shadow.
#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/platform/assets.hpp"
#include "engine/platform/log.hpp"
#include "game/levels/level_catalogue.hpp"

namespace {

const std::string ASSETS_DIR = std::string(QM_BINARY_DIR) + "/assets";
const char* const FONT = "fonts/WendyOne-Regular.ttf";
constexpr float NAME_SIZE = 28;  // the play screen's name labels
// Cream left free on each side of a name's advance width. The slots are 180
// apart and the widest name is 170 px, so a few pixels is all there is.
constexpr double NAME_MARGIN = 3.5;

struct Rgba {
    int w = 0, h = 0;
    std::vector<unsigned char> px;
    const unsigned char* at(int x, int y) const {
        return &px[(static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4];
    }
};

bool Load_Png(const std::string& path, Rgba& out) {
    png_image img{};
    img.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&img, path.c_str())) return false;
    img.format = PNG_FORMAT_RGBA;
    out.w = static_cast<int>(img.width);
    out.h = static_cast<int>(img.height);
    out.px.resize(PNG_IMAGE_SIZE(img));
    bool ok = png_image_finish_read(&img, nullptr, out.px.data(), 0, nullptr) != 0;
    png_image_free(&img);
    return ok;
}

// The parchment colours of the slot (light cream to deeper cream); the wood
// around it is darker and more orange.
bool Is_Cream(const unsigned char* p) { return p[3] == 255 && p[0] > 225 && p[1] > 200 && p[2] > 150; }

/// Longest run of cream pixels in row y.
int Cream_Run(const Rgba& img, int y) {
    int best = 0, run = 0;
    for (int x = 0; x < img.w; ++x) {
        run = Is_Cream(img.at(x, y)) ? run + 1 : 0;
        best = std::max(best, run);
    }
    return best;
}

TEST(Ui_Art, Every_Display_Name_Fits_The_Cream_Of_Its_Slot) {
    Rgba slot;
    if (!Load_Png(ASSETS_DIR + "/obj_pannel.png", slot)) GTEST_SKIP() << "obj_pannel.png is not built";
    engine::StderrLog log(false, true);
    engine::Assets assets(ASSETS_DIR, log);
    ASSERT_GT(assets.measureText(FONT, NAME_SIZE, "Coin").width, 0) << FONT << " is not in " << ASSETS_DIR;

    // The label is centred one pixel below the slot's centre; the words'
    // capitals are ~20 px tall, so the face must be wide over that band.
    const int mid = slot.h / 2;
    int face = slot.w;
    for (int y = mid - 9; y <= mid + 9; ++y) face = std::min(face, Cream_Run(slot, y));

    std::set<std::string> names;
    for (int level = 1; level <= LEVEL_COUNT; ++level)
        for (const Level_Item& item : Level_Catalogue(level)->Items) names.insert(item.Display_Name);
    names.insert("Done");
    std::string widest;
    float widest_w = 0;
    for (const std::string& name : names) {
        const float w = assets.measureText(FONT, NAME_SIZE, name).width;
        if (w > widest_w) widest_w = w, widest = name;
        EXPECT_LE(w + 2 * NAME_MARGIN, face)
            << "\"" << name << "\" is " << w << " px at " << NAME_SIZE << ", the slot's cream is " << face << " px";
    }
    // The fixture must be the real thing: a catalogue whose widest name is
    // one of the long ones, and a slot that is not all cream.
    EXPECT_GT(widest_w, 150) << widest;
    EXPECT_LT(face, slot.w);
}

// A shadow cut off by its image shows as a hard, straight edge on the
// backdrop: the outermost pixels of a standalone button must be all but
// clear, in both densities.
TEST(Ui_Art, Menu_Buttons_Keep_Their_Whole_Shadow) {
    constexpr int CLEAR = 4;  // of 255: below what a screen shows against the backdrop
    for (const char* dir : {"", "/2x"})
        for (const char* name :
             {"Main_Play.png", "Main_More.png", "Main_Rate.png", "Main_Setting.png", "Main_Share.png",
              "Main_Reward.png", "gamecenter_big.png", "Main_Sound_on.png", "Main_Sound_off.png"}) {
            const std::string path = ASSETS_DIR + dir + "/" + name;
            SCOPED_TRACE(path);
            Rgba img;
            ASSERT_TRUE(Load_Png(path, img));
            int worst = 0;
            for (int x = 0; x < img.w; ++x) worst = std::max({worst, +img.at(x, 0)[3], +img.at(x, img.h - 1)[3]});
            for (int y = 0; y < img.h; ++y) worst = std::max({worst, +img.at(0, y)[3], +img.at(img.w - 1, y)[3]});
            EXPECT_LE(worst, CLEAR);
        }
}

}  // namespace
