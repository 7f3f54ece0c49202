#pragma once
// Renderer: what a back end implements to draw the scene graph.
//
// The director calls beginFrame(), visits the running scene (nodes call the
// draw* hooks with their full world transform and cascaded opacity), draws
// any fade or overlay, then endFrame(). What cannot show is never handed
// over: hidden, collapsed (scale 0) and fully transparent branches, and
// sprites, labels and particles wholly outside viewArea(). The headless back end counts calls;
// the SDL back end draws for real. prepare() tells a back end which scene is
// about to be shown, so it can load that scene's art ahead of its first draw.
#include <cstdint>
#include <string>

#include "engine/base/geometry.hpp"

namespace engine {

class Sprite;
class Label;
class ParticleSystem;
class Node;

class Renderer {
public:
    virtual ~Renderer() = default;
    virtual void beginFrame() = 0;
    virtual void endFrame() = 0;
    /// `world` maps the sprite's own space (0,0)-(contentSize) to the screen.
    /// `opacity` is 0..1 after cascading.
    virtual void drawSprite(const Sprite& sprite, const AffineTransform& world, float opacity) = 0;
    virtual void drawLabel(const Label& label, const AffineTransform& world, float opacity) = 0;
    virtual void drawParticles(const ParticleSystem& system, const AffineTransform& world, float opacity) = 0;
    /// A screen-filling rectangle (fades, dimmers of overlays). Colour 0..1.
    virtual void fillScreen(Color4F colour) = 0;
    /// Axis-aligned screen rectangle in one colour (overlay widgets).
    virtual void fillRect(const Rect& screenRect, Color4F colour) = 0;
    /// Plain text at a screen point, centred (overlay captions).
    virtual void drawText(const std::string& text, Vec2 centre, float fontSize, Color4F colour) = 0;
    /// Draws `root` and its subtree into an RGBA image of width x height
    /// pixels and writes it as a PNG (with alpha) to `path`. False on failure.
    virtual bool captureToPng(Node& root, int width, int height, const std::string& path) = 0;
    /// `root` will be drawn soon (the director calls this when a scene is
    /// run or a fade towards it starts). A back end may start loading what it
    /// draws; drawing must still work when that is not finished. Default: nothing.
    virtual void prepare(Node& root) { (void)root; }
    /// The screen rectangle (y-up pixels) this renderer shows: sprites,
    /// labels and particles wholly outside it are not handed over. Empty:
    /// everything is (loading ahead walks whole trees).
    virtual Rect viewArea() const { return {}; }
    /// While true, fully transparent nodes are handed over too (loading
    /// ahead wants what is about to fade in); otherwise they are left out.
    virtual bool wantsTransparent() const { return false; }
};

}  // namespace engine
