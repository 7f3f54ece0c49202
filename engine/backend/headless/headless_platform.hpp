#pragma once
// Headless back end: no window, a virtual screen of any size and a
// deterministic clock. Tests and tools step whole frames of 1/60 s.
//
// ```cpp
//   engine::headless::Harness h({.size = {1024, 768}, .inMemoryStore = true});
//   h.director().runWithScene(std::make_unique<engine::Scene>());
//   h.advance(1.0);                      // 60 frames
//   h.tap({512, 384});                   // began + ended at one point (the mouse)
//   h.finger(engine::TouchPhase::Began, 1, {500, 400});  // one finger of several
//   h.audio().effects();                 // every effect played, in order
//   h.log().contains("is connected: 1");
// ```
//
// The recording services keep what was played, shown, opened and logged.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/audio.hpp"
#include "engine/platform/log.hpp"
#include "engine/platform/services.hpp"
#include "engine/scene/director.hpp"
#include "engine/scene/renderer.hpp"
#include "engine/store/data_lock.hpp"

namespace engine::headless {

/// Records every audio call.
class RecordingAudio : public Audio {
public:
    /// `what`: "music", "stopMusic", "musicVolume", "effectsVolume", "effect"
    /// or "end". `value` is the volume, or the gain of an effect.
    struct Call {
        std::string what, file;
        bool loop = false;
        float value = 0;
        float pitch = 1, pan = 0;
    };
    void playBackgroundMusic(const std::string& file, bool loop) override;
    void stopBackgroundMusic() override;
    void setBackgroundMusicVolume(float v) override;
    float backgroundMusicVolume() const override { return musicVolume_; }
    void setEffectsVolume(float v) override;
    float effectsVolume() const override { return effectsVolume_; }
    unsigned playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) override;
    void end() override;
    /// Effect file names played, oldest first.
    std::vector<std::string> effects() const;
    const std::vector<Call>& calls() const { return calls_; }
    void clear() { calls_.clear(); }
    std::string music() const { return music_; }

private:
    std::vector<Call> calls_;
    float musicVolume_ = 1, effectsVolume_ = 1;
    std::string music_;
    unsigned nextEffect_ = 0;
};

/// Counts what would be drawn; writes real PNGs of the right size for captures.
/// With recordDraws set, `draws` lists the current frame's draw calls in
/// order (cleared by beginFrame), so tests can check order and opacity.
/// Like the desktop renderer it culls to the screen and compares each frame
/// with the one before: `paints` counts the frames that would be painted.
class CountingRenderer : public Renderer {
public:
    explicit CountingRenderer(Size screen = {}) : screen_(screen) {}
    struct Draw {
        const Node* node;  ///< nullptr for screen fills
        std::string kind;  ///< "sprite", "label", "particles", "fill"
        AffineTransform world;
        float opacity;  ///< cascaded, 0..1 (a fill's alpha)
    };
    void beginFrame() override;
    void endFrame() override;
    Rect viewArea() const override { return {{0, 0}, screen_}; }
    void drawSprite(const Sprite& s, const AffineTransform& world, float opacity) override;
    void drawLabel(const Label& l, const AffineTransform& world, float opacity) override;
    void drawParticles(const ParticleSystem& p, const AffineTransform& world, float opacity) override;
    void fillScreen(Color4F colour) override;
    void fillRect(const Rect& screenRect, Color4F colour) override;
    void drawText(const std::string& text, Vec2 centre, float fontSize, Color4F colour) override;
    /// Writes a fully transparent RGBA PNG of width x height.
    bool captureToPng(Node& root, int width, int height, const std::string& path) override;
    unsigned long frames = 0, sprites = 0, labels = 0, particleSystems = 0, fills = 0, texts = 0;
    /// Frames whose picture differs from the frame before (the first included).
    unsigned long paints = 0;
    Color4F lastFill{0, 0, 0, 0};
    bool recordDraws = false;
    std::vector<Draw> draws;

private:
    /// One drawn thing as it would look: what, where, how strong.
    struct Mark {
        std::string kind, content;  ///< content: image, text or particle file
        Size size;
        AffineTransform world;
        float opacity = 0;
        Color3B colour;
        std::vector<float> quads;  ///< particles: every corner and colour
        bool operator==(const Mark& o) const;
    };
    Size screen_;
    std::vector<Mark> recording_, shown_;
    bool anyShown_ = false;
};

class HeadlessPlatform : public Platform {
public:
    explicit HeadlessPlatform(Size size) : size_(size), renderer_(size) {}
    void setContextAttributes(const ContextAttributes& a) override { contextAttributes_ = a; }
    bool hasView() const override { return hasView_; }
    void createView(const std::string& title) override {
        hasView_ = true;
        title_ = title;
    }
    Size frameSize() const override { return size_; }
    Renderer& renderer() override { return renderer_; }
    Audio& audio() override { return audio_; }
    MessageBox& messageBox() override { return messages_; }
    UrlOpener& urlOpener() override { return urls_; }

    RecordingAudio& recordingAudio() { return audio_; }
    RecordingMessageBox& recordingMessages() { return messages_; }
    RecordingUrlOpener& recordingUrls() { return urls_; }
    CountingRenderer& countingRenderer() { return renderer_; }
    const std::string& title() const { return title_; }
    /// What the application asked for, if it was asked yet.
    const std::optional<ContextAttributes>& contextAttributes() const { return contextAttributes_; }

private:
    Size size_;
    std::optional<ContextAttributes> contextAttributes_;
    bool hasView_ = false;
    std::string title_;
    CountingRenderer renderer_;
    RecordingAudio audio_;
    RecordingMessageBox messages_;
    RecordingUrlOpener urls_;
};

struct HarnessConfig {
    Size size{1024, 768};
    std::string assetsDir{};  ///< default: the build's asset folder
    std::string dataDir{};    ///< default: a fresh temporary folder, removed at the end
    bool inMemoryStore = false;
    bool echoLog = false;  ///< also print log lines to stderr
};

/// A headless platform, a recording log and a Director, for tests and tools.
class Harness {
public:
    explicit Harness(HarnessConfig config = {});
    ~Harness();

    Director& director() { return *director_; }
    HeadlessPlatform& platform() { return platform_; }
    StderrLog& log() { return log_; }
    RecordingAudio& audio() { return platform_.recordingAudio(); }
    std::vector<RecordingMessageBox::Shown>& messages() { return platform_.recordingMessages().shown; }
    std::vector<std::string>& openedUrls() { return platform_.recordingUrls().opened; }
    const std::string& dataDir() const { return dataDir_; }

    /// Runs n frames of exactly 1/60 s each.
    void step(int frames = 1);
    /// Runs round(seconds * 60) frames.
    void advance(double seconds);
    /// Touch began and ended at one point (y-up screen pixels), then one frame.
    void tap(Vec2 point);
    void touch(TouchPhase phase, Vec2 point);
    /// One finger's event; `id` tells it from the other fingers down. No frame.
    void finger(TouchPhase phase, int id, Vec2 point);

    /// The build's asset folder (compiled in by CMake).
    static std::string defaultAssetsDir();

private:
    HarnessConfig config_;
    std::string dataDir_;
    bool ownsDataDir_ = false;
    StderrLog log_;
    HeadlessPlatform platform_;
    DataLock lock_;  // the same one-copy rule as the program; outlives the Director
    std::unique_ptr<Director> director_;
};

}  // namespace engine::headless
