#include "engine/backend/sdl/painter.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/backend/sdl/sdl_clock.hpp"
#include "engine/backend/sdl/turned_copies.hpp"

namespace engine::sdl {

namespace {

constexpr int kDotSize = 32;

// Filtering and rounding reach a little past a command's exact corners.
constexpr int kBoundsMargin = 2;
// Image rows run top to bottom, hence v = 1 at the bottom.
constexpr SDL_FPoint kQuadUv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};

// Text is rendered at a size close to what the screen needs, in steps of a
// quarter octave, so a label under an animated scale is not re-rendered on
// every frame yet stays sharp when scaled up.
float textScaleStep(float scale) {
    if (scale <= 0) return 0;
    return std::exp2(std::ceil(std::log2(scale) * 4.0f) / 4.0f);
}

// Corners bottom-left, bottom-right, top-right, top-left (y-up), upright and
// covering the whole width x height picture to within half a pixel.
bool coversScreen(const Vec2 (&c)[4], int width, int height) {
    const auto near = [](float a, float b) { return std::fabs(a - b) < 0.5f; };
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    return near(c[0].x, 0) && near(c[0].y, 0) && near(c[1].x, w) && near(c[1].y, 0) && near(c[2].x, w) &&
           near(c[2].y, h) && near(c[3].x, 0) && near(c[3].y, h);
}

void spriteCorners(const DrawCommand& c, Vec2 (&out)[4]) {
    const float w = c.size.width, h = c.size.height;
    out[0] = c.world.apply({0, 0});
    out[1] = c.world.apply({w, 0});
    out[2] = c.world.apply({w, h});
    out[3] = c.world.apply({0, h});
}

// Corners of a label's or caption's rendered text `t`, rasterised at
// `pixels`: it keeps its own proportions, centred where the label's
// measured box is centred.
void textCorners(const DrawCommand& c, const CachedTexture& t, int pixels, Vec2 (&out)[4]) {
    const float k = static_cast<float>(pixels) / c.fontSize;
    const float hw = static_cast<float>(t.width) / k * 0.5f, hh = static_cast<float>(t.height) / k * 0.5f;
    const Vec2 mid{c.size.width * 0.5f, c.size.height * 0.5f};
    out[0] = c.world.apply({mid.x - hw, mid.y - hh});
    out[1] = c.world.apply({mid.x + hw, mid.y - hh});
    out[2] = c.world.apply({mid.x + hw, mid.y + hh});
    out[3] = c.world.apply({mid.x - hw, mid.y + hh});
}

SDL_BlendMode copyBlend(const CachedTexture& t, SDL_Color colour) {
    return t.opaque && colour.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
}

}  // namespace

Painter::Painter(SDL_Renderer* renderer, TextureCache& cache) : renderer_(renderer), cache_(cache) {}

void Painter::setRenderer(SDL_Renderer* renderer) { renderer_ = renderer; }

std::optional<TextKey> Painter::textKey(const DrawCommand& c) const {
    const float scale = std::sqrt(std::fabs(c.world.a * c.world.d - c.world.b * c.world.c));
    const float step = textScaleStep(scale);
    if (step <= 0 || c.fontSize <= 0) return std::nullopt;
    const int pixels = std::clamp(static_cast<int>(std::lround(c.fontSize * step)), 4, 512);
    return TextKey{c.kind == DrawKind::Label ? c.font : cache_.captionFont(), pixels, c.resource};
}

const CachedTexture* Painter::textQuad(const DrawCommand& c, Vec2 (&corners)[4]) {
    const std::optional<TextKey> key = textKey(c);
    if (!key) return nullptr;
    const CachedTexture* t = cache_.text(*key);
    if (t) textCorners(c, *t, std::get<1>(*key), corners);
    return t;
}

// --- measuring ------------------------------------------------------------------------

void Painter::measure(DrawList& list, int width, int pixelHeight, bool copyStretched) {
    const float height = static_cast<float>(pixelHeight);
    const SDL_Rect screen{0, 0, width, pixelHeight};
    list.bounds.assign(list.commands.size(), SDL_Rect{0, 0, 0, 0});
    list.wholeOnly.assign(list.commands.size(), true);
    list.copyAt.assign(list.commands.size(), SDL_Rect{0, 0, 0, 0});
    stretchedNext_.clear();
    for (std::size_t i = 0; i < list.commands.size(); ++i) {
        const DrawCommand& c = list.commands[i];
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
            case DrawKind::Sprite: {
                Vec2 corners[4];
                spriteCorners(c, corners);
                for (Vec2 p : corners) add(p);
                // Kept in the caches while on screen, painted again or not.
                const CachedTexture* t = cache_.cachedImage(c.resource);
                if (!t) break;
                const bool upright = corners[0].x == corners[3].x && corners[0].y == corners[1].y &&
                                     corners[1].x > corners[0].x && corners[3].y > corners[0].y;
                if (!upright) break;
                // At its own size it is a plain copy, which any clip cuts exactly.
                if (corners[1].x - corners[0].x == static_cast<float>(t->width) &&
                    corners[3].y - corners[0].y == static_cast<float>(t->height)) {
                    list.wholeOnly[i] = false;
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
                if (!full && !cache_.triedScaledCopy(c.resource, pw, ph) &&
                    std::find(stretched_.begin(), stretched_.end(), key) == stretched_.end())
                    break;
                if (!cache_.scaledCopy(c.resource, *t, pw, ph)) break;
                list.copyAt[i] = full ? screen
                                      : SDL_Rect{static_cast<int>(std::lround(corners[0].x)),
                                                 static_cast<int>(std::lround(height - corners[3].y)), pw, ph};
                list.wholeOnly[i] = false;
                break;
            }
            case DrawKind::Label:
            case DrawKind::Text: {
                Vec2 corners[4];
                if (!textQuad(c, corners)) break;
                for (Vec2 p : corners) add(p);
                break;
            }
            case DrawKind::Particles:
                // Triangles are filled pixel by pixel, which a clip cuts
                // exactly; scaled copies are sampled differently when cut.
                list.wholeOnly[i] = turnedParticlesOn_;
                cache_.cachedImage(c.resource);
                // Made here, before painting, as it switches the render target.
                if (turnedParticlesOn_)
                    if (SDL_Texture* tex = particleTexture(c)) cache_.turnedCopies(c.resource, tex);
                for (std::uint32_t q = 0; q < c.quadCount; ++q)
                    for (Vec2 p : list.quads[c.firstQuad + q].corners) add(p);
                break;
            case DrawKind::Fill:
                list.wholeOnly[i] = false;
                if (c.rect.size.width <= 0) {
                    list.bounds[i] = screen;
                    continue;
                }
                add({c.rect.minX(), c.rect.minY()});
                add({c.rect.maxX(), c.rect.maxY()});
                break;
        }
        if (!any || !std::isfinite(x0) || !std::isfinite(x1) || !std::isfinite(y0) || !std::isfinite(y1)) continue;
        // Clamped before the conversion: a far-off corner must not overflow an int.
        const auto px = [](float v) { return std::clamp(v, -1e6f, 1e6f); };
        const int left = static_cast<int>(std::floor(px(x0))) - kBoundsMargin;
        const int right = static_cast<int>(std::ceil(px(x1))) + kBoundsMargin;
        const int top = static_cast<int>(std::floor(px(height - y1))) - kBoundsMargin;
        const int bottom = static_cast<int>(std::ceil(px(height - y0))) + kBoundsMargin;
        const SDL_Rect r{left, top, right - left, bottom - top};
        SDL_IntersectRect(&r, &screen, &list.bounds[i]);
    }
    std::swap(stretched_, stretchedNext_);
}

// --- painting -------------------------------------------------------------------------

void Painter::quad(SDL_Texture* tex, const Vec2 (&c)[4], SDL_Color colour, float height) {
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
    SDL_Vertex v[4];
    for (int k = 0; k < 4; ++k) v[k] = {{c[k].x, height - c[k].y}, colour, kQuadUv[k]};
    static constexpr int kIndices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer_, tex, v, 4, kIndices, 6);
}

void Painter::paintSprite(const DrawList& list, std::size_t i, int width, int pixelHeight) {
    const DrawCommand& c = list.commands[i];
    if (i < list.copyAt.size() && list.copyAt[i].w > 0) {
        const SDL_Rect& at = list.copyAt[i];
        if (const CachedTexture* copy = cache_.madeScaledCopy(c.resource, at.w, at.h)) {
            SDL_Texture* tex = copy->texture.get();
            ++drawCalls_;
            SDL_SetTextureBlendMode(tex, copyBlend(*copy, c.colour));
            SDL_SetTextureColorMod(tex, c.colour.r, c.colour.g, c.colour.b);
            SDL_SetTextureAlphaMod(tex, c.colour.a);
            SDL_RenderCopy(renderer_, tex, nullptr, &at);
            return;
        }
    }
    const CachedTexture* t = cache_.image(c.resource);
    Vec2 corners[4];
    spriteCorners(c, corners);
    if (!t) {
        if (cache_.awaiting(c.resource)) return;  // on its way: blank, not a box, until it is in
        // A picture whose header read but whose pixels did not (cut short,
        // refused for the budget): the box it would fill, as a sprite
        // without a picture shows one, so its button is still seen.
        const SDL_Color box{217, 51, 166, static_cast<Uint8>(c.colour.a * 4 / 5)};
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        quad(nullptr, corners, box, static_cast<float>(pixelHeight));
        return;
    }
    // A stretched full-screen picture: the copy scaled once is drawn 1:1,
    // which costs a plain copy instead of a filtered stretch.
    if (scaledCopiesOn_ && (t->width != width || t->height != pixelHeight) && coversScreen(corners, width, pixelHeight))
        if (const CachedTexture* copy = cache_.scaledCopy(c.resource, *t, width, pixelHeight)) t = copy;
    // An opaque picture drawn at full strength needs no blending: the
    // full-screen backgrounds become plain copies.
    SDL_SetTextureBlendMode(t->texture.get(), copyBlend(*t, c.colour));
    quad(t->texture.get(), corners, c.colour, static_cast<float>(pixelHeight));
}

SDL_Texture* Painter::particleTexture(const DrawCommand& c) {
    if (!c.resource.empty())
        if (const CachedTexture* t = cache_.image(c.resource)) return t->texture.get();
    return dotTexture();
}

bool Painter::paintTurnedParticles(const DrawList& list, const DrawCommand& c, SDL_Texture* source, float height) {
    const CachedTexture* atlas = cache_.madeTurnedCopies(c.resource);
    int side = 0;
    if (!atlas || SDL_QueryTexture(source, nullptr, nullptr, &side, nullptr) != 0 || side <= 0) return false;
    // Every quad an unmirrored square, or the whole system as triangles (a
    // skewing parent), so the drawing order never mixes the two.
    for (std::uint32_t i = 0; i < c.quadCount; ++i) {
        const Vec2(&q)[4] = list.quads[c.firstQuad + i].corners;
        const Vec2 across = q[1] - q[0], up = q[3] - q[0];
        const float a2 = across.x * across.x + across.y * across.y, u2 = up.x * up.x + up.y * up.y;
        const float cross = across.x * up.y - across.y * up.x, dot = across.x * up.x + across.y * up.y;
        if (cross < 0 || std::fabs(a2 - u2) > 1e-3f * (a2 + u2) || std::fabs(dot) > 1e-3f * (a2 + u2)) return false;
    }
    SDL_Texture* tex = atlas->texture.get();
    SDL_SetTextureBlendMode(tex, c.additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
    ++drawCalls_;
    const float cellScale = static_cast<float>(atlas->width) / static_cast<float>(side);
    for (std::uint32_t i = 0; i < c.quadCount; ++i) {
        const ParticleQuad& p = list.quads[c.firstQuad + i];
        const SDL_Color colour = toSdlColour(p.colour);
        if (colour.a == 0) continue;
        const Vec2 across = p.corners[1] - p.corners[0];
        const float drawn = std::hypot(across.x, across.y) * cellScale;
        if (drawn < 0.5f) continue;
        const Vec2 centre = (p.corners[0] + p.corners[2]) * 0.5f;
        const SDL_Rect from = turnedCell(nearestTurn(std::atan2(across.y, across.x)), atlas->width);
        const SDL_FRect to{centre.x - drawn * 0.5f, height - centre.y - drawn * 0.5f, drawn, drawn};
        SDL_SetTextureColorMod(tex, colour.r, colour.g, colour.b);
        SDL_SetTextureAlphaMod(tex, colour.a);
        SDL_RenderCopyF(renderer_, tex, &from, &to);
    }
    return true;
}

void Painter::paintParticles(const DrawList& list, const DrawCommand& c, float height) {
    SDL_Texture* tex = particleTexture(c);
    if (turnedParticlesOn_ && tex && paintTurnedParticles(list, c, tex, height)) return;
    if (tex) {
        SDL_SetTextureBlendMode(tex, c.additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
        SDL_SetTextureColorMod(tex, 255, 255, 255);
        SDL_SetTextureAlphaMod(tex, 255);
    }
    vertices_.clear();
    indices_.clear();
    for (std::uint32_t i = 0; i < c.quadCount; ++i) {
        const ParticleQuad& q = list.quads[c.firstQuad + i];
        const SDL_Color colour = toSdlColour(q.colour);
        if (colour.a == 0) continue;
        const int base = static_cast<int>(vertices_.size());
        for (int k = 0; k < 4; ++k)
            vertices_.push_back({{q.corners[k].x, height - q.corners[k].y}, colour, kQuadUv[k]});
        for (int idx : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + idx);
    }
    if (vertices_.empty()) return;
    ++drawCalls_;
    SDL_RenderGeometry(renderer_, tex, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                       static_cast<int>(indices_.size()));
}

void Painter::paint(const DrawList& list, int width, int pixelHeight, const SDL_Rect* only) {
    const float height = static_cast<float>(pixelHeight);
    if (!only) drawCalls_ = 0;
    for (std::size_t i = 0; i < list.commands.size(); ++i) {
        const DrawCommand& c = list.commands[i];
        // Outside the clip it would draw nothing, yet a turned copy or a
        // stretch would still be worked out whole.
        if (only && (i >= list.bounds.size() || !SDL_HasIntersection(&list.bounds[i], only))) continue;
        const double since = timing_ ? secondsNow() : 0;
        const PaintTimes::Kind kind = timing_ ? timedKind(list, i, width, pixelHeight) : PaintTimes::Fill;
        switch (c.kind) {
            case DrawKind::Sprite:
                paintSprite(list, i, width, pixelHeight);
                break;
            case DrawKind::Label:
            case DrawKind::Text: {
                Vec2 corners[4];
                const CachedTexture* t = textQuad(c, corners);
                if (!t) break;
                SDL_SetTextureBlendMode(t->texture.get(), SDL_BLENDMODE_BLEND);
                quad(t->texture.get(), corners, c.colour, height);
                break;
            }
            case DrawKind::Particles:
                paintParticles(list, c, height);
                break;
            case DrawKind::Fill: {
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
        if (timing_) timed(kind, since);
    }
}

void Painter::repaint(const DrawList& list, int width, int height, const std::vector<SDL_Rect>& rects) {
    drawCalls_ = 0;
    for (const SDL_Rect& r : rects) {
        SDL_RenderSetClipRect(renderer_, &r);
        const double since = timing_ ? secondsNow() : 0;
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderFillRect(renderer_, nullptr);  // the clear, under the clip
        if (timing_) timed(PaintTimes::Clear, since);
        paint(list, width, height, &r);
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
}

PaintTimes::Kind Painter::timedKind(const DrawList& list, std::size_t i, int width, int pixelHeight) {
    const DrawCommand& c = list.commands[i];
    switch (c.kind) {
        case DrawKind::Label:
        case DrawKind::Text:
            return PaintTimes::Text;
        case DrawKind::Particles:
            return PaintTimes::Particles;
        case DrawKind::Fill:
            return PaintTimes::Fill;
        case DrawKind::Sprite:
            break;
    }
    const CachedTexture* t = cache_.cachedImage(c.resource);
    const bool copied = i < list.copyAt.size() && list.copyAt[i].w > 0;
    Vec2 q[4];
    spriteCorners(c, q);
    if (t && t->opaque && c.colour.a == 255 && (copied || coversScreen(q, width, pixelHeight)))
        return PaintTimes::Block;
    if (copied) return PaintTimes::Copy;
    if (!(q[0].x == q[3].x && q[0].y == q[1].y)) return PaintTimes::Turn;
    const bool own =
        t && q[1].x - q[0].x == static_cast<float>(t->width) && q[3].y - q[0].y == static_cast<float>(t->height);
    return own ? PaintTimes::Copy : PaintTimes::Stretch;
}

void Painter::timed(PaintTimes::Kind kind, double since) {
    SDL_RenderFlush(renderer_);
    times_.seconds[kind] += secondsNow() - since;
}

SDL_Texture* Painter::dotTexture() {
    if (dot_) return dot_.get();
    // A soft round dot for particle files that name no image.
    SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, kDotSize, kDotSize, 32, SDL_PIXELFORMAT_RGBA32));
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
    dot_.reset(SDL_CreateTextureFromSurface(renderer_, s.get()));
    return dot_.get();
}

}  // namespace engine::sdl
