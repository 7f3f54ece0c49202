/*
 * Puts the two plug-ins on top of the shared SimulatedNetwork and installs them in the Director.
 * The network core reports through a table of functions; admobEvents and chartboostEvents fill
 * that table with calls to the matching listener interface, so the differences between the two
 * networks' call-backs live here. The plug-ins themselves forward cache and show to their network,
 * and init merely logs whether the settings are present.
 */
#include "engine/backend/simulated_ads/simulated_ads.hpp"

#include "engine/scene/director.hpp"

namespace engine::ads {

namespace {

// Every call-back looks the listener up when it is delivered: the one
// installed at that moment gets the event, none means it is dropped.
SimulatedNetwork::Events admobEvents(AdMobListener* const& listener) {
    // The lambdas hold a reference to the plug-in's listener_ member, not a copy of the pointer,
    // so setListener takes effect for events already scheduled. shouldDisplay stays empty, which
    // present() takes as consent.
    SimulatedNetwork::Events e;
    e.loaded = [&listener](const std::string& name) {
        if (listener) listener->adViewDidReceiveAd(name);
    };
    e.loadFailed = [&listener](const std::string& name) {
        if (listener) listener->adViewDidFailToReceiveAdWithError(name, SimulatedAdMob::kNoFillMessage);
    };
    e.presented = [&listener](const std::string& name) {
        if (listener) listener->adViewWillPresentScreen(name);
    };
    e.rewarded = [&listener](const std::string& name) {
        if (listener) listener->reward(name, "coins", 1.0);
    };
    e.dismissed = [&listener](const std::string& name) {
        // The listener is tested again for the second call because it may have removed itself
        // during the first.
        if (listener) listener->adViewWillDismissScreen(name);
        if (listener) listener->adViewDidDismissScreen(name);
    };
    e.showFailed = [&listener](const std::string& name) {
        if (listener) listener->adViewDidFailToPresentWithError(name, "The ad is not ready.");
    };
    return e;
}

SimulatedNetwork::Events chartboostEvents(ChartboostListener* const& listener) {
    SimulatedNetwork::Events e;
    e.loaded = [&listener](const std::string& location) {
        if (listener) listener->onChartboostCached(location);
    };
    e.loadFailed = [&listener](const std::string& location) {
        if (listener) listener->onChartboostFailedToLoad(location, SimulatedChartboost::kNoAdFound);
    };
    // With no delegate to ask, the network displays.
    e.shouldDisplay = [&listener](const std::string& location) {
        return listener ? listener->onChartboostShouldDisplay(location) : true;
    };
    e.presented = [&listener](const std::string& location) {
        if (listener) listener->onChartboostDisplay(location);
    };
    e.rewarded = [&listener](const std::string& location) {
        if (listener) listener->onChartboostReward(location, 1);
    };
    e.dismissed = [&listener](const std::string& location) {
        if (listener) listener->onChartboostDismiss(location);
        if (listener) listener->onChartboostClose(location);
    };
    e.showFailed = [&listener](const std::string& location) {
        // A refused show arrives through the same call-back and code as a failed load, so the
        // listener cannot tell them apart by the arguments.
        if (listener) listener->onChartboostFailedToLoad(location, SimulatedChartboost::kNoAdFound);
    };
    return e;
}

/// One log line saying whether the deployment values are there; the values
/// themselves are never written anywhere.
void logConfigured(Director& director, const char* network, std::initializer_list<const char*> keys) {
    std::string missing;
    for (const char* key : keys) {
        // A key set to an empty value counts as missing too. Names are joined with ", " from the
        // second one on.
        if (director.settings().get(key).empty()) missing += missing.empty() ? key : std::string(", ") + key;
    }
    if (missing.empty())
        director.log().debugf("%s: configured", network);
    else
        director.log().debugf("%s: not configured (missing in the settings: %s)", network, missing.c_str());
}

}  // namespace

// listener_ is declared before network_, so it is initialised when its reference is taken and
// outlives the lambdas using it. The network also keeps this as its scheduler owner, which ties it
// to the plug-in's address.
SimulatedAdMob::SimulatedAdMob(Director& director, const AdsOption& spec)
    : director_(director), network_(director, this, Network::AdMob, "admob", spec, admobEvents(listener_)) {}

void SimulatedAdMob::init() { logConfigured(director_, "admob", {"admob.app_id"}); }

SimulatedChartboost::SimulatedChartboost(Director& director, const AdsOption& spec)
    : director_(director),
      network_(director, this, Network::Chartboost, "chartboost", spec, chartboostEvents(listener_)) {}

void SimulatedChartboost::init() {
    logConfigured(director_, "chartboost", {"chartboost.app_id", "chartboost.app_signature"});
}

bool installSimulated(Director& director, const std::string& spec, std::string& error) {
    // Parsing comes first, so a malformed spec returns before setAdPlugins is reached.
    auto parsed = parseAdsOption(spec, error);
    if (!parsed) return false;
    director.setAdPlugins(std::make_unique<SimulatedAdMob>(director, *parsed),
                          std::make_unique<SimulatedChartboost>(director, *parsed),
                          std::make_unique<SimulatedAdsLayer>());
    return true;
}

// The cast works on a pointer because a failed dynamic_cast to a reference would throw instead of
// giving nullptr.
SimulatedAdMob* simulatedAdMob(Director& director) { return dynamic_cast<SimulatedAdMob*>(&director.admob()); }

SimulatedChartboost* simulatedChartboost(Director& director) {
    return dynamic_cast<SimulatedChartboost*>(&director.chartboost());
}

}  // namespace engine::ads
