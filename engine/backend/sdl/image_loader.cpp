/*
 * Decodes image files into ARGB8888 surfaces, in batches whose files are claimed one at a time
 * through an atomic counter. Helper threads and a waiting caller run the same claiming loop, so a
 * wait also does work. A finished picture is published by its done flag and handed over by a later
 * collect(), which forgets batches taken whole. decodeNext() is the route for a host without
 * threads: it does one file, or one band of a JPEG, per call.
 */
#include "engine/backend/sdl/image_loader.hpp"

#include <SDL_image.h>

#include <algorithm>
#include <optional>

#include "engine/backend/sdl/jpeg_bands.hpp"
#include "engine/platform/assets.hpp"

namespace engine::sdl {

bool threadsAvailable() {
#ifdef SDL_THREADS_DISABLED
    return false;
#else
    return true;
#endif
}

// The new thread gets a pointer to this object, so the object must stay at its address until
// joined. When SDL gives no thread, the work has already run by the time the constructor returns.
LoaderThread::LoaderThread(std::function<void()> work) : work_(std::move(work)) {
    thread_ = SDL_CreateThread(&LoaderThread::entry, "qm-loader", this);
    if (!thread_) work_();
}

void LoaderThread::join() {
    if (thread_) SDL_WaitThread(thread_, nullptr);
    // Cleared so that a second join(), such as the destructor's after an explicit one, does
    // nothing.
    thread_ = nullptr;
}

int LoaderThread::entry(void* self) {
    static_cast<LoaderThread*>(self)->work_();
    return 0;
}

// One add(): helpers take the next index, decode it and mark it done; the
// drawing thread takes the done ones.
struct ImageLoader::Batch {
    BatchId id = 0;
    std::vector<Request> requests;
    std::vector<DecodedImage> images;
    // Separate atomics, since helpers set neighbouring entries at the same time; the packed bits
    // of a vector<bool>, as in `taken`, could not take that.
    std::unique_ptr<std::atomic<bool>[]> done;
    std::vector<bool> taken;  ///< handed over: drawing thread only
    std::size_t left = 0;     ///< not taken yet
    // The next index nobody has claimed; it runs past the number of requests once claimers find
    // nothing left.
    std::atomic<std::size_t> next{0};
    std::unique_ptr<JpegBands> bands;  ///< a JPEG decodeNext() is part way through
    std::size_t bandsIndex = 0;
    std::vector<std::unique_ptr<LoaderThread>> helpers;  ///< last: joined first

    Batch() = default;
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;
    ~Batch() { helpers.clear(); }  // waits for them before the pictures go
};

// Defined here, where Batch is complete, as the vector of unique_ptr<Batch> needs.
ImageLoader::ImageLoader() = default;

ImageLoader::~ImageLoader() { batches_.clear(); }

ImageLoader::BatchId ImageLoader::add(std::vector<Request> requests, std::size_t helpers) {
    auto batch = std::make_unique<Batch>();
    Batch& b = *batch;
    const std::size_t n = requests.size();
    b.id = nextId_++;
    b.requests = std::move(requests);
    b.images.resize(n);
    b.done = std::make_unique<std::atomic<bool>[]>(n);
    for (std::size_t i = 0; i < n; ++i) b.done[i] = false;
    b.taken.assign(n, false);
    b.left = n;
    // The batch lives on the heap, so the reference the helpers hold stays valid when batches_
    // grows.
    batches_.push_back(std::move(batch));
    // No more threads than files: 3 helpers for 1 file start one. An empty batch starts none and
    // goes at the next collect().
    for (std::size_t k = 0; k < std::min(helpers, n); ++k)
        b.helpers.push_back(std::make_unique<LoaderThread>([this, &b] { drain(b); }));
    return b.id;
}

// Each pass claims an index by atomic increment, so no two threads decode the same file. With 2
// requests the claims 0 and 1 are decoded and a claim of 2 ends the loop.
void ImageLoader::drain(Batch& b) {
    for (std::size_t i; (i = b.next++) < b.requests.size();) {
        b.images[i] = decode(b.requests[i].path);
        // The release store comes after the picture is written; the acquire load in collect() then
        // sees the whole picture.
        b.done[i].store(true, std::memory_order_release);
    }
}

bool ImageLoader::isLoading(const std::string& path) const {
    for (const auto& b : batches_)
        for (std::size_t i = 0; i < b->requests.size(); ++i)
            if (!b->taken[i] && b->requests[i].path == path) return true;
    return false;
}

bool ImageLoader::await(const std::string& path) {
    for (auto& b : batches_)
        for (std::size_t i = 0; i < b->requests.size(); ++i) {
            if (b->taken[i] || b->requests[i].path != path) continue;
            drain(*b);
            // drain() returns once every index is claimed, while a helper may still be decoding
            // its last file; joining waits for that.
            for (auto& h : b->helpers) h->join();
            return true;
        }
    return false;
}

void ImageLoader::awaitBatch(BatchId id) {
    for (auto& b : batches_)
        if (b->id == id) {
            drain(*b);
            for (auto& h : b->helpers) h->join();
        }
}

std::size_t ImageLoader::decodeNext(BatchId id) {
    for (auto& b : batches_) {
        if (b->id != id) continue;
        const std::size_t n = b->requests.size();
        if (!b->bands) {
            const std::size_t i = b->next++;
            if (i >= n) return 0;
            DecodedImage whole;
            b->bands = startBands(b->requests[i].path, whole);
            if (!b->bands) {
                b->images[i] = std::move(whole);
                b->done[i].store(true, std::memory_order_release);
                // Of 3 files, finishing index 0 returns 3 - 1 = 2.
                return n - std::min(n, i + 1);
            }
            b->bandsIndex = i;
        }
        b->bands->rows(kBandRows);
        if (b->bands->done()) {
            b->images[b->bandsIndex] = b->bands->take();
            // Set after the picture is stored, also for a JPEG that broke midway: its null surface
            // is still handed over, so the batch can empty.
            b->done[b->bandsIndex].store(true, std::memory_order_release);
            b->bands.reset();
        }
        // The JPEG in progress has been claimed already, hence the extra one: with 3 files and the
        // first half done, 3 - 1 + 1 = 3.
        return n - std::min(n, b->next.load()) + (b->bands ? 1 : 0);
    }
    return 0;
}

// A null result means the file needs no further steps: `whole` then holds the picture, or stays
// empty on failure, and decodeNext() marks the file done either way.
std::unique_ptr<JpegBands> ImageLoader::startBands(const std::string& path, DecodedImage& whole) {
    const std::optional<Size> header = Assets::headerSize(path);
    if (!header || !Assets::withinLimit(*header)) return nullptr;
    ++decodes_;  // counted as decode() counts it
    std::string bytes, why;
    if (!Assets::readPath(path, Assets::kMaxFileBytes, bytes, why)) {
        // Passed through "%s" so that a percent sign in the text is not read as a format.
        SDL_SetError("%s", why.c_str());
        return nullptr;
    }
    if (!JpegBands::isJpeg(bytes)) {
        whole = decodeBytes(bytes);
        return nullptr;
    }
    auto bands = std::make_unique<JpegBands>(std::move(bytes));
    if (!bands->start()) return nullptr;  // SDL's error names the fault
    return bands;
}

void ImageLoader::awaitAll() {
    for (auto& b : batches_) {
        drain(*b);
        for (auto& h : b->helpers) h->join();
    }
}

void ImageLoader::collect(const std::function<void(const Request&, DecodedImage)>& take) {
    for (auto& b : batches_)
        for (std::size_t i = 0; i < b->requests.size(); ++i) {
            if (b->taken[i] || !b->done[i].load(std::memory_order_acquire)) continue;
            // Marked before the call, so isLoading() no longer counts this file inside `take`.
            // `take` must not call add(), which could move batches_ under this loop.
            b->taken[i] = true;
            --b->left;
            take(b->requests[i], std::move(b->images[i]));
        }
    // Erased after the loop, as removing a batch inside it would upset the iteration.
    std::erase_if(batches_, [](const std::unique_ptr<Batch>& b) { return b->left == 0; });
}

DecodedImage ImageLoader::decode(const std::string& path) {
    DecodedImage d;
    // A header that asks for too many pixels is not decoded at all; drawing
    // the image names it (Assets::imageSize).
    const std::optional<Size> header = Assets::headerSize(path);
    if (!header || !Assets::withinLimit(*header)) return d;
    ++decodes_;
    // Read as every asset is (a regular file, within the size limit), then
    // decoded from memory.
    std::string bytes, why;
    if (!Assets::readPath(path, Assets::kMaxFileBytes, bytes, why)) {
        SDL_SetError("%s", why.c_str());
        return d;
    }
    return decodeBytes(bytes);
}

DecodedImage ImageLoader::decodeBytes(const std::string& bytes) {
    DecodedImage d;
    // The final 1 lets SDL_image close the stream; the size limit applied when reading comes
    // before this cast to int.
    SurfacePtr raw(IMG_Load_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1));
    if (!raw) return d;
    // A file without alpha (a JPEG, an RGB PNG without a transparent colour)
    // is opaque throughout: no need to look at every pixel.
    const bool noAlpha = raw->format->Amask == 0 && !raw->format->palette && SDL_HasColorKey(raw.get()) == SDL_FALSE;
    if (raw->format->format == SDL_PIXELFORMAT_ARGB8888)
        d.surface = std::move(raw);
    else
        d.surface.reset(SDL_ConvertSurfaceFormat(raw.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    if (!d.surface) return d;
    d.opaque = true;
    if (noAlpha) return d;
    const SDL_Surface& s = *d.surface;
    // Alpha is the top byte of a pixel: 0x80ffffff gives 0x80, so the picture is not opaque and
    // both loops stop.
    for (int y = 0; y < s.h && d.opaque; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s.pixels) +
                                                          static_cast<std::ptrdiff_t>(y) * s.pitch);
        for (int x = 0; x < s.w; ++x)
            if ((row[x] >> 24) != 0xff) {
                d.opaque = false;
                break;
            }
    }
    return d;
}

}  // namespace engine::sdl
