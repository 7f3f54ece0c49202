// Reduced motion changes how things look, never what they do: one level
// played the same way in both modes (a hint, a find, a miss, the pause
// panel, the hint shop, the remaining finds, the level-complete panel and
// its gift) leaves the same points, store writes, clock and game state on
// every frame.
#include <sstream>
#include <string>
#include <vector>

#include "tests/game/play/play_fixture.hpp"

namespace {

using play_test::Play_Test;

// What the player and the store can tell, on one frame.
struct Moment {
    int score, level_score, hints, default_level, stars;
    bool completed;
    std::size_t writes;
    std::string clock, score_text, hint_text;
    bool playing, paused, shop, complete;
    // Which of the boards and the gift's claim button are shut (scale 0, so
    // out of reach of taps and keys): a fade must open and shut them on the
    // frames the growth and the shrinking do.
    std::string shut;
    bool operator==(const Moment&) const = default;
};

std::string Describe(const Moment& m) {
    std::ostringstream out;
    out << "SCORE " << m.score << " (level " << m.level_score << ") NHINTS " << m.hints << " DEFAULT_LEVEL "
        << m.default_level << " stars " << m.stars << " completed " << m.completed << " writes " << m.writes
        << " clock \"" << m.clock << "\" score \"" << m.score_text << "\" hints \"" << m.hint_text << "\" playing "
        << m.playing << " paused " << m.paused << " shop " << m.shop << " complete " << m.complete << " shut "
        << m.shut;
    return out.str();
}

class Reduced_Motion_Test : public Play_Test {
protected:
    static constexpr int LEVEL = 1;  // its completion is recorded and moves the default level on

    Moment Now() {
        return {store().getInteger(Store_Key::SCORE),
                play->Level_Score,
                store().getInteger(Store_Key::NHINTS),
                store().getInteger(Store_Key::DEFAULT_LEVEL),
                store().getInteger(Store_Key::Lvl_Star(LEVEL)),
                store().getBool(Store_Key::Lvl_Completed(LEVEL)),
                store().writeCount(),
                play->Timer_Label->string(),
                play->Score_Label->string(),
                play->Hint_Count_Label->string(),
                play->is_Playing,
                play->is_Pause_Shown,
                play->is_Shop_Shown,
                play->is_Lc_Shown,
                Shut()};
    }
    std::string Shut() const {
        const engine::Node* nodes[] = {play->Pause->Board, play->Game_Over->Board, play->Shop->Board,
                                       play->Level_Complete->Board, play->Level_Complete->Lc_Claim_Btn};
        std::string out;
        for (const engine::Node* n : nodes) out += n->scaleX() == 0.0f ? 'x' : '-';
        return out;
    }
    /// `seconds` of frames, each one recorded.
    void Wait(double seconds) {
        const int frames = static_cast<int>(seconds * 60 + 0.5);
        for (int f = 0; f < frames; ++f) {
            h->step(1);
            trace.push_back(Now());
        }
    }

    /// The level played start to finish with the motion asked for.
    void Play_Through(bool reduced) {
        TearDown();
        SetUp();  // a fresh install for each mode
        is_Reduced_Motion = reduced;
        store().setInteger(Store_Key::NHINTS, 1);  // the second hint opens the shop
        store().flush();
        trace.clear();
        Start(LEVEL);
        const engine::Vec2 nowhere = Empty_Point();
        Wait(0.5);

        Tap(play->Hint_Btn);
        Wait(1.0);
        Tap_Item(1);
        Wait(0.3);
        h->tap(nowhere);
        Wait(1.0);

        Tap(play->Pause_Btn);
        Wait(1.0);
        Tap(play->Pause->Pause_Resume_Btn);
        Wait(1.5);

        Tap(play->Hint_Btn);  // none left: the shop
        Wait(1.0);
        Tap(play->Shop->Shop_Close_Btn);
        Wait(1.5);

        for (int k = 2; k <= 5; ++k) Tap_Item(k);
        Wait(1.2);
        for (int k = 6; k <= 10; ++k) Tap_Item(k);
        Wait(1.9 + 0.5 + 1.5);  // the panel has grown and its stars are in
        Tap(play->Level_Complete->Lc_Gift_Box);
        Wait(1.0);
    }

    std::vector<Moment> trace;
};

TEST_F(Reduced_Motion_Test, SamePointsStoreAndClockOnEveryFrame) {
    struct Mode {
        const char* name;
        bool reduced;
    };
    constexpr Mode MODES[] = {{"full motion", false}, {"reduced motion", true}};
    std::vector<std::vector<Moment>> traces;
    for (const Mode& mode : MODES) {
        SCOPED_TRACE(mode.name);
        Play_Through(mode.reduced);
        ASSERT_FALSE(HasFatalFailure());
        // What the attempt must have come to, in either mode: ten finds,
        // one miss, both hints and the gift's, the level done on 3 stars.
        const Moment& end = trace.back();
        EXPECT_EQ(end.score, 950);
        EXPECT_EQ(end.level_score, 950);
        EXPECT_EQ(end.hints, 1);
        EXPECT_EQ(end.stars, 3);
        EXPECT_TRUE(end.completed);
        EXPECT_EQ(end.default_level, 2);
        EXPECT_TRUE(end.complete);
        EXPECT_NE(end.clock, "03:00");
        // The mode took: the hint's stars are a particle system only in full motion.
        EXPECT_EQ(dynamic_cast<engine::ParticleSystem*>(play->Hint_Particle) == nullptr, mode.reduced);
        traces.push_back(trace);
    }
    ASSERT_EQ(traces[0].size(), traces[1].size());
    for (std::size_t f = 0; f < traces[0].size(); ++f) {
        if (traces[0][f] == traces[1][f]) continue;
        ADD_FAILURE() << "frame " << f + 1 << " differs\n  full:    " << Describe(traces[0][f])
                      << "\n  reduced: " << Describe(traces[1][f]);
        break;
    }
}

}  // namespace
