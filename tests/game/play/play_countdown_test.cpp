// The countdown, the pause panel with its switches, the game-over panel and
// the pause and back buttons.
#include "game/menus/level_screen.hpp"
#include "game/menus/main_screen.hpp"
#include "tests/game/play/play_fixture.hpp"
#include "tests/support/test_scratch.hpp"

namespace {

using play_test::Play_Test;

class Countdown_Test : public Play_Test {
protected:
    /// Runs the countdown until the read-out shows `text` (at most 181 s).
    void Run_Until(const std::string& text) {
        for (int i = 0; i < 181 * 60 && play->Timer_Label->string() != text; ++i) h->step();
        ASSERT_EQ(play->Timer_Label->string(), text);
    }
    void Open_Pause() {
        Tap(play->Pause_Btn);
        ASSERT_TRUE(play->is_Pause_Shown);
        h->advance(0.5);
        ASSERT_FLOAT_EQ(play->Pause->Board->scale(), SCALE_XY);
    }
};

// 02:59 one second in; 00:00 at 180 s; the game-over panel one tick later.
TEST_F(Countdown_Test, RunsOutAfterThreeMinutesAndOneTick) {
    store().setInteger(Store_Key::SCORE, 1250);
    store().flush();
    Start(7);
    h->step(59);
    EXPECT_EQ(play->Timer_Label->string(), "03:00");
    h->step(1);
    EXPECT_EQ(play->Timer_Label->string(), "02:59");
    h->step(179 * 60);
    EXPECT_EQ(play->Timer_Label->string(), "00:00");
    h->step(59);
    EXPECT_FALSE(play->is_Go_Shown);
    EXPECT_EQ(Effects_Named("game_over.mp3"), 0);
    h->step(1);  // 181 s
    EXPECT_TRUE(play->is_Go_Shown);
    EXPECT_FALSE(play->is_Playing);
    EXPECT_EQ(Effects_Named("game_over.mp3"), 1);
    EXPECT_EQ(play->Timer_Label->string(), "00:00");
    EXPECT_EQ(play->Game_Over->Go_Score_Label->string(), "1250");
    EXPECT_FLOAT_EQ(play->Black_Layer->scaleY(), SCALE_Y);
    h->advance(0.5);
    EXPECT_FLOAT_EQ(play->Game_Over->Board->scale(), SCALE_XY);
    // Game over takes no picture taps.
    h->tap(Item_Point(1));
    EXPECT_EQ(play->Obj_Found[0], 0);
}

// "%02d" pads only below ten; with effects off game over is silent.
TEST_F(Countdown_Test, GameOverScoreAndSilence) {
    store().setInteger(Store_Key::SCORE, 5);
    store().setInteger(Store_Key::MUSIC2, 0);
    store().flush();
    Start(7);
    h->advance(181);
    ASSERT_TRUE(play->is_Go_Shown);
    EXPECT_EQ(play->Game_Over->Go_Score_Label->string(), "05");
    EXPECT_TRUE(h->audio().effects().empty());
}

// Pausing freezes the read-out; resume closes in 0.5 s and the next tick
// comes one second after that.
TEST_F(Countdown_Test, PauseAndResume) {
    Start(7);
    Run_Until("01:23");
    Open_Pause();
    h->advance(10);
    EXPECT_EQ(play->Timer_Label->string(), "01:23");
    EXPECT_TRUE(play->is_Playing);

    Tap(play->Pause->Pause_Resume_Btn);  // frame 1 of the close
    EXPECT_EQ(play->Black_Layer->scaleX(), 0.0f);
    EXPECT_TRUE(play->is_Pause_Shown);  // until the close ends
    h->step(29);
    EXPECT_EQ(play->Pause->Board->scale(), 0.0f);
    EXPECT_FALSE(play->is_Pause_Shown);
    // One second after the close, to the frame: a timer started from the end of an animation waits its full delay.
    h->step(60 - 1);
    EXPECT_EQ(play->Timer_Label->string(), "01:23");
    h->step(1);
    EXPECT_EQ(play->Timer_Label->string(), "01:22");
}

// Resume, then close, during the closing animation: one countdown, one
// tick a second.
TEST_F(Countdown_Test, DoubleResumeKeepsOneCountdown) {
    Start(7);
    Open_Pause();
    Tap(play->Pause->Pause_Resume_Btn);
    Tap(play->Pause->Pause_Close_Btn);
    h->advance(0.5);
    ASSERT_FALSE(play->is_Pause_Shown);
    h->advance(1);
    EXPECT_EQ(play->Timer_Label->string(), "02:59");
    h->advance(1);
    EXPECT_EQ(play->Timer_Label->string(), "02:58");
    h->advance(3);
    EXPECT_EQ(play->Timer_Label->string(), "02:55");
}

// While paused, the picture, the hint button and the header buttons are dead.
TEST_F(Countdown_Test, PausedSceneIgnoresPlayTaps) {
    Start(7);
    Open_Pause();
    h->audio().clear();
    for (int k = 1; k <= 5; ++k) {
        if (play->Pause->Board->boundingBox().containsPoint(Item_Point(k))) continue;
        Tap_Item(k);
        EXPECT_EQ(play->Obj_Found[k - 1], 0);
    }
    Tap(play->Hint_Btn);
    Tap(play->Back_Btn);
    Tap(play->Pause_Btn);
    h->advance(0.6);
    EXPECT_EQ(Running<Game_Play3>(), play);
    EXPECT_EQ(store().getInteger(Store_Key::NHINTS), 3);
    EXPECT_TRUE(h->audio().effects().empty());
}

// Each switch toggles picture, volume and stored value; the click comes
// before the flip, so switching effects on is silent.
TEST_F(Countdown_Test, SwitchesToggleAndAreStored) {
    struct Case {
        engine::Sprite* Pause_Panel::*sw;
        const char* key;
        bool music;
    };
    const Case cases[] = {{&Pause_Panel::Music2_Switch, Store_Key::MUSIC2, false},
                          {&Pause_Panel::Music1_Switch, Store_Key::MUSIC1, true}};
    for (const Case& c : cases) {
        Write_First_Run();
        Start(7);
        Open_Pause();
        engine::Sprite* sw = (*play->Pause).*c.sw;
        auto volume = [&] { return c.music ? h->audio().backgroundMusicVolume() : h->audio().effectsVolume(); };
        ASSERT_EQ(sw->textureName(), "pause_sound_on.png");
        h->audio().clear();
        Tap(sw);
        EXPECT_EQ(store().getInteger(c.key), 0) << c.key;
        EXPECT_EQ(store().pendingWrites(), 0u);
        EXPECT_EQ(sw->textureName(), "pause_sound_off.png");
        EXPECT_EQ(volume(), 0.0f);
        EXPECT_EQ(Effects_Named("click.mp3"), 1);
        h->advance(0.4);
        Tap(sw);
        EXPECT_EQ(store().getInteger(c.key), 1) << c.key;
        EXPECT_EQ(sw->textureName(), "pause_sound_on.png");
        EXPECT_EQ(volume(), 1.0f);
        EXPECT_EQ(Effects_Named("click.mp3"), c.music ? 2 : 1);
        EXPECT_TRUE(play->is_Pause_Shown);
    }
    // Off again, then restart: the new scene shows the stored choice.
    Tap(play->Pause->Music1_Switch);
    h->advance(0.4);
    Tap(play->Pause->Pause_Restart_Btn);
    auto* fresh = Running<Game_Play3>();
    ASSERT_NE(fresh, nullptr);
    ASSERT_NE(fresh, play);
    EXPECT_EQ(fresh->Pause->Music1_Switch->textureName(), "pause_sound_off.png");
    EXPECT_EQ(fresh->Pause->Music2_Switch->textureName(), "pause_sound_on.png");
    EXPECT_EQ(h->audio().backgroundMusicVolume(), 0.0f);
    // And on disk, for the next launch of the game: a copy of the files as
    // they are now (a running game keeps its store to itself).
    const qm_test::ScratchDir copy = qm_test::scratchForTest();
    for (const char* file : {"/store.sqlite", "/store.sqlite-wal"})
        std::filesystem::copy_file(h->dataDir() + file, copy.str() + file);
    engine::StderrLog quiet(false, true);
    auto reopened = engine::Store::open(copy.str(), quiet);
    EXPECT_EQ(reopened->getInteger(Store_Key::MUSIC1), 0);
    EXPECT_EQ(reopened->getInteger(Store_Key::MUSIC2), 1);
}

// Restart from pause: a fresh attempt; the total keeps what was won.
TEST_F(Countdown_Test, RestartFromPauseKeepsTotal) {
    Start(7);
    Tap_Item(1);
    h->advance(2);
    Open_Pause();
    Tap(play->Pause->Pause_Restart_Btn);
    auto* fresh = Running<Game_Play3>();
    ASSERT_NE(fresh, nullptr);
    ASSERT_NE(fresh, play);
    EXPECT_EQ(fresh->Timer_Label->string(), "03:00");
    EXPECT_EQ(fresh->Level_Score, 0);
    EXPECT_EQ(fresh->Obj_Found[0], 0);
    EXPECT_EQ(fresh->Obj_Name[0]->opacity(), 255);
    EXPECT_EQ(fresh->Score_Label->string(), "Score : 100");
    EXPECT_FALSE(play->isScheduled("timer"));
}

// Where each leaving button goes.
TEST_F(Countdown_Test, LeavingButtons) {
    Start(7);
    Open_Pause();
    Tap(play->Pause->Pause_Home_Btn);
    EXPECT_NE(Running<Main_Screen>(), nullptr);
    h->advance(0.6);

    Start(7);
    Tap(play->Back_Btn);
    EXPECT_NE(Running<Level_Screen>(), nullptr);
    h->advance(0.6);

    struct Case {
        engine::Sprite* Game_Over_Panel::*btn;
        int target;  // 0 main menu, 1 play, 2 level selection
    };
    for (const Case& c : {Case{&Game_Over_Panel::Go_Home_Btn, 0}, Case{&Game_Over_Panel::Go_Restart_Btn, 1},
                          Case{&Game_Over_Panel::Go_Levels_Btn, 2}}) {
        Start(7);
        h->advance(181.5);
        ASSERT_TRUE(play->is_Go_Shown);
        Game_Play3* old = play;
        Tap((*play->Game_Over).*c.btn);
        EXPECT_FALSE(old->isScheduled("timer"));
        const bool arrived = (c.target == 0 && Running<Main_Screen>()) ||
                             (c.target == 1 && Running<Game_Play3>() && Running<Game_Play3>() != old) ||
                             (c.target == 2 && Running<Level_Screen>());
        EXPECT_TRUE(arrived) << "button " << c.target;
        h->advance(0.6);
    }
}

}  // namespace
