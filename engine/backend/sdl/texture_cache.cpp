#include "engine/backend/sdl/texture_cache.hpp"

#include <SDL_image.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <thread>

#include "engine/backend/sdl/sdl_clock.hpp"
#include "engine/backend/sdl/turned_copies.hpp"
#include "engine/platform/assets.hpp"
#include "engine/platform/heap_release.hpp"
#include "engine/platform/usable_cores.hpp"

namespace engine::sdl {

namespace {

// Cached entries not used for this many recorded frames are released: a
// picture of a screen left ten seconds ago, text not shown for two seconds.
constexpr unsigned long long kImageKeepFrames = 600;
constexpr unsigned long long kTextKeepFrames = 120;
// Pending texts of a coming scene are rendered in slices of about this many
// seconds per frame, so the frames of the fade stay short.
constexpr double kTextSliceSeconds = 0.002;

// The processors this process may use, not the machine's: helpers beyond
// them only take turns on the same cores.
std::size_t cores() { return engine::usableCores(); }

double pixelsOf(const CachedTexture& t) { return t.texture ? static_cast<double>(t.width) * t.height : 0.0; }

/// Releases the entries not used for more than `keep` frames; returns the pixels let go.
template <class Map>
double releaseUnused(Map& map, unsigned long long now, unsigned long long keep, bool keepMissing) {
    double released = 0;
    for (auto it = map.begin(); it != map.end();) {
        // A missing image stays known as missing, so it is named only once.
        if ((!keepMissing || it->second.texture || it->second.overBudget) && now - it->second.lastUsed > keep) {
            released += pixelsOf(it->second);
            it = map.erase(it);
        } else {
            ++it;
        }
    }
    return released;
}

template <class Map>
double pixelsIn(const Map& map) {
    double held = 0;
    for (const auto& entry : map) held += pixelsOf(entry.second);
    return held;
}

// An opaque picture as a texture of `format`. Decoded pictures are
// ARGB8888, whose bytes an RGB888 texture takes as they are (it ignores the
// alpha byte); any other format is converted. Null when SDL refuses.
TexturePtr inFormat(SDL_Renderer* renderer, SDL_Surface& decoded, Uint32 format) {
    SurfacePtr converted;
    SDL_Surface* from = &decoded;
    if (!(format == SDL_PIXELFORMAT_RGB888 && decoded.format->format == SDL_PIXELFORMAT_ARGB8888) &&
        format != decoded.format->format) {
        converted.reset(SDL_ConvertSurfaceFormat(&decoded, format, 0));
        if (!converted) return nullptr;
        from = converted.get();
    }
    TexturePtr t(SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_STATIC, decoded.w, decoded.h));
    if (t && SDL_UpdateTexture(t.get(), nullptr, from->pixels, from->pitch) != 0) t.reset();
    return t;
}

}  // namespace

TextureCache::TextureCache(SDL_Renderer* renderer, Assets& assets)
    : renderer_(renderer), assets_(assets), captionFont_(findCaptionFont()) {}

// The members go in reverse order: the loader's helpers and the text helper
// (which may still be using the fonts) are joined before anything they touch.
TextureCache::~TextureCache() = default;

// --- images -----------------------------------------------------------------------

std::string TextureCache::imagePath(const std::string& name) const { return assets_.imagePath(name); }

CachedTexture TextureCache::textureFrom(DecodedImage decoded) {
    CachedTexture t;
    if (!decoded.surface) return t;
    if (decoded.opaque && opaqueFormat_ != SDL_PIXELFORMAT_UNKNOWN)
        t.texture = inFormat(renderer_, *decoded.surface, opaqueFormat_);
    if (!t.texture) t.texture.reset(SDL_CreateTextureFromSurface(renderer_, decoded.surface.get()));
    t.width = decoded.surface->w;
    t.height = decoded.surface->h;
    t.opaque = decoded.opaque;
    t.lastUsed = frame_;
    return t;
}

const CachedTexture* TextureCache::image(const std::string& name) {
    auto it = images_.find(name);
    if (it == images_.end() && awaitLoading(name)) it = images_.find(name);
    if (it == images_.end() && assets_.imageComing(name)) {
        // On its way (a browser downloads it later): the host is asked for
        // it, and it is drawn once it is in; not kept as missing meanwhile.
        assets_.needImage(name);
        if (std::find(coming_.begin(), coming_.end(), name) == coming_.end()) coming_.push_back(name);
        return nullptr;
    }
    if (it == images_.end()) {
        CachedTexture t;
        if (!assets_.imageExists(name)) {
            assets_.reportMissing("missing image", name);
        } else if (!assets_.imageSize(name)) {
            // unreadable or oversized header: named once there, never decoded
        } else if (!withinBudget(name)) {
            t.overBudget = true;  // named there, tried again once released
            t.lastUsed = frame_;
        } else if (CachedTexture made = textureFrom(loader_.decode(imagePath(name))); made.texture) {
            t = std::move(made);
        } else {
            assets_.reportMissing("unreadable image", name + " (" + IMG_GetError() + ")");
        }
        it = images_.emplace(name, std::move(t)).first;
    }
    // A picture refused for the budget ages from its refusal, so that it is
    // tried again once released.
    if (!it->second.overBudget) it->second.lastUsed = frame_;
    return it->second.texture ? &it->second : nullptr;
}

bool TextureCache::comingArrived() {
    const auto in = std::remove_if(coming_.begin(), coming_.end(),
                                   [this](const std::string& name) { return !assets_.imageComing(name); });
    const bool arrived = in != coming_.end();
    coming_.erase(in, coming_.end());
    return arrived;
}

double TextureCache::heldPixels() const { return pixelsIn(images_) + pixelsIn(scaled_) + pixelsIn(texts_); }

bool TextureCache::makeRoom(double wanted) {
    if (heldPixels() + wanted <= pixelBudget_) return true;
    // Pictures and copies of screens left behind go first.
    const double released = releaseUnused(images_, frame_, 0, true) + releaseUnused(scaled_, frame_, 0, false);
    if (released > 0) returnFreedMemory();
    return heldPixels() + wanted <= pixelBudget_;
}

bool TextureCache::withinBudget(const std::string& name) {
    const std::optional<Size> px = Assets::headerSize(imagePath(name));
    if (makeRoom(px ? static_cast<double>(px->width) * px->height : 0)) return true;
    assets_.reportMissing("image not loaded", name + " (the pictures on screen already hold " +
                                                  std::to_string(static_cast<long long>(heldPixels())) +
                                                  " pixels, at most " +
                                                  std::to_string(static_cast<long long>(pixelBudget_)) + ")");
    return false;
}

const CachedTexture* TextureCache::cachedImage(const std::string& name) {
    auto it = images_.find(name);
    if (it == images_.end()) return nullptr;
    if (!it->second.overBudget) it->second.lastUsed = frame_;
    return it->second.texture ? &it->second : nullptr;
}

bool TextureCache::hasImage(const std::string& name) const {
    auto it = images_.find(name);
    return it != images_.end() && it->second.texture;
}

// --- copies scaled once -------------------------------------------------------------

const CachedTexture* TextureCache::scaledCopy(const std::string& name, const CachedTexture& source, int width,
                                              int height) {
    const auto key = std::make_tuple(name, width, height);
    auto it = scaled_.find(key);
    // A copy refused for the budget is tried again a second after its refusal.
    if (it != scaled_.end() && it->second.overBudget && frame_ - it->second.lastUsed >= 60) {
        scaled_.erase(it);
        it = scaled_.end();
    }
    if (it == scaled_.end()) {
        CachedTexture t;
        t.width = width;
        t.height = height;
        t.opaque = source.opaque;
        const Uint32 format = source.opaque && opaqueFormat_ != SDL_PIXELFORMAT_UNKNOWN
                                  ? opaqueFormat_
                                  : Uint32{SDL_PIXELFORMAT_ARGB8888};
        // Beyond the budget the picture is stretched every frame instead.
        t.overBudget = !makeRoom(static_cast<double>(width) * height);
        if (!t.overBudget)
            t.texture.reset(SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_TARGET, width, height));
        SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
        if (t.texture && SDL_SetRenderTarget(renderer_, t.texture.get()) == 0) {
            // The same filtered stretch a frame would do, once; alpha is copied as it is.
            SDL_Texture* from = source.texture.get();
            SDL_SetTextureBlendMode(from, SDL_BLENDMODE_NONE);
            SDL_SetTextureColorMod(from, 255, 255, 255);
            SDL_SetTextureAlphaMod(from, 255);
            SDL_RenderCopy(renderer_, from, nullptr, nullptr);
            SDL_SetRenderTarget(renderer_, previous);
            ++scaledCopiesMade_;
        } else {
            t.texture.reset();  // stretched every frame, as without copies
        }
        t.lastUsed = frame_;
        it = scaled_.emplace(key, std::move(t)).first;
    }
    if (!it->second.overBudget) it->second.lastUsed = frame_;
    return it->second.texture ? &it->second : nullptr;
}

const CachedTexture* TextureCache::madeScaledCopy(const std::string& name, int width, int height) const {
    auto it = scaled_.find({name, width, height});
    return it != scaled_.end() && it->second.texture ? &it->second : nullptr;
}

bool TextureCache::triedScaledCopy(const std::string& name, int width, int height) const {
    return scaled_.count({name, width, height}) != 0;
}

// --- turned copies ------------------------------------------------------------------

const CachedTexture* TextureCache::turnedCopies(const std::string& name, SDL_Texture* source) {
    auto it = turned_.find(name);
    if (it == turned_.end()) {
        CachedTexture t;
        int w = 0, h = 0;
        SDL_QueryTexture(source, nullptr, nullptr, &w, &h);
        // The pixels are read back through a target of the texture's size:
        // a texture keeps no copy of them that SDL would hand out.
        TexturePtr canvas(w > 0 && w == h
                              ? SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h)
                              : nullptr);
        SurfacePtr pixels(canvas ? SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888) : nullptr);
        SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
        if (pixels && SDL_SetRenderTarget(renderer_, canvas.get()) == 0) {
            SDL_SetTextureBlendMode(source, SDL_BLENDMODE_NONE);
            SDL_SetTextureColorMod(source, 255, 255, 255);
            SDL_SetTextureAlphaMod(source, 255);
            const bool read =
                SDL_RenderCopy(renderer_, source, nullptr, nullptr) == 0 &&
                SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels->pixels, pixels->pitch) == 0;
            SDL_SetRenderTarget(renderer_, previous);
            int cell = 0;
            if (SurfacePtr atlas = read ? turnedAtlas(*pixels, cell) : nullptr) {
                t.texture.reset(SDL_CreateTextureFromSurface(renderer_, atlas.get()));
                t.width = t.height = cell;
                if (t.texture) {
                    SDL_SetTextureBlendMode(t.texture.get(), SDL_BLENDMODE_BLEND);
                    // Scaled without filtering, as the triangles it replaces sample.
                    SDL_SetTextureScaleMode(t.texture.get(), SDL_ScaleModeNearest);
                }
            }
        }
        it = turned_.emplace(name, std::move(t)).first;
    }
    it->second.lastUsed = frame_;
    return it->second.texture ? &it->second : nullptr;
}

const CachedTexture* TextureCache::madeTurnedCopies(const std::string& name) {
    auto it = turned_.find(name);
    if (it == turned_.end()) return nullptr;
    it->second.lastUsed = frame_;
    return it->second.texture ? &it->second : nullptr;
}

// --- texts --------------------------------------------------------------------------

TTF_Font* TextureCache::font(const std::string& name, int pixelSize) {
    const auto key = std::make_pair(name, pixelSize);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second.get();
    FontPtr f;
    if (name.empty()) {
        assets_.reportMissing("missing font", "(no caption font)");
    } else {
        // Caption fonts may be absolute paths outside the asset folder; an
        // asset font that cannot be read has a stand-in (Assets::fontFile).
        const std::string& path = fontFile(name);
        auto& bytes = fontBytes_[path];
        if (!bytes && !path.empty()) {
            auto read = std::make_shared<std::string>();
            std::string why;
            if (!Assets::readPath(path, Assets::kMaxFileBytes, *read, why)) read->clear();
            bytes = std::move(read);
        }
        if (bytes && !bytes->empty())
            f.reset(TTF_OpenFontRW(SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size())), 1, pixelSize));
        if (!f && path.empty() && name.front() == '/') assets_.reportMissing("missing font", name);
    }
    return fonts_.emplace(key, std::move(f)).first->second.get();
}

const std::string& TextureCache::fontFile(const std::string& name) {
    auto it = fontFiles_.find(name);
    if (it == fontFiles_.end()) {
        std::error_code ec;
        const std::string file =
            name.front() == '/' ? (std::filesystem::is_regular_file(name, ec) ? name : "") : assets_.fontFile(name);
        it = fontFiles_.emplace(name, file).first;
    }
    return it->second;
}

SurfacePtr TextureCache::renderText(const TextKey& key) {
    TTF_Font* f = font(std::get<0>(key), std::get<1>(key));
    if (!f) return nullptr;
    ++textRenders_;
    // White text, tinted per draw: a colour change needs no new texture.
    return SurfacePtr(TTF_RenderUTF8_Blended(f, std::get<2>(key).c_str(), SDL_Color{255, 255, 255, 255}));
}

CachedTexture TextureCache::textureFromText(SurfacePtr s) {
    CachedTexture t;
    if (!s) return t;
    t.texture.reset(SDL_CreateTextureFromSurface(renderer_, s.get()));
    t.width = s->w;
    t.height = s->h;
    t.lastUsed = frame_;
    return t;
}

const CachedTexture* TextureCache::text(const TextKey& key) {
    auto it = texts_.find(key);
    if (it == texts_.end()) it = texts_.emplace(key, textureFromText(renderText(key))).first;
    it->second.lastUsed = frame_;
    return it->second.texture ? &it->second : nullptr;
}

std::string TextureCache::findCaptionFont() const {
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

// --- loading ahead --------------------------------------------------------------------

std::vector<ImageLoader::Request> TextureCache::requestsFor(const std::vector<std::string>& names) const {
    std::vector<ImageLoader::Request> out;
    for (const std::string& name : names) {
        // A missing file is named when drawn, as without loading ahead.
        if (name.empty() || knowsImage(name) || !assets_.imageExists(name) ||
            std::any_of(out.begin(), out.end(), [&](const ImageLoader::Request& r) { return r.name == name; }))
            continue;
        std::string path = imagePath(name);
        if (loader_.isLoading(path)) continue;
        out.push_back({name, std::move(path)});
    }
    return out;
}

void TextureCache::collectImages() {
    loader_.collect([this](const ImageLoader::Request& r, DecodedImage decoded) {
        // A file that did not decode is tried again (and named) when drawn.
        if (images_.count(r.name) || !renderer_) return;
        // Beyond the budget it waits until drawn, where it is named.
        if (decoded.surface &&
            heldPixels() + static_cast<double>(decoded.surface->w) * decoded.surface->h > pixelBudget_)
            return;
        CachedTexture t = textureFrom(std::move(decoded));
        if (t.texture) images_.emplace(r.name, std::move(t));
    });
}

bool TextureCache::awaitLoading(const std::string& name) {
    if (!loader_.await(imagePath(name))) return false;
    collectImages();  // only images: texts keep their slices
    return true;
}

void TextureCache::preload(const std::vector<std::string>& images, const std::vector<TextKey>& texts) {
    if (preloading_) return;
    preloading_ = true;
    std::vector<ImageLoader::Request> requests = requestsFor(images);
    // Without threads a helper would decode them all here, in one go: they
    // wait for preloadStep() or finishPreload() instead.
    const std::size_t helpers =
        threadsAvailable() ? std::min(requests.size(), std::clamp<std::size_t>(cores(), 1, 8)) : 0;
    preloadImages_ = loader_.add(std::move(requests), helpers);
    preloadTexts_.clear();
    // Which file each font is drawn from is settled here: the helper only reads it.
    for (const TextKey& key : texts)
        if (!std::get<0>(key).empty()) fontFile(std::get<0>(key));
    for (const TextKey& key : texts)
        if (!texts_.count(key) && std::find(preloadTexts_.begin(), preloadTexts_.end(), key) == preloadTexts_.end())
            preloadTexts_.push_back(key);
    preloadTextSurfaces_.clear();
    textHelper_ = std::make_unique<LoaderThread>([this] {
        for (const TextKey& key : preloadTexts_) preloadTextSurfaces_.push_back(renderText(key));
    });
}

void TextureCache::finishPreload() {
    if (!preloading_) return;
    loader_.awaitBatch(preloadImages_);
    textHelper_.reset();  // waits for it
    preloading_ = false;
    collectImages();
    for (std::size_t i = 0; i < preloadTextSurfaces_.size() && renderer_; ++i)
        texts_.emplace(preloadTexts_[i], textureFromText(std::move(preloadTextSurfaces_[i])));
    preloadTexts_.clear();
    preloadTextSurfaces_.clear();
}

bool TextureCache::preloadStep(double seconds) {
    if (!preloading_ || !renderer_) return false;
    // The textures of the last step's pictures first: a large picture's
    // decoding and its texture then fall in two steps.
    const double start = secondsNow();
    const unsigned long long decodedBefore = loader_.decodes();
    collectImages();
    std::size_t left = 1;
    while (left > 0 && secondsNow() - start < seconds) left = loader_.decodeNext(preloadImages_);
    return left > 0 || loader_.decodes() != decodedBefore;
}

void TextureCache::prepare(const std::vector<std::string>& images, const std::vector<TextKey>& texts) {
    if (!renderer_) return;  // before the window, preload() covers the first screen
    for (const TextKey& key : texts)
        if (!texts_.count(key) &&
            std::find(textsToPrepare_.begin(), textsToPrepare_.end(), key) == textsToPrepare_.end())
            textsToPrepare_.push_back(key);
    std::vector<ImageLoader::Request> requests = requestsFor(images);
    if (requests.empty()) return;
    // One core stays with the frames that go on meanwhile.
    const std::size_t spare = cores() > 1 ? cores() - 1 : 1;
    const std::size_t helpers = std::min(requests.size(), std::clamp<std::size_t>(spare, 1, 4));
    loader_.add(std::move(requests), helpers);
}

void TextureCache::collectPrepared() {
    collectImages();
    // Texts go through the fonts, which a running preload still owns.
    if (!renderer_ || preloading_ || textsToPrepare_.empty()) return;
    const double start = secondsNow();
    std::size_t done = 0;
    while (done < textsToPrepare_.size() && (done == 0 || secondsNow() - start < kTextSliceSeconds)) {
        const TextKey& key = textsToPrepare_[done++];
        if (!texts_.count(key)) text(key);
    }
    textsToPrepare_.erase(textsToPrepare_.begin(), textsToPrepare_.begin() + static_cast<std::ptrdiff_t>(done));
}

void TextureCache::finishPreparing() {
    if (!renderer_) return;
    finishPreload();
    loader_.awaitAll();
    collectImages();
    for (const TextKey& key : textsToPrepare_)
        if (!texts_.count(key)) text(key);
    textsToPrepare_.clear();
}

void TextureCache::loadTogether(const std::vector<std::string>& names) {
    // What the loader is still decoding is waited for, not decoded twice.
    for (const std::string& name : names)
        if (!name.empty() && !knowsImage(name)) awaitLoading(name);
    std::vector<ImageLoader::Request> requests = requestsFor(names);
    // A new screen brings a dozen images at once: decoding them side by side
    // shortens the first frame (start-up, the middle of a fade) several times.
    if (requests.size() < 2) return;
    // This thread decodes too.
    const std::size_t helpers = std::min(requests.size(), std::clamp<std::size_t>(cores(), 1, 8)) - 1;
    loader_.awaitBatch(loader_.add(std::move(requests), helpers));
    collectImages();
}

void TextureCache::evictUnused() {
    if (frame_ % 60 != 0) return;
    const double pictures = releaseUnused(images_, frame_, kImageKeepFrames, true) +
                            releaseUnused(scaled_, frame_, kImageKeepFrames, false) +
                            releaseUnused(turned_, frame_, kImageKeepFrames, false);
    releaseUnused(texts_, frame_, kTextKeepFrames, false);
    // A left screen's pictures are megabytes; a few texts are not worth the walk through the heaps.
    if (pictures > 0) returnFreedMemory();
}

}  // namespace engine::sdl
