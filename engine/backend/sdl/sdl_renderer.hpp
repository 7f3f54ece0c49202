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
// A frame is first recorded as a list of draw commands; endFrame() compares
// it with the last frame shown and paints and presents only when something
// changed (or the window needs repainting), so a still screen costs almost
// nothing. Sprites, labels and particles are textured quads under their full
// world transform (engine y-up, flipped to SDL's y-down here). Textures are
// cached by file name, text by (font, pixel size, text); entries unused for a
// while are released. Missing images and fonts are logged once and draw
// nothing. Where the back buffer survives the present (the software
// renderer, drawing 1:1 into the window's surface) a changed frame repaints
// only the screen rectangles of the commands that differ; anything else
// repaints the whole window. What this does not do: no batching across nodes.
#include <SDL.h>
#include <SDL_ttf.h>

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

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
    void drawParticles(const ParticleSystem& system, const AffineTransform& world,
                       float opacity) override;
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
    void finishPreparing();
    /// True when the image is decoded into a texture and cached.
    bool hasImageTexture(const std::string& name) const;
    /// Image files decoded so far, on any thread (each load, once or again).
    unsigned long long imageDecodes() const { return imageDecodes_.load(); }

    /// The renderer of the window, once it is open.
    void setRenderer(SDL_Renderer* renderer);
    bool hasRenderer() const { return renderer_ != nullptr; }
    /// Starts decoding every image and rendering every text that `root`
    /// draws now, on helper threads; the first painted frame waits for them.
    /// Touches nothing of SDL's video side, so it can run while that starts.
    void preload(Node& root);
    /// The window lost its contents (exposed, restored): paint the next frame.
    void invalidate() { damaged_ = true; }
    /// Shows a frames-per-second caption in the corner of every painted frame.
    void setStatsVisible(bool on) { stats_ = on; }
    /// Frames painted and presented so far (frames that changed nothing are not).
    unsigned long long presentedFrames() const { return presented_; }
    /// Draw calls of the last painted frame (benchmarks).
    unsigned lastDrawCalls() const { return drawCalls_; }
    /// Seconds the last painted frame took from its first draw to the present.
    double lastPaintSeconds() const { return paintSeconds_; }
    /// Texts rendered into textures so far (each distinct text and size once).
    unsigned long long textRenders() const { return textRenders_; }
    /// A picture stretched over the whole screen (a background) is scaled
    /// once into a texture of the screen's size and then copied 1:1; so is,
    /// when the frame is drawn 1:1 into the window, an upright stretched
    /// sprite still at the size it had in the last painted frame. On by
    /// default where scaling costs (the software renderer); a GPU scales for free.
    void setScaledCopies(bool on) { scaledCopiesOn_ = on; }
    bool scaledCopies() const { return scaledCopiesOn_; }
    /// Copies scaled once so far.
    unsigned long long scaledCopiesMade() const { return scaledCopiesMade_; }
    /// A changed frame repaints only the rectangles that changed, where the
    /// window keeps its pixels between presents (the software renderer).
    void setPartialRepaints(bool on) { partialOn_ = on; }
    bool partialRepaints() const { return partialOn_; }
    /// Painted frames that repainted only part of the window.
    unsigned long long partialFrames() const { return partialFrames_; }
    /// Share of the window the last painted frame repainted (1 for a full repaint).
    double lastPaintedShare() const { return paintedShare_; }

private:
    enum class Kind : std::uint8_t { Sprite, Label, Particles, Fill, Text };
    struct Command {
        Kind kind = Kind::Fill;
        std::string resource;  ///< image name, or the text of a label or caption
        std::string font;      ///< label font name
        float fontSize = 0;    ///< points
        AffineTransform world;
        Size size;             ///< content size (sprites, labels)
        SDL_Color colour{255, 255, 255, 255};
        Rect rect;             ///< fill: screen rectangle, y-up; empty fills the screen
        bool additive = false;
        std::uint32_t firstQuad = 0, quadCount = 0;  ///< particles, into the frame's pool
        bool operator==(const Command&) const;
    };
    struct Frame {
        std::vector<Command> commands;
        std::vector<ParticleQuad> quads;
        /// Per command, the window pixels it can touch (y-down), set when painted.
        std::vector<SDL_Rect> bounds;
        /// Per command: a stretched or turned copy, which the software
        /// renderer samples differently when a clip cuts it, so it is
        /// repainted whole or not at all.
        std::vector<bool> wholeOnly;
        /// Per sprite drawn through a copy scaled once: where, 1:1 (y-down); else empty.
        std::vector<SDL_Rect> copyAt;
        bool operator==(const Frame&) const;
        void clear() {
            commands.clear();
            quads.clear();
            bounds.clear();
            wholeOnly.clear();
            copyAt.clear();
        }
    };
    struct Texture {
        SDL_Texture* texture = nullptr;  ///< nullptr: missing, already reported
        int width = 0, height = 0;
        bool opaque = false;  ///< every pixel opaque: plain copies need no blending
        unsigned long long lastUsed = 0;
    };

    /// Paints the commands; with `only`, just those whose bounds meet it.
    void paint(const Frame& frame, int width, int height, const SDL_Rect* only = nullptr);
    /// Fills frame.bounds, wholeOnly and copyAt for a width x height
    /// picture; `copyStretched`: still stretched sprites may be scaled once.
    void measure(Frame& frame, int width, int height, bool copyStretched);
    /// The rectangles that differ between shown_ and recording_ (both
    /// measured), merged into a few; empty when nothing visible changed.
    std::vector<SDL_Rect> damage(int width, int height) const;
    /// Same drawing, wherever the commands sit in their frames' lists.
    bool sameDrawing(const Frame& fa, std::size_t ia, const Frame& fb, std::size_t ib) const;
    /// Corners of a label's or caption's rendered text `t`, as paint() places them.
    static void textCorners(const Command& c, const Texture& t, int pixels, Vec2 (&out)[4]);
    /// `source` scaled to width x height (made once, then cached), or nullptr.
    const Texture* scaledCopy(const std::string& name, const Texture& source, int width, int height);
    /// Waits for a preload and turns what it made into textures.
    void finishPreload();
    /// Decodes the frame's images that are not cached yet, several at once.
    void prefetch(const Frame& frame);
    const Texture* imageTexture(const std::string& name);
    /// An image file decoded and converted to the renderers' common format
    /// (safe on any thread), with whether every pixel is opaque.
    struct Decoded {
        SDL_Surface* surface = nullptr;
        bool opaque = false;
    };
    /// Counted in imageDecodes(); safe on any thread.
    Decoded decode(const std::string& path);
    Texture textureFrom(Decoded decoded);
    const Texture* textTexture(const std::string& font, int pixelSize, const std::string& text);
    using TextKey = std::tuple<std::string, int, std::string>;  ///< font, pixel size, text
    /// The text texture a label or caption command needs; nullopt when it draws nothing.
    std::optional<TextKey> textKey(const Command& c) const;
    SDL_Surface* renderText(const TextKey& key);
    Texture textureFromText(SDL_Surface* surface);
    TTF_Font* font(const std::string& name, int pixelSize);
    SDL_Texture* dotTexture();
    void quad(SDL_Texture* tex, const Vec2 (&corners)[4], SDL_Color colour, float height);
    void evictUnused();
    /// Caches the prepared images that are ready and renders some pending texts.
    void collectPrepared();
    /// When a prepare() is loading `name`, waits for it and caches what it made.
    bool awaitPrepared(const std::string& name);
    bool isPreparing(const std::string& name) const;
    std::string captionFont() const;

    SDL_Renderer* renderer_;
    Assets& assets_;
    Log& log_;
    Frame recording_, shown_;
    Frame* target_ = &recording_;
    bool damaged_ = true;
    bool stats_ = false;
    unsigned long long frameNo_ = 0, presented_ = 0;
    unsigned drawCalls_ = 0;
    unsigned long long textRenders_ = 0;
    std::atomic<unsigned long long> imageDecodes_{0};
    double paintSeconds_ = 0;
    std::vector<ParticleQuad> scratchQuads_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;

    std::unordered_map<std::string, Texture> images_;
    std::map<TextKey, Texture> texts_;
    std::map<std::tuple<std::string, int, int>, Texture> scaled_;  ///< (image, width, height)
    bool scaledCopiesOn_ = false;
    unsigned long long scaledCopiesMade_ = 0;
    bool partialOn_ = false;
    unsigned long long partialFrames_ = 0;
    double paintedShare_ = 0;
    SDL_Point shownOutput_{0, 0};  ///< the window's pixel size when shown_ was painted
    /// Stretched sprites of the last painted frame (image, width, height):
    /// one still at the same size in the next frame is scaled once from then on.
    std::vector<std::tuple<std::string, int, int>> stretched_, stretchedNext_;
    std::map<std::pair<std::string, int>, TTF_Font*> fonts_;
    SDL_Texture* dot_ = nullptr;
    std::string captionFont_;

    // Frames-per-second caption.
    double statsSince_ = 0;
    unsigned statsFrames_ = 0;
    std::string statsText_ = "fps --";

    // What a preload makes off the main thread, turned into textures by
    // finishPreload(). The helper owns fonts_ until it is joined.
    struct Preloaded {
        std::vector<std::string> imageNames, imagePaths;
        std::vector<Decoded> images;
        std::vector<TextKey> texts;
        std::vector<SDL_Surface*> textSurfaces;
    };
    Preloaded preloaded_;
    class Worker;
    std::unique_ptr<Worker> preloader_;

    // Images of coming scenes being decoded (one job per prepare()), and
    // texts still to render for them.
    struct PrepareJob;
    std::vector<std::unique_ptr<PrepareJob>> prepareJobs_;
    std::vector<TextKey> textsToPrepare_;
    bool collecting_ = false;  ///< prepare() is walking a tree: keep transparent nodes
    Rect view_;                ///< what the frame being recorded shows (y-up pixels)
};

}  // namespace engine::sdl
