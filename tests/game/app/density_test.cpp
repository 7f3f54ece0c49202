// Texture density: a picture drawn from its 2x twin must stand, measure and
// take taps exactly as its 1x file does, on every screen the layouts serve;
// the launch picks the set from the scaling (or --density); a missing twin
// falls back to the 1x file with one warning in all.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/assets.hpp"
#include "engine/scene/particle_system.hpp"
#include "engine/scene/sprite.hpp"
#include "game/app/density.hpp"
#include "game/app/globals.hpp"
#include "game/app/scaling.hpp"
#include "tests/support/headless_test.hpp"
#include "tests/support/test_files.hpp"
#include "tests/support/test_scratch.hpp"

namespace {

namespace fs = std::filesystem;

/// One picture of each kind the screens draw, at 1x; the 2x twin is twice
/// as large on each side. Odd sizes on purpose: a halving that rounds shows.
struct Kind {
    const char* name;
    int w, h;
};
constexpr Kind KINDS[] = {
    {"background.jpg", 1024, 768}, {"item.png", 61, 37},  {"button.png", 121, 83},
    {"board.png", 703, 499},       {"spark.png", 33, 33},
};

const engine::Size SCREENS[] = {{1024, 768}, {2048, 1536}, {1136, 640}, {2560, 1600}};

void Write_Image(const std::string& path, int w, int h) {
    if (path.size() > 4 && path.substr(path.size() - 4) == ".jpg")
        qm_test::writeJpegHeader(path, w, h);
    else
        ASSERT_TRUE(qm_test::writePng(path, w, h)) << path;
}

/// An asset folder holding every kind at 1x and, unless `onlyDouble`, at 2x
/// under assets/2x; with `onlyDouble` the 1x files are left out (what the
/// browser's 2x set unpacks).
void Write_Set(const qm_test::ScratchDir& dir, bool withDouble, bool onlyDouble = false) {
    fs::create_directories(dir.file(engine::Assets::kDoubleFolder));
    for (const Kind& k : KINDS) {
        if (!onlyDouble) Write_Image(dir.file(k.name), k.w, k.h);
        if (withDouble || onlyDouble)
            Write_Image(dir.file(std::string(engine::Assets::kDoubleFolder) + "/" + k.name), 2 * k.w, 2 * k.h);
    }
    qm_test::writeFile(dir.file("spark.plist"),
                       "<?xml version=\"1.0\"?>\n<plist version=\"1.0\"><dict>\n"
                       "<key>maxParticles</key><integer>12</integer>\n"
                       "<key>duration</key><real>-1</real>\n"
                       "<key>particleLifespan</key><real>1</real>\n"
                       "<key>startParticleSize</key><real>40</real>\n"
                       "<key>speed</key><real>60</real><key>speedVariance</key><real>20</real>\n"
                       "<key>angleVariance</key><real>180</real>\n"
                       "<key>textureFileName</key><string>spark.png</string>\n"
                       "</dict></plist>\n");
}

/// Everything the game reads off a placed picture.
struct Placed {
    engine::Size content;
    engine::Rect box;
    std::vector<bool> hits;  // over a grid of taps across the screen
};

/// Places `kind` as the screens do on a screen of `screen` (Compute_Scaling
/// must have run): the background full screen, the item at a design point,
/// the button shrunk on wide screens, the board in the middle with a button
/// inside it (hit in board coordinates, as the panels are), the particle
/// texture as a sprite.
Placed Place(const Kind& kind, engine::Size screen) {
    auto s = engine::Sprite::create(kind.name);
    EXPECT_TRUE(s->hasImage()) << kind.name;
    const std::string name = kind.name;
    engine::Node* hitNode = s.get();
    std::unique_ptr<engine::Sprite> inner;
    if (name == "background.jpg") {
        s->setScale(SCALE_X, SCALE_Y);
        s->setPosition(screen.width * 0.5f, screen.height * 0.5f);
    } else if (name == "item.png") {
        s->setScale(SCALE_XY);
        s->setPosition(Design_Pos(300, 420));
        s->setRotation(15);
    } else if (name == "button.png") {
        s->setScale(is_Iphone ? SCALE_XY * 0.85f : SCALE_XY);
        s->setPosition(Design_Pos(940, 60));
    } else if (name == "board.png") {
        s->setScale(SCALE_XY);
        s->setPosition(Design_Pos(512, 384));
        inner = engine::Sprite::create("button.png");
        inner->setPosition(580, 420);  // the board's own unscaled units
        hitNode = s->addChild(std::move(inner));
    } else {
        s->setScale(SCALE_XY * 0.75f);
        s->setPosition(Design_Pos(700, 500));
    }
    Placed p{s->contentSize(), s->boundingBox(), {}};
    for (float y = 0; y <= screen.height; y += screen.height / 96)
        for (float x = 0; x <= screen.width; x += screen.width / 96) {
            // The panels' way: the tap in the parent's space, against the child's box.
            const engine::Vec2 tap{x, y};
            const engine::Vec2 local = hitNode == s.get() ? tap : s->convertToNodeSpace(tap);
            p.hits.push_back(hitNode->boundingBox().containsPoint(local));
        }
    return p;
}

/// The live particles' quads after a second of emitting.
std::vector<engine::ParticleQuad> Spark_Quads() {
    auto scene = std::make_unique<engine::Node>();
    auto* spark = scene->addChild(engine::ParticleSystem::create("spark.plist"));
    spark->setScale(SCALE_XY);
    spark->setPosition(Design_Pos(512, 384));
    for (int i = 0; i < 60; ++i) spark->update(1.0f / 60);
    std::vector<engine::ParticleQuad> quads;
    spark->screenQuads(spark->nodeToWorldTransform(), 1.0f, quads);
    return quads;
}

// The fault: a sprite of a 2x file reporting its pixels (twice the size),
// which would double every box and move every tap; or a halving that rounds.
TEST(Density, TwinsStandMeasureAndTakeTapsAsTheir1xFiles) {
    qm_test::ScratchDir dir = qm_test::scratchForTest();
    Write_Set(dir, true);
    for (engine::Size screen : SCREENS) {
        Compute_Scaling(screen);
        for (const Kind& kind : KINDS) {
            std::vector<Placed> placed;
            std::vector<std::vector<engine::ParticleQuad>> sparks;
            for (int density : {1, 2}) {
                auto c = qm_test::quietConfig();
                c.assetsDir = dir.str();
                c.size = screen;
                engine::headless::Harness h(c);
                h.director().assets().setDensity(density);
                placed.push_back(Place(kind, screen));
                const std::string expected =
                    dir.file(density == 2 ? std::string("2x/") + kind.name : std::string(kind.name));
                EXPECT_EQ(h.director().assets().imagePath(kind.name), expected);
                if (std::string(kind.name) == "spark.png") sparks.push_back(Spark_Quads());
                EXPECT_TRUE(h.log().lines().empty() || !h.log().mentions("2x")) << kind.name;
            }
            const std::string where = std::string(kind.name) + " on " + std::to_string(int(screen.width)) + "x" +
                                      std::to_string(int(screen.height));
            EXPECT_EQ(placed[0].content, (engine::Size{float(kind.w), float(kind.h)})) << where;
            EXPECT_EQ(placed[1].content, placed[0].content) << where;
            EXPECT_EQ(placed[1].box, placed[0].box) << where;
            EXPECT_EQ(placed[1].hits, placed[0].hits) << where;
            // A grid that never hits would pass anything.
            EXPECT_NE(std::count(placed[0].hits.begin(), placed[0].hits.end(), true), 0) << where;
            if (!sparks.empty()) {
                ASSERT_EQ(sparks[0].size(), sparks[1].size()) << where;
                ASSERT_FALSE(sparks[0].empty()) << where;
                for (std::size_t i = 0; i < sparks[0].size(); ++i)
                    for (int k = 0; k < 4; ++k) {
                        EXPECT_EQ(sparks[1][i].corners[k].x, sparks[0][i].corners[k].x) << where;
                        EXPECT_EQ(sparks[1][i].corners[k].y, sparks[0][i].corners[k].y) << where;
                    }
            }
        }
    }
}

// The browser's 2x set carries no 1x pictures: sizes come from half the
// twin's pixels, and still equal the 1x sizes.
TEST(Density, AFolderWithOnlyTheTwinsMeasuresInDesignUnits) {
    qm_test::ScratchDir dir = qm_test::scratchForTest();
    Write_Set(dir, false, true);
    auto c = qm_test::quietConfig();
    c.assetsDir = dir.str();
    engine::headless::Harness h(c);
    h.director().assets().setDensity(2);
    for (const Kind& kind : KINDS) {
        EXPECT_TRUE(h.director().assets().imageExists(kind.name)) << kind.name;
        EXPECT_EQ(engine::Sprite::create(kind.name)->contentSize(), (engine::Size{float(kind.w), float(kind.h)}))
            << kind.name;
    }
    // At 1x the same folder has nothing to draw, and says so.
    h.director().assets().setDensity(1);
    EXPECT_FALSE(engine::Sprite::create("item.png")->hasImage());
    EXPECT_TRUE(h.log().contains("missing image: item.png"));
}

// A set generated in part: each picture without a twin is drawn from its
// 1x file (path and size), the first named in one warning, the later ones
// in a debug line each, and none twice.
TEST(Density, AMissingTwinFallsBackToThe1xFileWithOneWarning) {
    qm_test::ScratchDir dir = qm_test::scratchForTest();
    Write_Set(dir, false);
    auto c = qm_test::quietConfig();
    c.assetsDir = dir.str();
    engine::headless::Harness h(c);
    engine::Assets& assets = h.director().assets();
    assets.setDensity(2);
    h.log().clear();
    for (int round = 0; round < 3; ++round)
        for (const char* name : {"item.png", "board.png"}) {
            EXPECT_EQ(assets.imagePath(name), dir.file(name));
            EXPECT_EQ(engine::Sprite::create(name)->contentSize(),
                      (engine::Size{float(name[0] == 'i' ? 61 : 703), float(name[0] == 'i' ? 37 : 499)}));
        }
    EXPECT_EQ(h.log().lines(), (std::vector<std::string>{
                                   "no 2x image for item.png, its 1x image is drawn (further ones are debug lines)",
                                   "no 2x image for board.png, its 1x image is drawn"}));
    // A missing picture is no fallback: it is missing, as at 1x.
    h.log().clear();
    EXPECT_FALSE(engine::Sprite::create("nothing.png")->hasImage());
    assets.imagePath("nothing.png");
    EXPECT_EQ(h.log().lines(), (std::vector<std::string>{"missing image: nothing.png"}));
}

// The launch choice: the largest scale a picture is drawn at, against the
// threshold; --density wins over it either way.
TEST(Density, TheLaunchPicksTheSetFromTheScaling) {
    struct Case {
        engine::Size screen;
        int forced, expected;
    };
    const Case cases[] = {
        {{1024, 768}, 0, 1},  {{1136, 640}, 0, 1},  {{1280, 800}, 0, 1},  {{1331, 998}, 0, 1},
        {{1334, 1000}, 0, 2}, {{1366, 768}, 0, 2},  {{2048, 1536}, 0, 2}, {{2340, 1080}, 0, 2},
        {{2560, 1600}, 0, 2}, {{2048, 1536}, 1, 1}, {{1024, 768}, 2, 2},  {{800, 600}, 0, 1},
    };
    qm_test::ScratchDir dir = qm_test::scratchForTest();
    auto c = qm_test::quietConfig();
    c.assetsDir = dir.str();
    engine::headless::Harness h(c);
    for (const Case& k : cases) {
        Compute_Scaling(k.screen);
        Forced_Density = k.forced;
        EXPECT_EQ(Choose_Density(h.director().assets()), k.expected)
            << k.screen.width << "x" << k.screen.height << " forced " << k.forced;
        EXPECT_EQ(h.director().assets().density(), k.expected);
    }
    Forced_Density = 0;
}

}  // namespace
