#pragma once
// Ad plug-ins: the two rewarded-video networks the game can reach.
//
// ```cpp
//   static engine::ads::AdMobListener myListener;  // outlives its installation
//   engine::ads::AdMobPlugin& admob = engine::Director::instance().admob();
//   admob.setListener(&myListener);          // not owned
//   admob.cache("rewarded");
//   if (admob.isAvailable("rewarded")) admob.show("rewarded");
// ```
//
// Events arrive on the main thread (from the director's frame loop), in the
// order real networks send them. Listener objects are not owned by the
// plug-in; whoever installs one keeps it alive while it is installed.
#include <string>

namespace engine::ads {

/// AdMob-side events, in the order the plug-in declares them.
class AdMobListener {
public:
    virtual ~AdMobListener() = default;
    virtual void adViewDidReceiveAd(const std::string& name) { (void)name; }
    virtual void adViewDidFailToReceiveAdWithError(const std::string& name, const std::string& msg) {
        (void)name;
        (void)msg;
    }
    virtual void adViewWillPresentScreen(const std::string& name) { (void)name; }
    virtual void adViewDidDismissScreen(const std::string& name) { (void)name; }
    virtual void adViewWillDismissScreen(const std::string& name) { (void)name; }
    virtual void reward(const std::string& name, const std::string& currency, double amount) {
        (void)name;
        (void)currency;
        (void)amount;
    }
    virtual void adViewDidFailToPresentWithError(const std::string& name, const std::string& msg) {
        (void)name;
        (void)msg;
    }
};

/// Chartboost-side events, in the order the plug-in declares them.
class ChartboostListener {
public:
    virtual ~ChartboostListener() = default;
    virtual void onChartboostCached(const std::string& location) { (void)location; }
    virtual bool onChartboostShouldDisplay(const std::string& location) {
        (void)location;
        return true;
    }
    virtual void onChartboostDisplay(const std::string& location) { (void)location; }
    virtual void onChartboostDismiss(const std::string& location) { (void)location; }
    virtual void onChartboostClose(const std::string& location) { (void)location; }
    virtual void onChartboostReward(const std::string& location, int reward) {
        (void)location;
        (void)reward;
    }
    virtual void onChartboostFailedToLoad(const std::string& location, int error) {
        (void)location;
        (void)error;
    }
};

class AdMobPlugin {
public:
    virtual ~AdMobPlugin() = default;
    virtual void init() = 0;
    virtual void cache(const std::string& name) = 0;
    virtual bool isAvailable(const std::string& name) = 0;
    virtual void show(const std::string& name) = 0;
    virtual void hide(const std::string& name) = 0;
    virtual void setListener(AdMobListener* listener) = 0;
    virtual void removeListener() = 0;
    virtual AdMobListener* listener() const = 0;
};

class ChartboostPlugin {
public:
    virtual ~ChartboostPlugin() = default;
    virtual void init() = 0;
    virtual void cache(const std::string& location) = 0;
    virtual bool isAvailable(const std::string& location) = 0;
    virtual void show(const std::string& location) = 0;
    virtual void setListener(ChartboostListener* listener) = 0;
    virtual void removeListener() = 0;
    virtual ChartboostListener* listener() const = 0;
};

/// The plug-ins' shared ads layer, initialised after both plug-ins.
class AdsLayer {
public:
    virtual ~AdsLayer() = default;
    virtual void init() = 0;
};

}  // namespace engine::ads
