#pragma once
// Painter: paints a DrawList with an SDL_Renderer, textures from the
// TextureCache.
//
//   Painter painter(sdlRenderer, cache);
//   painter.measure(list, w, h, true);    // bounds, whole-only flags, copies scaled once
//   painter.paint(list, w, h);            // every command
//   painter.repaint(list, w, h, rects);   // only inside rects, each cleared first
//
// Sprites, labels and particles are quads under their full world transform
// (engine y-up, flipped to SDL's y-down here): square-cornered quads (any
// turn, scale or mirror) are rotated copies, skewed ones two textured
// triangles; particles are triangles too, or, with turned particles on (the
// software renderer), copies of their picture turned once. Opaque pictures
// at full strength are copied without blending.
// Text is rasterised at the size the screen needs, in quarter-octave steps.
// With scaled copies on (the software renderer), a picture stretched over
// the whole screen, and an upright stretched sprite still at the size it had
// in the last measured frame, are drawn 1:1 from a copy scaled once.
// What this does not do: it decides nothing about which frames to paint.
#include <SDL.h>

#include <cstddef>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/backend/sdl/draw_list.hpp"
#include "engine/backend/sdl/sdl_owned.hpp"
#include "engine/backend/sdl/texture_cache.hpp"

namespace engine::sdl {

/// Where painting goes (benchmarks, see Painter::setTiming): seconds per
/// kind of drawing, summed over the frames painted while timing was on.
struct PaintTimes {
    enum Kind { Clear, Block, Copy, Stretch, Turn, Particles, Text, Fill, kKinds };
    static constexpr const char* kNames[kKinds] = {"clears",    "opaque blocks", "blended 1:1 copies",
                                                   "stretches", "turned copies", "particles",
                                                   "texts",     "fills"};
    double seconds[kKinds] = {};
};

class Painter {
public:
    Painter(SDL_Renderer* renderer, TextureCache& cache);

    void setRenderer(SDL_Renderer* renderer);
    void setScaledCopies(bool on) { scaledCopiesOn_ = on; }
    /// Particles drawn as scaled copies of their picture turned once to the
    /// nearest of 64 angles (see turned_copies.hpp), not as triangles: the
    /// software renderer fills triangles pixel by pixel at many times the cost.
    void setTurnedParticles(bool on) { turnedParticlesOn_ = on; }

    /// Fills the list's bounds, wholeOnly and copyAt for a width x height
    /// picture, stamping its textures as used; `copyStretched`: still
    /// stretched sprites may be scaled once (the frame is drawn 1:1).
    void measure(DrawList& list, int width, int height, bool copyStretched);
    /// Paints the commands; with `only`, just those whose bounds meet it.
    void paint(const DrawList& list, int width, int height, const SDL_Rect* only = nullptr);
    /// Clears each rectangle to black and paints the measured list in it, under a clip.
    void repaint(const DrawList& list, int width, int height, const std::vector<SDL_Rect>& rects);
    /// The text texture a label or caption command needs; nullopt when it draws nothing.
    std::optional<TextKey> textKey(const DrawCommand& c) const;
    /// Draw calls since the last full paint() or repaint().
    unsigned drawCalls() const { return drawCalls_; }
    /// Each command drawn at once and timed by its kind (benchmarks: the
    /// drawing queue is flushed after every command, which costs a little).
    void setTiming(bool on) { timing_ = on; }
    const PaintTimes& times() const { return times_; }

private:
    /// The text texture of a label or caption command and its corners on
    /// screen (y up); null, corners untouched, when it draws nothing.
    const CachedTexture* textQuad(const DrawCommand& c, Vec2 (&corners)[4]);
    void quad(SDL_Texture* tex, const Vec2 (&corners)[4], SDL_Color colour, float height);
    void paintSprite(const DrawList& list, std::size_t i, int width, int height);
    void paintParticles(const DrawList& list, const DrawCommand& c, float height);
    /// The command's particles as turned copies; false (nothing drawn) when
    /// some quad is not an unmirrored square or no atlas was made.
    bool paintTurnedParticles(const DrawList& list, const DrawCommand& c, SDL_Texture* source, float height);
    /// The picture a particle command draws, its file's or the dot; null when none.
    SDL_Texture* particleTexture(const DrawCommand& c);
    SDL_Texture* dotTexture();
    /// The kind a command's drawing is timed as.
    PaintTimes::Kind timedKind(const DrawList& list, std::size_t i, int width, int height);
    /// Flushes the queue and adds the time since `since` to `kind`.
    void timed(PaintTimes::Kind kind, double since);

    SDL_Renderer* renderer_;
    TextureCache& cache_;
    bool scaledCopiesOn_ = false;
    bool turnedParticlesOn_ = false;
    unsigned drawCalls_ = 0;
    bool timing_ = false;
    PaintTimes times_;
    /// Stretched sprites of the last measured frame (image, width, height):
    /// one still at the same size in the next frame is scaled once from then on.
    std::vector<std::tuple<std::string, int, int>> stretched_, stretchedNext_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    TexturePtr dot_;
};

}  // namespace engine::sdl
