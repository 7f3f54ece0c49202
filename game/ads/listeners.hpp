#pragma once
// The four ad listener classes. Listeners are never destroyed, so each class
// has one process-wide instance that every scene installs again; a fresh
// pair per scene would only leak.
//
//   director.admob().setListener(&IMListener::Shared());
//   director.chartboost().setListener(&IMListener1::Shared());
#include <string>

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

/// Menu reward: is_Reward_comp set, one more normal hint stored and flushed.
void Menu_Reward();

/// Play reward: is_Reward_comp set; with is_HINTS_TYPE1 at 1 also one more
/// normal hint (stored, flushed) and "You have Earned 1 Normal Hint".
void Play_Reward();

/// After an AdMob load failure of `placement`: a one-shot "once" timer of
/// `listener`, 6 s later, logs "cache %s again" and caches it again. A
/// pending "once" of the same listener is restarted and keeps its first
/// placement.
void Start_Recache_Timer(const void* listener, const std::string& placement);

/// Delay of the re-cache timer, seconds.
inline constexpr float RECACHE_DELAY = 6.0f;
