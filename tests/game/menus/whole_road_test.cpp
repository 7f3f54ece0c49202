// The whole road through real taps: launch, main menu, bunch, level, play,
// finish, next, back to level selection, home, round again, and a restart
// of the program that finds every bit of progress where it was left.
#include <gtest/gtest.h>

#include <memory>

#include "engine/backend/headless/headless_platform.hpp"
#include "game/app/globals.hpp"
#include "game/app/store_keys.hpp"
#include "game/desktop/app_launcher.hpp"
#include "game/levels/level_catalogue.hpp"
#include "game/menus/bunch_screen.hpp"
#include "game/menus/level_screen.hpp"
#include "game/menus/main_screen.hpp"
#include "game/play/game_play3.hpp"
#include "tests/support/test_scratch.hpp"

namespace {

class Whole_Road : public ::testing::Test {
protected:
    /// A fresh process: globals at their start values, a new director on the
    /// same data folder, the launch sequence run.
    void Launch() {
        app.reset();
        h.reset();
        Reset_Globals();
        engine::headless::HarnessConfig c;
        c.dataDir = data_dir.str();
        h = std::make_unique<engine::headless::Harness>(c);
        app = std::make_unique<App_Launcher>();
        ASSERT_TRUE(app->onLaunched());
        h->step();
    }

    template <class T>
    T* Running() {
        return dynamic_cast<T*>(h->director().runningScene());
    }

    void Tap(const engine::Node* n) {
        const engine::Size s = n->contentSize();
        h->tap(n->convertToWorldSpace({s.width * 0.5f, s.height * 0.5f}));
    }
    void Fade() { h->advance(0.6); }
    int Stored(const std::string& key) { return h->director().store().getInteger(key); }

    /// Finds all ten items of the running level with `misses` wrong taps first.
    void Play_Level(int misses) {
        auto* play = Running<Game_Play3>();
        ASSERT_NE(play, nullptr);
        for (int i = 0; i < misses; ++i) h->tap({512 * SCALE_X, 400 * SCALE_Y + static_cast<float>(i)});
        for (int k = 0; k < 5; ++k) h->tap(play->Obj_Sprite[k]->position());
        h->advance(1.3);  // the second names show 1.2 s after the first finds
        for (int k = 5; k < 10; ++k) h->tap(play->Obj_Sprite[k]->position());
        h->advance(1.2 + 0.7 + 0.5 + 1.5);  // "Done", the 0.7 s wait, the board, the stars
        ASSERT_TRUE(play->is_Lc_Shown);
    }

    qm_test::ScratchDir data_dir = qm_test::scratchForTest();  // outlives each launch
    std::unique_ptr<engine::headless::Harness> h;
    std::unique_ptr<App_Launcher> app;
};

TEST_F(Whole_Road, LaunchPlayFinishNextHomeAndRestart) {
    Launch();
    auto* menu = Running<Main_Screen>();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->Panel.Score_Label->string(), "Score : 00");

    Tap(menu->Play_Btn);
    Fade();
    auto* bunch = Running<Bunch_Screen>();
    ASSERT_NE(bunch, nullptr);
    Tap(bunch->Bunch_Btn[0]);
    Fade();
    auto* levels = Running<Level_Screen>();
    ASSERT_NE(levels, nullptr);
    EXPECT_EQ(levels->Level_Star[0]->textureName(), "Lvl_Satr_0.png");
    Tap(levels->Level_Btn[0]);
    Fade();
    ASSERT_EQ(SEL_LEVELS, 1);

    Play_Level(0);
    EXPECT_EQ(Stored("SCORE"), 1000);
    EXPECT_EQ(Stored(Store_Key::Lvl_Star(1)), 3);
    EXPECT_EQ(Stored(Store_Key::Lvl_Completed(1)), 1);
    EXPECT_EQ(Stored("DEFAULT_LEVEL"), 2);

    Tap(Running<Game_Play3>()->Level_Complete->Lc_Next_Btn);
    Fade();
    auto* level2 = Running<Game_Play3>();
    ASSERT_NE(level2, nullptr);
    EXPECT_EQ(SEL_LEVELS, 2);
    Tap(level2->Back_Btn);
    Fade();
    levels = Running<Level_Screen>();
    ASSERT_NE(levels, nullptr);
    EXPECT_EQ(levels->Level_Star[0]->textureName(), "Lvl_Satr_3.png");
    EXPECT_EQ(levels->Level_Star[1]->textureName(), "Lvl_Satr_0.png");

    // Round again: level 1 with eight misses rates 2 stars; the best stays 3.
    Tap(levels->Level_Btn[0]);
    Fade();
    Play_Level(8);
    EXPECT_EQ(Stored("SCORE"), 1000 + 1000 - 8 * 50);
    EXPECT_EQ(Stored(Store_Key::Lvl_Star(1)), 3);
    EXPECT_EQ(Stored("DEFAULT_LEVEL"), 2);
    Tap(Running<Game_Play3>()->Level_Complete->Lc_Next_Btn);
    Fade();
    Tap(Running<Game_Play3>()->Back_Btn);
    Fade();
    Tap(Running<Level_Screen>()->Home_Btn);
    Fade();
    menu = Running<Main_Screen>();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->Panel.Score_Label->string(), "Score : 1600");
    const long nodes_on_menu = h->director().liveNodes();

    // A second round trip through every screen leaks no node.
    Tap(menu->Play_Btn);
    Fade();
    Tap(Running<Bunch_Screen>()->Home_Btn);
    Fade();
    EXPECT_EQ(h->director().liveNodes(), nodes_on_menu);

    // Restart the program: the progress is read back from the store file.
    Launch();
    menu = Running<Main_Screen>();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(FINAL_SCORE, 1600);
    EXPECT_EQ(Defalut_Level, 2);
    EXPECT_EQ(menu->Panel.Score_Label->string(), "Score : 1600");
    EXPECT_EQ(menu->Panel.Hint_Label->string(), "Hints : 03");
    SEL_BUNCH = 1;
    auto levels_after = Level_Screen::createScene();
    EXPECT_EQ(static_cast<Level_Screen*>(levels_after.get())->Level_Star[0]->textureName(), "Lvl_Satr_3.png");
}

}  // namespace
