#pragma once
// The desktop set-up the in-process play benchmarks share: SDL with the
// software renderer's hints, a window of the asked size, and a Director on
// the build's assets and a fresh scratch data folder, all torn down in order.
//
//   bench::DesktopPlay desk("bench-frame-play", 1024, 768);
//   if (!desk.ok()) return 1;                      // no SDL, window or renderer
//   desk.director.runWithScene(Game_Play3::createScene());
//   desk.director.mainLoop(1.0 / 60.0);
//   desk.renderer().presentedFrames();
//
// Needs a display (bench::VirtualScreen) before it is made.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <string>

#include "bench/bench_startup_screen.hpp"
#include "engine/backend/sdl/sdl_platform.hpp"
#include "engine/scene/director.hpp"
#include "tests/support/scratch_dir.hpp"

namespace bench {

/// SDL's video, image and font parts for the life of the object.
class SdlSession {
public:
    SdlSession() {
        quietDesktop();
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
        SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
        ok_ = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
        if (!ok_) return;
        IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
        TTF_Init();
    }
    ~SdlSession() {
        if (!ok_) return;
        TTF_Quit();
        IMG_Quit();
        SDL_Quit();
    }
    SdlSession(const SdlSession&) = delete;
    SdlSession& operator=(const SdlSession&) = delete;
    bool ok() const { return ok_; }

private:
    bool ok_ = false;
};

class DesktopPlay {
public:
    /// `name` names the scratch data folder ("qm-<name>-XXXXXX").
    DesktopPlay(const std::string& name, int width, int height)
        : data_(name), platform(optionsFor(width, height), log), director(platform, log, configFor(data_)) {
        if (!sdl_.ok()) return;
        platform.attach(director.assets());
        director.createView("Quillmere");
        director.setDisplayStats(false);
    }
    DesktopPlay(const DesktopPlay&) = delete;
    DesktopPlay& operator=(const DesktopPlay&) = delete;

    bool ok() const { return sdl_.ok() && platform.window() && platform.sdlRenderer(); }
    /// Valid when ok().
    engine::sdl::SdlRenderer& renderer() { return *platform.sdlRenderer(); }

private:
    static engine::RunOptions optionsFor(int width, int height) {
        engine::RunOptions options;
        options.size = {static_cast<float>(width), static_cast<float>(height)};
        return options;
    }
    static engine::DirectorConfig configFor(const qm_test::ScratchDir& data) {
        engine::DirectorConfig config;
        config.assetsDir = (selfDir().parent_path() / "assets").string();
        config.dataDir = data.str();
        return config;
    }

    // Declared in the order they are needed; torn down in reverse.
    SdlSession sdl_;
    qm_test::ScratchDir data_;

public:
    /// Kept lines, for the benchmarks that look for asset problems.
    engine::StderrLog log{false, true};
    engine::sdl::SdlPlatform platform;
    engine::Director director;
};

}  // namespace bench
