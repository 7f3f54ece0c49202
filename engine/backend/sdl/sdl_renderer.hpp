#pragma once
// SdlRenderer: draws the scene graph into an SDL window.
//
//   SdlRenderer r(sdlRenderer, assets, log);
//   r.beginFrame(); scene.visit(r, identity, 1); r.endFrame();   // the director does this
//   r.invalidate();                       // window exposed: repaint next frame
//   r.captureToPng(scene, 1024, 768, path);
//
// It may be made before the window (renderer nullptr): frames are then only
// recorded, and preload(scene) decodes the images and renders the texts of
// the first screen on helper threads while the window is being opened;
// setRenderer() hands it the window's renderer. Once the window is open,
// prepare(scene) (the director calls it when a fade starts) decodes the
// coming scene's images on helper threads while the outgoing scene is still
// drawn, turns each into a texture as soon as it is ready, and renders the
// scene's texts a few per frame; a picture drawn before it is ready is waited
// for (or, when nobody is loading it, loaded there and then).
//
// A frame is first recorded as a DrawList; endFrame() compares it with the
// last frame shown and paints and presents only when something changed (or
// the window needs repainting), so a still screen costs almost nothing.
// Where the back buffer survives the present (the software renderer,
// drawing 1:1 into the window's surface) a changed frame repaints only the
// rectangles that differ (repaintRects) and sends only those to the window
// (SDL_UpdateWindowSurfaceRects); anything else repaints the whole window.
// On the software renderer particles are copies of their picture turned
// once, and opaque pictures are kept in the window's pixel format, so that
// a plain copy is a block copy. The textures live in a TextureCache, the
// drawing is a Painter's.
// What this does not do: no batching across nodes.
#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/backend/sdl/draw_list.hpp"
#include "engine/backend/sdl/painter.hpp"
#include "engine/backend/sdl/texture_cache.hpp"
#include "engine/scene/particle_system.hpp"
#include "engine/scene/renderer.hpp"

namespace engine {
class Assets;
class Log;
}  // namespace engine

namespace engine::sdl {

class SdlRenderer : public Renderer {
public:
    SdlRenderer(SDL_Renderer* renderer, Assets& assets, Log& log);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    void beginFrame() override;
    void endFrame() override;
    void drawSprite(const Sprite& sprite, const AffineTransform& world, float opacity) override;
    void drawLabel(const Label& label, const AffineTransform& world, float opacity) override;
    void drawParticles(const ParticleSystem& system, const AffineTransform& world, float opacity) override;
    void fillScreen(Color4F colour) override;
    void fillRect(const Rect& screenRect, Color4F colour) override;
    void drawText(const std::string& text, Vec2 centre, float fontSize, Color4F colour) override;
    bool captureToPng(Node& root, int width, int height, const std::string& path) override;
    /// The window's drawable area (a capture's picture while it records);
    /// nothing while prepare() walks a coming scene, which loads off-screen
    /// pictures too.
    Rect viewArea() const override { return collecting_ ? Rect{} : view_; }
    bool wantsTransparent() const override { return collecting_; }
    /// Starts loading what `root` draws now (transparent nodes and particle
    /// systems that have not emitted yet included, hidden panels at scale 0
    /// not): images on helper threads, texts in slices of the coming frames.
    /// Nothing before the window is open (see preload).
    void prepare(Node& root) override;
    /// Waits for every image prepare() started and renders its pending texts.
    void finishPreparing() { cache_.finishPreparing(); }
    /// True when the image is decoded into a texture and cached.
    bool hasImageTexture(const std::string& name) const { return cache_.hasImage(name); }
    /// Image files decoded so far, on any thread (each load, once or again).
    unsigned long long imageDecodes() const { return cache_.imageDecodes(); }
    /// Most image pixels held at once (see TextureCache::kMaxHeldPixels; tests set less).
    void setPixelBudget(double pixels) { cache_.setPixelBudget(pixels); }
    /// Pixels held as textures now (images, scaled copies, texts; 4 bytes each).
    double heldPixels() const { return cache_.heldPixels(); }

    /// The renderer of the window, once it is open.
    void setRenderer(SDL_Renderer* renderer);
    /// Starts decoding every image and rendering every text that `root`
    /// draws now, on helper threads; the first painted frame waits for them.
    /// Touches nothing of SDL's video side, so it can run while that starts.
    void preload(Node& root);
    /// See TextureCache::preloadStep.
    bool preloadStep(double seconds) { return cache_.preloadStep(seconds); }
    /// The window lost its contents (exposed, restored): paint the next frame.
    void invalidate() { damaged_ = true; }
    /// Shows a frames-per-second caption in the corner of every painted frame.
    void setStatsVisible(bool on) { stats_ = on; }
    /// Frames painted and presented so far (frames that changed nothing are not).
    unsigned long long presentedFrames() const { return presented_; }
    /// Draw calls of the last painted frame (benchmarks).
    unsigned lastDrawCalls() const { return painter_.drawCalls(); }
    /// Times every command by its kind from now on (benchmarks; see Painter::setTiming).
    void setPaintTiming(bool on) { painter_.setTiming(on); }
    const PaintTimes& paintTimes() const { return painter_.times(); }
    /// Seconds the last painted frame took from its first draw to the present.
    double lastPaintSeconds() const { return paintSeconds_; }
    /// Of those, the seconds spent handing the picture to the window (the
    /// present, or the changed rectangles sent), after the drawing was done.
    double lastSendSeconds() const { return sendSeconds_; }
    /// Texts rendered into textures so far (each distinct text and size once).
    unsigned long long textRenders() const { return cache_.textRenders(); }
    /// A picture stretched over the whole screen (a background) is scaled
    /// once into a texture of the screen's size and then copied 1:1; so is,
    /// when the frame is drawn 1:1 into the window, an upright stretched
    /// sprite still at the size it had in the last painted frame. On by
    /// default where scaling costs (the software renderer); a GPU scales for free.
    void setScaledCopies(bool on) { painter_.setScaledCopies(on); }
    /// Copies scaled once so far.
    unsigned long long scaledCopiesMade() const { return cache_.scaledCopiesMade(); }
    /// A changed frame repaints only the rectangles that changed, where the
    /// window keeps its pixels between presents (the software renderer).
    void setPartialRepaints(bool on) { partialOn_ = on; }
    /// Painted frames that repainted only part of the window.
    unsigned long long partialFrames() const { return partialFrames_; }
    /// Of those, the frames sent to the window as their changed rectangles
    /// alone (a window surface on the software renderer).
    unsigned long long partialUpdates() const { return partialUpdates_; }
    /// The pixel format a software renderer made on a surface draws into,
    /// which SDL does not tell (a window's renderer finds its own): opaque
    /// pictures are kept in it, so that a plain copy is a block copy.
    void setSurfaceFormat(Uint32 format);
    /// Share of the window the last painted frame repainted (1 for a full repaint).
    double lastPaintedShare() const { return paintedShare_; }

private:
    /// Visits `root` into `list` instead of the frame being recorded.
    void record(Node& root, DrawList& list);
    /// Decodes the list's images that are not cached yet, several at once.
    void prefetch(const DrawList& list);
    /// Paints the recorded frame into the window, whole or where it changed.
    void present();
    /// Sets what the renderer's kind draws best (see the header comment).
    void settleFor(SDL_Renderer* renderer);

    SDL_Renderer* renderer_;
    SDL_Window* window_ = nullptr;  ///< whose surface the software renderer draws into, else null
    Log& log_;
    TextureCache cache_;
    Painter painter_;
    DrawList recording_, shown_;
    DrawList* target_ = &recording_;
    bool damaged_ = true;
    bool partialOn_ = false;
    bool collecting_ = false;      ///< prepare() is walking a tree: keep transparent nodes
    Rect view_;                    ///< what the frame being recorded shows (y-up pixels)
    SDL_Point shownOutput_{0, 0};  ///< the window's pixel size when shown_ was painted
    unsigned long long presented_ = 0;
    unsigned long long partialFrames_ = 0;
    unsigned long long partialUpdates_ = 0;
    double paintSeconds_ = 0;
    double sendSeconds_ = 0;
    double paintedShare_ = 0;
    std::vector<ParticleQuad> scratchQuads_;

    // Frames-per-second caption.
    bool stats_ = false;
    double statsSince_ = 0;
    unsigned statsFrames_ = 0;
    std::string statsText_ = "fps --";
};

}  // namespace engine::sdl
