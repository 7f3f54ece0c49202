#include "engine/scene/director.hpp"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "engine/ads/null_plugins.hpp"

namespace engine {

namespace {

Director* g_current = nullptr;

// Fade ends are compared against sums of frame times.
constexpr double kEpsilon = 1e-6;

}  // namespace

Director& Director::instance() {
    if (!g_current) {
        std::fprintf(stderr, "engine: no Director exists\n");
        std::abort();
    }
    return *g_current;
}

Director* Director::current() { return g_current; }

Director::Director(Platform& platform, Log& log, const DirectorConfig& config)
    : platform_(platform), log_(log), config_(config) {
    if (g_current) {
        std::fprintf(stderr, "engine: a second Director was created\n");
        std::abort();
    }
    g_current = this;
    assets_ = std::make_unique<Assets>(config_.assetsDir, log_);
    if (config_.inMemoryStore || config_.dataDir.empty())
        store_ = Store::inMemory();
    else
        store_ = Store::open(config_.dataDir, log_);
    if (config_.dataDir.empty())
        settings_ = Settings::parse("", log_);
    else
        settings_ = Settings::load(config_.dataDir + "/settings.ini", log_);
    setAdPlugins(nullptr, nullptr, nullptr);
}

Director::~Director() {
    // Scenes go first, while the scheduler and action manager they unregister
    // from are still alive.
    touchScene_ = nullptr;
    graveyard_.clear();
    outgoing_.reset();
    running_.reset();
    graveyard_.clear();
    overlays_.clear();
    admob_.reset();
    chartboost_.reset();
    adsLayer_.reset();
    g_current = nullptr;
}

void Director::setAdPlugins(std::unique_ptr<ads::AdMobPlugin> admob, std::unique_ptr<ads::ChartboostPlugin> chartboost,
                            std::unique_ptr<ads::AdsLayer> layer) {
    // A null argument installs the null plug-in, so every slot always holds one.
    admob_ = admob ? std::move(admob) : std::make_unique<ads::NullAdMob>();
    chartboost_ = chartboost ? std::move(chartboost) : std::make_unique<ads::NullChartboost>();
    adsLayer_ = layer ? std::move(layer) : std::make_unique<ads::NullAdsLayer>();
}

void Director::setAssetFetcher(std::unique_ptr<AssetFetcher> fetcher) {
    fetcher_ = fetcher ? std::move(fetcher) : std::make_unique<AssetFetcher>();
}

// --- scenes ------------------------------------------------------------------

void Director::runWithScene(std::unique_ptr<Scene> scene) {
    if (!scene) return;
    touchScene_ = nullptr;
    // A scene may be replaced from inside its own call-back: free it later.
    if (outgoing_) graveyard_.push_back(std::move(outgoing_));
    if (running_) graveyard_.push_back(std::move(running_));
    running_ = std::move(scene);
    fadeElapsed_ = fadeDuration_ = 0;
    platform_.renderer().prepare(*running_);
}

void Director::replaceScene(std::unique_ptr<Scene> scene, float seconds) {
    if (!scene) return;
    if (!running_ || !(seconds > 0)) {
        runWithScene(std::move(scene));
        return;
    }
    touchScene_ = nullptr;
    if (outgoing_) {
        // Already fading: the scene that was coming in never shows; the fade
        // carries on towards the new one.
        graveyard_.push_back(std::move(running_));
        running_ = std::move(scene);
        platform_.renderer().prepare(*running_);
        return;
    }
    outgoing_ = std::move(running_);
    running_ = std::move(scene);
    fadeElapsed_ = 0;
    fadeDuration_ = seconds;
    fadeStartFrame_ = frames_;
    // The first half of the fade shows the outgoing scene: time enough to
    // load the incoming one's art before it is first drawn.
    platform_.renderer().prepare(*running_);
}

double Director::fadeProgress() const {
    if (!outgoing_ || fadeDuration_ <= 0) return 0;
    return std::clamp(fadeElapsed_ / fadeDuration_, 0.0, 1.0);
}

// --- frame loop ----------------------------------------------------------------

void Director::quitting() {
    if (quitting_) return;
    quitting_ = true;
    // The outgoing scene first: it was left before the running one came.
    if (outgoing_) outgoing_->onQuit();
    if (running_) running_->onQuit();
}

void Director::mainLoop(double dt) {
    if (animating_ && !inFrame_) {
        inFrame_ = true;
        ++frames_;
        elapsed_ += dt;

        scheduler_.beginFrame();
        actions_.step(dt);
        scheduler_.step(dt);

        // A fade that began during this frame starts counting with the next.
        if (outgoing_ && frames_ > fadeStartFrame_) {
            fadeElapsed_ += dt;
            if (fadeElapsed_ + kEpsilon >= fadeDuration_) {
                graveyard_.push_back(std::move(outgoing_));
                fadeElapsed_ = fadeDuration_ = 0;
            }
        }

        const std::vector<Overlay*> overlays = overlays_;
        for (Overlay* o : overlays)
            if (std::find(overlays_.begin(), overlays_.end(), o) != overlays_.end()) o->update(static_cast<float>(dt));

        drawFrame();
        inFrame_ = false;
    }
    // Nothing of a destroyed scene is on the stack any more.
    if (!inFrame_) {
        while (!graveyard_.empty()) {
            std::vector<std::unique_ptr<Node>> dead = std::move(graveyard_);
            graveyard_.clear();
            dead.clear();
        }
    }
}

void Director::drawFrame() {
    Renderer& r = platform_.renderer();
    r.beginFrame();
    const AffineTransform screen = AffineTransform::identity();
    if (outgoing_) {
        // Black rises over the outgoing scene, then falls off the incoming one.
        const double p = fadeProgress();
        const bool firstHalf = p < 0.5;
        Scene* shown = firstHalf ? outgoing_.get() : running_.get();
        if (shown) shown->visit(r, screen, 1.0f);
        const float alpha = static_cast<float>(firstHalf ? p * 2.0 : 2.0 - p * 2.0);
        r.fillScreen({0, 0, 0, std::clamp(alpha, 0.0f, 1.0f)});
    } else if (running_) {
        running_->visit(r, screen, 1.0f);
    }
    for (Overlay* o : overlays_)
        if (o->isActive()) o->draw(r, visibleSize());
    if (stats_) {
        char text[64];
        std::snprintf(text, sizeof text, "%llu frames  %.1f s", frames_, elapsed_);
        r.drawText(text, {70, 12}, 12, {1, 1, 1, 1});
    }
    r.endFrame();
}

bool Director::isIdle() const {
    if (outgoing_ || !graveyard_.empty()) return false;
    // Actions and updates on what nobody can see still run when the loop
    // wakes, with the time slept, but do not keep it awake.
    if (actions_.anyCouldShow()) return false;
    if (scheduler_.timeToNextEvent() <= interval_ + kEpsilon) return false;
    for (const Overlay* o : overlays_)
        if (o->isActive()) return false;
    return true;
}

// --- input ---------------------------------------------------------------------

bool Director::dispatchKey(Key key) {
    for (const Overlay* overlay : overlays_)
        if (overlay->isActive()) return false;
    if (outgoing_ || !running_) return false;
    // Copied: the handler may replace the scene.
    const KeyListener listener = running_->keyListener();
    return listener.onPressed && listener.onPressed(key);
}

void Director::dispatchTouch(TouchPhase phase, Vec2 point) {
    for (auto it = overlays_.rbegin(); it != overlays_.rend(); ++it) {
        if ((*it)->isActive()) {
            // The topmost active overlay takes every touch; the scene's own
            // sequence is over.
            touchScene_ = nullptr;
            (*it)->onTouch(phase, point);
            return;
        }
    }
    if (outgoing_ || !running_) {
        touchScene_ = nullptr;  // dropped during a fade, sequence and all
        return;
    }
    if (phase == TouchPhase::Began) touchStart_ = point;
    Touch touch{point, touchStart_};

    switch (phase) {
        case TouchPhase::Began: {
            touchScene_ = nullptr;
            // Copied: the handler may replace the listener or the scene itself.
            const TouchListener listener = running_->touchListener();
            Scene* scene = running_.get();
            const bool claimed = listener.onBegan && listener.onBegan(touch);
            if (claimed && listener.swallow && running_.get() == scene) touchScene_ = scene;
            break;
        }
        case TouchPhase::Moved:
        case TouchPhase::Ended: {
            if (!touchScene_ || touchScene_ != running_.get()) return;
            const TouchListener listener = touchScene_->touchListener();
            if (phase == TouchPhase::Ended) touchScene_ = nullptr;
            const auto& handler = phase == TouchPhase::Moved ? listener.onMoved : listener.onEnded;
            if (handler) handler(touch);
            break;
        }
        case TouchPhase::Cancelled:
            touchScene_ = nullptr;
            break;
    }
}

void Director::addOverlay(Overlay* overlay) {
    if (overlay && std::find(overlays_.begin(), overlays_.end(), overlay) == overlays_.end())
        overlays_.push_back(overlay);
}

void Director::removeOverlay(Overlay* overlay) { std::erase(overlays_, overlay); }

void Director::deferDestroy(std::unique_ptr<Node> node) {
    if (node) graveyard_.push_back(std::move(node));
}

}  // namespace engine
