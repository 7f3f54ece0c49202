#include "engine/scene/director.hpp"

#include <algorithm>
#include <cmath>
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
    touches_.clear();
    pointer_.setNode(nullptr);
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
    releaseTouches();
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
    releaseTouches();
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
    if (pointer_.isShown() && pointer_.node()) pointer_.node()->visit(r, screen, 1.0f);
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

double Director::frameInterval() const {
    if (outgoing_ || !graveyard_.empty()) return interval_;
    for (const Overlay* o : overlays_)
        if (o->isActive()) return interval_;
    const double wait = std::min(actions_.frameWait(interval_), scheduler_.timeToNextEvent());
    // Nothing moving at all: the pacer sleeps anyway (see isIdle).
    return std::isfinite(wait) ? std::max(interval_, wait) : interval_;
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

void Director::dispatchTouch(TouchPhase phase, Vec2 point, TouchSource source, int id) {
    auto entry = std::find_if(touches_.begin(), touches_.end(),
                              [&](const TouchDown& t) { return t.source == source && t.id == id; });
    if (phase == TouchPhase::Began) {
        // A touch that begins again without having ended starts over.
        if (entry != touches_.end()) touches_.erase(entry);
        const bool primary =
            std::none_of(touches_.begin(), touches_.end(), [](const TouchDown& t) { return t.primary; });
        touches_.push_back({source, id, point, nullptr, primary});
        entry = touches_.end() - 1;
    }
    // A stray move or end (its begin never came) counts as the first touch's.
    const bool primary = entry != touches_.end() ? entry->primary : touches_.empty();
    const Vec2 start = entry != touches_.end() ? entry->start : point;
    Scene* claimed = entry != touches_.end() ? entry->scene : nullptr;
    const bool ending = phase == TouchPhase::Ended || phase == TouchPhase::Cancelled;
    if (entry != touches_.end() && ending) touches_.erase(entry);

    for (auto it = overlays_.rbegin(); it != overlays_.rend(); ++it) {
        if ((*it)->isActive()) {
            // The topmost active overlay takes the first touch; the scene's
            // own touches are over, the one ending under the overlay too
            // (it left the list above, so releaseTouches cannot see it).
            releaseTouches();
            if (ending && claimed && claimed == running_.get() && claimed->takesEveryTouch()) {
                const MultiTouchListener listener = claimed->multiTouchListener();
                if (listener.onCancelled) listener.onCancelled(Touch{start, start, id, source});
            }
            if (primary) (*it)->onTouch(phase, point);
            return;
        }
    }
    if (outgoing_ || !running_) {
        releaseTouches();  // dropped during a fade, sequence and all
        return;
    }
    const Touch touch{point, start, id, source};
    // Copied: a handler may replace the listener or the scene itself.
    Scene* scene = running_.get();
    if (phase == TouchPhase::Began) {
        if (scene->takesEveryTouch()) {
            const MultiTouchListener listener = scene->multiTouchListener();
            touches_.back().scene = scene;
            listener.onBegan(touch);
        } else if (primary) {
            const TouchListener listener = scene->touchListener();
            const bool taken = listener.onBegan && listener.onBegan(touch);
            if (taken && listener.swallow && running_.get() == scene) {
                auto again = std::find_if(touches_.begin(), touches_.end(),
                                          [&](const TouchDown& t) { return t.source == source && t.id == id; });
                if (again != touches_.end()) again->scene = scene;
            }
        }
        return;
    }
    if (!claimed || claimed != scene) return;
    if (scene->takesEveryTouch()) {
        const MultiTouchListener listener = scene->multiTouchListener();
        const auto& handler = phase == TouchPhase::Moved   ? listener.onMoved
                              : phase == TouchPhase::Ended ? listener.onEnded
                                                           : listener.onCancelled;
        if (handler) handler(touch);
        return;
    }
    if (phase == TouchPhase::Cancelled) return;
    const TouchListener listener = scene->touchListener();
    const auto& handler = phase == TouchPhase::Moved ? listener.onMoved : listener.onEnded;
    if (handler) handler(touch);
}

void Director::releaseTouches() {
    // A multi-touch listener hears that its fingers are gone, so nothing it
    // was waiting on (a held finger's tap) comes of them.
    std::vector<std::pair<Scene*, Touch>> gone;
    for (TouchDown& t : touches_) {
        if (t.scene && t.scene->takesEveryTouch()) gone.push_back({t.scene, Touch{t.start, t.start, t.id, t.source}});
        t.scene = nullptr;
    }
    for (const auto& [scene, touch] : gone) {
        const MultiTouchListener listener = scene->multiTouchListener();
        if (listener.onCancelled) listener.onCancelled(touch);
    }
}

const ViewListener* Director::viewListener() const {
    for (const Overlay* overlay : overlays_)
        if (overlay->isActive()) return nullptr;
    if (outgoing_ || !running_) return nullptr;
    return &running_->viewListener();
}

void Director::dispatchWheel(Vec2 at, float steps) {
    const ViewListener* view = viewListener();
    if (!view || !view->onWheel) return;
    const auto handler = view->onWheel;
    handler(at, steps);
}

void Director::dispatchPan(Vec2 by) {
    const ViewListener* view = viewListener();
    if (!view || !view->onPan) return;
    const auto handler = view->onPan;
    handler(by);
}

void Director::dispatchPinch(Vec2 centre, float factor) {
    const ViewListener* view = viewListener();
    if (!view || !view->onPinch || !(factor > 0)) return;
    const auto handler = view->onPinch;
    handler(centre, factor);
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
