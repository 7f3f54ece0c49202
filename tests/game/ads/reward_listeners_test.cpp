// The four listeners: how a watched video becomes a hint in each context,
// that a closed one becomes nothing, and the re-cache timer of failed AdMob
// loads.
#include <gtest/gtest.h>

#include "ads_fixture.hpp"
#include "game/ads/ad_names.hpp"
#include "game/ads/listeners.hpp"
#include "game/ads/reward_video.hpp"
#include "game/app/store_keys.hpp"
#include "game/desktop/desktop_connectivity.hpp"

namespace {

class Reward_Listeners : public Ads_Fixture {
protected:
    void Set_Hints(int n) {
        director().store().setInteger(Store_Key::NHINTS, n);
        director().store().flush();
        Normal_Hints = n;
    }
    int Stored_Hints() { return director().store().getInteger(Store_Key::NHINTS); }
    /// Caches as a scene does, waits for the loads, asks for a video and lets
    /// it play out (5 s by default).
    void Watch_Video() {
        director().networkStatus().setAnswer(engine::NetworkStatus::Answer::Online);
        Register_Desktop_Connectivity(director().bridge(), director().networkStatus());
        director().admob().cache(Ad_Name::REWARDED);
        director().chartboost().cache(Ad_Name::LEVEL_COMPLETE);
        harness->advance(2);
        Rewarded_Video_Request(nullptr);
        harness->advance(6);
    }
    /// Makes only the given network's rewarded placement fill.
    static const char* Only(bool chartboost) { return chartboost ? "admob.rewarded=none" : "chartboost=none"; }
    int Videos_Shown() { return admob().stats().videosShown + chartboost().stats().videosShown; }
};

class Menu_Reward_By_Network : public Reward_Listeners, public ::testing::WithParamInterface<bool> {};

// From the main menu a watched video adds one stored hint, whichever network.
TEST_P(Menu_Reward_By_Network, WatchedVideoAddsOneStoredHint) {
    bool chartboost = GetParam();
    Install(Only(chartboost));
    Install_Menu_Listeners();
    Set_Hints(4);
    Watch_Video();
    ASSERT_EQ(Videos_Shown(), 1);
    EXPECT_EQ(chartboost ? this->chartboost().stats().rewards : admob().stats().rewards, 1);
    EXPECT_EQ(Stored_Hints(), 5);
    EXPECT_EQ(Normal_Hints, 5);
    EXPECT_EQ(director().store().pendingWrites(), 0u) << "the hint must be flushed at once";
    EXPECT_TRUE(is_Reward_comp);
    EXPECT_TRUE(harness->messages().empty());
}

INSTANTIATE_TEST_SUITE_P(BothNetworks, Menu_Reward_By_Network, ::testing::Values(false, true),
                         [](const auto& param_info) { return param_info.param ? "Chartboost" : "AdMob"; });

struct Play_Case {
    bool chartboost;
    int hints_type;
};

class Play_Reward_By_Context : public Reward_Listeners, public ::testing::WithParamInterface<Play_Case> {};

// In play the reason decides: the hint shop's video (1) adds a hint with a
// message; the level-complete gift's (6) only reports the reward, because the
// gift already granted its hint.
TEST_P(Play_Reward_By_Context, RewardFollowsTheReason) {
    const Play_Case& c = GetParam();
    Install(Only(c.chartboost));
    Install_Play_Listeners();
    Set_Hints(4);
    is_HINTS_TYPE1 = c.hints_type;
    Watch_Video();
    ASSERT_EQ(Videos_Shown(), 1);
    EXPECT_TRUE(is_Reward_comp);
    if (c.hints_type == 1) {
        EXPECT_EQ(Stored_Hints(), 5);
        EXPECT_EQ(Normal_Hints, 5);
        ASSERT_EQ(harness->messages().size(), 1u);
        EXPECT_EQ(harness->messages().at(0).text, "You have Earned 1 Normal Hint");
        EXPECT_EQ(harness->messages().at(0).title, "Reward");
    } else {
        EXPECT_EQ(Stored_Hints(), 4);
        EXPECT_TRUE(harness->messages().empty());
    }
    // Only AdMob's play listener writes the reason to the log.
    std::string line = "===================" + std::to_string(c.hints_type);
    EXPECT_EQ(Count_Log(line), c.chartboost ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(Table, Play_Reward_By_Context,
                         ::testing::Values(Play_Case{false, 1}, Play_Case{false, 6}, Play_Case{true, 1},
                                           Play_Case{true, 6}));

struct Closed_Case {
    bool chartboost;
    bool play;  // play listeners with the hint shop's reason, else menu listeners
};

class Closed_Early : public Reward_Listeners, public ::testing::WithParamInterface<Closed_Case> {};

// A video the player closes early grants nothing anywhere.
TEST_P(Closed_Early, GrantsNothing) {
    const Closed_Case& c = GetParam();
    Install(std::string(Only(c.chartboost)) + ",all=close:2");
    if (c.play) {
        Install_Play_Listeners();
        is_HINTS_TYPE1 = 1;
    } else {
        Install_Menu_Listeners();
    }
    Set_Hints(4);
    Watch_Video();
    ASSERT_EQ(Videos_Shown(), 1);
    EXPECT_EQ(Stored_Hints(), 4);
    EXPECT_EQ(Normal_Hints, 4);
    EXPECT_FALSE(is_Reward_comp);
    EXPECT_TRUE(harness->messages().empty());
}

INSTANTIATE_TEST_SUITE_P(Table, Closed_Early,
                         ::testing::Values(Closed_Case{false, false}, Closed_Case{true, false},
                                           Closed_Case{false, true}, Closed_Case{true, true}));

// --- re-cache timer ------------------------------------------------------------

// Two failures on one listener within 6 s: the pending timer restarts and
// keeps its first action, so one retry comes 6 s after the second failure,
// for the placement that failed first.
TEST_F(Reward_Listeners, TwoFailuresWithinSixSecondsGiveOneRetryOfTheFirst) {
    Install("admob=none+delay:0.5");
    director().admob().setListener(&IMListener9::Shared());
    director().admob().cache(Ad_Name::GAMEOVER);  // fails at 0.5 s
    harness->advance(2);
    director().admob().cache(Ad_Name::REWARDED);  // fails at 2.5 s
    harness->advance(6.4);                        // 8.4 s
    EXPECT_EQ(Count_Log("cache gameover again"), 0) << "the first timer must have been restarted";
    harness->advance(0.2);  // 8.6 s
    EXPECT_EQ(Count_Log("cache gameover again"), 1);
    EXPECT_EQ(Count_Log("cache rewarded again"), 0);
    // The retry fails again at 9.0 s and is retried at 15.0 s.
    harness->advance(6.3);  // 14.9 s
    EXPECT_EQ(Count_Log("cache gameover again"), 1);
    harness->advance(0.2);  // 15.1 s
    EXPECT_EQ(Count_Log("cache gameover again"), 2);
    EXPECT_EQ(Count_Log("cache rewarded again"), 0);
    EXPECT_EQ(admob().stats().loadsStarted, 4);
}

// A placement that keeps failing is retried about every 6 s, as long as it fails.
TEST_F(Reward_Listeners, KeepsRetryingAFailingPlacement) {
    Install("admob.gameover=none+delay:0");
    director().admob().setListener(&IMListener::Shared());
    director().admob().cache(Ad_Name::GAMEOVER);
    harness->advance(0.5);
    for (int k = 1; k <= 5; ++k) {
        harness->advance(6);
        EXPECT_EQ(Count_Log("cache gameover again"), k) << "after " << 6 * k + 0.5 << " s";
    }
}

// The timer belongs to the listener: it fires after a scene change replaced
// or removed the listener. What happens to the retry's own failure then
// depends on who listens.
TEST_F(Reward_Listeners, TimerOfAReplacedOrRemovedListenerStillFires) {
    for (bool removed : {false, true}) {
        SCOPED_TRACE(removed ? "removed" : "replaced");
        TearDown();
        SetUp();
        Install("admob=none+delay:0.5");
        director().admob().setListener(&IMListener::Shared());
        director().admob().cache(Ad_Name::GAMEOVER);
        harness->advance(1);
        if (removed)
            director().admob().removeListener();
        else
            director().admob().setListener(&IMListener9::Shared());
        harness->advance(6);  // 7 s: the menu listener's timer has fired at 6.5 s
        EXPECT_EQ(Count_Log("cache gameover again"), 1);
        harness->advance(7);  // 14 s
        EXPECT_EQ(Count_Log("cache gameover again"), removed ? 1 : 2);
    }
}

// Each listener has its own timer: a failure on the play listener must not
// restart the menu listener's pending retry.
TEST_F(Reward_Listeners, ListenersHaveTheirOwnTimers) {
    // The retried "gameover" fills, so its retry cannot fail into the play
    // listener and restart that one's timer.
    Install("admob=delay:0.5,admob.gameover=fail:1,admob.rewarded=none");
    director().admob().setListener(&IMListener::Shared());
    director().admob().cache(Ad_Name::GAMEOVER);  // menu listener fails at 0.5 s
    harness->advance(1);
    director().admob().setListener(&IMListener9::Shared());
    director().admob().cache(Ad_Name::REWARDED);  // play listener fails at 1.5 s
    harness->advance(6.6);                        // 7.6 s: both timers have fired
    EXPECT_EQ(Count_Log("cache gameover again"), 1);
    EXPECT_EQ(Count_Log("cache rewarded again"), 1);
}

// Installing a listener again (the next scene, or the same level restarted)
// starts a retry of its own: the earlier pending one is neither restarted
// nor taken over, in the menus and in play alike.
TEST_F(Reward_Listeners, EachInstallationHasItsOwnRetry) {
    for (bool play : {false, true}) {
        SCOPED_TRACE(play ? "play" : "menus");
        TearDown();
        SetUp();
        // Each placement fails once, so the retries fill and fail no further.
        Install("admob=delay:0.5,admob.gameover=fail:1,admob.rewarded=fail:1");
        const auto install = play ? &Install_Play_Listeners : &Install_Menu_Listeners;
        install();
        director().admob().cache(Ad_Name::REWARDED);  // fails at 0.5 s
        harness->advance(1);
        install();
        director().admob().cache(Ad_Name::GAMEOVER);  // fails at 1.5 s
        harness->advance(5.6);                        // 6.6 s
        EXPECT_EQ(Count_Log("cache rewarded again"), 1);
        EXPECT_EQ(Count_Log("cache gameover again"), 0);
        harness->advance(1);  // 7.6 s
        EXPECT_EQ(Count_Log("cache gameover again"), 1);
        EXPECT_EQ(Count_Log("cache rewarded again"), 1);
    }
}

// Chartboost load failures are left alone.
TEST_F(Reward_Listeners, ChartboostFailuresAreNotRetried) {
    Install("chartboost=none");
    Install_Menu_Listeners();
    director().chartboost().cache(Ad_Name::LEVEL_COMPLETE);
    harness->advance(20);
    EXPECT_EQ(Count_Log_Containing("again"), 0);
    EXPECT_EQ(chartboost().stats().loadsStarted, 1);
}

// The interstitial is cached and retried, the banner hidden, videos are
// watched in both contexts: still nothing but rewarded videos is ever shown.
TEST_F(Reward_Listeners, NoInterstitialOrBannerIsEverShown) {
    Install("admob.gameover=fail:2+delay:0.5");
    Install_Menu_Listeners();
    director().admob().cache(Ad_Name::GAMEOVER);
    director().admob().hide(Ad_Name::HOME);
    Watch_Video();
    Install_Play_Listeners();
    director().admob().hide(Ad_Name::HOME);
    director().admob().cache(Ad_Name::GAMEOVER);
    is_HINTS_TYPE1 = 1;
    Watch_Video();
    harness->advance(20);
    EXPECT_EQ(admob().stats().videosShown, 2);
    EXPECT_GE(Count_Log("cache gameover again"), 1);
    EXPECT_TRUE(director().admob().isAvailable(Ad_Name::GAMEOVER));
    EXPECT_EQ(admob().stats().nonRewardedShows, 0);
    EXPECT_EQ(chartboost().stats().nonRewardedShows, 0);
    EXPECT_EQ(Count_Log_Containing("refused"), 0);
}

}  // namespace
