#include "engine/backend/sdl/sdl_renderer.hpp"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <optional>

#include "engine/backend/sdl/repaint_rects.hpp"
#include "engine/backend/sdl/sdl_clock.hpp"
#include "engine/platform/log.hpp"
#include "engine/platform/replace_file.hpp"
#include "engine/scene/label.hpp"
#include "engine/scene/particle_config.hpp"
#include "engine/scene/sprite.hpp"

namespace engine::sdl {

namespace {

SDL_Color tint(Color3B c, float opacity) { return {c.r, c.g, c.b, colourByte(opacity)}; }

// Scaled to nothing (a panel waiting at scale 0): nothing to draw, and no
// reason to load its image before it opens.
bool collapsed(const AffineTransform& m) { return std::fabs(m.a * m.d - m.b * m.c) < 1e-6f; }

bool isSoftware(SDL_Renderer* r) {
    SDL_RendererInfo info{};
    return r && SDL_GetRendererInfo(r, &info) == 0 &&
           ((info.flags & SDL_RENDERER_SOFTWARE) || (info.name && std::strcmp(info.name, "software") == 0));
}

bool drawsImage(const DrawCommand& c) { return c.kind == DrawKind::Sprite || c.kind == DrawKind::Particles; }

bool drawsText(const DrawCommand& c) { return c.kind == DrawKind::Label || c.kind == DrawKind::Text; }

// A particle system that has not emitted yet draws nothing, so walking the
// draw misses its image; it is looked for here (hidden and collapsed
// branches left out, as the draw leaves them out).
void particleImages(const Node& node, std::vector<std::string>& out) {
    if (!node.isVisible() || node.scaleX() == 0 || node.scaleY() == 0) return;
    if (const auto* p = dynamic_cast<const ParticleSystem*>(&node); p && !p->textureName().empty())
        out.push_back(p->textureName());
    for (const Node* child : node.children()) particleImages(*child, out);
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, Assets& assets, Log& log)
    : renderer_(renderer), log_(log), cache_(renderer, assets), painter_(renderer, cache_) {
    statsSince_ = secondsNow();
    settleFor(renderer);
}

SdlRenderer::~SdlRenderer() = default;

void SdlRenderer::setRenderer(SDL_Renderer* renderer) {
    renderer_ = renderer;
    cache_.setRenderer(renderer);
    painter_.setRenderer(renderer);
    damaged_ = true;
    settleFor(renderer);
}

void SdlRenderer::settleFor(SDL_Renderer* renderer) {
    // What costs the software renderer and is free on a GPU: stretching,
    // filling triangles, converting pixels.
    const bool software = isSoftware(renderer);
    painter_.setScaledCopies(software);
    painter_.setTurnedParticles(software);
    // The software renderer draws into the window's surface (or the
    // surface it was given), which keeps its pixels between presents; a
    // GPU's back buffer is undefined after a swap.
    partialOn_ = software;
    window_ = software ? SDL_RenderGetWindow(renderer) : nullptr;
    const SDL_Surface* surface = window_ ? SDL_GetWindowSurface(window_) : nullptr;
    cache_.setOpaqueFormat(surface ? surface->format->format : static_cast<Uint32>(SDL_PIXELFORMAT_UNKNOWN));
}

void SdlRenderer::setSurfaceFormat(Uint32 format) {
    if (isSoftware(renderer_) && !window_) cache_.setOpaqueFormat(format);
}

// --- recording ------------------------------------------------------------------

void SdlRenderer::beginFrame() {
    cache_.nextFrame();
    recording_.clear();
    target_ = &recording_;
    // Before the window opens (a preload records the first screen) nothing is culled.
    int w = 0, h = 0;
    if (renderer_) {
        SDL_RenderGetLogicalSize(renderer_, &w, &h);  // a letterboxed picture has its own size
        if (w <= 0 || h <= 0) SDL_GetRendererOutputSize(renderer_, &w, &h);
    }
    view_ = {{0, 0}, {static_cast<float>(w), static_cast<float>(h)}};
}

void SdlRenderer::record(Node& root, DrawList& list) {
    DrawList* saved = target_;
    target_ = &list;
    root.visit(*this, AffineTransform::identity(), 1.0f);
    target_ = saved;
}

void SdlRenderer::drawSprite(const Sprite& sprite, const AffineTransform& world, float opacity) {
    DrawCommand c;
    c.kind = DrawKind::Sprite;
    c.resource = sprite.textureName();
    c.world = world;
    c.size = sprite.contentSize();
    c.colour = tint(sprite.color(), opacity);
    // A transparent node about to fade in still needs its picture soon.
    if ((c.colour.a == 0 && !collecting_) || c.size.width <= 0 || c.size.height <= 0 || collapsed(world)) return;
    target_->commands.push_back(std::move(c));
}

void SdlRenderer::drawLabel(const Label& label, const AffineTransform& world, float opacity) {
    DrawCommand c;
    c.kind = DrawKind::Label;
    c.resource = label.string();
    c.font = label.fontFile();
    c.fontSize = label.fontSize();
    c.world = world;
    c.size = label.contentSize();
    c.colour = tint(label.color(), opacity);
    if ((c.colour.a == 0 && !collecting_) || c.resource.empty() || collapsed(world)) return;
    target_->commands.push_back(std::move(c));
}

void SdlRenderer::drawParticles(const ParticleSystem& system, const AffineTransform& world, float opacity) {
    system.screenQuads(world, opacity, scratchQuads_, viewArea());
    if (scratchQuads_.empty()) return;
    DrawCommand c;
    c.kind = DrawKind::Particles;
    c.resource = system.textureName();
    c.additive = system.config() && system.config()->isAdditive();
    c.firstQuad = static_cast<std::uint32_t>(target_->quads.size());
    c.quadCount = static_cast<std::uint32_t>(scratchQuads_.size());
    target_->quads.insert(target_->quads.end(), scratchQuads_.begin(), scratchQuads_.end());
    target_->commands.push_back(std::move(c));
}

void SdlRenderer::fillScreen(Color4F colour) {
    DrawCommand c;
    c.kind = DrawKind::Fill;
    c.colour = toSdlColour(colour);
    if (c.colour.a == 0) return;
    target_->commands.push_back(std::move(c));
}

void SdlRenderer::fillRect(const Rect& screenRect, Color4F colour) {
    DrawCommand c;
    c.kind = DrawKind::Fill;
    c.rect = screenRect;
    c.colour = toSdlColour(colour);
    if (c.colour.a == 0 || screenRect.size.width <= 0 || screenRect.size.height <= 0) return;
    target_->commands.push_back(std::move(c));
}

void SdlRenderer::drawText(const std::string& text, Vec2 centre, float fontSize, Color4F colour) {
    DrawCommand c;
    c.kind = DrawKind::Text;
    c.resource = text;
    c.fontSize = fontSize;
    c.world = AffineTransform::translation(centre.x, centre.y);
    c.colour = toSdlColour(colour);
    if (c.colour.a == 0 || text.empty()) return;
    target_->commands.push_back(std::move(c));
}

// --- presenting -----------------------------------------------------------------

void SdlRenderer::endFrame() {
    if (stats_) {
        ++statsFrames_;
        const double now = secondsNow();
        if (now - statsSince_ >= 0.5) {
            char buf[32];
            std::snprintf(buf, sizeof buf, "fps %.1f", static_cast<double>(statsFrames_) / (now - statsSince_));
            statsText_ = buf;
            statsSince_ = now;
            statsFrames_ = 0;
        }
        drawText(statsText_, {48, 30}, 14, {1, 1, 1, 1});  // above the director's frame count
    }
    if (!renderer_) return;  // no window yet: recorded, not shown
    cache_.finishPreload();
    cache_.collectPrepared();
    cache_.evictUnused();
    if (cache_.comingArrived()) damaged_ = true;  // a picture drawn as blank until now
    // Nothing changed and the window still shows the last frame: skip the
    // paint and the present altogether.
    if (!damaged_ && recording_ == shown_) return;
    present();
}

void SdlRenderer::present() {
    int w = 0, h = 0;
    // A window scaled to another size draws in the frame's own (logical) size.
    SDL_RenderGetLogicalSize(renderer_, &w, &h);
    if (h <= 0) SDL_GetRendererOutputSize(renderer_, &w, &h);
    SDL_Point output{0, 0};
    SDL_GetRendererOutputSize(renderer_, &output.x, &output.y);
    const double start = secondsNow();
    prefetch(recording_);
    // In a window scaled to another size SDL stretches every copy again, so
    // only pictures over the whole screen are scaled once there.
    const bool oneToOne = output.x == w && output.y == h;
    painter_.measure(recording_, w, h, oneToOne);
    // Only part of the window is repainted when the rest still shows the
    // last frame: the picture is drawn 1:1 (a letterboxed, scaled picture
    // samples its textures differently under a clip) into a back buffer that
    // survives the present, and the window was not resized since.
    std::vector<SDL_Rect> dirty;
    bool partial = partialOn_ && !damaged_ && oneToOne && output.x == shownOutput_.x && output.y == shownOutput_.y &&
                   shown_.measured();
    if (partial) {
        dirty = repaintRects(shown_, recording_, w, h);
        long long area = 0;
        for (const SDL_Rect& r : dirty) area += static_cast<long long>(r.w) * r.h;
        // Past half the window a full repaint costs about the same.
        const long long window = static_cast<long long>(w) * h;
        partial = area * 2 < window;
        paintedShare_ = static_cast<double>(area) / static_cast<double>(window);
    }
    if (partial) {
        painter_.repaint(recording_, w, h, dirty);
        ++partialFrames_;
    } else {
        SDL_RenderSetClipRect(renderer_, nullptr);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        painter_.paint(recording_, w, h);
        paintedShare_ = 1;
    }
    // A window surface is sent to the display where it changed only: the
    // rest of the window, unchanged, would cost the display server as much
    // again. Anything else is presented whole.
    const Uint32 unseen = SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED;
    const bool flushed = SDL_RenderFlush(renderer_) == 0;  // the queued drawing is done here
    const double drawn = secondsNow();
    if (partial && window_ && flushed && !(SDL_GetWindowFlags(window_) & unseen) &&
        SDL_UpdateWindowSurfaceRects(window_, dirty.data(), static_cast<int>(dirty.size())) == 0)
        ++partialUpdates_;
    else
        SDL_RenderPresent(renderer_);
    paintSeconds_ = secondsNow() - start;
    sendSeconds_ = secondsNow() - drawn;
    ++presented_;
    damaged_ = false;
    shownOutput_ = output;
    std::swap(shown_, recording_);
}

void SdlRenderer::prefetch(const DrawList& list) {
    std::vector<std::string> names;
    for (const DrawCommand& c : list.commands)
        if (drawsImage(c) && !c.resource.empty() && !cache_.knowsImage(c.resource) &&
            std::find(names.begin(), names.end(), c.resource) == names.end())
            names.push_back(c.resource);
    if (!names.empty()) cache_.loadTogether(names);
}

// --- loading ahead ----------------------------------------------------------------

void SdlRenderer::preload(Node& root) {
    DrawList first;
    record(root, first);
    std::vector<std::string> images;
    std::vector<TextKey> texts;
    for (const DrawCommand& c : first.commands) {
        if (drawsImage(c)) {
            images.push_back(c.resource);
        } else if (drawsText(c)) {
            if (const std::optional<TextKey> key = painter_.textKey(c)) texts.push_back(*key);
        }
    }
    cache_.preload(images, texts);
}

void SdlRenderer::prepare(Node& root) {
    if (!renderer_) return;  // before the window the host's preload() covers the first screen
    DrawList planned;
    collecting_ = true;
    record(root, planned);
    collecting_ = false;
    std::vector<std::string> images;
    std::vector<TextKey> texts;
    for (const DrawCommand& c : planned.commands) {
        if (drawsImage(c)) {
            images.push_back(c.resource);
        } else if (drawsText(c)) {
            if (const std::optional<TextKey> key = painter_.textKey(c)) texts.push_back(*key);
        }
    }
    particleImages(root, images);
    cache_.prepare(images, texts);
}

// --- capture --------------------------------------------------------------------

bool SdlRenderer::captureToPng(Node& root, int width, int height, const std::string& path) {
    if (width <= 0 || height <= 0) {
        log_.errorf("capture %s: bad size %dx%d", path.c_str(), width, height);
        return false;
    }
    if (!renderer_) {
        log_.errorf("capture %s failed: no window yet", path.c_str());
        return false;
    }
    cache_.finishPreload();
    TexturePtr canvas(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, width, height));
    if (!canvas) {
        log_.errorf("capture %s: no render target (%s)", path.c_str(), SDL_GetError());
        return false;
    }
    DrawList captured;
    const Rect savedView = view_;
    view_ = {{0, 0}, {static_cast<float>(width), static_cast<float>(height)}};
    record(root, captured);
    view_ = savedView;

    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
    SDL_SetRenderTarget(renderer_, canvas.get());
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);  // transparent where nothing is drawn
    SDL_RenderClear(renderer_);
    prefetch(captured);
    painter_.paint(captured, width, height);

    bool ok = false;
    if (SurfacePtr s{SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32)}) {
        // Written beside the target and renamed into place: never through a planted link.
        ReplaceFile out(path);
        std::string why;
        if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, s->pixels, s->pitch) != 0)
            why = SDL_GetError();
        else if (!out.stream())
            why = out.error();
        else if (IMG_SavePNG_RW(s.get(), SDL_RWFromFP(out.stream(), SDL_FALSE), 1) != 0)
            why = IMG_GetError();
        else if (!(ok = out.commit()))
            why = out.error();
        if (!ok) log_.errorf("capture %s failed: %s", path.c_str(), why.c_str());
    }
    SDL_SetRenderTarget(renderer_, previous);
    canvas.reset();
    // Some renderers lose the window's back buffer when switching targets.
    damaged_ = true;
    return ok;
}

}  // namespace engine::sdl
