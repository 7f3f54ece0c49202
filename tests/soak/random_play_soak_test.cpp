// Random-play soak: a seeded player taps anywhere (items, misses, buttons,
// panels), uses hints, watches and abandons rewarded videos, pauses,
// restarts, goes home, sends the game to the background and restarts the
// whole program, level after level. After every frame the game is held to
// its rules: the stored score moves by exactly +100 per find and -50 per
// miss the player made, the stored hints only by the hint rules, one
// countdown runs while playing and none while a panel is open, touch locks
// clear within half a second, a screen always holds the same number of
// nodes when it is entered, and a restarted program finds everything the
// last one stored.
//
// The short run (a few simulated minutes) is part of the suite. The long one:
//   QM_SOAK_SECONDS=3600 build/bin/soak_tests
// (QM_SOAK_SEED picks another player; the summary line tells what was covered.)
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "engine/backend/headless/headless_platform.hpp"
#include "engine/backend/simulated_ads/ad_overlay.hpp"
#include "engine/backend/simulated_ads/simulated_ads.hpp"
#include "game/ads/reward_video.hpp"
#include "game/app/density.hpp"
#include "game/app/globals.hpp"
#include "game/app/store_keys.hpp"
#include "game/desktop/app_launcher.hpp"
#include "game/desktop/desktop_connectivity.hpp"
#include "game/levels/level_catalogue.hpp"
#include "game/menus/bunch_screen.hpp"
#include "game/menus/level_screen.hpp"
#include "game/menus/main_screen.hpp"
#include "game/play/game_play3.hpp"
#include "game/play/play_rules.hpp"
#include "tests/support/test_scratch.hpp"

namespace {

constexpr double FRAME = 1.0 / 60.0;
// Points land when the pop-up reaches the read-out: 0.5 s flight + 0.2 s fade.
constexpr double POPUP_SECONDS = 0.7;
constexpr double TIMING_SLACK = 3 * FRAME;
constexpr double LOCK_LIMIT = 0.5 + TIMING_SLACK;
constexpr int LEVELS = LEVEL_COUNT;
// Simulated networks: quick loads, some failures, short videos.
constexpr const char* ADS_BEHAVIOUR = "all=delay:0.4+video:3,admob.rewarded=fail:1,chartboost=fail:2";

double Env_Number(const char* name, double fallback) {
    const char* v = std::getenv(name);
    return v && *v ? std::atof(v) : fallback;
}

/// What the player did and saw, for the summary and the coverage checks.
struct Coverage {
    long taps = 0, finds = 0, misses = 0, hints_used = 0, shop_opened = 0;
    long videos_shown = 0, videos_watched = 0, videos_closed = 0, gifts = 0;
    long menu_rewards = 0, shop_rewards = 0;
    long pauses = 0, restarts = 0, homes = 0, game_overs = 0, backgrounds = 0, relaunches = 0;
    long scene_changes = 0, frames = 0, crashes = 0, lost_in_flight = 0;
    std::set<int> levels_entered, levels_completed;
};

/// A find or miss whose points are still flying to the read-out.
struct Pending_Points {
    double seen_at;  // director time of the frame it appeared in
    int delta;
};

class Soak {
public:
    Soak(unsigned seed, double seconds) : rng_(seed), seconds_(seconds) {}
    ~Soak() { Shut_Down(); }

    void Run() {
        Launch();
        if (::testing::Test::HasFatalFailure()) return;
        while (game_time_ < seconds_ && !::testing::Test::HasFailure()) Act();
        Wait(1.0);  // let the last points land
        if (::testing::Test::HasFailure()) {
            std::printf("soak: the player's last steps before the fault:\n");
            for (const std::string& line : trail_) std::printf("  %s\n", line.c_str());
        }
    }

    const Coverage& coverage() const { return cov_; }
    double game_time() const { return game_time_; }

private:
    // --- process -----------------------------------------------------------

    void Launch() {
        Reset_Globals();
        engine::headless::HarnessConfig c;
        c.dataDir = data_dir_.str();
        // Each process gets a screen of its own: tablets, phones, wide phones.
        static constexpr engine::Size SCREENS[] = {{1024, 768}, {2048, 1536}, {1136, 640}, {1920, 1080}, {800, 480}};
        c.size = SCREENS[launches_++ == 0 ? 0 : Int(0, 4)];
        h_ = std::make_unique<engine::headless::Harness>(c);
        std::string error;
        ASSERT_TRUE(engine::ads::installSimulated(D(), ADS_BEHAVIOUR, error)) << error;
        // Mostly online; now and then a process without a connection.
        D().networkStatus().setAnswer(Chance(0.85) ? engine::NetworkStatus::Answer::Online
                                                   : engine::NetworkStatus::Answer::Offline);
        Register_Desktop_Connectivity(D().bridge(), D().networkStatus());
        app_ = std::make_unique<App_Launcher>();
        ASSERT_TRUE(app_->onLaunched());
        seen_scene_ = nullptr;
        rewards_seen_ = shown_seen_ = closed_seen_ = 0;
        if (!started_) {
            // The player's account starts from the fresh install's values.
            expected_score_ = Store().getInteger(Store_Key::SCORE);
            expected_hints_ = Store().getInteger(Store_Key::NHINTS);
            started_ = true;
        }
        Frame();
    }

    void Shut_Down() {
        if (h_) {
            // The plug-ins' listeners belong to scenes that die with the director.
            D().admob().removeListener();
            D().chartboost().removeListener();
        }
        app_.reset();
        h_.reset();
    }

    /// The program ends (the player swipes it away, or the system reclaims it
    /// while in the background) and starts again: everything stored is back.
    void Relaunch() {
        // Points still flying to the read-out are not booked by a process that
        // dies; the player here quits after they have landed.
        Wait(POPUP_SECONDS + 0.1);
        const std::map<std::string, int> before = Snapshot();
        Shut_Down();
        Launch();
        if (::testing::Test::HasFatalFailure()) return;
        const std::map<std::string, int> after = Snapshot();
        for (const auto& [key, value] : before)
            EXPECT_EQ(after.at(key), value) << key << " changed across a restart at t=" << game_time_;
        ++cov_.relaunches;
    }

    /// The process dies at once (a crash, the system killing it), whatever is
    /// on screen, a video included. Only the points still flying to the
    /// read-out may go; every stored value must be back.
    void Crash() {
        const std::map<std::string, int> before = Snapshot();
        // The score checks of every frame hold the stored score to the points
        // made, so what it holds now is the account to go on from.
        const int stored = before.at(Store_Key::SCORE);
        int landed = expected_score_;
        std::size_t n = 0;
        while (n < pending_.size() && landed != stored) landed += pending_[n++].delta;
        cov_.lost_in_flight += static_cast<long>(pending_.size() - n);
        expected_score_ = stored;
        pending_.clear();
        Shut_Down();
        Launch();
        if (::testing::Test::HasFatalFailure()) return;
        const std::map<std::string, int> after = Snapshot();
        for (const auto& [key, value] : before)
            EXPECT_EQ(after.at(key), value) << key << " changed across a crash at t=" << game_time_;
        ++cov_.crashes;
    }

    std::map<std::string, int> Snapshot() {
        std::map<std::string, int> s;
        for (const char* k : {Store_Key::IS_FIRST_TIME, Store_Key::SCORE, Store_Key::NHINTS, Store_Key::SHINTS,
                              Store_Key::FHINTS, Store_Key::MUSIC1, Store_Key::MUSIC2, Store_Key::DEFAULT_LEVEL})
            s[k] = Store().getInteger(k);
        for (int l = 0; l <= LEVELS; ++l) {
            if (l > 0) s[Store_Key::Lvl_Star(l)] = Store().getInteger(Store_Key::Lvl_Star(l));
            s[Store_Key::Lvl_Completed(l)] = Store().getInteger(Store_Key::Lvl_Completed(l));
        }
        return s;
    }

    // --- the player ----------------------------------------------------------

    void Act() {
        if (Chance(0.002)) {
            Note("crash");
            Crash();
            return;
        }
        if (Video_Up()) {
            const double r = Uniform(0, 1);
            if (r < 0.12) {
                Tap(Centre(engine::ads::AdOverlay::closeButtonRect(D().visibleSize())));
            } else if (r < 0.2) {
                Tap(Random_Point());
            }
            Wait(Uniform(0.2, 1.5));
            return;
        }
        if (D().isInTransition()) {
            if (Chance(0.3)) Tap(Random_Point());  // dropped by the fade
            Frame();
            return;
        }
        if (Chance(0.004)) {
            Relaunch();
            return;
        }
        if (Chance(0.01)) {
            app_->onEnterBackground();
            ++cov_.backgrounds;
            Wait(Uniform(0.5, 5));  // nothing moves while in the background
            app_->onEnterForeground();
            Frame();
            return;
        }
        engine::Scene* scene = D().runningScene();
        if (auto* m = dynamic_cast<Main_Screen*>(scene)) {
            Act_Main(*m);
        } else if (auto* b = dynamic_cast<Bunch_Screen*>(scene)) {
            Act_Bunch(*b);
        } else if (auto* l = dynamic_cast<Level_Screen*>(scene)) {
            Act_Level(*l);
        } else if (auto* p = dynamic_cast<Game_Play3*>(scene)) {
            Act_Play(*p);
        } else {
            ADD_FAILURE() << "no known scene is running at t=" << game_time_;
        }
    }

    void Act_Main(Main_Screen& m) {
        if (m.is_Setting_Open) {
            Pick({{8, [&] { Tap(m.Setting_Close); }},
                  {4, [&] { Tap(m.Music1_Switch); }},
                  {4, [&] { Tap(m.Music2_Switch); }},
                  {2, [&] { Tap(Random_Point()); }}});
        } else {
            Pick({{40, [&] { Tap(m.Play_Btn); }},
                  {8, [&] { Tap(m.Reward_Btn); }},
                  {5, [&] { Tap(m.Setting_Btn); }},
                  {2, [&] { Tap(m.Rate_Btn); }},
                  {2, [&] { Tap(m.More_Btn); }},
                  {2, [&] { Tap(m.Share_Btn); }},
                  {2, [&] { Tap(m.Leader_Btn); }},
                  {6, [&] { Tap(Random_Point()); }}});
        }
        Wait(Uniform(0.05, 0.8));
    }

    void Act_Bunch(Bunch_Screen& b) {
        const int target = (Target_Level() - 1) / 10;
        Pick({{50, [&] { Tap(b.Bunch_Btn[target]); }},
              {12, [&] { Tap(b.Bunch_Btn[Int(0, 4)]); }},
              {4,
               [&] {
                   Tap(b.Home_Btn);
                   ++cov_.homes;
               }},
              {4, [&] { Tap(b.Music_Btn); }},
              {8, [&] { Tap(Random_Point()); }}});
        Wait(Uniform(0.05, 0.8));
    }

    void Act_Level(Level_Screen& l) {
        const int target = Target_Level();
        const bool right_bunch = SEL_BUNCH == (target - 1) / 10 + 1;
        Pick({{right_bunch ? 50.0 : 0.0, [&] { Tap(l.Level_Btn[(target - 1) % 10]); }},
              {12, [&] { Tap(l.Level_Btn[Int(0, 9)]); }},
              {right_bunch ? 3.0 : 25.0, [&] { Tap(l.Back_Btn); }},
              {3,
               [&] {
                   Tap(l.Home_Btn);
                   ++cov_.homes;
               }},
              {3, [&] { Tap(l.Music_Btn); }},
              {8, [&] { Tap(Random_Point()); }}});
        Wait(Uniform(0.05, 0.8));
    }

    void Act_Play(Game_Play3& p) {
        if (p.is_Pause_Shown) {
            Pick({{25, [&] { Tap(p.Pause->Pause_Close_Btn); }},
                  {25, [&] { Tap(p.Pause->Pause_Resume_Btn); }},
                  {6,
                   [&] {
                       Tap(p.Pause->Pause_Restart_Btn);
                       ++cov_.restarts;
                   }},
                  {4,
                   [&] {
                       Tap(p.Pause->Pause_Home_Btn);
                       ++cov_.homes;
                   }},
                  {6, [&] { Tap(p.Pause->Music1_Switch); }},
                  {6, [&] { Tap(p.Pause->Music2_Switch); }},
                  {8, [&] { Tap(Random_Point()); }}});
            Wait(Uniform(0.05, 0.7));
        } else if (p.is_Go_Shown) {
            Pick({{3,
                   [&] {
                       Tap(p.Game_Over->Go_Home_Btn);
                       ++cov_.homes;
                   }},
                  {4,
                   [&] {
                       Tap(p.Game_Over->Go_Restart_Btn);
                       ++cov_.restarts;
                   }},
                  {3, [&] { Tap(p.Game_Over->Go_Levels_Btn); }},
                  {1, [&] { Tap(Random_Point()); }}});
            Wait(Uniform(0.05, 0.7));
        } else if (p.is_Lc_Shown) {
            Pick({{45, [&] { Tap(p.Level_Complete->Lc_Next_Btn); }},
                  {25, [&] { Tap(p.Level_Complete->Lc_Claim_Btn); }},
                  {10, [&] { Tap(p.Level_Complete->Lc_Gift_Box); }},
                  {10, [&] { Tap(Random_Point()); }}});
            Wait(Uniform(0.1, 1.5));
        } else if (p.is_Shop_Shown) {
            Pick({{45, [&] { Tap(p.Shop->Shop_Video_Btn); }},
                  {40, [&] { Tap(p.Shop->Shop_Close_Btn); }},
                  {15, [&] { Tap(Random_Point()); }}});
            Wait(Uniform(0.1, 1.0));
        } else if (p.is_Playing) {
            Pick({{45, [&] { Tap_Findable(p); }},
                  {6, [&] { Tap(p.Obj_Sprite[Int(0, 9)]); }},
                  {12, [&] { Tap(Random_Point()); }},
                  {5, [&] { Tap(p.Hint_Btn); }},
                  {3,
                   [&] {
                       Tap(p.Pause_Btn);
                       ++cov_.pauses;
                   }},
                  {1, [&] { Tap(p.Back_Btn); }},
                  {0.3, [&] { Wait(Uniform(150, 185)); }}});  // lets the countdown run out
            Wait(Uniform(0.05, 1.2));
        } else {
            // A panel is closing: nothing takes touches.
            if (Chance(0.5)) Tap(Random_Point());
            Wait(Uniform(0.05, 0.5));
        }
    }

    void Tap_Findable(Game_Play3& p) {
        std::vector<int> findable;
        for (int k = 0; k < Play_Layout::ITEMS; ++k)
            if (p.Obj_Found[k] == 0 && p.Obj_Name[k]->opacity() == 255) findable.push_back(k);
        if (findable.empty()) {
            Tap(Random_Point());
            return;
        }
        Tap(p.Obj_Sprite[findable[static_cast<std::size_t>(Int(0, static_cast<int>(findable.size()) - 1))]]);
    }

    /// The lowest level this run has not completed yet (then any level).
    int Target_Level() {
        for (int l = 1; l <= LEVELS; ++l)
            if (!cov_.levels_completed.count(l)) return l;
        return Int(1, LEVELS);
    }

    // --- input and time ------------------------------------------------------

    void Tap(const engine::Node* n) {
        if (!n) {
            Tap(Random_Point());
            return;
        }
        const engine::Size s = n->contentSize();
        Tap(n->convertToWorldSpace({s.width * 0.5f, s.height * 0.5f}));
    }

    void Tap(engine::Vec2 point) {
        ++cov_.taps;
        Note("tap " + std::to_string(static_cast<int>(point.x)) + "," + std::to_string(static_cast<int>(point.y)));
        Before_Tap(point);
        D().dispatchTouch(engine::TouchPhase::Began, point);
        D().dispatchTouch(engine::TouchPhase::Ended, point);
        After_Tap(point);
        Frame();
    }

    void Wait(double seconds) {
        Note("wait " + std::to_string(seconds));
        const int frames = std::max(1, static_cast<int>(seconds * 60 + 0.5));
        for (int i = 0; i < frames && !::testing::Test::HasFailure(); ++i) Frame();
    }

    /// One frame of 1/60 s, then every check.
    void Frame() {
        h_->step();
        ++cov_.frames;
        if (D().isAnimating()) game_time_ += FRAME;
        Observe();
    }

    // --- the rules -------------------------------------------------------------

    /// What a tap on the hint button is bound to do, seen before the tap.
    void Before_Tap(engine::Vec2 point) {
        hint_tap_ = false;
        auto* p = dynamic_cast<Game_Play3*>(D().runningScene());
        if (!p || D().isInTransition() || Video_Up()) return;
        bool all_found = true;
        for (int f : p->Obj_Found) all_found = all_found && f == 1;
        const engine::Rect box = p->Hint_Btn->boundingBox();
        hint_tap_ = p->is_Playing && !p->is_Pause_Shown && !p->is_Hint_Pending && !all_found && box.size.width > 0 &&
                    box.containsPoint(p->convertToNodeSpace(point));
        hints_before_tap_ = Store().getInteger(Store_Key::NHINTS);
    }

    void After_Tap(engine::Vec2) {
        // The tapped scene: still running, or fading out when the tap left it.
        const bool alive = seen_scene_ == D().runningScene() || seen_scene_ == D().outgoingScene();
        auto* p = alive ? dynamic_cast<Game_Play3*>(seen_scene_) : nullptr;
        if (p) Count_Popups(*p);
        if (!hint_tap_ || !p) return;
        if (hints_before_tap_ != 0) {
            --expected_hints_;
            ++cov_.hints_used;
        } else {
            ++cov_.shop_opened;
            EXPECT_TRUE(p->is_Shop_Shown) << "no hints left, but the hint button did not open the shop";
        }
    }

    /// New "+100" and "-50" pop-ups are finds and misses; each find must also
    /// show as a newly found item.
    void Count_Popups(Game_Play3& p) {
        int plus = 0, minus = 0;
        for (const engine::Node* child : p.children()) {
            if (const auto* label = dynamic_cast<const engine::Label*>(child)) {
                plus += label->string() == FIND_POINTS.Popup_Text;
                minus += label->string() == MISS_POINTS.Popup_Text;
            }
        }
        int found = 0;
        for (int f : p.Obj_Found) found += f;
        const double now = D().elapsedTime();
        for (; seen_plus_ < plus; ++seen_plus_) {
            pending_.push_back({now, FIND_POINTS.Value});
            ++cov_.finds;
        }
        for (; seen_minus_ < minus; ++seen_minus_) {
            pending_.push_back({now, MISS_POINTS.Value});
            ++cov_.misses;
        }
        EXPECT_EQ(found, seen_plus_) << "items marked found and '+100' pop-ups disagree at t=" << game_time_;
    }

    void Observe() {
        engine::Scene* scene = D().runningScene();
        if (scene != seen_scene_) Scene_Changed(scene);
        if (transition_seen_ && !D().isInTransition()) Screen_Entered(scene);
        transition_seen_ = D().isInTransition();

        Check_Rewards(scene);
        if (auto* p = dynamic_cast<Game_Play3*>(scene)) Check_Gift(*p);
        Check_Score();
        EXPECT_EQ(Store().getInteger(Store_Key::NHINTS), expected_hints_)
            << "stored hints moved outside the hint rules at t=" << game_time_;
        EXPECT_EQ(Store().pendingWrites(), 0u) << "a write was left unflushed at t=" << game_time_;
        if (D().isInTransition() || !D().isAnimating()) return;
        if (auto* p = dynamic_cast<Game_Play3*>(scene)) {
            Check_Countdown(*p);
            Check_Lock(p->is_Touch_Lock, "the play scene");
        } else if (auto* m = dynamic_cast<Main_Screen*>(scene)) {
            Check_Lock(m->is_Touch_Lock, "the main menu");
        } else {
            lock_since_ = -1;
        }
    }

    void Scene_Changed(engine::Scene* scene) {
        // Leaving a play scene books whatever it still had in flight.
        for (const Pending_Points& p : pending_) expected_score_ += p.delta;
        pending_.clear();
        seen_plus_ = seen_minus_ = 0;
        last_tick_at_ = -1;
        last_countdown_ = -1;
        panel_seen_ = false;
        lock_since_ = -1;
        gift_claimed_ = false;
        seen_scene_ = scene;
        ++cov_.scene_changes;
        if (auto* p = dynamic_cast<Game_Play3*>(scene)) {
            cov_.levels_entered.insert(p->Level);
            play_level_ = p->Level;
        }
        Check_Progress_Monotonic();
    }

    /// The first frame after a fade: the old scene is gone; this screen must
    /// hold as many nodes as it did the last time it was entered.
    void Screen_Entered(engine::Scene* scene) {
        std::string key;
        if (dynamic_cast<Main_Screen*>(scene))
            key = "main menu";
        else if (dynamic_cast<Bunch_Screen*>(scene))
            key = "bunch selection";
        else if (dynamic_cast<Level_Screen*>(scene))
            key = "level selection " + std::to_string(SEL_BUNCH);
        else if (auto* p = dynamic_cast<Game_Play3*>(scene))
            key = "level " + std::to_string(p->Level);
        if (key.empty()) return;
        const long nodes = D().liveNodes();
        auto [it, first] = nodes_on_entry_.emplace(key, nodes);
        if (!first) {
            EXPECT_EQ(nodes, it->second) << key << " entered with a different node count at t=" << game_time_;
        }
    }

    void Check_Score() {
        const int stored = Store().getInteger(Store_Key::SCORE);
        const double now = D().elapsedTime();
        // Pop-ups land in the order they were made: the stored score is the
        // booked total plus the first n pending, where n covers every pop-up
        // old enough to have landed and none too young to.
        std::size_t must = 0, may = 0;
        for (const Pending_Points& p : pending_) {
            const double age = now - p.seen_at;
            if (age > POPUP_SECONDS + TIMING_SLACK) ++must;
            if (age >= POPUP_SECONDS - TIMING_SLACK - FRAME) ++may;
        }
        int total = expected_score_;
        bool matched = false;
        for (std::size_t n = 0; n <= pending_.size(); ++n) {
            if (n >= must && n <= may && stored == total) matched = true;
            if (n < pending_.size()) total += pending_[n].delta;
        }
        EXPECT_TRUE(matched) << "stored SCORE " << stored << " is not the points the player made (booked "
                             << expected_score_ << ", " << pending_.size() << " in flight) at t=" << game_time_;
        // Points that have landed are booked for good.
        while (!pending_.empty() && now - pending_.front().seen_at > POPUP_SECONDS + TIMING_SLACK) {
            expected_score_ += pending_.front().delta;
            pending_.erase(pending_.begin());
        }
    }

    void Check_Rewards(engine::Scene* scene) {
        auto* admob = engine::ads::simulatedAdMob(D());
        auto* chartboost = engine::ads::simulatedChartboost(D());
        const auto& a = admob->stats();
        const auto& c = chartboost->stats();
        cov_.videos_shown += a.videosShown + c.videosShown - shown_seen_;
        shown_seen_ = a.videosShown + c.videosShown;
        cov_.videos_closed += a.closedEarly + c.closedEarly - closed_seen_;
        closed_seen_ = a.closedEarly + c.closedEarly;
        EXPECT_EQ(a.nonRewardedShows + c.nonRewardedShows, 0) << "a non-rewarded ad was shown";
        const int rewards = a.rewards + c.rewards;
        for (; rewards_seen_ < rewards; ++rewards_seen_) {
            ++cov_.videos_watched;
            // A watched video pays one hint on the menu and in the hint shop;
            // the gift's video pays nothing (the gift itself did).
            if (dynamic_cast<Main_Screen*>(scene)) {
                ++expected_hints_;
                ++cov_.menu_rewards;
            } else if (dynamic_cast<Game_Play3*>(scene) && is_HINTS_TYPE1 == HINTS_TYPE_SHOP) {
                ++expected_hints_;
                ++cov_.shop_rewards;
            }
        }
    }

    void Check_Gift(Game_Play3& p) {
        if (p.is_Lc_Shown) cov_.levels_completed.insert(play_level_);
        // The gift is claimed as its video starts: one hint, once.
        const bool claimed = p.Level_Complete->Lc_Gift_Box->opacity() != 255;
        if (claimed && !gift_claimed_) {
            ++expected_hints_;
            ++cov_.gifts;
        }
        gift_claimed_ = claimed;
    }

    void Check_Countdown(Game_Play3& p) {
        const bool ticking = p.isScheduled("timer");
        bool all_found = true;
        for (int f : p.Obj_Found) all_found = all_found && f == 1;
        // Once all ten are found the countdown runs on until the level-complete
        // board opens (1.9 s later), and no tick opens game over any more.
        const bool complete_open = p.is_Lc_Shown && p.Level_Complete->Board->scale() > 0.0f;
        const bool panel = p.is_Pause_Shown || p.is_Go_Shown || complete_open || p.is_Shop_Shown;
        EXPECT_FALSE(all_found && p.is_Go_Shown) << "game over after all ten were found at t=" << game_time_;
        EXPECT_FALSE(ticking && complete_open)
            << "the countdown runs under the level-complete panel at t=" << game_time_;
        if (ticking && !all_found)
            EXPECT_TRUE(p.is_Playing && !panel)
                << "the countdown runs while a panel is open at t=" << game_time_ << " (" << State_Of(p) << ")";
        else if (p.is_Playing && !panel && !all_found)
            ADD_FAILURE() << "no countdown while playing at t=" << game_time_ << " (" << State_Of(p) << ")";
        if (p.is_Go_Shown && !go_seen_) ++cov_.game_overs;
        go_seen_ = p.is_Go_Shown;

        // One countdown only: the read-out never moves twice within a second.
        const int left = p.Timer_Min * 60 + p.Timer_Sec;
        const double now = D().elapsedTime();
        if (last_countdown_ >= 0 && left != last_countdown_) {
            EXPECT_EQ(left, last_countdown_ - 1) << "the countdown jumped at t=" << game_time_;
            EXPECT_FALSE(panel_seen_ && panel)
                << "the countdown moved under a panel at t=" << game_time_ << " (" << State_Of(p) << ")";
            if (last_tick_at_ >= 0) {
                EXPECT_GE(now - last_tick_at_, 1.0 - TIMING_SLACK) << "two countdowns tick at t=" << game_time_;
            }
            last_tick_at_ = now;
        }
        last_countdown_ = left;
        panel_seen_ = panel;
    }

    static std::string State_Of(const Game_Play3& p) {
        std::string s = "level " + std::to_string(p.Level);
        s += p.is_Playing ? ", playing" : "";
        s += p.is_Pause_Shown ? ", pause" : "";
        s += p.is_Go_Shown ? ", game over" : "";
        s += p.is_Lc_Shown ? ", level complete" : "";
        s += p.is_Shop_Shown ? ", shop" : "";
        s += p.is_Hint_Pending ? ", hint pending" : "";
        s += ", " + std::to_string(p.Timer_Min) + ":" + std::to_string(p.Timer_Sec);
        return s;
    }

    void Check_Lock(bool locked, const char* where) {
        const double now = D().elapsedTime();
        if (!locked) {
            lock_since_ = -1;
            return;
        }
        if (lock_since_ < 0) lock_since_ = now;
        EXPECT_LE(now - lock_since_, LOCK_LIMIT) << "the touch lock of " << where << " stays on at t=" << game_time_;
        if (now - lock_since_ > LOCK_LIMIT) lock_since_ = now;  // one report per stuck lock
    }

    /// Stars are only raised, completions never taken back, the next level
    /// never lowered.
    void Check_Progress_Monotonic() {
        const std::map<std::string, int> now = Snapshot();
        for (const auto& [key, value] : now) {
            const bool progress = key.rfind("LVL_", 0) == 0 || key == Store_Key::DEFAULT_LEVEL;
            auto it = progress_.find(key);
            if (progress && it != progress_.end()) {
                EXPECT_GE(value, it->second) << key << " went down at t=" << game_time_;
            }
        }
        progress_ = now;
    }

    bool Video_Up() {
        auto* a = engine::ads::simulatedAdMob(D());
        auto* c = engine::ads::simulatedChartboost(D());
        return (a && a->network().isVideoUp()) || (c && c->network().isVideoUp());
    }

    // --- helpers -------------------------------------------------------------------

    /// Keeps the last steps, with the scene's state, for a fault report.
    void Note(const std::string& what) {
        std::string state;
        if (auto* p = dynamic_cast<Game_Play3*>(D().runningScene()))
            state = State_Of(*p);
        else if (dynamic_cast<Main_Screen*>(D().runningScene()))
            state = "main menu";
        else
            state = "menu";
        char at[32];
        std::snprintf(at, sizeof at, "t=%.2f ", game_time_);
        trail_.push_back(at + what + " [" + state + (Video_Up() ? ", video" : "") + "]");
        if (trail_.size() > 40) trail_.pop_front();
    }

    engine::Director& D() { return h_->director(); }
    engine::Store& Store() { return D().store(); }
    bool Chance(double p) { return Uniform(0, 1) < p; }
    double Uniform(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng_); }
    int Int(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
    engine::Vec2 Random_Point() {
        const engine::Size s = D().visibleSize();
        return {static_cast<float>(Uniform(0, s.width)), static_cast<float>(Uniform(0, s.height))};
    }
    static engine::Vec2 Centre(const engine::Rect& r) {
        return {r.origin.x + r.size.width * 0.5f, r.origin.y + r.size.height * 0.5f};
    }

    struct Choice {
        double weight;
        std::function<void()> act;
    };
    void Pick(const std::vector<Choice>& choices) {
        double total = 0;
        for (const Choice& c : choices) total += c.weight;
        double r = Uniform(0, total);
        for (const Choice& c : choices) {
            if (r < c.weight) {
                c.act();
                return;
            }
            r -= c.weight;
        }
        choices.back().act();
    }

    std::mt19937 rng_;
    double seconds_;
    double game_time_ = 0;
    qm_test::ScratchDir data_dir_ = qm_test::scratchForTest();  // outlives every launch
    std::unique_ptr<engine::headless::Harness> h_;
    std::unique_ptr<App_Launcher> app_;
    Coverage cov_;

    // The player's own account of the game.
    bool started_ = false;
    int launches_ = 0;
    int expected_score_ = 0;
    int expected_hints_ = 0;
    std::vector<Pending_Points> pending_;
    int seen_plus_ = 0, seen_minus_ = 0;
    bool hint_tap_ = false;
    int hints_before_tap_ = 0;
    int rewards_seen_ = 0, shown_seen_ = 0, closed_seen_ = 0;
    bool gift_claimed_ = false, go_seen_ = false;
    int play_level_ = 0;

    engine::Scene* seen_scene_ = nullptr;
    bool transition_seen_ = false;
    std::map<std::string, long> nodes_on_entry_;
    std::deque<std::string> trail_;
    std::map<std::string, int> progress_;
    double lock_since_ = -1;
    int last_countdown_ = -1;
    bool panel_seen_ = false;  // a panel was open at the last look
    double last_tick_at_ = -1;
};

// Once with each set of pictures: --density as the launcher reads it.
class Random_Play_Soak : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override { Forced_Density = GetParam(); }
    void TearDown() override { Forced_Density = 0; }
};

TEST_P(Random_Play_Soak, EveryStepKeepsTheRules) {
    const double seconds = Env_Number("QM_SOAK_SECONDS", 180);
    const auto seed = static_cast<unsigned>(Env_Number("QM_SOAK_SEED", 20261223));
    Soak soak(seed, seconds);
    soak.Run();
    std::printf("soak: density %d\n", GetParam());
    const Coverage& c = soak.coverage();
    std::printf(
        "soak: seed %u, %.0f s of play, %ld frames, %zu levels entered, %zu completed, %ld taps, %ld finds, "
        "%ld misses, %ld hints used, %ld shop visits, %ld videos shown (%ld watched, %ld closed early; "
        "%ld menu and %ld shop rewards), %ld gifts, %ld pauses, %ld restarts, %ld homes, %ld game overs, "
        "%ld backgrounds, %ld program restarts, %ld crashes (%ld finds or misses still in flight not booked), %ld "
        "scene changes\n",
        seed, soak.game_time(), c.frames, c.levels_entered.size(), c.levels_completed.size(), c.taps, c.finds, c.misses,
        c.hints_used, c.shop_opened, c.videos_shown, c.videos_watched, c.videos_closed, c.menu_rewards, c.shop_rewards,
        c.gifts, c.pauses, c.restarts, c.homes, c.game_overs, c.backgrounds, c.relaunches, c.crashes, c.lost_in_flight,
        c.scene_changes);
    // The player must actually have played, or the checks above proved nothing.
    EXPECT_GT(c.finds, 0);
    EXPECT_GT(c.misses, 0);
    EXPECT_GE(c.levels_completed.size(), 1u);
    EXPECT_GT(c.scene_changes, 5);
    if (seconds >= 3600) {
        // An hour of this player reaches (nearly) every level, whatever the seed.
        EXPECT_GE(c.levels_entered.size(), static_cast<std::size_t>(LEVELS - 5));
        EXPECT_GT(c.videos_watched, 0);
        EXPECT_GT(c.videos_closed, 0);
        EXPECT_GT(c.gifts, 0);
        EXPECT_GT(c.relaunches, 0);
        EXPECT_GT(c.crashes, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Density, Random_Play_Soak, ::testing::Values(1, 2));

}  // namespace
