// The main menu: its panel read-outs, the touch lock, press feedback, the
// settings popup and its switches, the reward button, links and capture.
#include <png.h>

#include <cstdio>

#include "engine/backend/simulated_ads/simulated_ads.hpp"
#include "game/app/store_keys.hpp"
#include "game/desktop/desktop_connectivity.hpp"
#include "game/menus/listing_pages.hpp"
#include "game/menus/main_screen.hpp"
#include "tests/support/game/game_test.hpp"

namespace {

using game_test::Game_Test;

class Main_Screen_Test : public Game_Test {
protected:
    Main_Screen* Open_Menu() {
        D().runWithScene(Main_Screen::createScene());
        h.step();
        return Running<Main_Screen>();
    }
};

// The hint label sums the three stored hint counts; the score label shows the
// stored total, padded to two digits and negative when it fell below zero.
TEST_F(Main_Screen_Test, PanelShowsStoredHintTotalAndScore) {
    struct Case {
        int n, s, f, score;
        const char* hints;
        const char* score_text;
    };
    const Case cases[] = {
        {0, 0, 0, 7, "Hints : 00", "Score : 07"},
        {5, 3, 120, -5, "Hints : 128", "Score : -5"},
        {3, 0, 0, 1500, "Hints : 03", "Score : 1500"},
        // Counts at the top of the range: the total stops there.
        {2147483647, 5, 1, -2147483647 - 1, "Hints : 2147483647", "Score : -2147483648"},
    };
    for (const Case& c : cases) {
        store().setInteger(Store_Key::NHINTS, c.n);
        store().setInteger(Store_Key::SHINTS, c.s);
        store().setInteger(Store_Key::FHINTS, c.f);
        store().setInteger(Store_Key::SCORE, c.score);
        store().flush();
        auto scene = Main_Screen::createScene();
        auto* menu = static_cast<Main_Screen*>(scene.get());
        EXPECT_EQ(menu->Panel.Hint_Label->string(), c.hints);
        EXPECT_EQ(menu->Panel.Score_Label->string(), c.score_text);
    }
}

// Share and leaderboard are built at scale 0 and must never act, not even on
// their exact centre point.
TEST_F(Main_Screen_Test, ZeroScaleButtonsAreNeverHit) {
    Main_Screen* menu = Open_Menu();
    h.tap(menu->Share_Btn->position());
    h.tap(menu->Leader_Btn->position());
    EXPECT_EQ(Effects_Named("click.mp3"), 0);
    EXPECT_FALSE(menu->is_Touch_Lock);
    EXPECT_EQ(menu->Share_Btn->scale(), 0.0f);
}

// Two taps on the settings button within 0.5 s: the lock makes the second a miss.
TEST_F(Main_Screen_Test, TouchLockStopsSecondSettingsTap) {
    Main_Screen* menu = Open_Menu();
    Tap(menu->Setting_Btn);
    EXPECT_TRUE(menu->is_Setting_Open);
    EXPECT_EQ(Effects_Named("click.mp3"), 1);
    // Close the popup at once is impossible: the close button is locked too.
    Tap(menu->Setting_Close);
    EXPECT_TRUE(menu->is_Setting_Open);
    EXPECT_EQ(Effects_Named("click.mp3"), 1);
    h.advance(0.5);
    EXPECT_FALSE(menu->is_Touch_Lock);
}

TEST_F(Main_Screen_Test, RateTappedTwiceQuicklyOpensOnce) {
    Main_Screen* menu = Open_Menu();
    Tap(menu->Rate_Btn);
    Tap(menu->Rate_Btn);
    ASSERT_EQ(h.openedUrls().size(), 1u);
    EXPECT_EQ(h.openedUrls()[0], DEFAULT_GAME_PAGE);
    h.advance(0.6);
    Tap(menu->More_Btn);
    ASSERT_EQ(h.openedUrls().size(), 2u);
    EXPECT_EQ(h.openedUrls()[1], DEFAULT_PUBLISHER_PAGE);
}

// With the popup open (and its flag set until the closing animation ends)
// taps on the menu's buttons do nothing.
TEST_F(Main_Screen_Test, OpenPopupBlocksMenuButtons) {
    Main_Screen* menu = Open_Menu();
    Tap(menu->Setting_Btn);
    h.advance(0.6);
    // Rate and reward lie outside the board: the popup takes the touch and
    // nothing reacts.
    h.tap(menu->Rate_Btn->position());
    h.tap(menu->Reward_Btn->position());
    h.advance(0.6);
    EXPECT_EQ(Running<Main_Screen>(), menu);
    EXPECT_TRUE(h.openedUrls().empty());
    EXPECT_TRUE(h.messages().empty());
    EXPECT_FALSE(menu->isScheduled("Update_Inapp"));

    Tap(menu->Setting_Close);
    EXPECT_TRUE(menu->is_Setting_Open);  // until the closing animation ends
    h.advance(0.5);
    EXPECT_FALSE(menu->is_Setting_Open);
    EXPECT_EQ(menu->Setting_Board->scale(), 0.0f);
    EXPECT_EQ(menu->Black_Layer->scaleX(), 0.0f);
}

// Five quick taps on the music switch: each toggles; store and mirror agree.
TEST_F(Main_Screen_Test, FiveQuickSwitchTapsEachToggle) {
    Main_Screen* menu = Open_Menu();
    Tap(menu->Setting_Btn);
    h.advance(0.6);
    for (int i = 1; i <= 5; ++i) {
        Tap(menu->Music1_Switch);
        const int expected = (i % 2) ? 0 : 1;
        EXPECT_EQ(store().getInteger(Store_Key::MUSIC1), expected) << "tap " << i;
        EXPECT_EQ(MUSIC1, expected);
        EXPECT_EQ(menu->Music1_Switch->textureName(), expected ? "pause_sound_on.png" : "pause_sound_off.png");
    }
    EXPECT_EQ(h.audio().backgroundMusicVolume(), 0.0f);
    EXPECT_EQ(store().getInteger(Store_Key::MUSIC2), 1);  // the other switch untouched
}

// The click is decided before the toggle: effects on -> off clicks,
// off -> on is silent.
TEST_F(Main_Screen_Test, EffectsSwitchClicksOnlyWhenTurningOff) {
    store().setInteger(Store_Key::MUSIC2, 0);
    store().flush();
    Main_Screen* menu = Open_Menu();
    MUSIC2 = 1;  // the settings button's click reads the store, not this
    Tap(menu->Setting_Btn);
    EXPECT_EQ(Effects_Named("click.mp3"), 0);
    h.advance(0.6);
    Tap(menu->Music2_Switch);
    EXPECT_EQ(Effects_Named("click.mp3"), 0);
    EXPECT_EQ(store().getInteger(Store_Key::MUSIC2), 1);
    EXPECT_EQ(h.audio().effectsVolume(), 1.0f);
    Tap(menu->Music2_Switch);
    EXPECT_EQ(Effects_Named("click.mp3"), 1);
    EXPECT_EQ(store().getInteger(Store_Key::MUSIC2), 0);
}

// A reopened menu builds its switches from the stored values; a value other
// than 0 or 1 shows "off" and leaves the volume as it was.
TEST_F(Main_Screen_Test, SwitchImagesAndVolumesFollowTheStore) {
    struct Case {
        int music1, music2;
        const char* img1;
        const char* img2;
    };
    const Case cases[] = {
        {1, 0, "pause_sound_on.png", "pause_sound_off.png"},
        {0, 1, "pause_sound_off.png", "pause_sound_on.png"},
        {2, 1, "pause_sound_off.png", "pause_sound_on.png"},
    };
    for (const Case& c : cases) {
        h.audio().setBackgroundMusicVolume(0.5f);
        store().setInteger(Store_Key::MUSIC1, c.music1);
        store().setInteger(Store_Key::MUSIC2, c.music2);
        store().flush();
        auto scene = Main_Screen::createScene();
        auto* menu = static_cast<Main_Screen*>(scene.get());
        EXPECT_EQ(menu->Music1_Switch->textureName(), c.img1);
        EXPECT_EQ(menu->Music2_Switch->textureName(), c.img2);
        const float expected = c.music1 == 0 ? 0.0f : c.music1 == 1 ? 1.0f : 0.5f;
        EXPECT_EQ(h.audio().backgroundMusicVolume(), expected) << "MUSIC1=" << c.music1;
    }
}

TEST_F(Main_Screen_Test, CaptureWritesSnapshotAndSchedulesShare) {
    Main_Screen* menu = Open_Menu();
    menu->Screen_Capture();
    EXPECT_TRUE(menu->isScheduled("Share_Call"));
    h.advance(0.2);
    EXPECT_FALSE(menu->isScheduled("Share_Call"));
    std::FILE* f = std::fopen((h.dataDir() + "/snapshot.png").c_str(), "rb");
    ASSERT_NE(f, nullptr);
    std::fclose(f);
}

// The reward button: a watched video raises the hint label within 0.2 s of the
// reward and releases the lock at once.
TEST_F(Main_Screen_Test, CompletedVideoRaisesHintLabelAndUnlocks) {
    std::string error;
    ASSERT_TRUE(engine::ads::installSimulated(D(), "all=delay:0.5+video:2", error)) << error;
    D().networkStatus().setAnswer(engine::NetworkStatus::Answer::Online);
    Register_Desktop_Connectivity(D().bridge(), D().networkStatus());
    Main_Screen* menu = Open_Menu();
    h.advance(1.0);  // the placements fill
    EXPECT_EQ(menu->Panel.Hint_Label->string(), "Hints : 03");
    Tap(menu->Reward_Btn);
    EXPECT_TRUE(menu->is_Touch_Lock);
    EXPECT_TRUE(menu->isScheduled("Update_Inapp"));
    // Watch to the end; the reward arrives on the frame the video ends.
    int frames = 0;
    while (!is_Reward_comp && frames < 60 * 5) {
        h.step();
        ++frames;
    }
    ASSERT_TRUE(is_Reward_comp) << "no reward within 5 s";
    EXPECT_EQ(store().getInteger(Store_Key::NHINTS), 4);
    h.advance(0.2);
    EXPECT_EQ(menu->Panel.Hint_Label->string(), "Hints : 04");
    EXPECT_FALSE(is_Reward_comp);
    EXPECT_FALSE(menu->is_Touch_Lock);
    EXPECT_FALSE(menu->isScheduled("Update_Inapp"));
}

TEST_F(Main_Screen_Test, RewardOfflineShowsConnectMessage) {
    std::string error;
    ASSERT_TRUE(engine::ads::installSimulated(D(), "", error)) << error;
    D().networkStatus().setAnswer(engine::NetworkStatus::Answer::Offline);
    Register_Desktop_Connectivity(D().bridge(), D().networkStatus());
    Main_Screen* menu = Open_Menu();
    Tap(menu->Reward_Btn);
    ASSERT_EQ(h.messages().size(), 1u);
    EXPECT_EQ(h.messages()[0].text, "Please Connect to Internet");
    EXPECT_EQ(h.messages()[0].title, "Connect");
    EXPECT_TRUE(h.log().contains("is connected: 0"));
    h.advance(0.5);
    EXPECT_FALSE(menu->is_Touch_Lock);
}

TEST_F(Main_Screen_Test, TouchEndedLogsHalvedPosition) {
    Open_Menu();
    h.tap({300, 400});
    EXPECT_TRUE(h.log().contains("POSX====150.000000,POSY====200.000000"));
}

// A capture of a fractional visible size is written at the truncated size.
TEST(Main_Screen_Capture, FractionalSizeIsTruncated) {
    engine::headless::HarnessConfig c;
    c.size = {1023.6f, 767.4f};
    engine::headless::Harness h(c);
    game_test::Start_Fresh_Install(h.director());
    h.director().runWithScene(Main_Screen::createScene());
    static_cast<Main_Screen*>(h.director().runningScene())->Screen_Capture();
    std::FILE* f = std::fopen((h.dataDir() + "/snapshot.png").c_str(), "rb");
    ASSERT_NE(f, nullptr);
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    ASSERT_EQ(setjmp(png_jmpbuf(png)), 0);
    png_init_io(png, f);
    png_read_info(png, info);
    EXPECT_EQ(png_get_image_width(png, info), 1023u);
    EXPECT_EQ(png_get_image_height(png, info), 767u);
    EXPECT_EQ(png_get_color_type(png, info), PNG_COLOR_TYPE_RGBA);
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(f);
}

// Wide screens: the play button rests at 0.85 and dips to 0.75; the reward
// button rests at SCALE_XY on every screen.
class Wide_Main_Screen_Test : public Game_Test {
protected:
    Wide_Main_Screen_Test() : Game_Test({1136, 640}) {}
};

TEST_F(Wide_Main_Screen_Test, PressFeedbackScales) {
    ASSERT_TRUE(is_Iphone);
    D().runWithScene(Main_Screen::createScene());
    auto* menu = Running<Main_Screen>();
    EXPECT_FLOAT_EQ(menu->Play_Btn->scale(), SCALE_XY * 0.85f);
    EXPECT_FLOAT_EQ(menu->Reward_Btn->scale(), SCALE_XY);
    EXPECT_FLOAT_EQ(menu->Main_Title->scale(), SCALE_XY * 0.8f);
    Tap(menu->Setting_Btn);  // the tap's own frame is the press's first 1/60 s
    h.step(5);
    EXPECT_FLOAT_EQ(menu->Setting_Btn->scale(), SCALE_XY * 0.75f);
    h.advance(0.2);
    EXPECT_FLOAT_EQ(menu->Setting_Btn->scale(), SCALE_XY * 0.85f);
}

}  // namespace
