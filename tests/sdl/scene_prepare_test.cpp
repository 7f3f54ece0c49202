// Coming scenes on the desktop back end (off-screen video driver): a fade
// loads the incoming scene's art while its first half still shows the
// outgoing scene (particle images too, before the first particle), so the
// midpoint frame decodes nothing; hidden panels wait
// until they open; a scene drawn before its images are ready waits for them
// rather than decoding them twice, and a broken one is still named once.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/backend/sdl/sdl_platform.hpp"
#include "engine/scene/director.hpp"
#include "engine/scene/label.hpp"
#include "engine/scene/particle_system.hpp"
#include "engine/scene/sprite.hpp"
#include "tests/support/test_scratch.hpp"

namespace {

namespace fs = std::filesystem;
constexpr double kFrame = 1.0 / 60.0;

void writePng(const fs::path& path, Uint32 argb) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(s, nullptr, argb);
    IMG_SavePNG(s, path.c_str());
    SDL_FreeSurface(s);
}

class ComingScenes : public ::testing::Test {
protected:
    void SetUp() override {
        ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
        ::setenv("SDL_RENDER_DRIVER", "software", 1);
        ::setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 1);
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        ::setenv("QM_MESSAGEBOX", "log", 1);
        fs::create_directories(assets_ / "fonts");
        for (const char* name : {"old.png", "back.png", "item.png", "ghost.png", "star.png"})
            writePng(assets_ / name, 0xff808080u);
        // Readable header, body cut short: any attempt to load it is logged.
        std::ifstream in(assets_ / "item.png", std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::ofstream(assets_ / "panel.png", std::ios::binary) << bytes.substr(0, 40);
        std::ofstream(assets_ / "broken.png", std::ios::binary) << bytes.substr(0, 40);
        std::ofstream(assets_ / "star.plist") << "<plist><dict><key>maxParticles</key><integer>10</integer>"
                                                 "<key>particleLifespan</key><real>1</real>"
                                                 "<key>textureFileName</key><string>star.png</string>"
                                                 "</dict></plist>";
        const fs::path font = fs::path(QM_BINARY_DIR) / "assets" / "fonts" / "WendyOne-Regular.ttf";
        ASSERT_TRUE(fs::exists(font)) << "the asset build provides the font";
        fs::copy_file(font, assets_ / "fonts" / "text.ttf");

        ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS | SDL_INIT_VIDEO), 0) << SDL_GetError();
        ASSERT_EQ(TTF_Init(), 0);
        engine::RunOptions options;
        options.size = {320, 200};
        platform_ = std::make_unique<engine::sdl::SdlPlatform>(options, log_);
        engine::DirectorConfig config;
        config.assetsDir = assets_.str();
        config.inMemoryStore = true;
        director_ = std::make_unique<engine::Director>(*platform_, log_, config);
        director_->setDisplayStats(false);
        platform_->attach(director_->assets());
        director_->createView("Quillmere");  // video is up: opens at once
        ASSERT_NE(platform_->window(), nullptr);
        renderer_ = platform_->sdlRenderer();
        ASSERT_NE(renderer_, nullptr);
    }
    void TearDown() override {
        director_.reset();
        platform_.reset();
        TTF_Quit();
        SDL_Quit();
    }

    static std::unique_ptr<engine::Scene> sceneOf(std::initializer_list<const char*> images) {
        auto scene = std::make_unique<engine::Scene>();
        scene->init();
        float x = 20;
        for (const char* name : images) {
            auto s = engine::Sprite::create(name);
            s->setPosition(x, 100);
            s->setScale(2);
            scene->addChild(std::move(s));
            x += 30;
        }
        return scene;
    }
    long linesMentioning(const std::string& text) const {
        long n = 0;
        for (const std::string& l : log_.lines()) n += l.find(text) != std::string::npos;
        return n;
    }

    qm_test::ScratchDir assets_ = qm_test::scratchForTest("assets");
    engine::StderrLog log_{false, true};
    std::unique_ptr<engine::sdl::SdlPlatform> platform_;
    std::unique_ptr<engine::Director> director_;
    engine::sdl::SdlRenderer* renderer_ = nullptr;
};

TEST_F(ComingScenes, AFadeLoadsTheIncomingArtDuringItsFirstHalf) {
    director_->runWithScene(sceneOf({"old.png"}));
    director_->mainLoop(kFrame);
    ASSERT_TRUE(renderer_->hasImageTexture("old.png"));

    auto next = sceneOf({"back.png", "item.png", "item.png"});
    auto ghost = engine::Sprite::create("ghost.png");
    ghost->setOpacity(0);  // fades in later: needed all the same
    next->addChild(std::move(ghost));
    auto panel = engine::Sprite::create("panel.png");
    panel->setScale(0);  // a closed panel
    next->addChild(std::move(panel));
    auto stars = engine::ParticleSystem::create("star.plist");  // nothing emitted yet
    stars->setPosition(100, 100);
    next->addChild(std::move(stars));
    auto label = engine::Label::create("Level 1", "fonts/text.ttf", 20);
    label->setPosition(160, 40);
    next->addChild(std::move(label));

    const unsigned long long decodes = renderer_->imageDecodes();
    const unsigned long long texts = renderer_->textRenders();
    director_->replaceScene(std::move(next));
    // Every frame of the first half (the one starting the fade included).
    for (int i = 0; i < 15; ++i) director_->mainLoop(kFrame);
    ASSERT_TRUE(director_->isInTransition());
    ASSERT_LT(director_->fadeProgress(), 0.5);

    renderer_->finishPreparing();  // the helpers may still be at it: no sleeping here
    for (const char* name : {"back.png", "item.png", "ghost.png", "star.png"})
        EXPECT_TRUE(renderer_->hasImageTexture(name)) << name;
    EXPECT_FALSE(renderer_->hasImageTexture("panel.png"));
    EXPECT_EQ(linesMentioning("panel.png"), 0);  // not even read
    EXPECT_EQ(renderer_->imageDecodes() - decodes, 4u);
    EXPECT_EQ(renderer_->textRenders() - texts, 1u);

    // The midpoint frame draws the incoming scene from the cache.
    director_->mainLoop(kFrame);
    ASSERT_GE(director_->fadeProgress(), 0.5);
    EXPECT_EQ(renderer_->imageDecodes() - decodes, 4u);
    EXPECT_EQ(renderer_->textRenders() - texts, 1u);
    for (const std::string& line : log_.lines()) EXPECT_EQ(line.find("missing"), std::string::npos) << line;
}

// Run at once (no fade), or replaced again while fading: the first frame
// that needs a picture still being decoded waits for it; nothing is decoded
// twice, and a broken picture is tried again when drawn and named once.
TEST_F(ComingScenes, ArtNotReadyWhenDrawnIsWaitedForAndLoadedOnce) {
    director_->runWithScene(sceneOf({"back.png", "item.png", "broken.png"}));
    director_->mainLoop(kFrame);
    EXPECT_EQ(renderer_->presentedFrames(), 1u);
    EXPECT_TRUE(renderer_->hasImageTexture("back.png"));
    EXPECT_TRUE(renderer_->hasImageTexture("item.png"));
    EXPECT_FALSE(renderer_->hasImageTexture("broken.png"));
    // Two good pictures once each; the broken one by the helper and once more when drawn.
    EXPECT_EQ(renderer_->imageDecodes(), 4u);
    EXPECT_EQ(linesMentioning("broken.png"), 1);

    director_->replaceScene(sceneOf({"old.png"}));
    director_->mainLoop(kFrame);
    director_->replaceScene(sceneOf({"ghost.png", "item.png"}));  // "old.png" never shows
    while (director_->isInTransition()) director_->mainLoop(kFrame);
    EXPECT_TRUE(renderer_->hasImageTexture("ghost.png"));
    // Nothing waits for old.png's helper: on a busy machine it may not have
    // run yet.
    renderer_->finishPreparing();
    EXPECT_EQ(renderer_->imageDecodes(), 6u);  // old.png and ghost.png, item.png was cached
    for (int i = 0; i < 3; ++i) director_->mainLoop(kFrame);
    EXPECT_EQ(linesMentioning("broken.png"), 1);
}

}  // namespace
