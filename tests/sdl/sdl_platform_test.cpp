// The desktop platform and run loop on SDL's off-screen video driver (no X
// server needed): the window asked for opens titled and sized as asked, the
// first screen's art is ready for the first frame, and a whole run launches
// in order, keeps timers on time through idle sleeps, and leaves after its
// game time with the store flushed.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/backend/sdl/sdl_platform.hpp"
#include "engine/backend/sdl/sdl_run.hpp"
#include "engine/scene/director.hpp"
#include "engine/scene/sprite.hpp"
#include "engine/store/store.hpp"
#include "tests/support/test_scratch.hpp"

namespace {

namespace fs = std::filesystem;

void writeWhitePng(const fs::path& path) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, 0xffffffffu);
    IMG_SavePNG(s, path.c_str());
    SDL_FreeSurface(s);
}

class OffscreenVideo : public ::testing::Test {
protected:
    void SetUp() override {
        ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
        ::setenv("SDL_RENDER_DRIVER", "software", 1);
        ::setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 1);  // as the desktop run sets it
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        ::setenv("QM_MESSAGEBOX", "log", 1);
        writeWhitePng(assets_ / "white.png");
    }
    qm_test::ScratchDir assets_ = qm_test::scratchForTest("assets");
    qm_test::ScratchDir data_ = qm_test::scratchForTest("data");
};

TEST_F(OffscreenVideo, TheWindowOpensAsAskedAndShowsThePreloadedScreen) {
    ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0);
    ASSERT_EQ(TTF_Init(), 0);
    {
        engine::StderrLog log(false, true);
        engine::RunOptions options;
        options.size = {320, 200};
        engine::sdl::SdlPlatform platform(options, log);
        engine::DirectorConfig config;
        config.assetsDir = assets_.str();
        config.inMemoryStore = true;
        engine::Director director(platform, log, config);
        director.setDisplayStats(false);  // its frame counter would change every frame
        platform.attach(director.assets());

        director.createView("Engine test");
        EXPECT_TRUE(platform.hasView());
        EXPECT_EQ(platform.window(), nullptr);  // video not started yet: opens later
        EXPECT_EQ(director.visibleSize(), (engine::Size{320, 200}));

        auto scene = std::make_unique<engine::Scene>();
        ASSERT_TRUE(scene->init());
        auto s = engine::Sprite::create("white.png");
        s->setPosition(160, 100);
        s->setScale(4);
        scene->addChild(std::move(s));
        engine::Scene* shown = scene.get();
        director.runWithScene(std::move(scene));
        platform.preload(*shown);

        engine::ContextAttributes asked;
        asked.multisampling = 2;
        platform.setContextAttributes(asked);
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0);
        ASSERT_TRUE(platform.openWindow());
        // The attributes were handed to SDL before the window was made.
        EXPECT_EQ(log.count("context: rgba 8 8 8 8, depth 24, stencil 8, 2 samples"), 1u);
        ASSERT_NE(platform.window(), nullptr);
        EXPECT_STREQ(SDL_GetWindowTitle(platform.window()), "Engine test");
        int w = 0, h = 0;
        SDL_GetWindowSize(platform.window(), &w, &h);
        EXPECT_EQ(w, 320);
        EXPECT_EQ(h, 200);

        director.mainLoop(1.0 / 60.0);
        director.mainLoop(1.0 / 60.0);
        EXPECT_EQ(platform.sdlRenderer()->presentedFrames(), 1u);  // the second frame changed nothing
        const fs::path shot = data_ / "snapshot.png";
        EXPECT_TRUE(director.renderer().captureToPng(*shown, 320, 200, shot.string()));
        EXPECT_TRUE(fs::exists(shot));
        for (const std::string& line : log.lines()) EXPECT_EQ(line.find("missing"), std::string::npos) << line;
    }
    TTF_Quit();
    SDL_Quit();
}

// An app whose screen stands still and whose only timer fires after 0.25 s:
// the loop sleeps through it, the timer still fires on time, and what it
// stores survives the exit.
struct StillSeen {
    std::vector<std::string> calls;
    double firedAt = -1;
};

class StillApp : public engine::Application {
public:
    explicit StillApp(StillSeen& seen) : seen_(seen) {}
    ~StillApp() override { seen_.calls.push_back(engine::Director::current() ? "destroyed" : "destroyed late"); }
    bool onLaunched() override {
        seen_.calls.push_back("launched");
        engine::Director& d = engine::Director::instance();
        d.createView("Engine test");
        d.setDisplayStats(false);
        auto scene = std::make_unique<engine::Scene>();
        scene->init();
        auto s = engine::Sprite::create("white.png");
        s->setPosition(50, 50);
        scene->addChild(std::move(s));
        scene->scheduleOnce(
            [this](float) {
                engine::Director& dd = engine::Director::instance();
                seen_.firedAt = dd.elapsedTime();
                dd.store().setInteger("FIRED", 1);
                dd.store().flush();
            },
            0.25f, "late");
        d.runWithScene(std::move(scene));
        return true;
    }

private:
    StillSeen& seen_;
};

TEST_F(OffscreenVideo, ARunLaunchesInOrderKeepsTimersOnTimeAndLeavesAfterItsGameTime) {
    StillSeen seen;
    engine::RunOptions options;
    options.size = {200, 150};
    options.assetsDir = assets_.str();
    options.dataDir = data_.str();
    options.quitAfter = 0.5;
    bool configured = false;
    const int code = engine::sdl::run(std::make_unique<StillApp>(seen), options, [&](engine::Director& d) {
        configured = true;
        EXPECT_EQ(d.visibleSize(), (engine::Size{200, 150}));
        seen.calls.push_back("configured");
    });
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(configured);
    EXPECT_EQ(seen.calls, (std::vector<std::string>{"configured", "launched", "destroyed"}));
    // On time though the loop slept while waiting (a loop that slept on to
    // the quit time would fire it at 0.5). A busy machine may wake the loop a
    // frame or two late: the margin is the longest frame, and the pacer's own
    // tests hold the exact wake-up times.
    EXPECT_NEAR(seen.firedAt, 0.25, 0.1 + 1e-3);
    engine::StderrLog log(false, true);
    auto store = engine::Store::open(data_.str(), log);
    EXPECT_EQ(store->getInteger("FIRED"), 1);
}

}  // namespace
