#pragma once
// A fixture base for the tests that read what the desktop renderer drew: a
// headless harness on the test's asset folder with an empty running scene,
// and the renderer drawing into a side x side RGBA surface in memory.
//
//   class My_Drawing : public Surface_Drawing<::testing::Test> {
//       void SetUp() override { startDrawing(assets_.str(), 32); }
//   };
//   // a test: scene_->addChild(...); renderer_->beginFrame(); ...; read surface_->pixels
#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>
#include <string>

#include "engine/backend/headless/headless_platform.hpp"
#include "engine/backend/sdl/sdl_renderer.hpp"
#include "engine/scene/scene.hpp"

template <class Base>
class Surface_Drawing : public Base {
protected:
    /// `density`: the picture density the assets are read at (1 or 2).
    void startDrawing(const std::string& assetsDir, int side, int density = 1) {
        engine::headless::HarnessConfig config;
        config.assetsDir = assetsDir;
        config.inMemoryStore = true;
        harness_ = std::make_unique<engine::headless::Harness>(config);
        harness_->director().assets().setDensity(density);
        auto scene = std::make_unique<engine::Scene>();
        ASSERT_TRUE(scene->init());
        scene_ = scene.get();
        harness_->director().runWithScene(std::move(scene));
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, side, side, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(surface_, nullptr) << SDL_GetError();
        sdl_ = SDL_CreateSoftwareRenderer(surface_);
        ASSERT_NE(sdl_, nullptr) << SDL_GetError();
        renderer_ = std::make_unique<engine::sdl::SdlRenderer>(sdl_, harness_->director().assets(), harness_->log());
        // As a window's renderer does: opaque pictures in the format drawn into.
        renderer_->setSurfaceFormat(surface_->format->format);
    }
    void TearDown() override {
        renderer_.reset();
        if (sdl_) SDL_DestroyRenderer(sdl_);
        if (surface_) SDL_FreeSurface(surface_);
        harness_.reset();
    }
    /// The running scene drawn once (`repaintAll`: as after an expose, so
    /// nothing of the last frame is kept).
    void drawFrame(bool repaintAll = false) {
        if (repaintAll) renderer_->invalidate();
        renderer_->beginFrame();
        scene_->visit(*renderer_, engine::AffineTransform::identity(), 1.0f);
        renderer_->endFrame();
    }

    std::unique_ptr<engine::headless::Harness> harness_;
    engine::Scene* scene_ = nullptr;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* sdl_ = nullptr;
    std::unique_ptr<engine::sdl::SdlRenderer> renderer_;
};
