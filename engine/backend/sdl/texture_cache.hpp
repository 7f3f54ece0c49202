#pragma once
// TextureCache: every texture the desktop renderer draws, made once and kept
// while in use: images by asset name, texts by (font, pixel size, text),
// copies of images scaled once to a size, and the fonts the texts need.
//
//   TextureCache cache(sdlRenderer, assets);
//   cache.nextFrame();                                   // once per recorded frame
//   if (const CachedTexture* t = cache.image("bg.png")) draw(t->texture.get());
//   cache.prepare({"next.png"}, {});                     // a coming scene, on helpers
//   cache.collectPrepared();                             // once per painted frame
//   cache.evictUnused();
//
// Loading goes through one ImageLoader: the first screen's pictures while
// the window opens (preload), a coming scene's during a fade (prepare), and
// a frame's new pictures side by side (loadTogether). Each image is loaded
// from the path imagePath() resolves its name to; a picture asked for while
// it is still being decoded is waited for, never decoded twice. Texts are
// rendered white (tinted per draw): a preload's on a helper thread, a
// prepare's in slices of about 2 ms per frame. Entries unused for a while
// are released (images after 600 frames, texts after 120), the memory of
// released pictures handed back to the system (returnFreedMemory), and the
// textures held at once stay within kMaxHeldPixels. Missing or unreadable images
// and fonts are named once and draw nothing; a font that cannot be read
// draws its texts in a system font (Assets::fontFile). Files are read as
// Assets reads them: regular files within its size limit.
// What this does not do: it draws nothing (see Painter) and never
// decides what a frame needs.
#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/backend/sdl/image_loader.hpp"
#include "engine/backend/sdl/sdl_owned.hpp"

namespace engine {
class Assets;
}

namespace engine::sdl {

struct CachedTexture {
    TexturePtr texture;  ///< null: missing or unreadable, already named
    int width = 0;       ///< pixels
    int height = 0;
    bool opaque = false;              ///< every pixel opaque: plain copies need no blending
    bool overBudget = false;          ///< not loaded for the pixel budget: tried again once released
    unsigned long long lastUsed = 0;  ///< frame number
};

/// Font file (asset name or absolute path), pixel size, text.
using TextKey = std::tuple<std::string, int, std::string>;

class TextureCache {
public:
    /// `renderer` may be nullptr until the window opens (see setRenderer).
    TextureCache(SDL_Renderer* renderer, Assets& assets);
    ~TextureCache();  ///< waits for the helpers, then releases every texture
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    void setRenderer(SDL_Renderer* renderer) { renderer_ = renderer; }
    /// Counts recorded frames: what is used is stamped with the count.
    void nextFrame() { ++frame_; }

    // --- images
    /// The file an image name is loaded from.
    std::string imagePath(const std::string& name) const;
    /// The image's texture, loaded now if need be; nullptr when it draws
    /// nothing (named once).
    const CachedTexture* image(const std::string& name);
    /// The image's texture when it is cached already (no loading), stamped as used.
    const CachedTexture* cachedImage(const std::string& name);
    /// True when the image is decoded into a texture and cached.
    bool hasImage(const std::string& name) const;
    /// True once the image was looked for, found or not.
    bool knowsImage(const std::string& name) const { return images_.count(name) != 0; }
    /// True once an image drawn while it was still on its way (see
    /// Assets::imageComing) has arrived: the frame must be painted again.
    bool comingArrived();
    /// Drawn while on its way and not arrived yet.
    bool awaiting(const std::string& name) const {
        return std::find(coming_.begin(), coming_.end(), name) != coming_.end();
    }

    // --- copies scaled once
    /// `source` (the image `name`) scaled to width x height, made once, or
    /// nullptr when it cannot be made (then stretched as before).
    const CachedTexture* scaledCopy(const std::string& name, const CachedTexture& source, int width, int height);
    /// The copy when it was made already (not stamped).
    const CachedTexture* madeScaledCopy(const std::string& name, int width, int height) const;
    /// True once a copy of that size was tried, made or not.
    bool triedScaledCopy(const std::string& name, int width, int height) const;
    /// Copies scaled once so far.
    unsigned long long scaledCopiesMade() const { return scaledCopiesMade_; }

    // --- turned copies (see turned_copies.hpp)
    /// The atlas of `source` (a square picture, known as `name`) turned to
    /// every angle, made once; its width and height are the side of a cell.
    /// nullptr when it cannot be made (then the triangles are filled as before).
    /// Switches the render target while it is made: call it before painting.
    const CachedTexture* turnedCopies(const std::string& name, SDL_Texture* source);
    /// The atlas when it was made already (stamped as used).
    const CachedTexture* madeTurnedCopies(const std::string& name);

    // --- kept in the target's format
    /// Opaque pictures and their scaled copies are kept in this pixel format
    /// (the window's, on the software renderer), so that drawing one at full
    /// strength is a block copy, not a conversion pixel by pixel.
    /// SDL_PIXELFORMAT_UNKNOWN (the default): as decoded.
    void setOpaqueFormat(Uint32 format) { opaqueFormat_ = format; }

    // --- texts
    /// The rendered text, made now if need be; nullptr when the font is missing.
    const CachedTexture* text(const TextKey& key);
    bool hasText(const TextKey& key) const { return texts_.count(key) != 0; }
    /// Texts rendered into textures so far (each distinct text and size once).
    unsigned long long textRenders() const { return textRenders_; }
    /// The font of captions: the first shipped with the assets, else a common system font.
    const std::string& captionFont() const { return captionFont_; }

    // --- loading ahead
    /// Before the window opens: decodes the images and renders the texts on
    /// helper threads. Ignored while an earlier preload runs.
    void preload(const std::vector<std::string>& images, const std::vector<TextKey>& texts);
    /// Waits for the preload and turns what it made into textures.
    void finishPreload();
    /// Where no helper threads can be made the preload decodes nothing by
    /// itself: this decodes its pictures on this thread for about `seconds`
    /// (at least one) and makes their textures (the window must be open).
    /// True while some are left; a host calls it once a frame, so that no
    /// single step of its start holds the page long.
    bool preloadStep(double seconds);
    /// A coming scene: its images on helper threads, its texts in slices of
    /// the coming frames. Needs the window's renderer.
    void prepare(const std::vector<std::string>& images, const std::vector<TextKey>& texts);
    /// Caches the prepared images that are ready and renders some pending texts.
    void collectPrepared();
    /// Waits for every image prepare() started and renders its pending texts.
    void finishPreparing();
    /// Loads the images not cached yet, several at once; what is already
    /// being decoded is waited for.
    void loadTogether(const std::vector<std::string>& images);
    /// Image files decoded so far, on any thread (each load, once or again).
    unsigned long long imageDecodes() const { return loader_.decodes(); }

    /// Releases what was not used for a while (checked once a second).
    void evictUnused();

    /// Most pixels held as textures at once (256 MiB at 4 bytes a pixel),
    /// images, their scaled copies and texts together: a picture beyond it
    /// first releases the pictures and copies not drawn this frame, else is
    /// not loaded and named once (a copy is not made: its picture is
    /// stretched every frame). Texts are always rendered, counted, and
    /// released after 120 frames unused. Every picture of the
    /// double-density set but the levels' holds 16 million pixels; a play
    /// screen at 2560x1600 holds about 10 million (its copies included).
    static constexpr double kMaxHeldPixels = 64.0 * 1024 * 1024;
    /// Another budget than kMaxHeldPixels (tests).
    void setPixelBudget(double pixels) { pixelBudget_ = pixels; }
    /// Pixels held as textures now: images, scaled copies and texts.
    double heldPixels() const;

private:
    CachedTexture textureFrom(DecodedImage decoded);
    /// True when `wanted` more pixels fit the budget, after releasing what
    /// this frame does not draw if need be (and handing that memory back).
    bool makeRoom(double wanted);
    /// True when the image `name` fits the budget (see kMaxHeldPixels).
    bool withinBudget(const std::string& name);
    CachedTexture textureFromText(SurfacePtr surface);
    SurfacePtr renderText(const TextKey& key);
    TTF_Font* font(const std::string& name, int pixelSize);
    /// The file a font's texts come from ("" when none); main thread, or
    /// the preload's helper for names the preload settled first.
    const std::string& fontFile(const std::string& name);
    /// When the loader holds `name`, waits for it and caches what it made.
    bool awaitLoading(const std::string& name);
    void collectImages();
    /// The images of `names` worth queueing: known to no cache, not queued, on disk.
    std::vector<ImageLoader::Request> requestsFor(const std::vector<std::string>& names) const;
    std::string findCaptionFont() const;

    SDL_Renderer* renderer_;
    Assets& assets_;
    unsigned long long frame_ = 0;
    unsigned long long textRenders_ = 0;
    unsigned long long scaledCopiesMade_ = 0;
    std::string captionFont_;
    std::unordered_map<std::string, CachedTexture> images_;
    std::vector<std::string> coming_;  ///< drawn before their files arrived
    std::map<TextKey, CachedTexture> texts_;
    std::map<std::tuple<std::string, int, int>, CachedTexture> scaled_;  ///< (image, width, height)
    std::map<std::string, CachedTexture> turned_;                        ///< image -> turned atlas
    Uint32 opaqueFormat_ = SDL_PIXELFORMAT_UNKNOWN;
    std::map<std::string, std::string> fontFiles_;                         ///< font name -> file read
    std::map<std::string, std::shared_ptr<const std::string>> fontBytes_;  ///< file -> its bytes, read once
    std::map<std::pair<std::string, int>, FontPtr> fonts_;                 ///< after the bytes they read
    std::vector<TextKey> textsToPrepare_;
    double pixelBudget_ = kMaxHeldPixels;

    // What a preload renders off the drawing thread; the text helper owns
    // fonts_ until it is joined.
    bool preloading_ = false;
    ImageLoader::BatchId preloadImages_ = 0;
    std::vector<TextKey> preloadTexts_;
    std::vector<SurfacePtr> preloadTextSurfaces_;
    std::unique_ptr<LoaderThread> textHelper_;
    ImageLoader loader_;  ///< last: its helpers go first
};

}  // namespace engine::sdl
