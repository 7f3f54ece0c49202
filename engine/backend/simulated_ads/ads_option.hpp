#pragma once
// How the simulated ad networks behave: the parsed form of the --ads option
// and the per-placement behaviour looked up from it.
//
// ```cpp
//   std::string error;
//   auto spec = engine::ads::parseAdsOption("admob.rewarded=fail:2+delay:0.5", error);
//   if (!spec) {
//       engine::Director::instance().log().error("--ads: " + error);
//       return 2;
//   }
//   engine::ads::PlacementBehaviour b = spec->behaviourFor(engine::ads::Network::AdMob, "rewarded");
// ```
//
// The text syntax is described in simulated_ads.hpp. Parsing is a pure
// function: no I/O, no globals, every input either parses or names its fault.
#include <map>
#include <optional>
#include <string>

namespace engine::ads {

enum class Network { AdMob, Chartboost };

/// Whether loads of a placement succeed.
enum class Fill {
    Always,    ///< every load fills
    Never,     ///< every load fails
    FailFirst  ///< the first `failCount` loads fail, later ones fill
};

/// Everything the simulated network needs to know about one placement.
struct PlacementBehaviour {
    Fill fill = Fill::Always;
    int failCount = 0;         ///< loads that fail first (Fill::FailFirst)
    double loadDelay = 1.5;    ///< seconds from cache() to the load's outcome
    double videoLength = 5.0;  ///< seconds of a rewarded video
    /// Seconds after which the player closes the video; none: watches to the end.
    std::optional<double> closeAfter;
    bool operator==(const PlacementBehaviour&) const = default;
};

/// Some fields of a behaviour, as one item of the option sets them.
struct BehaviourPatch {
    std::optional<Fill> fill;
    std::optional<int> failCount;
    std::optional<double> loadDelay;
    std::optional<double> videoLength;
    /// Set to an empty optional by "watch" (clears an earlier "close").
    std::optional<std::optional<double>> closeAfter;
    void applyTo(PlacementBehaviour& behaviour) const;
    /// Later items override earlier ones field by field.
    void mergeFrom(const BehaviourPatch& later);
};

/// The parsed option. Lookups go from general to particular: both networks,
/// one network, a placement of both networks, a placement of one network.
struct AdsOption {
    BehaviourPatch all;
    BehaviourPatch admob;
    BehaviourPatch chartboost;
    std::map<std::string, BehaviourPatch> allPlacements;
    std::map<std::string, BehaviourPatch> admobPlacements;
    std::map<std::string, BehaviourPatch> chartboostPlacements;

    PlacementBehaviour behaviourFor(Network network, const std::string& placement) const;
};

/// Limits that keep a typo from freezing a run for hours.
inline constexpr double kMaxAdSeconds = 3600.0;
inline constexpr int kMaxFailCount = 1000000;

/// Parses the option text. On a fault returns nothing and puts a message
/// naming the offending item into `error` (without an option name: callers
/// say where the text came from). Empty text: the defaults.
std::optional<AdsOption> parseAdsOption(const std::string& text, std::string& error);

}  // namespace engine::ads
