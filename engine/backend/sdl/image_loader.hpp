#pragma once
// ImageLoader: the one queue that decodes image files on helper threads, for
// every caller that wants pictures before they are drawn (the first screen
// while the window opens, a coming scene during a fade, a new frame's dozen
// pictures side by side).
//
//   ImageLoader loader;
//   auto batch = loader.add({{"bg.png", "/assets/bg.png"}}, 3);   // 3 helpers
//   loader.collect([&](const ImageLoader::Request& r, DecodedImage d) { ... });  // the ready ones
//   loader.await("/assets/bg.png");   // waits for (and helps with) its batch
//
// Requests are keyed by their resolved file path: the name is only carried
// along for whoever takes the picture. Decoding never touches SDL's video
// side, so it runs while the window is still being opened; turning a
// picture into a texture is the caller's business, on the drawing thread.
// What this does not do: no priorities, no cancelling (a batch nobody waits
// for runs to its end and is taken, or dropped with the loader).
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/backend/sdl/sdl_owned.hpp"

namespace engine::sdl {

class JpegBands;

/// False where SDL makes no threads (a browser build without them): a
/// helper's work then runs at once, on the caller's thread.
bool threadsAvailable();

/// An image file decoded into the renderers' common format (ARGB8888).
struct DecodedImage {
    SurfacePtr surface;   ///< null: missing, oversized or unreadable
    bool opaque = false;  ///< every pixel opaque: plain copies need no blending
};

/// A thread made through SDL, which frees what it keeps per thread (the
/// error text a failed load sets) when the thread ends; a plain thread would
/// leave that behind. Runs the work at once, on the caller's thread, when no
/// thread can be made. Joined when it goes.
class LoaderThread {
public:
    explicit LoaderThread(std::function<void()> work);
    ~LoaderThread() { join(); }
    LoaderThread(const LoaderThread&) = delete;
    LoaderThread& operator=(const LoaderThread&) = delete;
    void join();

private:
    static int entry(void* self);
    std::function<void()> work_;
    SDL_Thread* thread_ = nullptr;
};

class ImageLoader {
public:
    struct Request {
        std::string name;  ///< asset name, for the taker
        std::string path;  ///< the file decoded: the key
    };
    using BatchId = std::uint64_t;

    ImageLoader();
    ~ImageLoader();  ///< waits for every helper, drops what nobody took
    ImageLoader(const ImageLoader&) = delete;
    ImageLoader& operator=(const ImageLoader&) = delete;

    /// Starts decoding `requests` on `helpers` threads (none: only a
    /// waiter decodes them). Returns the batch, for awaitBatch().
    BatchId add(std::vector<Request> requests, std::size_t helpers);
    /// True while `path` is queued and not taken yet.
    bool isLoading(const std::string& path) const;
    /// Waits until the batch holding `path` is decoded, decoding its
    /// remaining files on this thread meanwhile. False when nothing queued holds it.
    bool await(const std::string& path);
    /// The same for a batch add() returned (nothing when it was taken whole).
    void awaitBatch(BatchId id);
    /// Waits for every batch.
    void awaitAll();
    /// Decodes the batch's next piece on this thread (a host without threads
    /// spreads a batch over frames): a file not started yet, or a band of
    /// rows of a JPEG (the next call goes on with it, so a large one spans
    /// several short steps); the files still left, a half-done one counted.
    std::size_t decodeNext(BatchId id);
    /// Rows a band of a JPEG holds.
    static constexpr int kBandRows = 32;
    /// Hands every decoded picture not taken yet to `take`, in the order
    /// added; batches taken whole are forgotten. Drawing thread only.
    void collect(const std::function<void(const Request&, DecodedImage)>& take);
    /// Decodes `path` now, on this thread (any thread), counted with the rest.
    DecodedImage decode(const std::string& path);
    /// Files decoded so far, on any thread (each load, once or again).
    unsigned long long decodes() const { return decodes_.load(); }

private:
    struct Batch;
    void drain(Batch& batch);
    /// A JPEG ready for its bands, or null: then `whole` is the picture
    /// (another kind of file decoded at once, or none).
    /// A file's bytes decoded at once (SDL_image), as decode() does.
    static DecodedImage decodeBytes(const std::string& bytes);
    std::unique_ptr<JpegBands> startBands(const std::string& path, DecodedImage& whole);
    std::atomic<unsigned long long> decodes_{0};
    BatchId nextId_ = 1;
    std::vector<std::unique_ptr<Batch>> batches_;  ///< last: its helpers use decodes_
};

}  // namespace engine::sdl
