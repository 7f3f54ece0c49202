// The recording ad networks: the tests of the menus, the launch and the play
// scene read their lines as what the game asked for, and drive the fills,
// failures and rewards by hand, so each must reach the listener installed
// at that moment and nothing else.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ads/ad_plugins.hpp"
#include "tests/support/headless_test.hpp"
#include "tests/support/recording_ads.hpp"

namespace {

using Lines = std::vector<std::string>;

/// Writes down every event of both networks as "<event> <name>".
class Heard : public engine::ads::AdMobListener, public engine::ads::ChartboostListener {
public:
    Lines events;
    void adViewDidReceiveAd(const std::string& n) override { events.push_back("received " + n); }
    void adViewDidFailToReceiveAdWithError(const std::string& n, const std::string& msg) override {
        events.push_back("failed " + n + ": " + msg);
    }
    void reward(const std::string& n, const std::string& currency, double amount) override {
        events.push_back("reward " + n + " " + currency + " " + std::to_string(static_cast<int>(amount)));
    }
    void onChartboostCached(const std::string& l) override { events.push_back("cached " + l); }
    void onChartboostFailedToLoad(const std::string& l, int error) override {
        events.push_back("failedToLoad " + l + " " + std::to_string(error));
    }
    void onChartboostReward(const std::string& l, int r) override {
        events.push_back("reward " + l + " " + std::to_string(r));
    }
};

class RecordingAds : public qm_test::HeadlessTest {
protected:
    RecordingAds() : ads(qm_test::installRecordingAds(director())) {}
    qm_test::RecordingAds ads;
    Heard heard;
};

// Commands of all three plug-ins land in one list in the order given, with
// the listener named as the test says; queries write nothing.
TEST_F(RecordingAds, OneListOfCommandsInOrder) {
    ads.log->listenerName = [this](const void* l) { return l == &heard ? std::string("heard") : "other"; };
    engine::Director& d = director();
    d.chartboost().init();
    d.admob().init();
    d.adsLayer().init();
    d.admob().setListener(&heard);
    d.chartboost().cache("Level Complete");
    d.admob().hide("home");
    EXPECT_FALSE(d.admob().isAvailable("rewarded"));
    (void)d.chartboost().listener();
    d.admob().show("rewarded");
    d.chartboost().show("Level Complete");
    d.admob().removeListener();
    EXPECT_EQ(ads.log->lines, (Lines{"chartboost init", "admob init", "ads layer init", "admob listen heard",
                                     "chartboost cache Level Complete", "admob hide home", "admob show rewarded",
                                     "chartboost show Level Complete", "admob remove"}));
    EXPECT_EQ(ads.admob->shows(), (Lines{"rewarded"}));
    EXPECT_EQ(ads.chartboost->shows(), (Lines{"Level Complete"}));
}

// Each command of the test changes what is available, per placement, and
// tells the listener installed then; without one the state still changes.
TEST_F(RecordingAds, FillsFailsAndRewardsOnCommand) {
    engine::Director& d = director();
    d.admob().setListener(&heard);
    d.chartboost().setListener(&heard);

    ads.admob->fill("rewarded");
    ads.chartboost->fill("Level Complete");
    EXPECT_TRUE(d.admob().isAvailable("rewarded"));
    EXPECT_FALSE(d.admob().isAvailable("gameover"));
    EXPECT_TRUE(d.chartboost().isAvailable("Level Complete"));

    ads.admob->payReward("rewarded");
    ads.chartboost->payReward("Level Complete", 2);
    ads.admob->fail("rewarded");
    ads.chartboost->fail("Level Complete", 7);
    EXPECT_FALSE(d.admob().isAvailable("rewarded"));
    EXPECT_FALSE(d.chartboost().isAvailable("Level Complete"));

    ads.admob->setAvailable("gameover", true);  // silently
    EXPECT_TRUE(d.admob().isAvailable("gameover"));
    EXPECT_EQ(heard.events,
              (Lines{"received rewarded", "cached Level Complete", "reward rewarded hint 1", "reward Level Complete 2",
                     "failed rewarded: no fill", "failedToLoad Level Complete 7"}));

    d.admob().removeListener();
    d.chartboost().removeListener();
    heard.events.clear();
    ads.admob->fill("rewarded");
    ads.chartboost->fail("Level Complete");
    ads.admob->payReward("rewarded");
    EXPECT_TRUE(heard.events.empty());
    EXPECT_TRUE(d.admob().isAvailable("rewarded"));
}

}  // namespace
