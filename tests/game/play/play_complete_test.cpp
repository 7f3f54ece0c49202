// Level completion: the panel, stars and the best-stars record, the
// completion chain, the default level, the next button, the gift, and the
// races between completion and the countdown or the pause panel.
#include <cmath>

#include "game/menus/bunch_screen.hpp"
#include "tests/game/play/play_fixture.hpp"

namespace {

using play_test::Play_Test;
using play_test::Wide_Play_Test;

class Complete_Test : public Play_Test {
protected:
    /// Plays `level` to the end and waits until the board has grown and the
    /// stars have had time to fill.
    void Complete(int level) {
        Start(level);
        Find_All();
        h->advance(1.9 + 0.5 + 1.5);
        ASSERT_TRUE(play->is_Lc_Shown);
    }
    int Stars_Shown() const {
        int n = 0;
        for (const engine::Sprite* s : play->Level_Complete->Lc_Star) n += (s->scale() == 1.0f);
        return n;
    }
};

// The panel opens 1.9 s after the last find and shows the total score.
TEST_F(Complete_Test, PanelOpensAfterLastFind) {
    store().setInteger(Store_Key::SCORE, 250);
    store().flush();
    Start(7);
    Find_All();  // the tenth find's tap ran one frame
    h->step(70);
    EXPECT_TRUE(play->is_Playing);  // the picture is live until the last "Done"
    h->step(1);                     // 1.2 s
    EXPECT_FALSE(play->is_Playing);
    EXPECT_TRUE(play->is_Lc_Shown);
    EXPECT_EQ(play->Level_Complete->Board->scale(), 0.0f);
    // 0.7 s after the last "Done", to the frame: a timer started from the end of an animation waits its full delay.
    h->step(42 - 1);
    EXPECT_EQ(Effects_Named("level_complete_sound.mp3"), 0);
    h->step(1);  // 1.9 s
    EXPECT_EQ(Effects_Named("level_complete_sound.mp3"), 1);
    EXPECT_FLOAT_EQ(play->Black_Layer->scaleX(), SCALE_X);
    EXPECT_EQ(play->Level_Complete->Lc_Score_Label->string(), "1250");
    h->advance(0.5);
    EXPECT_FLOAT_EQ(play->Level_Complete->Board->scale(), SCALE_XY);
}

// Ten finds and no miss: three stars one after another, the ribbon, the record.
TEST_F(Complete_Test, PerfectRunGivesThreeStars) {
    Start(7);
    Find_All();
    h->advance(1.9 + 0.5);  // board grown: the stars start
    EXPECT_TRUE(Logged("3 Star"));
    EXPECT_TRUE(play->Level_Complete->Lc_Ribbon->isVisible());
    h->advance(0.5);
    EXPECT_EQ(play->Level_Complete->Lc_Star[0]->scale(), 1.0f);
    EXPECT_EQ(play->Level_Complete->Lc_Star[2]->scale(), 0.0f);
    h->advance(1.0);
    EXPECT_EQ(Stars_Shown(), 3);
    EXPECT_EQ(store().getInteger(Store_Key::Lvl_Star(7)), 3);
}

// The bands, on the attempt's own points; a lower result never lowers the
// stored best.
TEST_F(Complete_Test, StarBands) {
    struct Case {
        int score;
        int stars;
        const char* log;
    };
    const Case cases[] = {{-50, 1, "1 Star"},
                          {499, 1, "1 Star"},
                          {500, 2, "2 Star"},
                          {700, 2, "2 Star"},
                          {701, 3, "3 Star"}};
    for (const Case& c : cases) {
        Write_First_Run();
        store().setInteger(Store_Key::Lvl_Star(7), 2);
        store().flush();
        h->log().clear();
        Start(7);
        play->Level_Score = c.score;
        play->Calculate_Star(play->Level_Complete->Board);
        h->advance(1.5);
        EXPECT_EQ(Stars_Shown(), c.stars) << c.score;
        EXPECT_EQ(play->Level_Complete->Lc_Ribbon->isVisible(), c.stars == 3) << c.score;
        EXPECT_TRUE(Logged(c.log)) << c.score;
        EXPECT_EQ(store().getInteger(Store_Key::Lvl_Star(7)), std::max(2, c.stars)) << c.score;
    }
}

TEST_F(Complete_Test, BestStarsKept) {
    store().setInteger(Store_Key::Lvl_Star(7), 3);
    store().flush();
    Start(7);
    const engine::Vec2 miss = Empty_Point();
    for (int i = 0; i < 8; ++i) h->tap(miss);  // 1000 - 400 = 600: two stars
    Find_All();
    h->advance(1.9 + 0.5 + 1.5);
    EXPECT_EQ(play->Level_Score, 600);
    EXPECT_EQ(Stars_Shown(), 2);
    EXPECT_EQ(store().getInteger(Store_Key::Lvl_Star(7)), 3);
}

// A level counts as completed only once the one before it is.
TEST_F(Complete_Test, CompletionChain) {
    Complete(8);
    EXPECT_FALSE(store().getBool(Store_Key::Lvl_Completed(8)));
    store().setBool(Store_Key::Lvl_Completed(6), true);
    store().flush();
    Complete(7);
    EXPECT_TRUE(store().getBool(Store_Key::Lvl_Completed(7)));
    EXPECT_FALSE(store().getBool(Store_Key::Lvl_Completed(8)));
    Complete(8);
    EXPECT_TRUE(store().getBool(Store_Key::Lvl_Completed(8)));
}

// The completion and the raised DEFAULT_LEVEL reach the file in one commit
// when the panel opens (a kill never keeps one without the other); the stars
// follow in their own when the board has grown.
TEST_F(Complete_Test, CompletionAndDefaultLevelAreOneCommit) {
    store().setBool(Store_Key::Lvl_Completed(6), true);
    store().setInteger(Store_Key::DEFAULT_LEVEL, 7);
    store().flush();
    Start(7);
    Find_All();
    h->advance(1.0);  // every pop-up has booked its points
    int commits = 0;
    store().setFlushListener([&commits] { ++commits; });
    h->advance(1.0);  // the panel opens 1.9 s after the last find
    EXPECT_EQ(commits, 1);
    EXPECT_TRUE(store().getBool(Store_Key::Lvl_Completed(7)));
    EXPECT_EQ(store().getInteger(Store_Key::DEFAULT_LEVEL), 8);
    EXPECT_EQ(store().getInteger(Store_Key::Lvl_Star(7)), 0);
    h->advance(1.0);
    EXPECT_EQ(commits, 2);
    EXPECT_EQ(store().getInteger(Store_Key::Lvl_Star(7)), 3);
    store().setFlushListener({});
}

// A hint count at the top of the range stays there when the gift adds one.
TEST_F(Complete_Test, GiftAtTheTopOfTheRangeStaysThere) {
    store().setInteger(Store_Key::NHINTS, 2147483647);
    store().flush();
    Complete(7);
    Tap(play->Level_Complete->Lc_Gift_Box);
    h->advance(0.2);
    EXPECT_EQ(store().getInteger(Store_Key::NHINTS), 2147483647);
    EXPECT_EQ(play->Hint_Count_Label->string(), "2147483647");
}

// DEFAULT_LEVEL moves on only when the completed level equals it.
TEST_F(Complete_Test, DefaultLevelOnlyForItsOwnLevel) {
    struct Case {
        int stored;
        int level;
        int after;
    };
    for (const Case& c : {Case{7, 7, 8}, Case{9, 7, 9}, Case{50, 50, 51}}) {
        store().setInteger(Store_Key::DEFAULT_LEVEL, c.stored);
        store().flush();
        h->log().clear();
        Complete(c.level);
        EXPECT_EQ(store().getInteger(Store_Key::DEFAULT_LEVEL), c.after) << c.level;
        EXPECT_EQ(Defalut_Level, c.after);
        EXPECT_EQ(Logged("Defalut_Level=====" + std::to_string(c.after)), c.after != c.stored);
    }
}

TEST_F(Complete_Test, NextOpensFollowingLevel) {
    SEL_BUNCH = 1;
    Complete(10);
    Tap(play->Level_Complete->Lc_Next_Btn);
    auto* next = Running<Game_Play3>();
    ASSERT_NE(next, nullptr);
    ASSERT_NE(next, play);
    EXPECT_EQ(SEL_LEVELS, 11);
    EXPECT_EQ(SEL_BUNCH, 1);
    EXPECT_EQ(next->Level_Label->string(), "LEVEL : 11");
}

// A quit (Ctrl+Q, a closed window, SIGTERM or SIGINT all end in the
// director's quitting) books what leaving the scene books: the points of a
// find still flying to the read-out, and a rating whose board still grows.
TEST_F(Complete_Test, AQuitBooksWhatASceneChangeBooks) {
    struct Case {
        const char* what;
        double after_last_find;  // seconds from the tenth find's tap to the quit
        int score, stars;
    };
    const Case cases[] = {
        {"the tenth find's points still flying", 0.1, 1000, 0},
        {"the board still growing", 1.9 + 0.2, 1000, 3},
        {"before the panel: nothing completed, nothing rated", 1.5, 1000, 0},
    };
    bool first = true;
    for (const Case& c : cases) {
        if (!first) {  // one quit per program: a fresh one for each case
            TearDown();
            SetUp();
        }
        first = false;
        Start(7);
        for (int k = 1; k <= 5; ++k) Tap_Item(k);
        h->advance(1.2);
        for (int k = 6; k <= 10; ++k) Tap_Item(k);
        h->advance(c.after_last_find);
        ASSERT_EQ(store().getInteger(Store_Key::Lvl_Star(7)), 0) << c.what;
        D().quitting();
        EXPECT_EQ(store().getInteger(Store_Key::SCORE), c.score) << c.what;
        EXPECT_EQ(store().getInteger(Store_Key::Lvl_Star(7)), c.stars) << c.what;
        EXPECT_EQ(store().pendingWrites(), 0u) << c.what;
    }
}

// Next pressed while the board is still growing: the rating is this level's
// and lands on this level's record, not on the next one's.
TEST_F(Complete_Test, NextDuringBoardGrowthRatesThisLevel) {
    Start(7);
    Find_All();
    while (play->Level_Complete->Board->scale() == 0.0f) h->step(1);
    ASSERT_FALSE(Logged("3 Star"));
    Tap(play->Level_Complete->Lc_Next_Btn);
    ASSERT_EQ(SEL_LEVELS, 8);
    h->advance(1.5);  // well past the fade and the growth
    EXPECT_EQ(store().getInteger(Store_Key::Lvl_Star(7)), 3);
    EXPECT_EQ(store().getInteger(Store_Key::Lvl_Star(8)), 0);
    EXPECT_EQ(store().pendingWrites(), 0u);
}

TEST_F(Complete_Test, NextOnLastLevelOpensBunchSelection) {
    Complete(50);
    Tap(play->Level_Complete->Lc_Next_Btn);
    EXPECT_NE(Running<Bunch_Screen>(), nullptr);
    EXPECT_EQ(SEL_LEVELS, 50);
}

// Online: one more hint at once, the caption changes, next moves up and
// pulses, and the gift can't be claimed twice.
TEST_F(Complete_Test, GiftOnline) {
    Complete(7);
    Tap(play->Level_Complete->Lc_Gift_Box);
    ASSERT_EQ(ads->shows().size(), 1u);
    EXPECT_EQ(is_HINTS_TYPE1, 6);
    h->advance(0.1);
    EXPECT_EQ(store().getInteger(Store_Key::NHINTS), 4);
    EXPECT_EQ(play->Hint_Count_Label->string(), "04");
    EXPECT_EQ(play->Level_Complete->Lc_Gift_Label->string(), "You have Earned 1 Normal Hint");
    EXPECT_EQ(play->Level_Complete->Lc_Gift_Box->opacity(), 254);
    EXPECT_EQ(play->Level_Complete->Lc_Claim_Btn->scale(), 0.0f);
    EXPECT_EQ(play->Level_Complete->Lc_Next_Btn->textureName(), "LC_NewNext.png");
    EXPECT_EQ(play->Level_Complete->Lc_Next_Btn->position(), engine::Vec2(550, 145));
    h->advance(0.5);
    EXPECT_LT(play->Level_Complete->Lc_Next_Btn->scale(), 1.0f);  // pulsing

    // The network's reward grants nothing more here; it ends the update.
    ads->payReward("rewarded");
    h->step(1);
    EXPECT_EQ(store().getInteger(Store_Key::NHINTS), 4);
    EXPECT_FALSE(D().scheduler().hasUpdate(play));

    Tap(play->Level_Complete->Lc_Gift_Box);
    h->advance(0.2);
    EXPECT_EQ(ads->shows().size(), 1u);
    EXPECT_EQ(store().getInteger(Store_Key::NHINTS), 4);
}

// Offline: the message, and the gift stays claimable.
TEST_F(Complete_Test, GiftOffline) {
    Complete(7);
    online = false;
    Tap(play->Level_Complete->Lc_Claim_Btn);
    ASSERT_EQ(h->messages().size(), 1u);
    EXPECT_EQ(h->messages()[0].text, "Please Connect to Internet");
    h->advance(0.5);
    EXPECT_EQ(play->Level_Complete->Lc_Gift_Box->opacity(), 255);
    EXPECT_GT(play->Level_Complete->Lc_Claim_Btn->numberOfRunningActions(), 0u);
    EXPECT_EQ(store().getInteger(Store_Key::NHINTS), 3);

    online = true;
    Tap(play->Level_Complete->Lc_Claim_Btn);
    h->advance(0.2);
    EXPECT_EQ(store().getInteger(Store_Key::NHINTS), 4);
}

// Taps on the board outside its buttons, or on the dimmed picture, do nothing.
TEST_F(Complete_Test, OtherTapsOnPanelDoNothing) {
    Complete(7);
    h->audio().clear();
    h->tap(World_Of(play->Level_Complete->Lc_Star_Back));
    // Where an item was, away from the board in the middle of the screen.
    int far = 1;
    const engine::Vec2 middle{SCALE_X * 512, SCALE_Y * 384};
    auto away = [&](int k) { return std::fabs(Item_Point(k).x - middle.x) + std::fabs(Item_Point(k).y - middle.y); };
    for (int k = 2; k <= 10; ++k)
        if (away(k) > away(far)) far = k;
    h->tap(Item_Point(far));
    h->advance(0.6);
    EXPECT_EQ(Running<Game_Play3>(), play);
    EXPECT_TRUE(h->audio().effects().empty());
    EXPECT_TRUE(ads->shows().empty());
}

// The countdown runs on after the tenth find until the level-complete panel
// opens 1.9 s later, and stands from then on.
TEST_F(Complete_Test, CountdownRunsUntilThePanelOpens) {
    Start(7);
    h->advance(5);
    Find_All();  // the last find about 6.4 s in
    ASSERT_EQ(play->Timer_Label->string(), "02:54");
    while (Effects_Named("level_complete_sound.mp3") == 0) h->step();  // about 8.3 s in
    EXPECT_EQ(play->Timer_Label->string(), "02:52");
    EXPECT_FALSE(play->isScheduled("timer"));
    h->advance(5);
    EXPECT_EQ(play->Timer_Label->string(), "02:52");
}

// The last item found in the final second, or in the one before it: the
// countdown runs on to 00:00, but passing it never opens the game-over panel
// under the coming level-complete panel.
TEST_F(Complete_Test, LastFindNearTheEndWins) {
    for (const char* shown : {"00:00", "00:01"}) {  // the read-out at the last find
        Start(7);
        for (int k = 1; k <= 5; ++k) Tap_Item(k);
        while (play->Timer_Label->string() != shown) h->step();
        h->step(50);
        for (int k = 6; k <= 10; ++k) Tap_Item(k);  // the next tick is 5 frames away
        ASSERT_EQ(play->Timer_Label->string(), shown);
        h->advance(3);
        EXPECT_FALSE(play->is_Go_Shown) << shown;
        EXPECT_EQ(play->Game_Over->Board->scale(), 0.0f) << shown;
        EXPECT_EQ(Effects_Named("game_over.mp3"), 0) << shown;
        EXPECT_FLOAT_EQ(play->Level_Complete->Board->scale(), SCALE_XY) << shown;
        EXPECT_EQ(play->Timer_Label->string(), "00:00") << shown;
        EXPECT_FALSE(play->isScheduled("timer")) << shown;
        Tap(play->Level_Complete->Lc_Next_Btn);
        EXPECT_EQ(SEL_LEVELS, 8) << shown;
        h->advance(0.6);
    }
}

// Pause pressed between the last find and the last "Done": the pause board
// closes when the level completes, and resuming can't restart the countdown.
TEST_F(Complete_Test, PauseInCompletionWindowCloses) {
    struct Case {
        bool resume;
    };
    for (const Case c : {Case{false}, Case{true}}) {
        Start(7);
        for (int k = 1; k <= 5; ++k) Tap_Item(k);
        h->step(180 * 60 - 5);
        for (int k = 6; k <= 10; ++k) Tap_Item(k);
        Tap(play->Pause_Btn);
        ASSERT_TRUE(play->is_Pause_Shown);
        h->advance(0.5);
        if (c.resume) Tap(play->Pause->Pause_Resume_Btn);
        h->advance(3);
        EXPECT_FALSE(play->is_Pause_Shown) << c.resume;
        EXPECT_EQ(play->Pause->Board->scale(), 0.0f) << c.resume;
        EXPECT_FALSE(play->is_Go_Shown) << c.resume;
        EXPECT_FALSE(play->isScheduled("timer")) << c.resume;
        EXPECT_FLOAT_EQ(play->Level_Complete->Board->scale(), SCALE_XY) << c.resume;
        EXPECT_EQ(play->Timer_Label->string(), "00:00");
        Tap(play->Level_Complete->Lc_Next_Btn);
        EXPECT_EQ(SEL_LEVELS, 8) << c.resume;
        h->advance(0.6);
    }
}

// With every item found the hint button can't open the shop over the
// coming level-complete panel.
TEST_F(Complete_Test, NoShopAfterTenthFind) {
    store().setInteger(Store_Key::NHINTS, 0);
    store().flush();
    Start(7);
    Find_All();
    Tap(play->Hint_Btn);
    EXPECT_FALSE(play->is_Shop_Shown);
    h->advance(3);
    EXPECT_EQ(play->Shop->Board->scale(), 0.0f);
    EXPECT_FLOAT_EQ(play->Level_Complete->Board->scale(), SCALE_XY);
}

TEST_F(Wide_Play_Test, LevelCompleteBoardAtNinetyPercent) {
    Start(7);
    Find_All();
    h->advance(1.9 + 0.6);
    EXPECT_FLOAT_EQ(play->Level_Complete->Board->scale(), SCALE_XY * 0.9f);
}

}  // namespace
