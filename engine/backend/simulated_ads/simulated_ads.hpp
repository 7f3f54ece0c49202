#pragma once
// Simulated AdMob and Chartboost plug-ins: the networks' SDKs are not part of
// a desktop build, so these stand behind the same plug-in interfaces and
// behave like the real networks (load delays, no-fill, videos the player
// watches or closes), which lets every reward road be played and tested.
//
// ```cpp
//   engine::Director& director = engine::Director::instance();
//   std::string error;
//   if (!engine::ads::installSimulated(director, "admob=none", error)) director.log().error("--ads: " + error);
//   director.admob().cache("rewarded");
// ```
//
// --ads SPEC: comma-separated items `network=behaviour` or
// `network.placement=behaviour`; network is admob, chartboost or all; a
// placement is the name as the game uses it (spaces allowed, e.g.
// "chartboost.Level Complete=none"). Behaviours, several joined with '+':
//   ready      loads fill (after the load delay)
//   none       loads never fill: a failure event every try (also: fail)
//   fail:N     the first N loads fail, later ones fill
//   delay:S    seconds from cache to the load's outcome (default 1.5)
//   video:S    length of a rewarded video in seconds (default 5)
//   close:S    the player closes the video after S seconds: no reward
//   watch      the player watches to the end (the default)
// A placement item overrides its network's item, which overrides `all`;
// for the same target a later item wins. Seconds are plain decimals from 0
// to 3600, N a whole number. Examples:
//   admob.rewarded=fail:2+delay:0.5,chartboost=none
//   all=fail
//   all=video:2+close:1
// Empty: both networks fill after 1.5 s, videos last 5 s and are watched.
//
// Deployment values come from the settings, never from the code, and are
// never logged (only "configured" / "not configured"): admob.app_id,
// chartboost.app_id, chartboost.app_signature. Placement kinds:
// "<network>.kind.<placement>" = rewarded | interstitial | banner (default
// rewarded); only rewarded videos are ever played.
#include <memory>
#include <string>

#include "engine/ads/ad_plugins.hpp"
#include "engine/backend/simulated_ads/ads_option.hpp"
#include "engine/backend/simulated_ads/simulated_network.hpp"

namespace engine {
class Director;
}

namespace engine::ads {

class SimulatedAdMob : public AdMobPlugin {
public:
    SimulatedAdMob(Director& director, const AdsOption& spec);
    void init() override;
    void cache(const std::string& name) override { network_.cache(name); }
    bool isAvailable(const std::string& name) override { return network_.isAvailable(name); }
    void show(const std::string& name) override { network_.show(name); }
    void hide(const std::string& name) override { network_.hide(name); }
    void setListener(AdMobListener* listener) override { listener_ = listener; }
    void removeListener() override { listener_ = nullptr; }
    AdMobListener* listener() const override { return listener_; }

    SimulatedNetwork& network() { return network_; }
    const SimulatedAdStats& stats() const { return network_.stats(); }

    /// The error message of a load that did not fill.
    static constexpr const char* kNoFillMessage = "Request Error: No ad to show.";

private:
    Director& director_;
    AdMobListener* listener_ = nullptr;
    SimulatedNetwork network_;
};

class SimulatedChartboost : public ChartboostPlugin {
public:
    SimulatedChartboost(Director& director, const AdsOption& spec);
    void init() override;
    void cache(const std::string& location) override { network_.cache(location); }
    bool isAvailable(const std::string& location) override { return network_.isAvailable(location); }
    void show(const std::string& location) override { network_.show(location); }
    void setListener(ChartboostListener* listener) override { listener_ = listener; }
    void removeListener() override { listener_ = nullptr; }
    ChartboostListener* listener() const override { return listener_; }

    SimulatedNetwork& network() { return network_; }
    const SimulatedAdStats& stats() const { return network_.stats(); }

    /// Load error code of a location with nothing to show.
    static constexpr int kNoAdFound = 6;

private:
    Director& director_;
    ChartboostListener* listener_ = nullptr;
    SimulatedNetwork network_;
};

class SimulatedAdsLayer : public AdsLayer {
public:
    void init() override {}
};

/// Installs simulated AdMob and Chartboost plug-ins configured by `spec`
/// (the --ads option above; empty means the default). Returns false with a
/// message in `error`, and leaves the installed plug-ins alone, when the
/// spec is malformed.
bool installSimulated(Director& director, const std::string& spec, std::string& error);

/// The installed simulated plug-ins, or nullptr when others are installed.
SimulatedAdMob* simulatedAdMob(Director& director);
SimulatedChartboost* simulatedChartboost(Director& director);

}  // namespace engine::ads
