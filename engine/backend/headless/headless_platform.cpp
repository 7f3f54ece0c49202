/*
 * Stands in for a real screen and sound device by recording what it is asked to do. Audio calls
 * are appended to a list, while draw calls become marks that endFrame() compares with the previous
 * frame's to decide whether the picture changed. Captures are written through libpng as blank
 * images. The harness ties this to a Director, which it drives in fixed steps and destroys before
 * it deletes a data folder of its own.
 */
#include "engine/backend/headless/headless_platform.hpp"

#include <png.h>

#include "engine/platform/replace_file.hpp"
#include "engine/scene/label.hpp"
#include "engine/scene/particle_system.hpp"
#include "engine/scene/sprite.hpp"

#include <chrono>
#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <filesystem>
#include <random>
#include <vector>

#ifndef QM_ASSETS_DIR
// Used only when the build defines no folder; being relative, it depends on the working directory.
#define QM_ASSETS_DIR "assets"
#endif

namespace engine::headless {

// --- audio -------------------------------------------------------------------

namespace {

// Nothing is played here, but a sound the game names and the asset folder
// lacks is logged as the desktop back end logs it, so a headless run finds
// missing files too.
void checkSound(const std::string& file) {
    // There may be no Director, in which case nothing is checked. An empty name is not reported
    // either.
    Director* d = Director::current();
    if (d && !file.empty() && !d->assets().exists(file)) d->assets().reportMissing("missing sound", file);
}

}  // namespace

void RecordingAudio::playBackgroundMusic(const std::string& file, bool loop) {
    checkSound(file);
    music_ = file;
    calls_.push_back({"music", file, loop, 0});
}

void RecordingAudio::stopBackgroundMusic() {
    // music_ names the music started last and is emptied only here; clear() drops the recorded
    // calls but leaves it.
    music_.clear();
    calls_.push_back({"stopMusic", "", false, 0});
}

void RecordingAudio::setBackgroundMusicVolume(float v) {
    musicVolume_ = v;
    calls_.push_back({"musicVolume", "", false, v});
}

void RecordingAudio::setEffectsVolume(float v) {
    effectsVolume_ = v;
    calls_.push_back({"effectsVolume", "", false, v});
}

unsigned RecordingAudio::playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) {
    checkSound(file);
    Call c{"effect", file, loop, gain};
    c.pitch = pitch;
    c.pan = pan;
    calls_.push_back(c);
    // Ids count from 1, because 0 is reserved for nothing playing.
    return ++nextEffect_;
}

void RecordingAudio::end() { calls_.push_back({"end", "", false, 0}); }

std::vector<std::string> RecordingAudio::effects() const {
    std::vector<std::string> out;
    for (const Call& c : calls_)
        if (c.what == "effect") out.push_back(c.file);
    return out;
}

// --- renderer ------------------------------------------------------------------

bool CountingRenderer::Mark::operator==(const Mark& o) const {
    // Exact comparison on purpose: the smallest movement makes a different picture.
    const auto same = [](const AffineTransform& x, const AffineTransform& y) {
        return x.a == y.a && x.b == y.b && x.c == y.c && x.d == y.d && x.tx == y.tx && x.ty == y.ty;
    };
    return kind == o.kind && content == o.content && size == o.size && same(world, o.world) && opacity == o.opacity &&
           colour == o.colour && quads == o.quads;
}

void CountingRenderer::beginFrame() {
    ++frames;
    draws.clear();
    // shown_ is left alone, since endFrame() still needs the previous picture.
    recording_.clear();
}

void CountingRenderer::endFrame() {
    // Marks are compared in drawing order, so the same things drawn in another order count as a
    // new picture. Three identical frames give frames 3 but paints 1; anyShown_ makes the first
    // count even when it is empty.
    if (!anyShown_ || recording_ != shown_) ++paints;
    anyShown_ = true;
    std::swap(recording_, shown_);
}

void CountingRenderer::drawSprite(const Sprite& s, const AffineTransform& world, float opacity) {
    // The counter and the draws list include transparent sprites, and beginFrame() does not reset
    // the counter.
    ++sprites;
    if (recordDraws) draws.push_back({&s, "sprite", world, opacity});
    // A fully transparent picture paints nothing.
    if (opacity > 0) recording_.push_back({"sprite", s.textureName(), s.contentSize(), world, opacity, s.color(), {}});
}

void CountingRenderer::drawLabel(const Label& l, const AffineTransform& world, float opacity) {
    ++labels;
    if (recordDraws) draws.push_back({&l, "label", world, opacity});
    if (opacity > 0) recording_.push_back({"label", l.string(), l.contentSize(), world, opacity, l.color(), {}});
}

void CountingRenderer::drawParticles(const ParticleSystem& p, const AffineTransform& world, float opacity) {
    ++particleSystems;
    if (recordDraws) draws.push_back({&p, "particles", world, opacity});
    std::vector<ParticleQuad> quads;
    p.screenQuads(world, opacity, quads, viewArea());
    if (quads.empty()) return;
    // Position and opacity went into screenQuads(), so the mark leaves its own at their defaults
    // and the quad values carry any change.
    Mark m{"particles", p.textureName(), {}, {}, 0, p.color(), {}};
    for (const ParticleQuad& q : quads) {
        for (const Vec2& c : q.corners) m.quads.insert(m.quads.end(), {c.x, c.y});
        m.quads.insert(m.quads.end(), {q.colour.r, q.colour.g, q.colour.b, q.colour.a});
    }
    recording_.push_back(std::move(m));
}

void CountingRenderer::fillScreen(Color4F colour) {
    ++fills;
    lastFill = colour;
    if (recordDraws) draws.push_back({nullptr, "fill", {}, colour.a});
    // The colour is cut down to whole bytes: red 0.5 gives 127.5 and is stored as 127, as is
    // 0.501, so fills that close leave equal marks. Alpha keeps its full precision.
    if (colour.a > 0)
        recording_.push_back({"fill",
                              {},
                              {},
                              {},
                              colour.a,
                              {static_cast<std::uint8_t>(colour.r * 255), static_cast<std::uint8_t>(colour.g * 255),
                               static_cast<std::uint8_t>(colour.b * 255)},
                              {}});
}

void CountingRenderer::fillRect(const Rect& r, Color4F colour) {
    ++fills;
    // The colour goes into quads as floats, so unlike a screen fill it is compared without
    // rounding.
    recording_.push_back({"rect",
                          {},
                          r.size,
                          AffineTransform::translation(r.origin.x, r.origin.y),
                          colour.a,
                          {},
                          {colour.r, colour.g, colour.b}});
}

void CountingRenderer::drawText(const std::string& text, Vec2 centre, float fontSize, Color4F colour) {
    ++texts;
    // The font size fills both sides of size, so a change of size alone still makes a different
    // mark.
    recording_.push_back({"text",
                          text,
                          {fontSize, fontSize},
                          AffineTransform::translation(centre.x, centre.y),
                          colour.a,
                          {},
                          {colour.r, colour.g, colour.b}});
}

bool CountingRenderer::captureToPng(Node&, int width, int height, const std::string& path) {
    // Nothing is rasterised without a GPU; the file is a real, fully
    // transparent RGBA image of the requested size.
    if (width <= 0 || height <= 0) return false;
    ReplaceFile out(path);
    std::FILE* f = out.stream();
    if (!f) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info) {
        // libpng accepts a null png here, so one call covers both failures.
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    // One zeroed row, four bytes per pixel, serves every line of the image. It must be built
    // before setjmp(), because a jump back past its construction would skip its destructor.
    std::vector<png_byte> row(static_cast<std::size_t>(width) * 4, 0);
    // libpng reports errors by jumping back here with a non-zero value, so the calls that write
    // must come after this line.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;  // the half-written temporary file goes with `out`
    }
    png_init_io(png, f);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8, PNG_COLOR_TYPE_RGBA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y) png_write_row(png, row.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // Runs only once libpng has written everything and been released; until then the target path
    // is not replaced.
    return out.commit();
}

// --- harness ---------------------------------------------------------------------

namespace {

std::string makeTempDir() {
    namespace fs = std::filesystem;
    std::random_device rd;
    // The clock is mixed in so that the seed still varies where random_device repeats itself.
    std::mt19937_64 gen(rd() ^ static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    const fs::path base = fs::temp_directory_path();
    for (int attempt = 0; attempt < 100; ++attempt) {
        char name[48];
        std::snprintf(name, sizeof name, "qm-harness-%016llx", static_cast<unsigned long long>(gen()));
        std::error_code ec;
        // create_directory() is false for a folder that already exists, so only one made by this
        // call is returned. That matters because the harness later deletes it with its contents.
        // After 100 failures the result is empty.
        if (fs::create_directory(base / name, ec)) return (base / name).string();
    }
    return {};
}

}  // namespace

// config_ is declared before log_ and platform_, so it is already filled when they read from it.
Harness::Harness(HarnessConfig config)
    : config_(std::move(config)), log_(config_.echoLog, true), platform_(config_.size) {
    dataDir_ = config_.dataDir;
    if (dataDir_.empty()) {
        dataDir_ = makeTempDir();
        // Set only for a folder made here; one named by the caller is never deleted.
        ownsDataDir_ = !dataDir_.empty();
        if (!ownsDataDir_) log_.error("cannot create a temporary data folder; the store stays in memory");
    }
    DirectorConfig dc;
    dc.assetsDir = config_.assetsDir.empty() ? defaultAssetsDir() : config_.assetsDir;
    dc.dataDir = dataDir_;
    dc.inMemoryStore = config_.inMemoryStore;
    // Comes before the Director is created, as that opens the store in this folder. An in-memory
    // store needs no lock.
    if (!dataDir_.empty() && !dc.inMemoryStore) lock_.take(dataDir_, log_);
    director_ = std::make_unique<Director>(platform_, log_, dc);
}

Harness::~Harness() {
    // The Director goes first, while the folder, platform and log it works with still exist.
    director_.reset();
    if (ownsDataDir_) {
        std::error_code ec;
        // The error code form makes a failed removal go unnoticed instead of throwing from a
        // destructor.
        std::filesystem::remove_all(dataDir_, ec);
    }
}

void Harness::step(int frames) {
    for (int i = 0; i < frames; ++i) director_->mainLoop(1.0 / 60.0);
}

// Rounds to the nearest frame: 0.03 s is 1.8 and runs 2 frames, while 0.005 s is 0.3 and runs
// none.
void Harness::advance(double seconds) { step(static_cast<int>(std::lround(seconds * 60.0))); }

void Harness::tap(Vec2 point) {
    // Both events are sent before the frame runs, so no update falls between press and release.
    touch(TouchPhase::Began, point);
    touch(TouchPhase::Ended, point);
    step(1);
}

void Harness::touch(TouchPhase phase, Vec2 point) { director_->dispatchTouch(phase, point); }

void Harness::finger(TouchPhase phase, int id, Vec2 point) {
    director_->dispatchTouch(phase, point, TouchSource::Finger, id);
}

std::string Harness::defaultAssetsDir() { return QM_ASSETS_DIR; }

}  // namespace engine::headless
