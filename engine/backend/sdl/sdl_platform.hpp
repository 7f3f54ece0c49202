#pragma once
// SdlPlatform: the desktop window and device services for the Director.
//
// ```cpp
//   engine::StderrLog log;
//   engine::RunOptions options;
//   engine::sdl::SdlPlatform platform(options, log);
//   platform.setContextAttributes(engine::ContextAttributes{});  // what the application asks for
//   engine::Director director(platform, log, engine::DirectorConfig{});
//   platform.attach(director.assets());         // audio and drawing need the assets
//   director.createView("Title");               // asks for the window
//   director.runWithScene(std::make_unique<engine::Scene>());
//   platform.preload(*director.runningScene()); // first screen's art, on helpers
//   SDL_InitSubSystem(SDL_INIT_VIDEO);
//   platform.openWindow();
// ```
//
// Asking for the view opens the window at once when SDL's video is already
// running; otherwise it opens in openWindow(), which the host calls right
// after the launch hook, so the first screen's images decode while the
// display connection starts. The visible size (the frame) is fixed at launch:
// options.size, default 1024x768, or the desktop with fullscreen, which needs
// the video started first. The window is resizable and opens at that size, or
// with options.fitWindow at the largest size of the frame's shape that fits
// the screen's usable area; the frame is scaled into the window, letterboxed.
// Without a sound device the audio is silent. Making it fixes the C
// library's thresholds for handing freed memory back (keepHeapReturnable),
// for the whole process: the desktop host is made once, before any picture.
#include <SDL.h>

#include <memory>
#include <optional>
#include <string>

#include "engine/backend/sdl/sdl_audio.hpp"
#include "engine/backend/sdl/sdl_renderer.hpp"
#include "engine/backend/sdl/sdl_services.hpp"
#include "engine/platform/run_options.hpp"
#include "engine/scene/director.hpp"

namespace engine::sdl {

class SdlPlatform : public Platform {
public:
    SdlPlatform(const RunOptions& options, Log& log);
    ~SdlPlatform() override;
    SdlPlatform(const SdlPlatform&) = delete;
    SdlPlatform& operator=(const SdlPlatform&) = delete;

    /// Opens the audio device (in a browser: makes it, see openAudio) and
    /// readies drawing; call once the director exists.
    void attach(Assets& assets);
    /// In a browser the sound device opens at the player's first tap, click
    /// or key (nothing sounds before one): making it is a long step the
    /// start does not need. Does nothing once open, or on a desktop.
    void openAudio();

    /// Asked of the drawing context the window's renderer makes (SDL's GL
    /// attributes, set just before the window is created).
    void setContextAttributes(const ContextAttributes& attributes) override { context_ = attributes; }
    /// True once the view was asked for (the window may open a moment later).
    bool hasView() const override { return viewWanted_; }
    void createView(const std::string& title) override;
    Size frameSize() const override { return size_; }
    Renderer& renderer() override;
    Audio& audio() override;
    MessageBox& messageBox() override { return messages_; }
    UrlOpener& urlOpener() override { return links_; }

    /// Opens the window asked for; true when it is open.
    bool openWindow();
    /// See SdlRenderer::preload.
    void preload(Node& root);
    /// See TextureCache::preloadStep; false once nothing is left (or no window).
    bool preloadStep(double seconds) { return drawing_ && sdl_ && drawing_->preloadStep(seconds); }
    SDL_Window* window() const { return window_; }
    /// The drawing back end once attached, else nullptr.
    SdlRenderer* sdlRenderer() const { return drawing_.get(); }
    /// Mouse coordinates, already mapped into the frame by SDL (y down), to
    /// y-up pixels of the visible area.
    Vec2 toScreen(float frameX, float frameY) const;
    /// Between a window and the whole screen (the frame is letterboxed in both).
    void toggleFullscreen();
    bool isFullscreen() const;
    /// Normalised finger coordinates (0..1) to y-up pixels.
    Vec2 fingerToScreen(float nx, float ny) const;

private:
    RunOptions options_;
    Log& log_;
    std::optional<ContextAttributes> context_;
    Assets* assets_ = nullptr;
    Size size_;
    bool viewWanted_ = false;
    std::string title_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* sdl_ = nullptr;
    std::unique_ptr<SdlRenderer> drawing_;
    std::unique_ptr<Renderer> noDrawing_;
    std::unique_ptr<SdlAudio> audio_;
    std::unique_ptr<Audio> silence_;
    SdlMessageBox messages_;
    SdlUrlOpener links_;

    SDL_Point fittedWindowSize() const;
    void keepOnScreen();
    void requestContext();
    void setIcon();
};

}  // namespace engine::sdl
