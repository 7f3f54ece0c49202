// The launch sequence as the back end runs it: order of the set-up steps,
// scaling on the screens the layouts were made for, the first-run defaults
// against a second launch, the saved switches turned into volumes, and the
// background / foreground hooks touching nothing but the frame loop.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/backend/headless/headless_platform.hpp"
#include "engine/scene/director.hpp"
#include "game/app/globals.hpp"
#include "game/app/store_keys.hpp"
#include "game/desktop/app_launcher.hpp"
#include "game/menus/main_screen.hpp"
#include "tests/support/recording_ads.hpp"
#include "tests/support/test_scratch.hpp"

namespace {

using Call = engine::headless::RecordingAudio::Call;

/// One process of the game on a headless screen: a harness, then the app.
struct Launch {
    Launch(const std::string& dataDir, engine::Size size = {1024, 768}) : h(Config(dataDir, size)) { Reset_Globals(); }
    static engine::headless::HarnessConfig Config(const std::string& dataDir, engine::Size size) {
        engine::headless::HarnessConfig c;
        c.dataDir = dataDir;
        c.size = size;
        return c;
    }
    bool Run() { return app->onLaunched(); }
    engine::Store& store() { return h.director().store(); }
    /// Audio calls of one kind ("music", "musicVolume", ...).
    std::vector<Call> Calls(const std::string& what) {
        std::vector<Call> out;
        for (const auto& c : h.audio().calls())
            if (c.what == what) out.push_back(c);
        return out;
    }

    /// The plug-ins' init calls so far, in order.
    std::vector<std::string> Inits() const {
        std::vector<std::string> out;
        for (const std::string& c : ads.log->lines)
            if (c.ends_with(" init")) out.push_back(c);
        return out;
    }

    engine::headless::Harness h;
    qm_test::RecordingAds ads = qm_test::installRecordingAds(h.director());
    std::unique_ptr<App_Launcher> app = std::make_unique<App_Launcher>();
};

/// Writes keys straight into a data folder's store, as an earlier run left them.
void Seed_Store(const std::string& dir, const std::vector<std::pair<std::string, int>>& keys) {
    engine::StderrLog quiet(false, false);
    auto s = engine::Store::open(dir, quiet);
    for (const auto& [k, v] : keys) s->setInteger(k, v);
    ASSERT_TRUE(s->flush());
}

// Everything launch sets up, in its order, on a fresh installation.
TEST(App_Launcher_Test, Launch_Sets_Up_In_Order) {
    qm_test::ScratchDir data = qm_test::scratchForTest();
    Launch l(data.str());
    ASSERT_FALSE(l.h.platform().hasView());
    EXPECT_TRUE(l.Run());

    EXPECT_EQ(l.Inits(), (std::vector<std::string>{"chartboost init", "admob init", "ads layer init"}));
    EXPECT_TRUE(l.h.platform().hasView());
    EXPECT_EQ(l.h.platform().title(), "Quillmere");
    EXPECT_FALSE(l.h.director().isDisplayStats());
    EXPECT_EQ(l.h.director().animationInterval(), static_cast<double>(0.016666668f));
    EXPECT_FLOAT_EQ(SCALE_XY, 1.0f);

    // The launcher's volumes come first, the music once the menu is up (a
    // browser page downloads the music after the menu's art).
    const auto& calls = l.h.audio().calls();
    ASSERT_GE(calls.size(), 3u);
    EXPECT_EQ(calls[0].what, "musicVolume");
    EXPECT_EQ(calls[0].value, 1.0f);
    EXPECT_EQ(calls[1].what, "effectsVolume");
    EXPECT_EQ(calls[1].value, 1.0f);
    ASSERT_EQ(l.Calls("music").size(), 1u);
    EXPECT_EQ(l.Calls("music")[0].file, "BG_Sound.mp3");
    EXPECT_TRUE(l.Calls("music")[0].loop);

    EXPECT_NE(dynamic_cast<Main_Screen*>(l.h.director().runningScene()), nullptr);
}

// A view the back end already made is kept, not made again.
TEST(App_Launcher_Test, Existing_View_Is_Kept) {
    qm_test::ScratchDir data = qm_test::scratchForTest();
    Launch l(data.str());
    l.h.platform().createView("made by the host");
    l.Run();
    EXPECT_EQ(l.h.platform().title(), "made by the host");
}

// Scaling from the visible size on the screens the layouts were drawn for.
TEST(App_Launcher_Test, Scaling_Table) {
    struct Case {
        float w, h;
        float x, y, xy;
        bool wide;
    };
    const Case cases[] = {
        {1024, 768, 1.0f, 1.0f, 1.0f, false},
        {2048, 1536, 2.0f, 2.0f, 2.0f, false},
        {1136, 640, 1.109375f, 0.8333333f, 0.9713542f, true},
        {1920, 1080, 1.875f, 1.40625f, 1.640625f, true},
        {1280, 800, 1.25f, 1.0416666f, 1.1458333f, true},         // ratio 1.6
        {1400, 1000, 1.3671875f, 1.3020833f, 1.3346354f, false},  // ratio exactly 1.4: not wide
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(int(c.w)) + "x" + std::to_string(int(c.h)));
        qm_test::ScratchDir data = qm_test::scratchForTest();
        Launch l(data.str(), {c.w, c.h});
        l.Run();
        EXPECT_FLOAT_EQ(SCALE_X, c.x);
        EXPECT_FLOAT_EQ(SCALE_Y, c.y);
        EXPECT_FLOAT_EQ(SCALE_XY, c.xy);
        EXPECT_EQ(is_Iphone, c.wide);
    }
}

// A fresh installation gets every default, written and saved in one go.
TEST(App_Launcher_Test, First_Run_Writes_Every_Default) {
    qm_test::ScratchDir data = qm_test::scratchForTest();
    {
        Launch l(data.str());
        l.Run();
        EXPECT_EQ(l.store().writeCount(), 110u);
        EXPECT_EQ(l.store().pendingWrites(), 0u);
        EXPECT_EQ(FINAL_SCORE, 0);
        EXPECT_EQ(Normal_Hints, 3);
        EXPECT_EQ(Selected_Hints, 0);
        EXPECT_EQ(Flash_Hints, 0);
        EXPECT_EQ(Defalut_Level, 1);
        EXPECT_EQ(MUSIC1, 1);
        EXPECT_EQ(MUSIC2, 1);
    }
    // What is on disk, read back by another process.
    engine::StderrLog quiet(false, false);
    auto s = engine::Store::open(data.str(), quiet);
    const int absent = -99;
    EXPECT_TRUE(s->getBool(Store_Key::IS_FIRST_TIME));
    EXPECT_EQ(s->getInteger(Store_Key::SCORE, absent), 0);
    EXPECT_EQ(s->getInteger(Store_Key::NHINTS, absent), 3);
    EXPECT_EQ(s->getInteger(Store_Key::SHINTS, absent), 0);
    EXPECT_EQ(s->getInteger(Store_Key::FHINTS, absent), 0);
    EXPECT_EQ(s->getInteger(Store_Key::MUSIC1, absent), 1);
    EXPECT_EQ(s->getInteger(Store_Key::MUSIC2, absent), 1);
    EXPECT_EQ(s->getInteger(Store_Key::DEFAULT_LEVEL, absent), 1);
    for (int level = 1; level <= 50; ++level) EXPECT_EQ(s->getInteger(Store_Key::Lvl_Star(level), absent), 0) << level;
    EXPECT_EQ(s->getInteger(Store_Key::Lvl_Completed(0), absent), 1);
    for (int level = 1; level <= 50; ++level)
        EXPECT_EQ(s->getInteger(Store_Key::Lvl_Completed(level), absent), 0) << level;
    EXPECT_EQ(s->getInteger("LVL_STAR0", absent), absent);
    EXPECT_EQ(s->getInteger("LVL_STAR51", absent), absent);
}

// The second launch finds the flag and writes nothing: progress made since
// the first run is what the globals start from.
TEST(App_Launcher_Test, Second_Launch_Writes_Nothing) {
    qm_test::ScratchDir data = qm_test::scratchForTest();
    {
        Launch first(data.str());
        first.Run();
        first.store().setInteger(Store_Key::SCORE, -50);
        first.store().setInteger(Store_Key::NHINTS, 7);
        first.store().setInteger(Store_Key::MUSIC1, 0);
        first.store().setInteger(Store_Key::Lvl_Star(3), 2);
        ASSERT_TRUE(first.store().flush());
    }
    Launch second(data.str());
    second.Run();
    EXPECT_EQ(second.store().writeCount(), 0u);
    EXPECT_EQ(second.store().getInteger(Store_Key::Lvl_Star(3)), 2);
    EXPECT_EQ(FINAL_SCORE, -50);
    EXPECT_EQ(Normal_Hints, 7);
    EXPECT_EQ(MUSIC1, 0);
    EXPECT_EQ(MUSIC2, 1);
}

// The saved switches become volumes: 0 and 1 set them, anything else
// (missing MUSIC1 reads 0) leaves the volume alone. The music starts in
// every case, before any volume is set.
TEST(App_Launcher_Test, Switches_Set_Volumes) {
    struct Case {
        const char* name;
        std::optional<int> music1, music2;          // nullopt: key missing
        std::optional<float> musicVol, effectsVol;  // nullopt: left alone
    };
    const Case cases[] = {
        {"both on", 1, 1, 1.0f, 1.0f},
        {"both off", 0, 0, 0.0f, 0.0f},
        {"MUSIC1 missing reads as off", std::nullopt, 1, 0.0f, 1.0f},
        {"MUSIC2 missing reads as off", 1, std::nullopt, 1.0f, 0.0f},
        {"MUSIC1 = 2 leaves the music volume", 2, 1, std::nullopt, 1.0f},
        {"MUSIC2 = -1 leaves the effects volume", 0, -1, 0.0f, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        qm_test::ScratchDir data = qm_test::scratchForTest();
        std::vector<std::pair<std::string, int>> keys = {{Store_Key::IS_FIRST_TIME, 1}};
        if (c.music1) keys.emplace_back(Store_Key::MUSIC1, *c.music1);
        if (c.music2) keys.emplace_back(Store_Key::MUSIC2, *c.music2);
        Seed_Store(data.str(), keys);
        Launch l(data.str());
        l.Run();
        EXPECT_EQ(l.store().writeCount(), 0u) << "the stored value is read as it is, never corrected";
        EXPECT_EQ(MUSIC1, c.music1.value_or(0));
        EXPECT_EQ(MUSIC2, c.music2.value_or(0));

        // The launcher's calls open the record: the volumes it sets, music
        // before effects (the music itself starts after the menu is up).
        std::vector<Call> expected;
        if (c.musicVol) expected.push_back({"musicVolume", "", false, *c.musicVol});
        if (c.effectsVol) expected.push_back({"effectsVolume", "", false, *c.effectsVol});
        const auto& calls = l.h.audio().calls();
        ASSERT_GE(calls.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i) {
            EXPECT_EQ(calls[i].what, expected[i].what) << i;
            EXPECT_EQ(calls[i].file, expected[i].file) << i;
            EXPECT_EQ(calls[i].loop, expected[i].loop) << i;
            EXPECT_EQ(calls[i].value, expected[i].value) << i;
        }
        EXPECT_EQ(l.Calls("music").size(), 1u);
        // A volume left alone is touched by nobody during launch.
        if (!c.musicVol) {
            EXPECT_TRUE(l.Calls("musicVolume").empty());
        }
        if (!c.effectsVol) {
            EXPECT_TRUE(l.Calls("effectsVolume").empty());
        }
    }
}

// Going to the background stops the frame loop and does nothing else;
// coming back restarts it. Launch is not run again either way.
TEST(App_Launcher_Test, Background_And_Foreground_Only_Stop_And_Start) {
    qm_test::ScratchDir data = qm_test::scratchForTest();
    Launch l(data.str());
    l.Run();
    l.h.advance(1.0);
    engine::Scene* menu = l.h.director().runningScene();
    l.h.audio().clear();
    l.ads.log->lines.clear();
    const std::size_t writes = l.store().writeCount();

    l.app->onEnterBackground();
    EXPECT_FALSE(l.h.director().isAnimating());
    const auto frames = l.h.director().frameCount();
    l.h.advance(2.0);
    EXPECT_EQ(l.h.director().frameCount(), frames) << "frames ran in the background";

    l.app->onEnterForeground();
    EXPECT_TRUE(l.h.director().isAnimating());
    l.h.advance(1.0);
    EXPECT_EQ(l.h.director().frameCount(), frames + 60);

    EXPECT_TRUE(l.h.audio().calls().empty());
    EXPECT_TRUE(l.Inits().empty());
    EXPECT_EQ(l.store().writeCount(), writes);
    EXPECT_EQ(l.h.director().runningScene(), menu);
}

// The player's reduced-motion key in settings.ini is read once at launch;
// a value that is neither yes nor no is named and leaves the motion alone.
TEST(App_Launcher_Test, Reduced_Motion_From_The_Settings) {
    struct Case {
        const char* file;  // settings.ini, nullptr for none
        bool reduced;
        bool named;  // a log line names the key
    };
    const Case cases[] = {
        {nullptr, false, false},
        {"reduced_motion = yes\n", true, false},
        {"reduced_motion = On\n", true, false},
        {"reduced_motion = 1\n", true, false},
        {"reduced_motion = no\n", false, false},
        {"reduced_motion = 0\n", false, false},
        {"reduced_motion = sometimes\n", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file ? c.file : "no file");
        qm_test::ScratchDir data = qm_test::scratchForTest();
        if (c.file) std::ofstream(data.str() + "/settings.ini") << c.file;
        Launch l(data.str());
        is_Reduced_Motion = !c.reduced;  // launch must set it either way
        l.Run();
        EXPECT_EQ(is_Reduced_Motion, c.reduced);
        EXPECT_EQ(l.h.log().mentions("reduced_motion"), c.named);
    }
    Reset_Globals();
}

// The application going away shuts the audio engine down.
TEST(App_Launcher_Test, Destroying_The_App_Ends_Audio) {
    qm_test::ScratchDir data = qm_test::scratchForTest();
    Launch l(data.str());
    l.Run();
    l.app.reset();
    ASSERT_FALSE(l.h.audio().calls().empty());
    EXPECT_EQ(l.h.audio().calls().back().what, "end");
}

}  // namespace
