#include "engine/backend/sdl/sdl_platform.hpp"

#include <algorithm>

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
    : options_(options), log_(log), noDrawing_(std::make_unique<NoDrawing>(log)),
      silence_(std::make_unique<Silence>()), messages_(log), links_(log) {
    size_ = options.size;
    if (size_.width < 1 || size_.height < 1) size_ = {1024, 768};
    SDL_DisplayMode mode;
    if (options.fullscreen && SDL_GetDesktopDisplayMode(0, &mode) == 0)
        size_ = {static_cast<float>(mode.w), static_cast<float>(mode.h)};
}

SdlPlatform::~SdlPlatform() {
    if (audio_) audio_->end();
    drawing_.reset();  // textures before their renderer
    if (sdl_) SDL_DestroyRenderer(sdl_);
    if (window_) SDL_DestroyWindow(window_);
}

void SdlPlatform::attach(Assets& assets) {
    assets_ = &assets;
    if (!audio_) audio_ = std::make_unique<SdlAudio>(assets, log_);
    if (!drawing_) drawing_ = std::make_unique<SdlRenderer>(sdl_, assets, log_);
}

void SdlPlatform::preload(Node& root) {
    if (drawing_ && !sdl_) drawing_->preload(root);
}

Renderer& SdlPlatform::renderer() {
    return drawing_ ? static_cast<Renderer&>(*drawing_) : *noDrawing_;
}

Audio& SdlPlatform::audio() {
    return audio_ ? static_cast<Audio&>(*audio_) : *silence_;
}

void SdlPlatform::createView(const std::string& title) {
    if (viewWanted_) return;
    viewWanted_ = true;
    title_ = title;
    if (SDL_WasInit(SDL_INIT_VIDEO)) openWindow();
}

bool SdlPlatform::openWindow() {
    if (window_) return true;
    if (!viewWanted_) return false;
    const std::string& title = title_;
    const Uint32 flags = SDL_WINDOW_SHOWN | (options_.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               static_cast<int>(size_.width), static_cast<int>(size_.height), flags);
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
        log_.debugf("renderer: %s%s", info.name,
                    (info.flags & SDL_RENDERER_PRESENTVSYNC) ? " with vsync" : "");

    int pw = 0, ph = 0, ww = 0, wh = 0;
    SDL_GetRendererOutputSize(sdl_, &pw, &ph);
    SDL_GetWindowSize(window_, &ww, &wh);
    pixelsPerPointX_ = ww > 0 ? static_cast<float>(pw) / static_cast<float>(ww) : 1.0f;
    pixelsPerPointY_ = wh > 0 ? static_cast<float>(ph) / static_cast<float>(wh) : 1.0f;
    if (pw != static_cast<int>(size_.width) || ph != static_cast<int>(size_.height))
        log_.errorf("the window is %dx%d pixels, not the %dx%d asked for", pw, ph, static_cast<int>(size_.width),
                    static_cast<int>(size_.height));
    if (drawing_) drawing_->setRenderer(sdl_);
    return true;
}

Vec2 SdlPlatform::toScreen(float windowX, float windowY) const {
    return {windowX * pixelsPerPointX_, size_.height - windowY * pixelsPerPointY_};
}

Vec2 SdlPlatform::fingerToScreen(float nx, float ny) const {
    return {std::clamp(nx, 0.0f, 1.0f) * size_.width, size_.height - std::clamp(ny, 0.0f, 1.0f) * size_.height};
}

}  // namespace engine::sdl
