#include "engine/backend/sdl/sdl_renderer.hpp"

#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <thread>

#include "engine/platform/assets.hpp"
#include "engine/platform/log.hpp"
#include "engine/platform/replace_file.hpp"
#include "engine/scene/label.hpp"
#include "engine/scene/particle_config.hpp"
#include "engine/scene/sprite.hpp"

namespace engine::sdl {

namespace {

// Cached entries not used for this many recorded frames are released: a
// picture of a screen left ten seconds ago, text not shown for two seconds.
constexpr unsigned long long kImageKeepFrames = 600;
constexpr unsigned long long kTextKeepFrames = 120;
constexpr int kDotSize = 32;
// Pending texts of a coming scene are rendered in slices of about this many
// seconds per frame, so the frames of the fade stay short.
constexpr double kTextSliceSeconds = 0.002;

std::uint8_t toByte(float v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

SDL_Color tint(Color3B c, float opacity) { return {c.r, c.g, c.b, toByte(opacity)}; }

SDL_Color toColour(Color4F c) { return {toByte(c.r), toByte(c.g), toByte(c.b), toByte(c.a)}; }

bool sameTransform(const AffineTransform& x, const AffineTransform& y) {
    return x.a == y.a && x.b == y.b && x.c == y.c && x.d == y.d && x.tx == y.tx && x.ty == y.ty;
}

// Scaled to nothing (a panel waiting at scale 0): nothing to draw, and no
// reason to load its image before it opens.
bool collapsed(const AffineTransform& m) { return std::fabs(m.a * m.d - m.b * m.c) < 1e-6f; }

bool sameColour(SDL_Color x, SDL_Color y) {
    return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a;
}

// Text is rendered at a size close to what the screen needs, in steps of a
// quarter octave, so a label under an animated scale is not re-rendered on
// every frame yet stays sharp when scaled up.
float textScaleStep(float scale) {
    if (scale <= 0) return 0;
    return std::exp2(std::ceil(std::log2(scale) * 4.0f) / 4.0f);
}

double seconds() {
    return static_cast<double>(SDL_GetPerformanceCounter()) /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

}  // namespace

// A thread made through SDL, which frees what it keeps per thread (the error
// text a failed load sets) when the thread ends; a plain thread would leave
// that behind. Runs the work at once, here, when no thread can be made.
class SdlRenderer::Worker {
public:
    explicit Worker(std::function<void()> work) : work_(std::move(work)) {
        thread_ = SDL_CreateThread(&Worker::entry, "qm-loader", this);
        if (!thread_) work_();
    }
    ~Worker() { join(); }
    Worker(const Worker&) = delete;
    Worker& operator=(const Worker&) = delete;
    void join() {
        if (thread_) SDL_WaitThread(thread_, nullptr);
        thread_ = nullptr;
    }

private:
    static int entry(void* self) {
        static_cast<Worker*>(self)->work_();
        return 0;
    }
    std::function<void()> work_;
    SDL_Thread* thread_ = nullptr;
};

// The images one prepare() decodes. Helpers take the next index, decode it
// and mark it done; the drawing thread makes textures of the done ones.
struct SdlRenderer::PrepareJob {
    std::vector<std::string> names, paths;
    std::vector<Decoded> images;
    std::unique_ptr<std::atomic<bool>[]> done;
    std::vector<bool> taken;  ///< handed to the cache (or freed): drawing thread only
    std::size_t left = 0;     ///< not taken yet
    std::atomic<std::size_t> next{0};
    std::vector<std::unique_ptr<Worker>> helpers;

    PrepareJob() = default;
    PrepareJob(const PrepareJob&) = delete;
    PrepareJob& operator=(const PrepareJob&) = delete;
    ~PrepareJob() {
        helpers.clear();  // waits for them
        for (std::size_t i = 0; i < images.size(); ++i)
            if (!taken[i] && images[i].surface) SDL_FreeSurface(images[i].surface);
    }
};

bool SdlRenderer::Command::operator==(const Command& o) const {
    return kind == o.kind && resource == o.resource && font == o.font && fontSize == o.fontSize &&
           sameTransform(world, o.world) && size == o.size && sameColour(colour, o.colour) &&
           rect == o.rect && additive == o.additive && firstQuad == o.firstQuad &&
           quadCount == o.quadCount;
}

bool SdlRenderer::Frame::operator==(const Frame& o) const {
    if (commands != o.commands || quads.size() != o.quads.size()) return false;
    for (std::size_t i = 0; i < quads.size(); ++i) {
        const ParticleQuad& p = quads[i];
        const ParticleQuad& q = o.quads[i];
        for (int k = 0; k < 4; ++k)
            if (!(p.corners[k] == q.corners[k])) return false;
        if (!(p.colour == q.colour)) return false;
    }
    return true;
}

namespace {

bool isSoftware(SDL_Renderer* r) {
    SDL_RendererInfo info{};
    return r && SDL_GetRendererInfo(r, &info) == 0 &&
           ((info.flags & SDL_RENDERER_SOFTWARE) || (info.name && std::strcmp(info.name, "software") == 0));
}

// Corners bottom-left, bottom-right, top-right, top-left (y-up), upright and
// covering the whole width x height picture to within half a pixel.
bool coversScreen(const Vec2 (&c)[4], int width, int height) {
    const auto near = [](float a, float b) { return std::fabs(a - b) < 0.5f; };
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    return near(c[0].x, 0) && near(c[0].y, 0) && near(c[1].x, w) && near(c[1].y, 0) && near(c[2].x, w) &&
           near(c[2].y, h) && near(c[3].x, 0) && near(c[3].y, h);
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, Assets& assets, Log& log)
    : renderer_(renderer), assets_(assets), log_(log), captionFont_(captionFont()) {
    statsSince_ = seconds();
    scaledCopiesOn_ = isSoftware(renderer);
    partialOn_ = isSoftware(renderer);
}

void SdlRenderer::setRenderer(SDL_Renderer* renderer) {
    renderer_ = renderer;
    damaged_ = true;
    scaledCopiesOn_ = isSoftware(renderer);
    // The software renderer draws into the window's surface (or the
    // surface it was given), which keeps its pixels between presents; a
    // GPU's back buffer is undefined after a swap.
    partialOn_ = isSoftware(renderer);
}

SdlRenderer::~SdlRenderer() {
    renderer_ = nullptr;  // what a running preload made is only freed
    finishPreload();
    prepareJobs_.clear();  // waits for the helpers, frees what they decoded
    for (auto& [name, t] : images_)
        if (t.texture) SDL_DestroyTexture(t.texture);
    for (auto& [key, t] : texts_)
        if (t.texture) SDL_DestroyTexture(t.texture);
    for (auto& [key, t] : scaled_)
        if (t.texture) SDL_DestroyTexture(t.texture);
    for (auto& [key, f] : fonts_)
        if (f) TTF_CloseFont(f);
    if (dot_) SDL_DestroyTexture(dot_);
}

// --- recording ------------------------------------------------------------------

void SdlRenderer::beginFrame() {
    ++frameNo_;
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

void SdlRenderer::drawSprite(const Sprite& sprite, const AffineTransform& world, float opacity) {
    Command c;
    c.kind = Kind::Sprite;
    c.resource = sprite.textureName();
    c.world = world;
    c.size = sprite.contentSize();
    c.colour = tint(sprite.color(), opacity);
    // A transparent node about to fade in still needs its picture soon.
    if ((c.colour.a == 0 && !collecting_) || c.size.width <= 0 || c.size.height <= 0 || collapsed(world))
        return;
    target_->commands.push_back(std::move(c));
}

void SdlRenderer::drawLabel(const Label& label, const AffineTransform& world, float opacity) {
    Command c;
    c.kind = Kind::Label;
    c.resource = label.string();
    c.font = label.fontFile();
    c.fontSize = label.fontSize();
    c.world = world;
    c.size = label.contentSize();
    c.colour = tint(label.color(), opacity);
    if ((c.colour.a == 0 && !collecting_) || c.resource.empty() || collapsed(world)) return;
    target_->commands.push_back(std::move(c));
}

void SdlRenderer::drawParticles(const ParticleSystem& system, const AffineTransform& world,
                                float opacity) {
    system.screenQuads(world, opacity, scratchQuads_, viewArea());
    if (scratchQuads_.empty()) return;
    Command c;
    c.kind = Kind::Particles;
    c.resource = system.textureName();
    c.additive = system.config() && system.config()->isAdditive();
    c.firstQuad = static_cast<std::uint32_t>(target_->quads.size());
    c.quadCount = static_cast<std::uint32_t>(scratchQuads_.size());
    target_->quads.insert(target_->quads.end(), scratchQuads_.begin(), scratchQuads_.end());
    target_->commands.push_back(std::move(c));
}

void SdlRenderer::fillScreen(Color4F colour) {
    Command c;
    c.kind = Kind::Fill;
    c.colour = toColour(colour);
    if (c.colour.a == 0) return;
    target_->commands.push_back(std::move(c));
}

void SdlRenderer::fillRect(const Rect& screenRect, Color4F colour) {
    Command c;
    c.kind = Kind::Fill;
    c.rect = screenRect;
    c.colour = toColour(colour);
    if (c.colour.a == 0 || screenRect.size.width <= 0 || screenRect.size.height <= 0) return;
    target_->commands.push_back(std::move(c));
}

void SdlRenderer::drawText(const std::string& text, Vec2 centre, float fontSize, Color4F colour) {
    Command c;
    c.kind = Kind::Text;
    c.resource = text;
    c.fontSize = fontSize;
    c.world = AffineTransform::translation(centre.x, centre.y);
    c.colour = toColour(colour);
    if (c.colour.a == 0 || text.empty()) return;
    target_->commands.push_back(std::move(c));
}

void SdlRenderer::endFrame() {
    if (stats_) {
        ++statsFrames_;
        const double now = seconds();
        if (now - statsSince_ >= 0.5) {
            char buf[32];
            std::snprintf(buf, sizeof buf, "fps %.1f", statsFrames_ / (now - statsSince_));
            statsText_ = buf;
            statsSince_ = now;
            statsFrames_ = 0;
        }
        drawText(statsText_, {48, 30}, 14, {1, 1, 1, 1});  // above the director's frame count
    }
    if (!renderer_) return;  // no window yet: recorded, not shown
    finishPreload();
    collectPrepared();
    evictUnused();
    // Nothing changed and the window still shows the last frame: skip the
    // paint and the present altogether.
    if (!damaged_ && recording_ == shown_) return;
    int w = 0, h = 0;
    // A window scaled to another size draws in the frame's own (logical) size.
    SDL_RenderGetLogicalSize(renderer_, &w, &h);
    if (h <= 0) SDL_GetRendererOutputSize(renderer_, &w, &h);
    SDL_Point output{0, 0};
    SDL_GetRendererOutputSize(renderer_, &output.x, &output.y);
    const double start = seconds();
    prefetch(recording_);
    // In a window scaled to another size SDL stretches every copy again, so
    // only pictures over the whole screen are scaled once there, as before.
    measure(recording_, w, h, output.x == w && output.y == h);
    // Only part of the window is repainted when the rest still shows the
    // last frame: the picture is drawn 1:1 (a letterboxed, scaled picture
    // samples its textures differently under a clip) into a back buffer that
    // survives the present, and the window was not resized since.
    std::vector<SDL_Rect> dirty;
    bool partial = partialOn_ && !damaged_ && output.x == w && output.y == h && output.x == shownOutput_.x &&
                   output.y == shownOutput_.y && shown_.bounds.size() == shown_.commands.size() &&
                   shown_.wholeOnly.size() == shown_.commands.size() && shown_.copyAt.size() == shown_.commands.size();
    if (partial) {
        dirty = damage(w, h);
        long long area = 0;
        for (const SDL_Rect& r : dirty) area += static_cast<long long>(r.w) * r.h;
        // Past half the window a full repaint costs about the same.
        partial = area * 2 < static_cast<long long>(w) * h;
        paintedShare_ = static_cast<double>(area) / (static_cast<double>(w) * h);
    }
    if (partial) {
        drawCalls_ = 0;
        for (const SDL_Rect& r : dirty) {
            SDL_RenderSetClipRect(renderer_, &r);
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
            SDL_RenderFillRect(renderer_, nullptr);  // the clear, under the clip
            paint(recording_, w, h, &r);
        }
        SDL_RenderSetClipRect(renderer_, nullptr);
        ++partialFrames_;
    } else {
        SDL_RenderSetClipRect(renderer_, nullptr);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        paint(recording_, w, h);
        paintedShare_ = 1;
    }
    SDL_RenderPresent(renderer_);
    paintSeconds_ = seconds() - start;
    ++presented_;
    damaged_ = false;
    shownOutput_ = output;
    std::swap(shown_, recording_);
}

// --- what changed ------------------------------------------------------------------

namespace {

// Filtering and rounding reach a little past a command's exact corners.
constexpr int kDamageMargin = 2;
// More rectangles than this are merged: each one walks the whole list.
constexpr std::size_t kMaxDamageRects = 6;

long long area(const SDL_Rect& r) { return static_cast<long long>(r.w) * r.h; }

SDL_Rect unite(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect u;
    SDL_UnionRect(&a, &b, &u);
    return u;
}

}  // namespace

void SdlRenderer::textCorners(const Command& c, const Texture& t, int pixels, Vec2 (&out)[4]) {
    // The rendered text keeps its own proportions, centred where the
    // label's measured box is centred.
    const float k = static_cast<float>(pixels) / c.fontSize;
    const float hw = static_cast<float>(t.width) / k * 0.5f, hh = static_cast<float>(t.height) / k * 0.5f;
    const Vec2 mid{c.size.width * 0.5f, c.size.height * 0.5f};
    out[0] = c.world.apply({mid.x - hw, mid.y - hh});
    out[1] = c.world.apply({mid.x + hw, mid.y - hh});
    out[2] = c.world.apply({mid.x + hw, mid.y + hh});
    out[3] = c.world.apply({mid.x - hw, mid.y + hh});
}

void SdlRenderer::measure(Frame& frame, int width, int pixelHeight, bool copyStretched) {
    const float height = static_cast<float>(pixelHeight);
    const SDL_Rect screen{0, 0, width, pixelHeight};
    frame.bounds.assign(frame.commands.size(), SDL_Rect{0, 0, 0, 0});
    frame.wholeOnly.assign(frame.commands.size(), true);
    frame.copyAt.assign(frame.commands.size(), SDL_Rect{0, 0, 0, 0});
    stretchedNext_.clear();
    for (std::size_t i = 0; i < frame.commands.size(); ++i) {
        const Command& c = frame.commands[i];
        float x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // y-up
        bool any = false;
        const auto add = [&](Vec2 p) {
            if (!any) {
                x0 = x1 = p.x;
                y0 = y1 = p.y;
                any = true;
            }
            x0 = std::min(x0, p.x);
            x1 = std::max(x1, p.x);
            y0 = std::min(y0, p.y);
            y1 = std::max(y1, p.y);
        };
        switch (c.kind) {
        case Kind::Sprite: {
            const float w = c.size.width, h = c.size.height;
            const Vec2 corners[4] = {c.world.apply({0, 0}), c.world.apply({w, 0}), c.world.apply({w, h}),
                                     c.world.apply({0, h})};
            for (Vec2 p : corners) add(p);
            // Kept in the caches while on screen, painted again or not.
            auto image = images_.find(c.resource);
            if (image == images_.end() || !image->second.texture) break;
            image->second.lastUsed = frameNo_;
            const Texture& t = image->second;
            const bool upright = corners[0].x == corners[3].x && corners[0].y == corners[1].y &&
                                 corners[1].x > corners[0].x && corners[3].y > corners[0].y;
            if (!upright) break;
            // At its own size it is a plain copy, which any clip cuts exactly.
            if (corners[1].x - corners[0].x == static_cast<float>(t.width) &&
                corners[3].y - corners[0].y == static_cast<float>(t.height)) {
                frame.wholeOnly[i] = false;
                break;
            }
            if (!scaledCopiesOn_) break;
            // Stretched and upright: a picture over the whole screen at
            // once, any other once it keeps its size for a second frame (an
            // animated one would only fill the cache), is scaled once and
            // then copied 1:1: cheaper, and exact under a clip.
            const int pw = static_cast<int>(std::lround(corners[1].x - corners[0].x));
            const int ph = static_cast<int>(std::lround(corners[3].y - corners[0].y));
            if (pw <= 0 || ph <= 0 || pw > 2 * width || ph > 2 * pixelHeight) break;
            const auto key = std::make_tuple(c.resource, pw, ph);
            stretchedNext_.push_back(key);
            const bool full = coversScreen(corners, width, pixelHeight);
            if (!full && !copyStretched) break;
            if (!full && !scaled_.count(key) && std::find(stretched_.begin(), stretched_.end(), key) == stretched_.end())
                break;
            if (!scaledCopy(c.resource, t, pw, ph)) break;
            frame.copyAt[i] = full ? screen
                                   : SDL_Rect{static_cast<int>(std::lround(corners[0].x)),
                                              static_cast<int>(std::lround(height - corners[3].y)), pw, ph};
            frame.wholeOnly[i] = false;
            break;
        }
        case Kind::Label:
        case Kind::Text: {
            const std::optional<TextKey> key = textKey(c);
            if (!key) break;
            const Texture* t = textTexture(std::get<0>(*key), std::get<1>(*key), c.resource);
            if (!t) break;
            Vec2 corners[4];
            textCorners(c, *t, std::get<1>(*key), corners);
            for (Vec2 p : corners) add(p);
            break;
        }
        case Kind::Particles:
            frame.wholeOnly[i] = false;  // triangles, filled pixel by pixel
            if (auto it = images_.find(c.resource); it != images_.end()) it->second.lastUsed = frameNo_;
            for (std::uint32_t q = 0; q < c.quadCount; ++q)
                for (Vec2 p : frame.quads[c.firstQuad + q].corners) add(p);
            break;
        case Kind::Fill:
            frame.wholeOnly[i] = false;
            if (c.rect.size.width <= 0) {
                frame.bounds[i] = screen;
                continue;
            }
            add({c.rect.minX(), c.rect.minY()});
            add({c.rect.maxX(), c.rect.maxY()});
            break;
        }
        if (!any || !std::isfinite(x0) || !std::isfinite(x1) || !std::isfinite(y0) || !std::isfinite(y1)) continue;
        // Clamped before the conversion: a far-off corner must not overflow an int.
        const auto px = [](float v) { return std::clamp(v, -1e6f, 1e6f); };
        const int left = static_cast<int>(std::floor(px(x0))) - kDamageMargin;
        const int right = static_cast<int>(std::ceil(px(x1))) + kDamageMargin;
        const int top = static_cast<int>(std::floor(px(height - y1))) - kDamageMargin;
        const int bottom = static_cast<int>(std::ceil(px(height - y0))) + kDamageMargin;
        const SDL_Rect r{left, top, right - left, bottom - top};
        SDL_IntersectRect(&r, &screen, &frame.bounds[i]);
    }
    std::swap(stretched_, stretchedNext_);
}

bool SdlRenderer::sameDrawing(const Frame& fa, std::size_t ia, const Frame& fb, std::size_t ib) const {
    const Command& a = fa.commands[ia];
    const Command& b = fb.commands[ib];
    // A sprite that now goes through its copy scaled once (or no longer
    // does) looks a little different: repainted whole, it leaves no seam.
    const SDL_Rect& ca = fa.copyAt[ia];
    const SDL_Rect& cb = fb.copyAt[ib];
    if (ca.x != cb.x || ca.y != cb.y || ca.w != cb.w || ca.h != cb.h) return false;
    if (!(a.kind == b.kind && a.resource == b.resource && a.font == b.font && a.fontSize == b.fontSize &&
          sameTransform(a.world, b.world) && a.size == b.size && sameColour(a.colour, b.colour) &&
          a.rect == b.rect && a.additive == b.additive && a.quadCount == b.quadCount))
        return false;
    // Particles compare by their quads: an earlier system changing its count
    // moves where they sit in the pool, not what they draw.
    for (std::uint32_t i = 0; i < a.quadCount; ++i) {
        const ParticleQuad& p = fa.quads[a.firstQuad + i];
        const ParticleQuad& q = fb.quads[b.firstQuad + i];
        for (int k = 0; k < 4; ++k)
            if (!(p.corners[k] == q.corners[k])) return false;
        if (!(p.colour == q.colour)) return false;
    }
    return true;
}

std::vector<SDL_Rect> SdlRenderer::damage(int width, int height) const {
    // Commands equal at the start and at the end of both lists are the same
    // drawing in the same order; between them, lists of equal length are
    // compared pairwise, others are changed as a whole. Outside the
    // rectangles of what changed (where each was and is now), every pixel
    // is drawn by the same commands in the same order as on screen.
    const Frame& was = shown_;
    const Frame& now = recording_;
    const std::size_t nw = was.commands.size(), nn = now.commands.size();
    std::size_t head = 0;
    while (head < nw && head < nn && sameDrawing(was, head, now, head)) ++head;
    std::size_t tail = 0;
    while (tail < nw - head && tail < nn - head &&
           sameDrawing(was, nw - 1 - tail, now, nn - 1 - tail))
        ++tail;
    std::vector<SDL_Rect> rects;
    const auto add = [&rects](const SDL_Rect& r) {
        if (r.w > 0 && r.h > 0) rects.push_back(r);
    };
    if (nw - tail - head == nn - tail - head) {
        for (std::size_t i = head; i < nw - tail; ++i)
            if (!sameDrawing(was, i, now, i)) {
                add(was.bounds[i]);
                add(now.bounds[i]);
            }
    } else {
        for (std::size_t i = head; i < nw - tail; ++i) add(was.bounds[i]);
        for (std::size_t i = head; i < nn - tail; ++i) add(now.bounds[i]);
    }
    // Rectangles that overlap, or whose union wastes little, become one;
    // then the pair wasting least is merged until few are left.
    const long long slack = static_cast<long long>(width) * height / 200;
    for (bool merged = true; merged;) {
        merged = false;
        for (std::size_t i = 0; i < rects.size() && !merged; ++i)
            for (std::size_t j = i + 1; j < rects.size() && !merged; ++j) {
                const SDL_Rect u = unite(rects[i], rects[j]);
                if (SDL_HasIntersection(&rects[i], &rects[j]) ||
                    area(u) <= area(rects[i]) + area(rects[j]) + slack) {
                    rects[i] = u;
                    rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(j));
                    merged = true;
                }
            }
        if (!merged && rects.size() > kMaxDamageRects) {
            std::size_t bi = 0, bj = 1;
            long long best = -1;
            for (std::size_t i = 0; i < rects.size(); ++i)
                for (std::size_t j = i + 1; j < rects.size(); ++j) {
                    const long long waste = area(unite(rects[i], rects[j])) - area(rects[i]) - area(rects[j]);
                    if (best < 0 || waste < best) best = waste, bi = i, bj = j;
                }
            rects[bi] = unite(rects[bi], rects[bj]);
            rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(bj));
            merged = true;
        }
    }
    // A command painted whole-only that a rectangle cuts is painted again
    // whole afterwards, in a rectangle of its own that covers every such
    // command it meets; those rectangles, painted last, never overlap.
    const auto contains = [](const SDL_Rect& outer, const SDL_Rect& inner) {
        return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
               inner.y + inner.h <= outer.y + outer.h;
    };
    std::vector<SDL_Rect> whole;
    for (bool grew = true; grew;) {
        grew = false;
        for (std::size_t i = 0; i < nn && !grew; ++i) {
            const SDL_Rect& b = now.bounds[i];
            if (!now.wholeOnly[i] || b.w <= 0 || b.h <= 0) continue;
            const auto cuts = [&](const SDL_Rect& r) { return SDL_HasIntersection(&r, &b) && !contains(r, b); };
            const bool covered = std::any_of(whole.begin(), whole.end(), [&](const SDL_Rect& r) { return contains(r, b); });
            if (covered && std::none_of(whole.begin(), whole.end(), cuts)) continue;
            if (!covered && std::none_of(rects.begin(), rects.end(), cuts) && std::none_of(whole.begin(), whole.end(), cuts))
                continue;
            SDL_Rect u = b;
            for (std::size_t j = 0; j < whole.size();) {
                if (SDL_HasIntersection(&whole[j], &u)) {
                    u = unite(u, whole[j]);
                    whole.erase(whole.begin() + static_cast<std::ptrdiff_t>(j));
                    j = 0;
                } else {
                    ++j;
                }
            }
            whole.push_back(u);
            grew = true;
        }
    }
    rects.insert(rects.end(), whole.begin(), whole.end());
    return rects;
}

// --- painting -------------------------------------------------------------------

void SdlRenderer::quad(SDL_Texture* tex, const Vec2 (&c)[4], SDL_Color colour, float height) {
    ++drawCalls_;
    // Corners bottom-left, bottom-right, top-right, top-left, y-up. In SDL's
    // y-down space: the image's top-left corner, its rightward edge and its
    // downward edge.
    const SDL_FPoint topLeft{c[3].x, height - c[3].y};
    const SDL_FPoint across{c[2].x - c[3].x, c[3].y - c[2].y};
    const SDL_FPoint down{c[0].x - c[3].x, c[3].y - c[0].y};
    const float w = std::hypot(across.x, across.y), h = std::hypot(down.x, down.y);
    if (tex && w > 0 && h > 0 && std::fabs(across.x * down.x + across.y * down.y) <= 1e-4f * w * h) {
        // Square corners: any turn, scale and mirror is a rotated copy, which
        // every renderer does exactly (the software one has its fast paths
        // for it, and mishandles quarter-turned triangles).
        const double angle = std::atan2(across.y, across.x) * 180.0 / 3.14159265358979323846;
        // Unmirrored, "down" is "across" turned a quarter clockwise on screen.
        const bool mirrored = across.x * down.y - across.y * down.x < 0;
        const SDL_FPoint centre{topLeft.x + (across.x + down.x) * 0.5f, topLeft.y + (across.y + down.y) * 0.5f};
        const SDL_FRect dst{centre.x - w * 0.5f, centre.y - h * 0.5f, w, h};
        SDL_SetTextureColorMod(tex, colour.r, colour.g, colour.b);
        SDL_SetTextureAlphaMod(tex, colour.a);
        if (!mirrored && std::fabs(angle) < 1e-3)
            SDL_RenderCopyF(renderer_, tex, nullptr, &dst);  // the fastest path of all
        else
            SDL_RenderCopyExF(renderer_, tex, nullptr, &dst, angle, nullptr,
                              mirrored ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE);
        return;
    }
    // Skewed (a turned child of a stretched parent): two textured triangles.
    if (tex) {
        SDL_SetTextureColorMod(tex, 255, 255, 255);
        SDL_SetTextureAlphaMod(tex, 255);
    }
    // Image rows run top to bottom, hence v = 1 at the bottom.
    static constexpr SDL_FPoint kUv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    SDL_Vertex v[4];
    for (int k = 0; k < 4; ++k) v[k] = {{c[k].x, height - c[k].y}, colour, kUv[k]};
    static constexpr int kIndices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer_, tex, v, 4, kIndices, 6);
}

void SdlRenderer::paint(const Frame& frame, int width, int pixelHeight, const SDL_Rect* only) {
    const float height = static_cast<float>(pixelHeight);
    if (!only) drawCalls_ = 0;
    for (std::size_t i = 0; i < frame.commands.size(); ++i) {
        const Command& c = frame.commands[i];
        // Outside the clip it would draw nothing, yet a turned copy or a
        // stretch would still be worked out whole.
        if (only && (i >= frame.bounds.size() || !SDL_HasIntersection(&frame.bounds[i], only))) continue;
        switch (c.kind) {
        case Kind::Sprite: {
            if (i < frame.copyAt.size() && frame.copyAt[i].w > 0) {
                const SDL_Rect& at = frame.copyAt[i];
                auto copy = scaled_.find({c.resource, at.w, at.h});
                if (copy != scaled_.end() && copy->second.texture) {
                    const Texture& t = copy->second;
                    ++drawCalls_;
                    SDL_SetTextureBlendMode(t.texture, t.opaque && c.colour.a == 255 ? SDL_BLENDMODE_NONE
                                                                                     : SDL_BLENDMODE_BLEND);
                    SDL_SetTextureColorMod(t.texture, c.colour.r, c.colour.g, c.colour.b);
                    SDL_SetTextureAlphaMod(t.texture, c.colour.a);
                    SDL_RenderCopy(renderer_, t.texture, nullptr, &at);
                    break;
                }
            }
            const Texture* t = imageTexture(c.resource);
            if (!t) break;
            const float w = c.size.width, h = c.size.height;
            const Vec2 corners[4] = {c.world.apply({0, 0}), c.world.apply({w, 0}), c.world.apply({w, h}),
                                     c.world.apply({0, h})};
            // A stretched full-screen picture: the copy scaled once is
            // drawn 1:1, which costs a plain copy instead of a filtered stretch.
            if (scaledCopiesOn_ && (t->width != width || t->height != pixelHeight) &&
                coversScreen(corners, width, pixelHeight))
                if (const Texture* copy = scaledCopy(c.resource, *t, width, pixelHeight)) t = copy;
            // An opaque picture drawn at full strength needs no blending: the
            // full-screen backgrounds become plain copies.
            SDL_SetTextureBlendMode(t->texture, t->opaque && c.colour.a == 255 ? SDL_BLENDMODE_NONE
                                                                               : SDL_BLENDMODE_BLEND);
            quad(t->texture, corners, c.colour, height);
            break;
        }
        case Kind::Label:
        case Kind::Text: {
            const std::optional<TextKey> key = textKey(c);
            if (!key) break;
            const int pixels = std::get<1>(*key);
            const Texture* t = textTexture(std::get<0>(*key), pixels, c.resource);
            if (!t) break;
            Vec2 corners[4];
            textCorners(c, *t, pixels, corners);
            SDL_SetTextureBlendMode(t->texture, SDL_BLENDMODE_BLEND);
            quad(t->texture, corners, c.colour, height);
            break;
        }
        case Kind::Particles: {
            SDL_Texture* tex = nullptr;
            if (!c.resource.empty())
                if (const Texture* t = imageTexture(c.resource)) tex = t->texture;
            if (!tex) tex = dotTexture();
            if (tex) SDL_SetTextureBlendMode(tex, c.additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
            if (tex) {
                SDL_SetTextureColorMod(tex, 255, 255, 255);
                SDL_SetTextureAlphaMod(tex, 255);
            }
            vertices_.clear();
            indices_.clear();
            static constexpr SDL_FPoint kUv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
            for (std::uint32_t n = 0; n < c.quadCount; ++n) {
                const ParticleQuad& q = frame.quads[c.firstQuad + n];
                const SDL_Color colour = toColour(q.colour);
                if (colour.a == 0) continue;
                const int base = static_cast<int>(vertices_.size());
                for (int k = 0; k < 4; ++k)
                    vertices_.push_back({{q.corners[k].x, height - q.corners[k].y}, colour, kUv[k]});
                for (int idx : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + idx);
            }
            if (!vertices_.empty()) {
                ++drawCalls_;
                SDL_RenderGeometry(renderer_, tex, vertices_.data(), static_cast<int>(vertices_.size()),
                                   indices_.data(), static_cast<int>(indices_.size()));
            }
            break;
        }
        case Kind::Fill: {
            ++drawCalls_;
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(renderer_, c.colour.r, c.colour.g, c.colour.b, c.colour.a);
            if (c.rect.size.width <= 0) {
                SDL_RenderFillRect(renderer_, nullptr);
            } else {
                const SDL_FRect r{c.rect.minX(), height - c.rect.maxY(), c.rect.size.width, c.rect.size.height};
                SDL_RenderFillRectF(renderer_, &r);
            }
            break;
        }
        }
    }
}

// --- caches ---------------------------------------------------------------------

const SdlRenderer::Texture* SdlRenderer::scaledCopy(const std::string& name, const Texture& source, int width,
                                                    int height) {
    const auto key = std::make_tuple(name, width, height);
    auto it = scaled_.find(key);
    if (it == scaled_.end()) {
        Texture t;
        t.width = width;
        t.height = height;
        t.opaque = source.opaque;
        t.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
        SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
        if (t.texture && SDL_SetRenderTarget(renderer_, t.texture) == 0) {
            // The same filtered stretch a frame would do, once; alpha is copied as it is.
            SDL_SetTextureBlendMode(source.texture, SDL_BLENDMODE_NONE);
            SDL_SetTextureColorMod(source.texture, 255, 255, 255);
            SDL_SetTextureAlphaMod(source.texture, 255);
            SDL_RenderCopy(renderer_, source.texture, nullptr, nullptr);
            SDL_SetRenderTarget(renderer_, previous);
            ++scaledCopiesMade_;
        } else if (t.texture) {
            SDL_DestroyTexture(t.texture);
            t.texture = nullptr;  // stretched every frame, as without copies
        }
        t.lastUsed = frameNo_;
        it = scaled_.emplace(key, t).first;
    }
    it->second.lastUsed = frameNo_;
    return it->second.texture ? &it->second : nullptr;
}

void SdlRenderer::prefetch(const Frame& frame) {
    // What a prepare() is still decoding is waited for, not decoded twice.
    for (const Command& c : frame.commands)
        if ((c.kind == Kind::Sprite || c.kind == Kind::Particles) && !c.resource.empty() &&
            !images_.count(c.resource))
            awaitPrepared(c.resource);
    std::vector<std::string> names, paths;
    for (const Command& c : frame.commands) {
        if (c.kind != Kind::Sprite && c.kind != Kind::Particles) continue;
        if (c.resource.empty() || images_.count(c.resource) ||
            std::find(names.begin(), names.end(), c.resource) != names.end())
            continue;
        if (!assets_.imageExists(c.resource)) continue;  // reported when drawn
        names.push_back(c.resource);
        paths.push_back(assets_.imagePath(c.resource));
    }
    // A new screen brings a dozen images at once: decoding them side by side
    // shortens the first frame (start-up, the middle of a fade) several times.
    if (names.size() < 2) return;
    std::vector<Decoded> decoded(names.size());
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        for (std::size_t i; (i = next++) < names.size();) decoded[i] = decode(paths[i]);
    };
    const std::size_t helpers =
        std::min<std::size_t>(names.size(), std::clamp(std::thread::hardware_concurrency(), 1u, 8u)) - 1;
    std::vector<std::unique_ptr<Worker>> pool;
    for (std::size_t k = 0; k < helpers; ++k) pool.push_back(std::make_unique<Worker>(work));
    work();
    pool.clear();  // waits for every helper
    // Textures are made on this thread, the one that owns the renderer. A
    // file that did not decode is tried again (and reported) when drawn.
    for (std::size_t i = 0; i < names.size(); ++i) {
        Texture t = textureFrom(decoded[i]);
        if (t.texture) images_.emplace(names[i], t);
    }
}

SdlRenderer::Decoded SdlRenderer::decode(const std::string& path) {
    Decoded d;
    // A header that asks for too many pixels is not decoded at all; drawing
    // the image names it (Assets::imageSize).
    const std::optional<Size> header = Assets::headerSize(path);
    if (!header || !Assets::withinLimit(*header)) return d;
    ++imageDecodes_;
    SDL_Surface* raw = IMG_Load(path.c_str());
    if (!raw) return d;
    d.surface = raw->format->format == SDL_PIXELFORMAT_ARGB8888
                    ? raw
                    : SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
    if (d.surface != raw) SDL_FreeSurface(raw);
    if (!d.surface) return d;
    d.opaque = true;
    for (int y = 0; y < d.surface->h && d.opaque; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(d.surface->pixels) +
                                                          static_cast<std::ptrdiff_t>(y) * d.surface->pitch);
        for (int x = 0; x < d.surface->w; ++x)
            if ((row[x] >> 24) != 0xff) {
                d.opaque = false;
                break;
            }
    }
    return d;
}

SdlRenderer::Texture SdlRenderer::textureFrom(Decoded decoded) {
    Texture t;
    if (!decoded.surface) return t;
    t.texture = SDL_CreateTextureFromSurface(renderer_, decoded.surface);
    t.width = decoded.surface->w;
    t.height = decoded.surface->h;
    t.opaque = decoded.opaque;
    t.lastUsed = frameNo_;
    SDL_FreeSurface(decoded.surface);
    return t;
}

const SdlRenderer::Texture* SdlRenderer::imageTexture(const std::string& name) {
    auto it = images_.find(name);
    if (it == images_.end() && awaitPrepared(name)) it = images_.find(name);
    if (it == images_.end()) {
        Texture t;
        if (!assets_.imageExists(name)) {
            assets_.reportMissing("missing image", name);
        } else if (!assets_.imageSize(name)) {
            // unreadable or oversized header: named once there, never decoded
        } else if (Texture made = textureFrom(decode(assets_.imagePath(name))); made.texture) {
            t = made;
        } else {
            assets_.reportMissing("unreadable image", name + " (" + IMG_GetError() + ")");
        }
        it = images_.emplace(name, t).first;
    }
    it->second.lastUsed = frameNo_;
    return it->second.texture ? &it->second : nullptr;
}

TTF_Font* SdlRenderer::font(const std::string& name, int pixelSize) {
    const auto key = std::make_pair(name, pixelSize);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;
    TTF_Font* f = nullptr;
    if (name.empty()) {
        assets_.reportMissing("missing font", "(no caption font)");
    } else {
        // Caption fonts may be absolute paths outside the asset folder.
        const std::string path = name.front() == '/' ? name : assets_.path(name);
        f = TTF_OpenFont(path.c_str(), pixelSize);
        if (!f) assets_.reportMissing("missing font", name);
    }
    fonts_.emplace(key, f);
    return f;
}

std::optional<SdlRenderer::TextKey> SdlRenderer::textKey(const Command& c) const {
    const float scale = std::sqrt(std::fabs(c.world.a * c.world.d - c.world.b * c.world.c));
    const float step = textScaleStep(scale);
    if (step <= 0 || c.fontSize <= 0) return std::nullopt;
    const int pixels = std::clamp(static_cast<int>(std::lround(c.fontSize * step)), 4, 512);
    return TextKey{c.kind == Kind::Label ? c.font : captionFont_, pixels, c.resource};
}

SDL_Surface* SdlRenderer::renderText(const TextKey& key) {
    TTF_Font* f = font(std::get<0>(key), std::get<1>(key));
    if (!f) return nullptr;
    ++textRenders_;
    // White text, tinted per draw: a colour change needs no new texture.
    return TTF_RenderUTF8_Blended(f, std::get<2>(key).c_str(), SDL_Color{255, 255, 255, 255});
}

SdlRenderer::Texture SdlRenderer::textureFromText(SDL_Surface* s) {
    Texture t;
    if (!s) return t;
    t.texture = SDL_CreateTextureFromSurface(renderer_, s);
    t.width = s->w;
    t.height = s->h;
    t.lastUsed = frameNo_;
    SDL_FreeSurface(s);
    return t;
}

const SdlRenderer::Texture* SdlRenderer::textTexture(const std::string& fontName, int pixelSize,
                                                     const std::string& text) {
    const TextKey key{fontName, pixelSize, text};
    auto it = texts_.find(key);
    if (it == texts_.end()) it = texts_.emplace(key, textureFromText(renderText(key))).first;
    it->second.lastUsed = frameNo_;
    return it->second.texture ? &it->second : nullptr;
}

// --- preloading -------------------------------------------------------------------

void SdlRenderer::preload(Node& root) {
    if (preloader_) return;
    Frame first;
    Frame* saved = target_;
    target_ = &first;
    root.visit(*this, AffineTransform::identity(), 1.0f);
    target_ = saved;

    Preloaded job;
    for (const Command& c : first.commands) {
        if (c.kind == Kind::Sprite || c.kind == Kind::Particles) {
            if (c.resource.empty() || images_.count(c.resource) || !assets_.imageExists(c.resource) ||
                std::find(job.imageNames.begin(), job.imageNames.end(), c.resource) != job.imageNames.end())
                continue;
            job.imageNames.push_back(c.resource);
            job.imagePaths.push_back(assets_.imagePath(c.resource));
        } else if (c.kind == Kind::Label || c.kind == Kind::Text) {
            const std::optional<TextKey> key = textKey(c);
            if (key && !texts_.count(*key) && std::find(job.texts.begin(), job.texts.end(), *key) == job.texts.end())
                job.texts.push_back(*key);
        }
    }
    preloaded_ = std::move(job);
    preloader_ = std::make_unique<Worker>([this] {
        Preloaded& p = preloaded_;
        p.images.resize(p.imageNames.size());
        std::atomic<std::size_t> next{0};
        auto work = [this, &p, &next] {
            for (std::size_t i; (i = next++) < p.imageNames.size();) p.images[i] = decode(p.imagePaths[i]);
        };
        const std::size_t helpers = std::min<std::size_t>(p.imageNames.size(),
                                                          std::clamp(std::thread::hardware_concurrency(), 1u, 8u));
        std::vector<std::unique_ptr<Worker>> pool;
        for (std::size_t k = 0; k < helpers; ++k) pool.push_back(std::make_unique<Worker>(work));
        for (const TextKey& key : p.texts) p.textSurfaces.push_back(renderText(key));
        pool.clear();  // waits for every helper
    });
}

void SdlRenderer::finishPreload() {
    if (!preloader_) return;
    preloader_.reset();  // waits for it
    Preloaded p = std::move(preloaded_);
    preloaded_ = {};
    for (std::size_t i = 0; i < p.images.size(); ++i) {
        if (!renderer_) {
            if (p.images[i].surface) SDL_FreeSurface(p.images[i].surface);
            continue;
        }
        Texture t = textureFrom(p.images[i]);
        if (t.texture) images_.emplace(p.imageNames[i], t);
    }
    for (std::size_t i = 0; i < p.textSurfaces.size(); ++i) {
        if (!renderer_) {
            if (p.textSurfaces[i]) SDL_FreeSurface(p.textSurfaces[i]);
            continue;
        }
        texts_.emplace(p.texts[i], textureFromText(p.textSurfaces[i]));
    }
}

// --- preparing coming scenes -------------------------------------------------------

namespace {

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

void SdlRenderer::prepare(Node& root) {
    if (!renderer_) return;  // before the window the host's preload() covers the first screen
    Frame planned;
    Frame* saved = target_;
    target_ = &planned;
    collecting_ = true;
    root.visit(*this, AffineTransform::identity(), 1.0f);
    collecting_ = false;
    target_ = saved;

    std::vector<std::string> particles;
    particleImages(root, particles);
    for (std::string& name : particles) {
        Command c;
        c.kind = Kind::Particles;
        c.resource = std::move(name);
        planned.commands.push_back(std::move(c));
    }

    auto job = std::make_unique<PrepareJob>();
    for (const Command& c : planned.commands) {
        if (c.kind == Kind::Sprite || c.kind == Kind::Particles) {
            // A missing file is reported when drawn, as without preparing.
            if (c.resource.empty() || images_.count(c.resource) || isPreparing(c.resource) ||
                !assets_.imageExists(c.resource) ||
                std::find(job->names.begin(), job->names.end(), c.resource) != job->names.end())
                continue;
            job->names.push_back(c.resource);
            job->paths.push_back(assets_.imagePath(c.resource));
        } else if (c.kind == Kind::Label || c.kind == Kind::Text) {
            const std::optional<TextKey> key = textKey(c);
            if (key && !texts_.count(*key) &&
                std::find(textsToPrepare_.begin(), textsToPrepare_.end(), *key) == textsToPrepare_.end())
                textsToPrepare_.push_back(*key);
        }
    }
    if (job->names.empty()) return;
    PrepareJob& j = *job;
    const std::size_t n = j.names.size();
    j.images.resize(n);
    j.done = std::make_unique<std::atomic<bool>[]>(n);
    for (std::size_t i = 0; i < n; ++i) j.done[i] = false;
    j.taken.assign(n, false);
    j.left = n;
    // One core stays with the frames that go on meanwhile.
    const unsigned cores = std::thread::hardware_concurrency();
    const std::size_t helpers = std::min<std::size_t>(n, std::clamp(cores > 1 ? cores - 1 : 1u, 1u, 4u));
    auto work = [this, &j] {
        for (std::size_t i; (i = j.next++) < j.names.size();) {
            j.images[i] = decode(j.paths[i]);
            j.done[i].store(true, std::memory_order_release);
        }
    };
    prepareJobs_.push_back(std::move(job));
    for (std::size_t k = 0; k < helpers; ++k) j.helpers.push_back(std::make_unique<Worker>(work));
}

bool SdlRenderer::isPreparing(const std::string& name) const {
    for (const auto& job : prepareJobs_)
        for (std::size_t i = 0; i < job->names.size(); ++i)
            if (!job->taken[i] && job->names[i] == name) return true;
    return false;
}

void SdlRenderer::collectPrepared() {
    for (auto& job : prepareJobs_) {
        for (std::size_t i = 0; i < job->names.size(); ++i) {
            if (job->taken[i] || !job->done[i].load(std::memory_order_acquire)) continue;
            job->taken[i] = true;
            --job->left;
            // A file that did not decode is tried again (and reported) when drawn.
            if (images_.count(job->names[i]) || !renderer_) {
                if (job->images[i].surface) SDL_FreeSurface(job->images[i].surface);
                continue;
            }
            Texture t = textureFrom(job->images[i]);
            if (t.texture) images_.emplace(job->names[i], t);
        }
    }
    std::erase_if(prepareJobs_, [](const std::unique_ptr<PrepareJob>& job) { return job->left == 0; });

    // Texts go through the fonts, which a running preload still owns.
    if (!renderer_ || preloader_ || textsToPrepare_.empty()) return;
    const double start = seconds();
    std::size_t done = 0;
    while (done < textsToPrepare_.size() && (done == 0 || seconds() - start < kTextSliceSeconds)) {
        const TextKey& key = textsToPrepare_[done++];
        if (!texts_.count(key)) textTexture(std::get<0>(key), std::get<1>(key), std::get<2>(key));
    }
    textsToPrepare_.erase(textsToPrepare_.begin(), textsToPrepare_.begin() + static_cast<std::ptrdiff_t>(done));
}

bool SdlRenderer::awaitPrepared(const std::string& name) {
    for (auto& job : prepareJobs_) {
        for (std::size_t i = 0; i < job->names.size(); ++i) {
            if (job->taken[i] || job->names[i] != name) continue;
            for (auto& h : job->helpers) h->join();
            // Only images: texts keep their slices.
            std::vector<TextKey> texts = std::move(textsToPrepare_);
            textsToPrepare_.clear();
            collectPrepared();
            textsToPrepare_ = std::move(texts);
            return true;
        }
    }
    return false;
}

void SdlRenderer::finishPreparing() {
    if (!renderer_) return;
    finishPreload();
    for (auto& job : prepareJobs_)
        for (auto& h : job->helpers) h->join();
    collectPrepared();
    for (const TextKey& key : textsToPrepare_)
        if (!texts_.count(key)) textTexture(std::get<0>(key), std::get<1>(key), std::get<2>(key));
    textsToPrepare_.clear();
}

bool SdlRenderer::hasImageTexture(const std::string& name) const {
    auto it = images_.find(name);
    return it != images_.end() && it->second.texture;
}

SDL_Texture* SdlRenderer::dotTexture() {
    if (dot_) return dot_;
    // A soft round dot for particle files that name no image.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kDotSize, kDotSize, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return nullptr;
    auto* px = static_cast<std::uint8_t*>(s->pixels);
    const float r = kDotSize * 0.5f;
    for (int y = 0; y < kDotSize; ++y) {
        for (int x = 0; x < kDotSize; ++x) {
            const float d = std::hypot(static_cast<float>(x) + 0.5f - r, static_cast<float>(y) + 0.5f - r) / r;
            const float a = std::clamp(1.0f - d, 0.0f, 1.0f);
            std::uint8_t* p = px + y * s->pitch + x * 4;
            p[0] = p[1] = p[2] = 255;
            p[3] = static_cast<std::uint8_t>(a * a * 255.0f);
        }
    }
    dot_ = SDL_CreateTextureFromSurface(renderer_, s);
    SDL_FreeSurface(s);
    return dot_;
}

void SdlRenderer::evictUnused() {
    if (frameNo_ % 60 != 0) return;
    for (auto it = images_.begin(); it != images_.end();) {
        if (it->second.texture && frameNo_ - it->second.lastUsed > kImageKeepFrames) {
            SDL_DestroyTexture(it->second.texture);
            it = images_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = scaled_.begin(); it != scaled_.end();) {
        if (frameNo_ - it->second.lastUsed > kImageKeepFrames) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = scaled_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = texts_.begin(); it != texts_.end();) {
        if (frameNo_ - it->second.lastUsed > kTextKeepFrames) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = texts_.erase(it);
        } else {
            ++it;
        }
    }
}

std::string SdlRenderer::captionFont() const {
    // Overlay captions use the first font shipped with the assets, else a
    // common system font.
    namespace fs = std::filesystem;
    std::error_code ec;
    std::vector<std::string> found;
    for (const auto& e : fs::directory_iterator(fs::path(assets_.root()) / "fonts", ec))
        if (e.path().extension() == ".ttf") found.push_back("fonts/" + e.path().filename().string());
    if (!found.empty()) return *std::min_element(found.begin(), found.end());
    const char* system = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    return fs::exists(system, ec) ? system : "";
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
    finishPreload();
    SDL_Texture* canvas =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!canvas) {
        log_.errorf("capture %s: no render target (%s)", path.c_str(), SDL_GetError());
        return false;
    }
    Frame captured;
    Frame* saved = target_;
    const Rect savedView = view_;
    target_ = &captured;
    view_ = {{0, 0}, {static_cast<float>(width), static_cast<float>(height)}};
    root.visit(*this, AffineTransform::identity(), 1.0f);
    target_ = saved;
    view_ = savedView;

    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
    SDL_SetRenderTarget(renderer_, canvas);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);  // transparent where nothing is drawn
    SDL_RenderClear(renderer_);
    prefetch(captured);
    paint(captured, width, height);

    bool ok = false;
    if (SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32)) {
        // Written beside the target and renamed into place: never through a planted link.
        ReplaceFile out(path);
        std::string why;
        if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, s->pixels, s->pitch) != 0)
            why = SDL_GetError();
        else if (!out.stream())
            why = out.error();
        else if (IMG_SavePNG_RW(s, SDL_RWFromFP(out.stream(), SDL_FALSE), 1) != 0)
            why = IMG_GetError();
        else if (!(ok = out.commit()))
            why = out.error();
        if (!ok) log_.errorf("capture %s failed: %s", path.c_str(), why.c_str());
        SDL_FreeSurface(s);
    }
    SDL_SetRenderTarget(renderer_, previous);
    SDL_DestroyTexture(canvas);
    // Some renderers lose the window's back buffer when switching targets.
    damaged_ = true;
    return ok;
}

}  // namespace engine::sdl
