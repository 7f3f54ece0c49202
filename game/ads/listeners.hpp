#pragma once
// The four ad listener classes. Listeners are never destroyed, so each class
// has one process-wide instance that every scene installs again; a fresh
// pair per scene would only leak.
//
//   director.admob().setListener(&IMListener::Shared());
//   director.chartboost().setListener(&IMListener1::Shared());
#include "engine/ads/ad_plugins.hpp"

/// AdMob events on the menu screens.
class IMListener : public engine::ads::AdMobListener {
public:
    static IMListener& Shared();
    void adViewDidFailToReceiveAdWithError(const std::string& name, const std::string& msg) override;
    void reward(const std::string& name, const std::string& currency, double amount) override;
};

/// Chartboost events on the menu screens.
class IMListener1 : public engine::ads::ChartboostListener {
public:
    static IMListener1& Shared();
    bool onChartboostShouldDisplay(const std::string& location) override;
    void onChartboostReward(const std::string& location, int reward) override;
};

/// AdMob events in the play scene.
class IMListener9 : public engine::ads::AdMobListener {
public:
    static IMListener9& Shared();
    void adViewDidFailToReceiveAdWithError(const std::string& name, const std::string& msg) override;
    void reward(const std::string& name, const std::string& currency, double amount) override;
};

/// Chartboost events in the play scene.
class IMListener10 : public engine::ads::ChartboostListener {
public:
    static IMListener10& Shared();
    bool onChartboostShouldDisplay(const std::string& location) override;
    void onChartboostReward(const std::string& location, int reward) override;
};
