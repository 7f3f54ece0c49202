// The simulated networks behind the ad plug-ins: load outcomes, the order and
// timing of events, the listener that receives them, the test-ad overlay and
// the refusal to show anything but rewarded videos.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/backend/headless/headless_platform.hpp"
#include "engine/backend/simulated_ads/ad_overlay.hpp"
#include "engine/backend/simulated_ads/simulated_ads.hpp"
#include "engine/scene/scene.hpp"

namespace {

using engine::ads::AdOverlay;

/// A headless director with the simulated networks installed and the
/// placement kinds a deployment's settings give, and the log to read.
class Ads_Fixture : public ::testing::Test {
protected:
    // The placement kinds go in before a test calls Install. They decide what show() accepts: only
    // a placement of kind "rewarded" puts a video up, as the refused "home" and "gameover" shows
    // below prove.
    void SetUp() override {
        engine::headless::HarnessConfig config;
        config.inMemoryStore = true;
        harness = std::make_unique<engine::headless::Harness>(config);
        engine::Settings& settings = director().settings();
        settings.set("admob.kind.home", "banner");
        settings.set("admob.kind.gameover", "interstitial");
        settings.set("admob.kind.rewarded", "rewarded");
        settings.set("chartboost.kind.Level Complete", "rewarded");
    }
    // Listeners are removed while the derived fixture's recorder still exists. TearDown runs
    // before the fixture's members are destroyed, so the plug-ins never keep a pointer to a dead
    // recorder while the harness shuts down.
    void TearDown() override {
        director().admob().removeListener();
        director().chartboost().removeListener();
        harness.reset();
    }

    /// Installs the simulated networks behaving as `spec` says.
    void Install(const std::string& spec) {
        std::string error;
        // An ASSERT macro needs a function returning void, so Install hands nothing back. On
        // failure it leaves here, before the init calls, and the parser's message is printed
        // beside the spec.
        ASSERT_TRUE(engine::ads::installSimulated(director(), spec, error)) << spec << ": " << error;
        director().admob().init();
        director().chartboost().init();
        director().adsLayer().init();
    }

    engine::Director& director() { return harness->director(); }
    // The lookup result is dereferenced at once, so a successful Install must come before any use
    // of admob() or chartboost().
    engine::ads::SimulatedAdMob& admob() { return *engine::ads::simulatedAdMob(director()); }
    engine::ads::SimulatedChartboost& chartboost() { return *engine::ads::simulatedChartboost(director()); }

    /// Log lines equal to `line` so far.
    long Count_Log(const std::string& line) {
        // Holding one reference keeps begin and end on the same container, which two separate
        // lines() calls would not promise if they returned copies.
        const auto& lines = harness->log().lines();
        return std::count(lines.begin(), lines.end(), line);
    }
    /// Log lines containing `part` so far.
    long Count_Log_Containing(const std::string& part) {
        const auto& lines = harness->log().lines();
        return std::count_if(lines.begin(), lines.end(),
                             [&](const std::string& l) { return l.find(part) != std::string::npos; });
    }

    // Owns the director and all that hangs on it. Everything reached through director() is valid
    // only between SetUp and the reset in TearDown.
    std::unique_ptr<engine::headless::Harness> harness;
};

/// Writes down every event of both networks as "<event> <name>".
class Recorder : public engine::ads::AdMobListener, public engine::ads::ChartboostListener {
public:
    std::vector<std::string> events;
    // The answer given to onChartboostShouldDisplay. A test sets it to false to decline the ad.
    bool display = true;

    void adViewDidReceiveAd(const std::string& n) override { events.push_back("received " + n); }
    void adViewDidFailToReceiveAdWithError(const std::string& n, const std::string& msg) override {
        // The message text itself is not recorded, only its absence. An expected "failed rewarded"
        // therefore also proves that the network supplied a message, since an empty one would add
        // the suffix and break the comparison.
        events.push_back("failed " + n + (msg.empty() ? " (no message)" : ""));
    }
    void adViewWillPresentScreen(const std::string& n) override { events.push_back("willPresent " + n); }
    void adViewDidDismissScreen(const std::string& n) override { events.push_back("didDismiss " + n); }
    void adViewWillDismissScreen(const std::string& n) override { events.push_back("willDismiss " + n); }
    void reward(const std::string& n, const std::string& currency, double amount) override {
        // The cast drops any fraction, so an amount of 1.0 is written as "1" and the expected
        // strings need no decimals.
        events.push_back("reward " + n + " " + currency + " " + std::to_string(static_cast<int>(amount)));
    }
    void adViewDidFailToPresentWithError(const std::string& n, const std::string&) override {
        events.push_back("failToPresent " + n);
    }

    void onChartboostCached(const std::string& l) override { events.push_back("cached " + l); }
    bool onChartboostShouldDisplay(const std::string& l) override {
        // The question is recorded before it is answered, so a declined ad still leaves a
        // "shouldDisplay" entry in the list.
        events.push_back("shouldDisplay " + l);
        return display;
    }
    void onChartboostDisplay(const std::string& l) override { events.push_back("display " + l); }
    void onChartboostDismiss(const std::string& l) override { events.push_back("dismiss " + l); }
    void onChartboostClose(const std::string& l) override { events.push_back("close " + l); }
    void onChartboostReward(const std::string& l, int r) override {
        events.push_back("reward " + l + " " + std::to_string(r));
    }
    void onChartboostFailedToLoad(const std::string& l, int error) override {
        events.push_back("failedToLoad " + l + " " + std::to_string(error));
    }
};

using Events = std::vector<std::string>;

// One recorder listens to both networks, so their events land in a single list in the order they
// arrive. Listening is a separate step from Install, which lets a test load an ad first and record
// only what follows.
class Simulated_Network : public Ads_Fixture {
protected:
    void Listen() {
        director().admob().setListener(&recorder);
        director().chartboost().setListener(&recorder);
    }
    engine::ads::SimulatedNetwork& Net(bool chartboost) {
        // The parameter hides the accessor of the same name, so the member function has to be
        // reached through this->.
        return chartboost ? this->chartboost().network() : admob().network();
    }
    // Both names must match placements that SetUp marks as "rewarded", otherwise show() would be
    // refused.
    static const char* Place(bool chartboost) { return chartboost ? "Level Complete" : "rewarded"; }
    void Tap_Close() {
        // The rectangle is asked of the overlay for the current visible size and hit in its
        // middle, so the tap follows the button if the layout changes.
        engine::Rect r = AdOverlay::closeButtonRect(director().visibleSize());
        harness->tap({r.minX() + r.size.width / 2, r.minY() + r.size.height / 2});
    }
    Recorder recorder;
};

// Each network's events in the order its SDK sends them, and at the times
// the behaviour gives (load 1 s, video 3 s).
TEST_F(Simulated_Network, AdMobWatchedVideoEventsInOrderAndOnTime) {
    Install("admob=delay:1+video:3");
    Listen();
    director().admob().cache("rewarded");
    // The scheduler knows an owner only by its address, so the pointer must be that of the plug-in
    // object itself. The key is "load:" followed by the placement name.
    EXPECT_TRUE(director().scheduler().isScheduled(static_cast<const void*>(&admob()), "load:rewarded"))
        << "events are timers of the plug-in";
    // The two advances bracket the 1 s load: nothing may arrive by 0.9 s, and the ad must be there
    // by 1.1 s.
    harness->advance(0.9);
    EXPECT_FALSE(director().admob().isAvailable("rewarded"));
    EXPECT_EQ(recorder.events, Events{});
    harness->advance(0.2);
    EXPECT_TRUE(director().admob().isAvailable("rewarded"));
    EXPECT_EQ(recorder.events, Events{"received rewarded"});

    director().admob().show("rewarded");
    EXPECT_FALSE(director().admob().isAvailable("rewarded")) << "showing uses the loaded ad up";
    // The presenting event is checked after a step has run. That step also uses up a little of the
    // 3 s, hence the tolerance on secondsLeft().
    harness->step(1);
    EXPECT_EQ(recorder.events, (Events{"received rewarded", "willPresent rewarded"}));
    EXPECT_TRUE(admob().network().isVideoUp());
    EXPECT_NEAR(admob().network().secondsLeft(), 3.0, 0.05);
    // This stops just short of the end at about 2.9 s, and the next 0.2 s carries the video past 3
    // s. The reward must then come before both dismiss events.
    harness->advance(2.9);
    EXPECT_EQ(recorder.events.size(), 2u) << "no reward before the video's end";
    harness->advance(0.2);
    EXPECT_EQ(recorder.events, (Events{"received rewarded", "willPresent rewarded", "reward rewarded coins 1",
                                       "willDismiss rewarded", "didDismiss rewarded"}));
    EXPECT_FALSE(admob().network().isVideoUp());
    EXPECT_FALSE(director().admob().isAvailable("rewarded"));

    director().admob().cache("rewarded");
    harness->advance(1.1);
    EXPECT_TRUE(director().admob().isAvailable("rewarded")) << "a new cache loads the next ad";
}

TEST_F(Simulated_Network, ChartboostWatchedVideoEventsInOrder) {
    Install("chartboost=delay:0.5+video:2");
    Listen();
    director().chartboost().cache("Level Complete");
    harness->advance(0.6);
    ASSERT_TRUE(director().chartboost().isAvailable("Level Complete"));
    director().chartboost().show("Level Complete");
    harness->advance(2.2);
    // Chartboost asks before it displays, and its reward comes ahead of dismiss and close. The 2.2
    // s wait covers the whole 2 s video, so the full sequence is in the list by now.
    EXPECT_EQ(recorder.events,
              (Events{"cached Level Complete", "shouldDisplay Level Complete", "display Level Complete",
                      "reward Level Complete 1", "dismiss Level Complete", "close Level Complete"}));
    EXPECT_EQ(chartboost().stats().rewards, 1);
}

// A delegate that declines keeps the ad off the screen and cached.
TEST_F(Simulated_Network, ChartboostDeclinedDisplayShowsNothingAndKeepsTheAd) {
    Install("");
    Listen();
    recorder.display = false;
    director().chartboost().cache("Level Complete");
    harness->advance(2);
    director().chartboost().show("Level Complete");
    // The wait is long enough for a wrongly started video to show itself through further events,
    // not just through isVideoUp().
    harness->advance(6);
    EXPECT_EQ(recorder.events, (Events{"cached Level Complete", "shouldDisplay Level Complete"}));
    EXPECT_FALSE(chartboost().network().isVideoUp());
    EXPECT_TRUE(director().chartboost().isAvailable("Level Complete"));
}

struct Fill_Case {
    const char* spec;
    // Picks both the network and its rewarded placement, through Net and Place.
    bool chartboost;
    Events expected;  // after three cache-and-wait rounds
};

class Simulated_Fill : public Simulated_Network, public ::testing::WithParamInterface<Fill_Case> {};

// fail:N must fail exactly N loads, none every load, on the placement named.
TEST_P(Simulated_Fill, LoadOutcomesFollowTheBehaviour) {
    const Fill_Case& c = GetParam();
    Install(c.spec);
    Listen();
    // A load that succeeds ends the events, because caching a placement that already holds an ad
    // reports nothing new. With "chartboost=fail:1", round one fails, round two reports "cached"
    // and round three is silent, so two events are expected from three rounds.
    for (int round = 0; round < 3; ++round) {
        Net(c.chartboost).cache(Place(c.chartboost));
        harness->advance(2);
    }
    EXPECT_EQ(recorder.events, c.expected) << c.spec;
}

// A spec may name one placement, one network or "all". "admob.gameover=none" leaves "rewarded"
// loading normally, "fail:2" fails rounds one and two and fills the third, and "fail" without a
// number fails all three rounds.
INSTANTIATE_TEST_SUITE_P(
    Table, Simulated_Fill,
    ::testing::Values(
        Fill_Case{"admob.rewarded=fail:2", false, {"failed rewarded", "failed rewarded", "received rewarded"}},
        Fill_Case{"admob=none", false, {"failed rewarded", "failed rewarded", "failed rewarded"}},
        Fill_Case{"admob.gameover=none", false, {"received rewarded"}},
        Fill_Case{"chartboost=fail:1", true, {"failedToLoad Level Complete 6", "cached Level Complete"}},
        Fill_Case{"all=fail",
                  true,
                  {"failedToLoad Level Complete 6", "failedToLoad Level Complete 6", "failedToLoad Level Complete 6"}},
        Fill_Case{"", true, {"cached Level Complete"}}));

// Events go to the listener installed when they are delivered, not when the
// load began; with none installed they are dropped.
TEST_F(Simulated_Network, EventsGoToTheListenerInstalledAtDelivery) {
    Install("admob=delay:1");
    director().admob().cache("rewarded");
    // Half of the 1 s load has passed with no listener set. The recorder is installed at 0.5 s,
    // and the event due at 1 s reaches it during the next advance.
    harness->advance(0.5);
    director().admob().setListener(&recorder);
    harness->advance(1);
    EXPECT_EQ(recorder.events, Events{"received rewarded"});

    director().admob().removeListener();
    director().admob().cache("gameover");
    harness->advance(2);
    EXPECT_EQ(recorder.events, Events{"received rewarded"});
    EXPECT_TRUE(director().admob().isAvailable("gameover")) << "a dropped event still loads the ad";
}

struct Close_Case {
    bool chartboost;
    bool by_tap;  // else the player's behaviour closes after 1 s
    Events expected;
};

class Simulated_Close : public Simulated_Network, public ::testing::WithParamInterface<Close_Case> {};

// A video closed before its end sends the dismiss events and no reward.
TEST_P(Simulated_Close, ClosedEarlyGivesNoReward) {
    const Close_Case& c = GetParam();
    // The tap row gets no close time, so only the tap can end the video early. The other row
    // closes by itself after 1 s.
    Install(c.by_tap ? "all=delay:0.5" : "all=delay:0.5+close:1");
    Net(c.chartboost).cache(Place(c.chartboost));
    harness->advance(1);
    // Listening starts after the load, so its event is dropped and the expected lists begin with
    // the show.
    Listen();
    Net(c.chartboost).show(Place(c.chartboost));
    harness->advance(0.5);
    ASSERT_TRUE(Net(c.chartboost).isVideoUp());
    if (c.by_tap) Tap_Close();
    // In the timed row 0.5 s have already passed, and 0.6 s more takes it beyond the 1 s close. A
    // tap needs only a moment to take effect.
    harness->advance(c.by_tap ? 0.1 : 0.6);
    EXPECT_FALSE(Net(c.chartboost).isVideoUp());
    // Running on well past the close catches a reward or a second dismissal that arrives late.
    harness->advance(6);
    EXPECT_EQ(recorder.events, c.expected);
    EXPECT_EQ(Net(c.chartboost).stats().rewards, 0);
    EXPECT_EQ(Net(c.chartboost).stats().closedEarly, 1);
}

// For each network the timed row and the tap row expect the same events: how the video was closed
// must not show in what the listener receives.
INSTANTIATE_TEST_SUITE_P(
    Table, Simulated_Close,
    ::testing::Values(Close_Case{false, false, {"willPresent rewarded", "willDismiss rewarded", "didDismiss rewarded"}},
                      Close_Case{false, true, {"willPresent rewarded", "willDismiss rewarded", "didDismiss rewarded"}},
                      Close_Case{true,
                                 false,
                                 {"shouldDisplay Level Complete", "display Level Complete", "dismiss Level Complete",
                                  "close Level Complete"}},
                      Close_Case{true,
                                 true,
                                 {"shouldDisplay Level Complete", "display Level Complete", "dismiss Level Complete",
                                  "close Level Complete"}}));

// A close time past the video's end is no early close: the player sees it out.
TEST_F(Simulated_Network, CloseAfterTheEndStillRewards) {
    // The video ends at 1 s, long before the close time of 5 s, so by 1.2 s the reward must have
    // been counted.
    Install("admob=delay:0+video:1+close:5");
    Listen();
    director().admob().cache("rewarded");
    harness->advance(0.2);
    director().admob().show("rewarded");
    harness->advance(1.2);
    EXPECT_EQ(admob().stats().rewards, 1);
}

// While the test ad is up the game underneath must not react to touches.
TEST_F(Simulated_Network, OverlayTakesEveryTouchWhileUp) {
    Install("admob=delay:0.5+video:3");
    int scene_touches = 0;
    auto scene = std::make_unique<engine::Scene>();
    ASSERT_TRUE(scene->init());
    engine::TouchListener listener;
    listener.onBegan = [&](const engine::Touch&) {
        ++scene_touches;
        return true;
    };
    scene->setTouchListener(listener);
    director().runWithScene(std::move(scene));
    harness->step(1);

    // A control tap before the ad shows that the scene does receive touches. Without it, an
    // unchanged count later would prove nothing.
    harness->tap({512, 384});
    EXPECT_EQ(scene_touches, 1);

    director().admob().cache("rewarded");
    harness->advance(1);
    director().admob().show("rewarded");
    harness->step(1);
    ASSERT_TRUE(admob().network().overlay().isActive());
    // None of these points may lie on the close button, or the isVideoUp() check below would fail.
    // The drag that follows sends each touch phase separately, which a tap does not cover.
    for (engine::Vec2 p : {engine::Vec2{512, 384}, engine::Vec2{0, 0}, engine::Vec2{1023, 767}}) harness->tap(p);
    harness->touch(engine::TouchPhase::Began, {100, 100});
    harness->touch(engine::TouchPhase::Moved, {120, 100});
    harness->touch(engine::TouchPhase::Ended, {120, 100});
    EXPECT_EQ(scene_touches, 1) << "the scene got a touch meant for the ad";
    EXPECT_TRUE(admob().network().isVideoUp()) << "only the close button closes";

    harness->advance(3);
    EXPECT_FALSE(admob().network().isVideoUp());
    harness->tap({512, 384});
    EXPECT_EQ(scene_touches, 2) << "touches come back to the scene after the ad";
    EXPECT_EQ(admob().stats().rewards, 1);
}

// The overlay draws a dimmed screen, texts and the button every frame it is
// up, and nothing once the video has ended.
TEST_F(Simulated_Network, OverlayDrawsOnlyWhileUp) {
    Install("admob=delay:0+video:1");
    auto scene = std::make_unique<engine::Scene>();
    ASSERT_TRUE(scene->init());
    director().runWithScene(std::move(scene));
    // The statistics display must be off because the last check expects no text at all to be drawn
    // once the ad has gone.
    director().setDisplayStats(false);
    director().admob().cache("rewarded");
    harness->step(2);
    director().admob().show("rewarded");
    harness->step(2);
    auto& renderer = harness->platform().countingRenderer();
    // The renderer's counters keep growing, so each check compares the values before and after a
    // single step.
    unsigned long fills = renderer.fills, texts = renderer.texts;
    harness->step(1);
    EXPECT_GE(renderer.fills - fills, 2u) << "dimmer and close button";
    EXPECT_GE(renderer.texts - texts, 3u) << "caption, countdown, X";
    harness->advance(1.1);
    fills = renderer.fills;
    texts = renderer.texts;
    harness->step(1);
    EXPECT_EQ(renderer.texts - texts, 0u);
}

// Interstitials and banners are never shown: a call is refused, logged as an
// error and counted, and nothing reaches the listener or the screen.
TEST_F(Simulated_Network, NonRewardedShowIsRefusedLoggedAndCounted) {
    Install("all=delay:0");
    Listen();
    director().admob().cache("gameover");
    director().admob().cache("home");
    harness->step(2);
    // The loads have reported their events by now. Clearing them leaves the final comparison to
    // cover only the refused calls.
    recorder.events.clear();
    director().admob().show("gameover");
    director().admob().show("home");
    // Hiding a banner is not a show: it adds nothing to the count of two and sends no event.
    director().admob().hide("home");
    harness->advance(1);
    EXPECT_EQ(admob().stats().nonRewardedShows, 2);
    EXPECT_EQ(Count_Log_Containing("show('gameover') of an interstitial refused"), 1);
    EXPECT_EQ(Count_Log_Containing("show('home') of a banner refused"), 1);
    EXPECT_EQ(recorder.events, Events{});
    EXPECT_FALSE(admob().network().isVideoUp());
    EXPECT_TRUE(director().admob().isAvailable("gameover")) << "a refused show uses nothing up";

    // The run's summary, written when the plug-ins go, carries the count.
    director().setAdPlugins(nullptr, nullptr, nullptr);
    // "Shows refused" and "interstitial or banner shows" are separate counters, so the two calls
    // above appear only in the second. The two loads are "gameover" and "home", both filled.
    // Checks that use admob() come earlier because the plug-in is gone by this point.
    EXPECT_EQ(Count_Log("admob: 2 loads (2 filled, 0 failed), 0 videos shown, 0 rewarded, 0 closed early, "
                        "0 shows refused, 2 interstitial or banner shows"),
              1);
}

// Asking for an ad that has not loaded fails softly, with no screen.
TEST_F(Simulated_Network, ShowWithNothingLoadedFailsToPresent) {
    Install("admob=none");
    Listen();
    // Nothing was ever cached here, so the show has no ad to use. The failure reaches the listener
    // as an event, without a video going up.
    director().admob().show("rewarded");
    harness->step(2);
    EXPECT_EQ(recorder.events, Events{"failToPresent rewarded"});
    EXPECT_FALSE(admob().network().isVideoUp());
}

// Deployment values: the log says whether they are there, never what they are.
TEST_F(Simulated_Network, SettingsAreReportedButNeverLogged) {
    // These values must be set before Install, since the log is checked straight after it.
    // Chartboost gets an id but no signature, so it counts as not configured and the log names the
    // missing key.
    director().settings().set("admob.app_id", "ca-app-pub-0000000000000000~SECRET1");
    director().settings().set("chartboost.app_id", "SECRET2");
    Install("");
    EXPECT_EQ(Count_Log("admob: configured"), 1);
    EXPECT_EQ(Count_Log_Containing("chartboost: not configured"), 1);
    EXPECT_EQ(Count_Log_Containing("chartboost.app_signature"), 1);
    // Both values contain this word, so one search covers the two of them.
    EXPECT_EQ(Count_Log_Containing("SECRET"), 0);
}

// A malformed option leaves the installed plug-ins as they were.
TEST_F(Simulated_Network, MalformedSpecInstallsNothing) {
    Install("admob=none");
    // The address identifies the installed plug-in: if it is unchanged after the failed call, the
    // plug-in was not replaced.
    engine::ads::AdMobPlugin* before = &director().admob();
    std::string error;
    // Called directly because Install asserts success. The error must quote the word that could
    // not be read.
    EXPECT_FALSE(engine::ads::installSimulated(director(), "admob=maybe", error));
    EXPECT_NE(error.find("'maybe'"), std::string::npos) << error;
    EXPECT_EQ(&director().admob(), before);
}

}  // namespace
