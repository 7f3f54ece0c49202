// The desktop renderer at density 2: sprites and particles are drawn from
// the 2x twin's pixels (a one-pixel checker no 1x stretch could make), on
// the same footprint as at density 1; a picture without a twin is drawn
// from its 1x file.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/backend/headless/headless_platform.hpp"
#include "engine/backend/sdl/sdl_renderer.hpp"
#include "engine/platform/assets.hpp"
#include "engine/scene/particle_system.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/sprite.hpp"
#include "tests/sdl/surface_drawing.hpp"
#include "tests/support/test_scratch.hpp"

namespace {

namespace fs = std::filesystem;
constexpr int kSide = 32;

// A w x h PNG whose pixel (x, y) is grey level fn(x, y), opaque.
template <class Fn>
void Write_Grey(const fs::path& path, int w, int h, Fn fn) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(s, nullptr);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            auto* p = static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 4;
            p[0] = p[1] = p[2] = static_cast<Uint8>(fn(x, y));
            p[3] = 255;
        }
    ASSERT_EQ(IMG_SavePNG(s, path.c_str()), 0);
    SDL_FreeSurface(s);
}

class Density_Drawing : public Surface_Drawing<::testing::TestWithParam<int>> {
protected:
    void SetUp() override {
        fs::create_directories(assets_ / "2x");
        // 1x: flat grey. 2x: a one-pixel checker, which only the twin's own
        // pixels drawn 1:1 can show.
        Write_Grey(assets_ / "pic.png", 4, 4, [](int, int) { return 128; });
        Write_Grey(assets_ / "2x" / "pic.png", 8, 8, [](int x, int y) { return (x + y) % 2 ? 255 : 80; });
        Write_Grey(assets_ / "lonely.png", 4, 4, [](int, int) { return 200; });

        startDrawing(assets_.str(), kSide, GetParam());
    }
    void Frame() { drawFrame(true); }
    /// Red of the pixel in column x, row y counted from the top.
    int Red(int x, int y) const { return static_cast<const Uint8*>(surface_->pixels)[y * surface_->pitch + x * 4]; }
    /// Pixels not left black (the renderer clears to black).
    int Covered() const {
        int n = 0;
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x) n += Red(x, y) != 0;
        return n;
    }

    qm_test::ScratchDir assets_ = qm_test::scratchForTest("assets");
};

// The fault: the renderer loading the 1x file at density 2 (grey), or the
// twin's pixels widening the sprite (more than 8x8 covered).
TEST_P(Density_Drawing, ASpriteShowsItsTwinsPixelsOnTheSameFootprint) {
    auto s = engine::Sprite::create("pic.png");
    s->setScale(2);
    s->setPosition(8, 24);  // covers columns 4..11, rows 4..11 from the top
    ASSERT_EQ(s->contentSize(), (engine::Size{4, 4}));
    scene_->addChild(std::move(s));
    Frame();
    EXPECT_EQ(Covered(), 64);
    for (int y = 4; y < 12; ++y)
        for (int x = 4; x < 12; ++x) {
            // The checker's first pixel is the dark one, at the image's top-left.
            const int expected = GetParam() == 2 ? ((x - 4 + y - 4) % 2 ? 255 : 80) : 128;
            ASSERT_EQ(Red(x, y), expected) << x << "," << y;
        }
}

// A particle's texture is the twin too; the quads (their size from the
// file, in design units) stay where they were.
TEST_P(Density_Drawing, ParticlesAreTexturedFromTheTwin) {
    std::ofstream(assets_ / "burst.plist")
        << "<?xml version=\"1.0\"?>\n<plist version=\"1.0\"><dict>\n"
           "<key>maxParticles</key><integer>2</integer><key>duration</key><real>-1</real>\n"
           "<key>particleLifespan</key><real>2</real><key>startParticleSize</key><real>8</real>\n"
           "<key>finishParticleSize</key><real>8</real>\n"
           "<key>startColorRed</key><real>1</real><key>startColorGreen</key><real>1</real>\n"
           "<key>startColorBlue</key><real>1</real><key>startColorAlpha</key><real>1</real>\n"
           "<key>finishColorRed</key><real>1</real><key>finishColorGreen</key><real>1</real>\n"
           "<key>finishColorBlue</key><real>1</real><key>finishColorAlpha</key><real>1</real>\n"
           "<key>blendFuncSource</key><integer>1</integer><key>blendFuncDestination</key><integer>771</integer>\n"
           "<key>textureFileName</key><string>pic.png</string>\n</dict></plist>\n";
    auto p = engine::ParticleSystem::create("burst.plist");
    ASSERT_TRUE(p->isValid());
    p->setPosition(16, 16);
    auto* burst = scene_->addChild(std::move(p));
    burst->update(1.0f);  // one emitted a second, living two
    ASSERT_EQ(burst->particleCount(), 1u);
    Frame();
    EXPECT_EQ(Covered(), 64);  // an 8x8 quad at 12..19
    int light = 0, dark = 0, grey = 0;
    for (int y = 12; y < 20; ++y)
        for (int x = 12; x < 20; ++x) {
            const int r = Red(x, y);
            light += r > 200;
            dark += r > 60 && r < 100;
            grey += r > 100 && r < 160;
        }
    // Triangles sample near, not at, the texel centres: most pixels show it.
    if (GetParam() == 2) {
        EXPECT_GE(light, 24);
        EXPECT_GE(dark, 24);
    } else {
        EXPECT_GE(grey, 56);
    }
}

// A picture without a twin is drawn at density 2 from its 1x file.
TEST_P(Density_Drawing, APictureWithoutATwinIsDrawnFromIts1xFile) {
    auto s = engine::Sprite::create("lonely.png");
    s->setScale(2);
    s->setPosition(16, 16);
    scene_->addChild(std::move(s));
    Frame();
    EXPECT_EQ(Covered(), 64);
    EXPECT_EQ(Red(15, 15), 200);
    EXPECT_EQ(harness_->log().mentions("no 2x image for lonely.png"), GetParam() == 2);
}

INSTANTIATE_TEST_SUITE_P(Both, Density_Drawing, ::testing::Values(1, 2));

}  // namespace
