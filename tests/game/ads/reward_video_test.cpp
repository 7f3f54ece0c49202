// The connectivity check and the rewarded video request: which network's
// video is asked for, when the caller's before-show step runs, and the two
// messages when nothing can be shown.
#include <gtest/gtest.h>

#include "ads_fixture.hpp"
#include "game/ads/ad_names.hpp"
#include "game/ads/reward_video.hpp"
#include "game/desktop/desktop_connectivity.hpp"

namespace {

using Shown = engine::RecordingMessageBox::Shown;

class Reward_Video : public Ads_Fixture {
protected:
    /// Caches both rewarded placements as the scenes do and lets them load.
    void Cache_Both() {
        director().admob().cache(Ad_Name::REWARDED);
        director().chartboost().cache(Ad_Name::LEVEL_COMPLETE);
        harness->advance(2);
    }
    /// The request with a before-show step that counts, and checks it runs
    /// while the chosen ad is still loaded, i.e. before show().
    void Request() {
        Rewarded_Video_Request([this] {
            ++before_show_calls;
            loaded_at_before_show = director().admob().isAvailable(Ad_Name::REWARDED) ||
                                    director().chartboost().isAvailable(Ad_Name::LEVEL_COMPLETE);
        });
        harness->step(2);
    }
    int before_show_calls = 0;
    bool loaded_at_before_show = false;
};

// Offline the player is told to connect, the check logs 0 and no ad is asked for.
TEST_F(Reward_Video, OfflineAsksToConnect) {
    Install("");
    director().networkStatus().setAnswer(engine::NetworkStatus::Answer::Offline);
    Register_Desktop_Connectivity(director().bridge(), director().networkStatus());
    Cache_Both();
    Request();
    EXPECT_EQ(harness->messages().size(), 1u);
    EXPECT_EQ(harness->messages().at(0).text, "Please Connect to Internet");
    EXPECT_EQ(harness->messages().at(0).title, "Connect");
    EXPECT_EQ(Count_Log("is connected: 0"), 1);
    EXPECT_EQ(before_show_calls, 0);
    EXPECT_FALSE(admob().network().isVideoUp());
    EXPECT_FALSE(chartboost().network().isVideoUp());
}

// A host without the Connectivity class counts as offline and logs nothing.
TEST_F(Reward_Video, MissingConnectivityClassIsOfflineWithoutALogLine) {
    Install("");
    Cache_Both();
    Request();
    ASSERT_EQ(harness->messages().size(), 1u);
    EXPECT_EQ(harness->messages().at(0).text, "Please Connect to Internet");
    EXPECT_EQ(Count_Log_Containing("is connected"), 0);
    EXPECT_EQ(before_show_calls, 0);
}

struct Choice_Case {
    const char* spec;
    int shown_network;  // 0 AdMob, 1 Chartboost, -1 none ("Reward Not Avalible")
};

class Reward_Choice : public Reward_Video, public ::testing::WithParamInterface<Choice_Case> {};

// AdMob first, Chartboost when AdMob has nothing, the alert when neither has.
TEST_P(Reward_Choice, PicksTheFirstNetworkWithAVideo) {
    const Choice_Case& c = GetParam();
    Install(c.spec);
    director().networkStatus().setAnswer(engine::NetworkStatus::Answer::Online);
    Register_Desktop_Connectivity(director().bridge(), director().networkStatus());
    Cache_Both();
    Request();
    EXPECT_EQ(Count_Log("is connected: 1"), 1);
    EXPECT_EQ(admob().network().isVideoUp(), c.shown_network == 0) << c.spec;
    EXPECT_EQ(chartboost().network().isVideoUp(), c.shown_network == 1) << c.spec;
    if (c.shown_network < 0) {
        EXPECT_EQ(before_show_calls, 0);
        ASSERT_EQ(harness->messages().size(), 1u);
        EXPECT_EQ(harness->messages().at(0).text, "Reward Not Avalible At this Time");
        EXPECT_EQ(harness->messages().at(0).title, "Alert");
    } else {
        EXPECT_EQ(before_show_calls, 1);
        EXPECT_TRUE(loaded_at_before_show) << "the before-show step must run before show()";
        EXPECT_TRUE(harness->messages().empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Table, Reward_Choice,
                         ::testing::Values(Choice_Case{"", 0}, Choice_Case{"chartboost=none", 0},
                                           Choice_Case{"admob.rewarded=none", 1}, Choice_Case{"admob=none", 1},
                                           Choice_Case{"all=none", -1}));

// The desktop stand-in asks the network status at every call, so an answer
// fixed after the registration (or the machine going offline) shows at once.
TEST(Desktop_Connectivity, AnswersAsTheNetworkStatusDoesAtEachCall) {
    engine::NetworkStatus network;
    engine::StaticBridge bridge;
    Register_Desktop_Connectivity(bridge, network);
    auto method = bridge.findStaticBool("Connectivity", "isConnectedToInternet", "()Z");
    ASSERT_TRUE(method);
    EXPECT_FALSE(bridge.findStaticBool("Connectivity", "isConnectedToInternet", "()I"))
        << "another signature is another method";
    for (auto answer : {engine::NetworkStatus::Answer::Offline, engine::NetworkStatus::Answer::Online,
                        engine::NetworkStatus::Answer::AskTheMachine}) {
        network.setAnswer(answer);
        EXPECT_EQ(method(), network.isOnline()) << static_cast<int>(answer);
    }
    network.setAnswer(engine::NetworkStatus::Answer::Offline);
    EXPECT_FALSE(method());
    network.setAnswer(engine::NetworkStatus::Answer::Online);
    EXPECT_TRUE(method());
}

}  // namespace

namespace {

// The game declares its placements' kinds, but a deployment's settings file
// has the last word.
TEST(Ad_Kinds, DeclaredKindsKeepTheSettingsFileValues) {
    engine::StderrLog log(false);
    auto settings = engine::Settings::parse("admob.kind.gameover = rewarded\n", log);
    Declare_Ad_Kinds(*settings);
    EXPECT_EQ(settings->get("admob.kind.gameover"), "rewarded");
    EXPECT_EQ(settings->get("admob.kind.home"), "banner");
    EXPECT_EQ(settings->get("chartboost.kind.Level Complete"), "rewarded");
}

}  // namespace
