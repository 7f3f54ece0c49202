#pragma once
// The four ad listener classes. Listeners are never destroyed, so each class
// has one process-wide instance that every scene installs again; a fresh
// pair per scene would only leak. Each installation still behaves as a fresh
// listener would: the failed loads after it share a retry timer of their own,
// apart from the retries still pending from earlier scenes.
//
// ```cpp
//   Install_Menu_Listeners();   // Main_Screen, Bunch_Screen, Level_Screen
//   Install_Play_Listeners();   // Game_Play3
// ```
#include <string>

#include "engine/ads/ad_plugins.hpp"

/// An AdMob listener that retries a failed load 6 s later (see
/// Start_Recache_Timer), one timer per installation.
class Recaching_AdMob_Listener : public engine::ads::AdMobListener {
public:
    /// A scene installs this listener anew: later failures get a timer of
    /// their own, earlier pending ones keep theirs.
    void Begin_Installation() { ++Installation; }
    void adViewDidFailToReceiveAdWithError(const std::string& name, const std::string& msg) override;

private:
    unsigned Installation = 0;
};

/// AdMob events on the menu screens.
class IMListener : public Recaching_AdMob_Listener {
public:
    static IMListener& Shared();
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
class IMListener9 : public Recaching_AdMob_Listener {
public:
    static IMListener9& Shared();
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

/// Installs IMListener and IMListener1 as a menu screen's fresh pair.
void Install_Menu_Listeners();
/// Installs IMListener9 and IMListener10 as the play scene's fresh pair.
void Install_Play_Listeners();

/// After an AdMob load failure of `placement`: a one-shot "once" timer of
/// `listener`'s installation `installation`, 6 s later, logs "cache %s
/// again" and caches it again. A pending timer of the same installation is
/// restarted and keeps its first placement.
void Start_Recache_Timer(const void* listener, unsigned installation, const std::string& placement);

/// Delay of the re-cache timer, seconds.
inline constexpr float RECACHE_DELAY = 6.0f;
