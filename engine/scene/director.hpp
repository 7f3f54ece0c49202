#pragma once
// Director: the one engine object. It runs the frame loop, holds the running
// scene and owns the services (scheduler, actions, store, assets, audio,
// message box, links, log, static bridge, network status, ad plug-ins).
//
// ```cpp
//   engine::Director& d = engine::Director::instance();
//   d.runWithScene(std::make_unique<engine::Scene>());       // first scene
//   d.replaceScene(std::make_unique<engine::Scene>());       // 0.5 s fade through black
//   d.scheduler().scheduleOnce([](float) {}, this, "once", 6.0f);
//   d.store().setInteger("SCORE", 10);
//   d.store().flush();
// ```
//
// A frame (mainLoop(dt)), while animating: actions step, then per-frame
// updates, then timers, then the fade advances (the outgoing scene is
// destroyed when it ends), overlays update, and the running scene is drawn
// with any fade or overlay on top. While stopped (stopAnimation) nothing of
// that happens. Touches go to the topmost active overlay (the first touch
// down only), else to the running scene's listeners (see touch.hpp); during
// a fade they are dropped.
//
// There is exactly one Director at a time; the back end creates it and
// destroys it last. It is the only engine state that is global.
#include <memory>
#include <string>
#include <vector>

#include "engine/action/action_manager.hpp"
#include "engine/ads/ad_plugins.hpp"
#include "engine/audio/audio.hpp"
#include "engine/input/pointer.hpp"
#include "engine/input/touch.hpp"
#include "engine/platform/application.hpp"
#include "engine/platform/asset_fetcher.hpp"
#include "engine/platform/assets.hpp"
#include "engine/platform/log.hpp"
#include "engine/platform/network_status.hpp"
#include "engine/platform/services.hpp"
#include "engine/platform/settings.hpp"
#include "engine/scene/renderer.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scheduler/scheduler.hpp"
#include "engine/store/store.hpp"

namespace engine {

/// What a back end supplies: the view and the device services.
class Platform {
public:
    virtual ~Platform() = default;
    /// The application's wish for the drawing context, given before any view
    /// exists; a platform without one keeps it only to report it.
    virtual void setContextAttributes(const ContextAttributes& attributes) = 0;
    virtual bool hasView() const = 0;
    /// Opens the window (or the virtual screen) titled `title`.
    virtual void createView(const std::string& title) = 0;
    /// Pixels of the view; the visible size.
    virtual Size frameSize() const = 0;
    virtual Renderer& renderer() = 0;
    virtual Audio& audio() = 0;
    virtual MessageBox& messageBox() = 0;
    virtual UrlOpener& urlOpener() = 0;
};

/// Something drawn above every scene that may take touches (the test-ad
/// screen of the simulated ad networks). Not owned by the director.
class Overlay {
public:
    virtual ~Overlay() = default;
    /// While active it is drawn and takes every touch.
    virtual bool isActive() const = 0;
    virtual void update(float dt) = 0;
    virtual void draw(Renderer& renderer, Size visible) = 0;
    virtual void onTouch(TouchPhase phase, Vec2 point) = 0;
};

struct DirectorConfig {
    std::string assetsDir{};  ///< folder the asset names are relative to
    std::string dataDir{};    ///< writable folder: store, settings, captures
    bool inMemoryStore = false;
};

class Director {
public:
    /// The one Director; aborts when there is none.
    static Director& instance();
    /// The one Director, or nullptr.
    static Director* current();

    Director(Platform& platform, Log& log, const DirectorConfig& config);
    ~Director();
    Director(const Director&) = delete;
    Director& operator=(const Director&) = delete;

    // --- scenes -----------------------------------------------------------
    void runWithScene(std::unique_ptr<Scene> scene);
    /// Fade through black over `seconds` (0.5 by default); the outgoing scene
    /// keeps running until the fade ends, then it is destroyed. A scene
    /// replaced again while fading is destroyed at the end of the frame.
    void replaceScene(std::unique_ptr<Scene> scene, float seconds = 0.5f);
    Scene* runningScene() const { return running_.get(); }
    bool isInTransition() const { return outgoing_ != nullptr; }
    /// The scene fading out, or nullptr.
    Scene* outgoingScene() const { return outgoing_.get(); }
    /// 0..1 through the running fade (0 when none).
    double fadeProgress() const;

    // --- frame loop -------------------------------------------------------
    /// One frame of `dt` seconds (see the header comment).
    /// The program is ending: the running scene and one fading out get
    /// Scene::onQuit, once. The back ends call it before the last flush.
    void quitting();
    void mainLoop(double dt);
    void stopAnimation() { animating_ = false; }
    void startAnimation() { animating_ = true; }
    bool isAnimating() const { return animating_; }
    /// Seconds per frame. Usually 1/60.
    void setAnimationInterval(double seconds) { interval_ = seconds; }
    double animationInterval() const { return interval_; }
    void setDisplayStats(bool on) { stats_ = on; }
    bool isDisplayStats() const { return stats_; }
    /// Frames run so far, and game seconds elapsed (sum of dt while animating).
    unsigned long long frameCount() const { return frames_; }
    double elapsedTime() const { return elapsed_; }
    /// True when the next frame could change nothing on screen.
    bool isIdle() const;
    /// Seconds the next frame may come after the last: the animation
    /// interval, or longer while all that moves are endless actions of nodes
    /// with a slower loop frame rate (Node::setLoopFrameRate) and no timer is
    /// due sooner.
    double frameInterval() const;

    // --- view -------------------------------------------------------------
    bool hasView() const { return platform_.hasView(); }
    void createView(const std::string& title) { platform_.createView(title); }
    Size visibleSize() const { return platform_.frameSize(); }
    Renderer& renderer() { return platform_.renderer(); }

    // --- input ------------------------------------------------------------
    /// `point` in y-up screen pixels. `id` tells the fingers down apart (any
    /// value, unique among the fingers down; the mouse is one touch of its own).
    void dispatchTouch(TouchPhase phase, Vec2 point, TouchSource source = TouchSource::Mouse, int id = 0);
    /// The desktop's view input (see view_input.hpp), for the running scene's
    /// view listener; dropped during a fade or while an overlay is active.
    void dispatchWheel(Vec2 at, float steps);
    void dispatchPan(Vec2 by);
    void dispatchPinch(Vec2 centre, float factor);
    /// A key press for the running scene's key listener; dropped (false)
    /// during a fade or while an overlay is active. True when the scene used it.
    bool dispatchKey(Key key);
    void addOverlay(Overlay* overlay);
    void removeOverlay(Overlay* overlay);
    /// The controller's cursor (pointer.hpp), drawn above everything while shown.
    Pointer& pointer() { return pointer_; }

    // --- services ---------------------------------------------------------
    Scheduler& scheduler() { return scheduler_; }
    ActionManager& actionManager() { return actions_; }
    Store& store() { return *store_; }
    Assets& assets() { return *assets_; }
    /// Files that may arrive later (a browser page's packs); by default all are here.
    AssetFetcher& assetFetcher() { return *fetcher_; }
    /// A back end that downloads assets installs its fetcher (null: the default).
    void setAssetFetcher(std::unique_ptr<AssetFetcher> fetcher);
    Settings& settings() { return *settings_; }
    Audio& audio() { return platform_.audio(); }
    MessageBox& messageBox() { return platform_.messageBox(); }
    UrlOpener& urlOpener() { return platform_.urlOpener(); }
    Log& log() { return log_; }
    StaticBridge& bridge() { return bridge_; }
    /// Whether the machine is online (hosts may fix the answer).
    NetworkStatus& networkStatus() { return network_; }
    const std::string& dataDir() const { return config_.dataDir; }

    ads::AdMobPlugin& admob() { return *admob_; }
    ads::ChartboostPlugin& chartboost() { return *chartboost_; }
    ads::AdsLayer& adsLayer() { return *adsLayer_; }
    /// Back ends and tests install the plug-ins; by default both never fill.
    /// A null argument installs the null plug-in in that slot (plug-ins being
    /// replaced are destroyed here, after their successors are in place).
    void setAdPlugins(std::unique_ptr<ads::AdMobPlugin> admob, std::unique_ptr<ads::ChartboostPlugin> chartboost,
                      std::unique_ptr<ads::AdsLayer> layer);

    /// Nodes alive right now (leak checks).
    long liveNodes() const { return liveNodes_; }
    void nodeCreated() { ++liveNodes_; }
    void nodeDestroyed() { --liveNodes_; }

    /// Destroys `node` and its subtree at the end of the current frame (or of
    /// the next frame when called between frames).
    void deferDestroy(std::unique_ptr<Node> node);

private:
    void drawFrame();
    /// The running scene's view listener when view input may reach it.
    const ViewListener* viewListener() const;
    /// Forgets which scene the touches down belong to (a scene change): their
    /// moves and ends are dropped.
    void releaseTouches();

    Platform& platform_;
    Log& log_;
    DirectorConfig config_;
    Scheduler scheduler_;
    ActionManager actions_;
    StaticBridge bridge_;
    NetworkStatus network_;
    std::unique_ptr<Assets> assets_;
    std::unique_ptr<AssetFetcher> fetcher_ = std::make_unique<AssetFetcher>();
    std::unique_ptr<Store> store_;
    std::unique_ptr<Settings> settings_;
    std::unique_ptr<ads::AdMobPlugin> admob_;
    std::unique_ptr<ads::ChartboostPlugin> chartboost_;
    std::unique_ptr<ads::AdsLayer> adsLayer_;

    std::unique_ptr<Scene> running_;
    std::unique_ptr<Scene> outgoing_;
    double fadeElapsed_ = 0, fadeDuration_ = 0;
    std::vector<std::unique_ptr<Node>> graveyard_;
    std::vector<Overlay*> overlays_;
    Pointer pointer_;

    bool animating_ = true;
    bool stats_ = true;
    double interval_ = 1.0 / 60.0;
    unsigned long long frames_ = 0;
    double elapsed_ = 0;
    long liveNodes_ = 0;
    bool inFrame_ = false;
    bool quitting_ = false;
    unsigned long long fadeStartFrame_ = 0;
    // Every touch down (mouse and fingers), in the order they went down. The
    // first is the one a single-touch listener or an overlay sees.
    struct TouchDown {
        TouchSource source;
        int id;
        Vec2 start;
        Scene* scene;  // whose listener takes its moves and end, or nullptr
        bool primary;
    };
    std::vector<TouchDown> touches_;
};

}  // namespace engine
