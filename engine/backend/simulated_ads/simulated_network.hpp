#pragma once
// One simulated ad network: per placement it loads (after a delay, filling or
// failing as its behaviour says), keeps one loaded ad, and plays a loaded
// rewarded video behind the test-ad overlay. The AdMob and Chartboost
// plug-ins wrap it and turn its events into their own listener call-backs.
//
// ```cpp
//   engine::ads::SimulatedNetwork::Events events;
//   events.loaded = [](const std::string& name) { engine::Director::instance().log().debug(name + " loaded"); };
//   engine::ads::SimulatedNetwork net(engine::Director::instance(), this, engine::ads::Network::AdMob, "admob",
//                                    engine::ads::AdsOption{}, events);
//   net.cache("rewarded");             // outcome event after the load delay
//   if (net.isAvailable("rewarded")) net.show("rewarded");
// ```
//
// Every event is delivered from the director's scheduler (owner: the
// plug-in), so it always arrives on the main thread inside the frame loop.
// Placement kinds come from the settings ("<network>.kind.<placement>" =
// rewarded | interstitial | banner; rewarded when not given). Only rewarded
// videos are ever played; show() of any other kind is refused, logged as an
// error and counted, because the game must never show one.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/backend/simulated_ads/ad_overlay.hpp"
#include "engine/backend/simulated_ads/ads_option.hpp"

namespace engine::ads {

enum class AdKind { Rewarded, Interstitial, Banner };

/// What happened so far on one network (tests, and one log line when the network goes).
struct SimulatedAdStats {
    int loadsStarted = 0;
    int fills = 0;
    int failures = 0;
    int videosShown = 0;       ///< rewarded videos that came on screen
    int rewards = 0;           ///< videos watched to the end
    int closedEarly = 0;       ///< videos closed before their end
    int refusedShows = 0;      ///< show() with nothing loaded, or while a video runs
    int nonRewardedShows = 0;  ///< show() of an interstitial or banner: a game fault
};

class SimulatedNetwork {
public:
    /// Call-backs into the plug-in that owns this network. Each is looked up
    /// and called at delivery time; empty ones are skipped.
    struct Events {
        std::function<void(const std::string&)> loaded;
        std::function<void(const std::string&)> loadFailed;
        /// Asked before a video comes on screen; false keeps it off (and cached).
        std::function<bool(const std::string&)> shouldDisplay;
        std::function<void(const std::string&)> presented;
        std::function<void(const std::string&)> rewarded;
        std::function<void(const std::string&)> dismissed;
        /// show() of a placement with no loaded ad.
        std::function<void(const std::string&)> showFailed;
    };

    /// `owner`: the plug-in, owner of every scheduled event. `label` prefixes
    /// log lines and settings keys ("admob", "chartboost").
    SimulatedNetwork(Director& director, const void* owner, Network network, std::string label, AdsOption spec,
                     Events events);
    ~SimulatedNetwork();
    SimulatedNetwork(const SimulatedNetwork&) = delete;
    SimulatedNetwork& operator=(const SimulatedNetwork&) = delete;

    void cache(const std::string& name);
    bool isAvailable(const std::string& name) const;
    void show(const std::string& name);
    /// Banners are never drawn here, so there is nothing to take down.
    void hide(const std::string&) {}

    /// The player's close button: ends the running video without a reward.
    void closeVideo();
    bool isVideoUp() const { return !current_.empty(); }
    /// Seconds left in the running video (0 when none).
    double secondsLeft() const;
    AdKind kindOf(const std::string& name) const;

    const SimulatedAdStats& stats() const { return stats_; }
    const AdOverlay& overlay() const { return overlay_; }
    const std::string& label() const { return label_; }

private:
    struct Placement {
        bool loading = false;
        bool loaded = false;
        int failuresSoFar = 0;
    };
    Placement& placement(const std::string& name) { return placements_[name]; }
    void finishLoad(const std::string& name);
    void present(const std::string& name);
    void endVideo(bool watched);
    void takeOverlayDown();

    Director& director_;
    const void* owner_;
    Network network_;
    std::string label_;
    AdsOption spec_;
    Events events_;
    std::map<std::string, Placement> placements_;
    AdOverlay overlay_;
    bool overlayAdded_ = false;
    std::string current_;     // placement whose video is presenting or on screen
    bool onScreen_ = false;   // the video is past its display step
    double videoEndsAt_ = 0;  // director time when the running video ends
    SimulatedAdStats stats_;
};

}  // namespace engine::ads
