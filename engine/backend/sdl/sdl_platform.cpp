#include "engine/backend/sdl/sdl_platform.hpp"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/backend/sdl/web_platform.hpp"
#include "engine/platform/assets.hpp"
#include "engine/platform/heap_release.hpp"
#include "engine/platform/log.hpp"

namespace engine::sdl {

namespace {

// Drawing before the window exists goes nowhere.
class NoDrawing : public Renderer {
public:
    explicit NoDrawing(Log& log) : log_(log) {}
    void beginFrame() override {}
    void endFrame() override {}
    void drawSprite(const Sprite&, const AffineTransform&, float) override {}
    void drawLabel(const Label&, const AffineTransform&, float) override {}
    void drawParticles(const ParticleSystem&, const AffineTransform&, float) override {}
    void fillScreen(Color4F) override {}
    void fillRect(const Rect&, Color4F) override {}
    void drawText(const std::string&, Vec2, float, Color4F) override {}
    bool captureToPng(Node&, int, int, const std::string& path) override {
        log_.error("capture " + path + " failed: no window yet");
        return false;
    }

private:
    Log& log_;
};

// Audio asked for before the device is opened: remembered, never heard.
class Silence : public Audio {
public:
    void playBackgroundMusic(const std::string&, bool) override {}
    void stopBackgroundMusic() override {}
    void setBackgroundMusicVolume(float v) override { music_ = v; }
    float backgroundMusicVolume() const override { return music_; }
    void setEffectsVolume(float v) override { effects_ = v; }
    float effectsVolume() const override { return effects_; }
    unsigned playEffect(const std::string&, bool, float, float, float) override { return 0; }
    void end() override {}

private:
    float music_ = 1, effects_ = 1;
};

}  // namespace

SdlPlatform::SdlPlatform(const RunOptions& options, Log& log)
    : options_(options), log_(log), noDrawing_(std::make_unique<NoDrawing>(log)), silence_(std::make_unique<Silence>()),
      messages_(log), links_(log) {
    // Before the first picture: what a left screen frees goes back to the system.
    keepHeapReturnable();
    size_ = options.size;
    if (size_.width < 1 || size_.height < 1) size_ = {1024, 768};
    SDL_DisplayMode mode;
    if (options.fullscreen && SDL_GetDesktopDisplayMode(0, &mode) == 0)
        size_ = {static_cast<float>(mode.w), static_cast<float>(mode.h)};
}

SdlPlatform::~SdlPlatform() {
    // The application ended the audio before the engine went; an audio
    // device still open closes with its owner below.
    drawing_.reset();  // textures before their renderer
    if (sdl_) SDL_DestroyRenderer(sdl_);
    if (window_) SDL_DestroyWindow(window_);
}

void SdlPlatform::attach(Assets& assets) {
    assets_ = &assets;
    if (!audio_) audio_ = std::make_unique<SdlAudio>(assets, log_, !web::inBrowser());
    if (!drawing_) drawing_ = std::make_unique<SdlRenderer>(sdl_, assets, log_);
}

void SdlPlatform::preload(Node& root) {
    if (drawing_ && !sdl_) drawing_->preload(root);
}

void SdlPlatform::openAudio() {
    if (audio_) audio_->open();
}

Renderer& SdlPlatform::renderer() { return drawing_ ? static_cast<Renderer&>(*drawing_) : *noDrawing_; }

Audio& SdlPlatform::audio() { return audio_ ? static_cast<Audio&>(*audio_) : *silence_; }

void SdlPlatform::createView(const std::string& title) {
    if (viewWanted_) return;
    viewWanted_ = true;
    title_ = title;
    if (SDL_WasInit(SDL_INIT_VIDEO)) openWindow();
}

namespace {

/// The largest w x h of the frame's shape inside `room`, at least 1 x 1.
SDL_Point fitInside(Size frame, int roomW, int roomH) {
    const double scale = std::min(roomW / static_cast<double>(frame.width), roomH / static_cast<double>(frame.height));
    return {std::max(1, static_cast<int>(std::floor(frame.width * scale))),
            std::max(1, static_cast<int>(std::floor(frame.height * scale)))};
}

}  // namespace

SDL_Point SdlPlatform::fittedWindowSize() const {
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w < 1 || usable.h < 1)
        return {static_cast<int>(size_.width), static_cast<int>(size_.height)};
    return fitInside(size_, usable.w, usable.h);
}

void SdlPlatform::keepOnScreen() {
    // The frame around the window is known only once it is mapped; a window
    // manager that adds a title bar would push the bottom strip off-screen.
    int top = 0, left = 0, bottom = 0, right = 0;
    SDL_Rect usable;
    if (SDL_GetWindowBordersSize(window_, &top, &left, &bottom, &right) != 0 ||
        SDL_GetDisplayUsableBounds(SDL_GetWindowDisplayIndex(window_), &usable) != 0)
        return;
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    if (w + left + right <= usable.w && h + top + bottom <= usable.h) return;
    const SDL_Point fit = fitInside(size_, usable.w - left - right, usable.h - top - bottom);
    SDL_SetWindowSize(window_, fit.x, fit.y);
    SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
}

void SdlPlatform::requestContext() {
    if (!context_) return;
    // Read when a GL renderer makes its context for the window; the software
    // renderer has none and ignores them.
    const ContextAttributes& a = *context_;
    const std::pair<SDL_GLattr, int> wanted[] = {{SDL_GL_RED_SIZE, a.red},
                                                 {SDL_GL_GREEN_SIZE, a.green},
                                                 {SDL_GL_BLUE_SIZE, a.blue},
                                                 {SDL_GL_ALPHA_SIZE, a.alpha},
                                                 {SDL_GL_DEPTH_SIZE, a.depth},
                                                 {SDL_GL_STENCIL_SIZE, a.stencil},
                                                 {SDL_GL_MULTISAMPLEBUFFERS, a.multisampling > 0 ? 1 : 0},
                                                 {SDL_GL_MULTISAMPLESAMPLES, a.multisampling}};
    for (const auto& [attribute, value] : wanted)
        if (SDL_GL_SetAttribute(attribute, value) != 0) log_.errorf("context attribute: %s", SDL_GetError());
    log_.debugf("context: rgba %d %d %d %d, depth %d, stencil %d, %d samples", a.red, a.green, a.blue, a.alpha, a.depth,
                a.stencil, a.multisampling);
}

void SdlPlatform::setIcon() {
    if (options_.windowIcon.empty() || !assets_) return;
    const std::string path = assets_->path(options_.windowIcon);
    // Read as every asset is: a small regular file inside the folder.
    std::string bytes, why;
    if (!assets_->readFile(options_.windowIcon, Assets::kMaxFileBytes, bytes, why)) {
        log_.errorf("window icon %s: %s", path.c_str(), why.c_str());
        return;
    }
    SDL_Surface* icon = IMG_Load_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
    if (!icon) {
        log_.errorf("window icon %s: %s", path.c_str(), IMG_GetError());
        return;
    }
    SDL_SetWindowIcon(window_, icon);
    SDL_FreeSurface(icon);
}

void SdlPlatform::toggleFullscreen() {
    if (!window_) return;
    const bool full = SDL_GetWindowFlags(window_) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP);
    if (SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
        log_.errorf("full screen: %s", SDL_GetError());
        return;
    }
    log_.debugf("full screen %s", full ? "off" : "on");
    if (drawing_) drawing_->invalidate();
}

bool SdlPlatform::isFullscreen() const {
    return window_ && (SDL_GetWindowFlags(window_) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP));
}

bool SdlPlatform::openWindow() {
    if (window_) return true;
    if (!viewWanted_) return false;
    const std::string& title = title_;
    // A page's canvas keeps the device-pixel size the page gave it: a
    // resizable window would follow the canvas's CSS size instead, and the
    // page has its own icon.
    const bool desktop = !web::inBrowser();
    const Uint32 flags = SDL_WINDOW_SHOWN | (desktop ? SDL_WINDOW_RESIZABLE : 0) |
                         (options_.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    const SDL_Point initial = options_.fitWindow && !options_.fullscreen
                                  ? fittedWindowSize()
                                  : SDL_Point{static_cast<int>(size_.width), static_cast<int>(size_.height)};
    requestContext();
    window_ =
        SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, initial.x, initial.y, flags);
    if (!window_) {
        log_.errorf("cannot open the window: %s", SDL_GetError());
        return false;
    }
    // Prefer a renderer that waits for the display; any renderer will do.
    sdl_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE);
    if (!sdl_) sdl_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_TARGETTEXTURE);
    if (!sdl_) sdl_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!sdl_) {
        log_.errorf("cannot draw into the window: %s", SDL_GetError());
        SDL_DestroyWindow(window_);
        window_ = nullptr;
        return false;
    }
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(sdl_, &info) == 0)
        log_.debugf("renderer: %s%s", info.name, (info.flags & SDL_RENDERER_PRESENTVSYNC) ? " with vsync" : "");

    // The frame keeps the size the game laid out in; SDL scales the final
    // picture into whatever size the window has, letterboxed, and maps mouse
    // and finger positions back into the frame.
    SDL_RenderSetLogicalSize(sdl_, static_cast<int>(size_.width), static_cast<int>(size_.height));
    if (desktop) {
        SDL_SetWindowMinimumSize(window_, std::max(1, static_cast<int>(size_.width) / 4),
                                 std::max(1, static_cast<int>(size_.height) / 4));
        setIcon();
    }
    if (options_.fitWindow && !options_.fullscreen) keepOnScreen();
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    log_.debugf("window %dx%d, frame %dx%d", ww, wh, static_cast<int>(size_.width), static_cast<int>(size_.height));
    if (options_.windowOpened) options_.windowOpened(ww, wh, options_.fullscreen);
    if (drawing_) drawing_->setRenderer(sdl_);
    return true;
}

Vec2 SdlPlatform::toScreen(float frameX, float frameY) const { return {frameX, size_.height - frameY}; }

Vec2 SdlPlatform::fingerToScreen(float nx, float ny) const {
    return {std::clamp(nx, 0.0f, 1.0f) * size_.width, size_.height - std::clamp(ny, 0.0f, 1.0f) * size_.height};
}

}  // namespace engine::sdl
