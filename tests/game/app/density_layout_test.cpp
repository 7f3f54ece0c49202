// Every screen laid out at density 1 and at density 2 from the real asset
// folder: each node's content size, box and place on screen must be the
// same, so the double set changes nothing a layout, a hit test or a
// screenshot's geometry relies on.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/backend/headless/headless_platform.hpp"
#include "engine/platform/assets.hpp"
#include "engine/scene/director.hpp"
#include "engine/scene/sprite.hpp"
#include "game/app/density.hpp"
#include "game/app/first_run.hpp"
#include "game/app/globals.hpp"
#include "game/app/scaling.hpp"
#include "game/menus/bunch_screen.hpp"
#include "game/menus/level_screen.hpp"
#include "game/menus/main_screen.hpp"
#include "game/play/game_play3.hpp"

namespace {

namespace fs = std::filesystem;

struct Screen_Case {
    // Starts with a four-digit width, since the suite's name function below overwrites the
    // character at index 4.
    const char* name;
    engine::Size visible;
};
const Screen_Case SCREENS[] = {{"1024x768", {1024, 768}},
                               {"2048x1536", {2048, 1536}},
                               {"1136x640", {1136, 640}},
                               {"2560x1600", {2560, 1600}}};

// What one run leaves behind: plain text and a count, with no pointer into the scene, so it
// outlives the harness that Lay_Out destroys on return.
struct Layout {
    std::vector<std::string> nodes;  // one line per node, in tree order
    int twins = 0;                   // sprites whose texture comes from the 2x folder
};

// Turns a node's geometry into text, so two runs compare by string equality, to four decimals
// locally and three in world space. The world corners take in the transforms of the ancestors too,
// so a shifted parent shows in its children's lines. Depth leads the line, so a node hung at
// another level differs even if it stands in the same place.
std::string Line(const engine::Node& n, int depth) {
    const engine::Size c = n.contentSize();
    const engine::Rect b = n.boundingBox();
    const engine::Vec2 lo = n.convertToWorldSpace({0, 0}), hi = n.convertToWorldSpace({c.width, c.height});
    char buf[256];
    std::snprintf(buf, sizeof buf, "%d size %.4f %.4f box %.4f %.4f %.4f %.4f world %.3f %.3f %.3f %.3f", depth,
                  double(c.width), double(c.height), double(b.origin.x), double(b.origin.y), double(b.size.width),
                  double(b.size.height), double(lo.x), double(lo.y), double(hi.x), double(hi.y));
    const auto* s = dynamic_cast<const engine::Sprite*>(&n);
    return std::string(buf) + (s ? " " + s->textureName() : "");
}

// Parent first, then its children in order, so index i names the same node in both runs as long as
// the trees match.
void Walk(const engine::Node& n, int depth, engine::Assets& assets, Layout& out) {
    out.nodes.push_back(Line(n, depth));
    // The texture name is the same at either density; only the path that the assets resolve it to
    // tells which set is in use.
    if (const auto* s = dynamic_cast<const engine::Sprite*>(&n); s && s->hasImage())
        out.twins += assets.imagePath(s->textureName()).find("/2x/") != std::string::npos;
    for (const engine::Node* child : n.children()) Walk(*child, depth + 1, assets, out);
}

/// The scene `make` builds on `screen` at `density`, one frame after it runs.
Layout Lay_Out(engine::Size screen, int density, const std::function<std::unique_ptr<engine::Scene>()>& make) {
    engine::headless::HarnessConfig c;
    c.size = screen;
    c.inMemoryStore = true;
    engine::headless::Harness h(c);
    // Globals outlive the harness, so they are reset before the scene is built and again after it
    // is measured; neither run inherits the other's state.
    Reset_Globals();
    Compute_Scaling(h.director().visibleSize());
    First_Run_Init();
    // Set directly, not chosen from the scaling, so a 2048x1536 screen is measured at density 1 as
    // well. It must precede make(), which creates the sprites.
    h.director().assets().setDensity(density);
    h.director().runWithScene(make());
    h.step();
    Layout out;
    Walk(*h.director().runningScene(), 0, h.director().assets(), out);
    Reset_Globals();
    return out;
}

class Density_Layout : public ::testing::TestWithParam<Screen_Case> {
protected:
    void SetUp() override {
        if (!fs::exists(engine::headless::Harness::defaultAssetsDir() + "/Level7_obj_1.png"))
            GTEST_SKIP() << "needs the generated art (build the `assets` target)";
    }
};

TEST_P(Density_Layout, EveryScreenIsLaidOutAlikeInBothDensities) {
    // Without the 2x folder, density 2 falls back to the 1x files; the geometry is still compared,
    // but the twin count is not checked.
    const bool withTwins = fs::is_directory(engine::headless::Harness::defaultAssetsDir() + "/2x");
    struct Screen {
        const char* what;
        std::function<std::unique_ptr<engine::Scene>()> make;
    };
    const Screen screens[] = {
        {"main menu", [] { return Main_Screen::createScene(); }},
        {"bunches", [] { return Bunch_Screen::createScene(); }},
        {"levels of bunch 3",
         [] {
             // Selected inside the lambda, so it is set after Lay_Out's Reset_Globals and just
             // before the scene is created.
             SEL_BUNCH = 3;
             return Level_Screen::createScene();
         }},
        {"level 1",
         [] {
             SEL_LEVELS = 1;
             return Game_Play3::createScene();
         }},
        {"level 27",
         [] {
             SEL_LEVELS = 27;
             return Game_Play3::createScene();
         }},
        {"level 50",
         [] {
             SEL_LEVELS = 50;
             return Game_Play3::createScene();
         }},
    };
    for (const Screen& s : screens) {
        const Layout single = Lay_Out(GetParam().visible, 1, s.make);
        const Layout dense = Lay_Out(GetParam().visible, 2, s.make);
        // Guards against two nearly empty trees passing as equal.
        ASSERT_GT(single.nodes.size(), 5u) << s.what;
        EXPECT_EQ(single.twins, 0) << s.what;
        // Fatal on a mismatch, because the loop below indexes both lists by the same i.
        ASSERT_EQ(dense.nodes.size(), single.nodes.size()) << s.what;
        for (std::size_t i = 0; i < single.nodes.size(); ++i)
            EXPECT_EQ(dense.nodes[i], single.nodes[i]) << s.what << ", node " << i;
        // With the double set built, the dense screen really draws from it.
        if (withTwins) {
            EXPECT_GT(dense.twins, 0) << s.what;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, Density_Layout, ::testing::ValuesIn(SCREENS),
                         [](const ::testing::TestParamInfo<Screen_Case>& c) {
                             // Swaps the "x" for an underscore: "1024x768" becomes "1024_768".
                             return std::string(c.param.name).replace(4, 1, "_");
                         });

}  // namespace
