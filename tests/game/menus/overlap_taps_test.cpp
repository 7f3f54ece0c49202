// On a 20:9 phone the level tiles of the middle row reach into the rows
// above and below, and the fourth tile into the music button: a tap where
// two buttons meet acts once, as the first of them in the screen's table.
#include <algorithm>

#include "game/app/store_keys.hpp"
#include "game/menus/level_screen.hpp"
#include "game/play/game_play3.hpp"
#include "tests/support/game/game_test.hpp"

namespace {

class Overlap_Taps_Test : public game_test::Game_Test {
protected:
    Overlap_Taps_Test() : Game_Test({2400, 1080}) {}

    /// The centre of where two buttons' boxes meet on screen; fails the test
    /// when they do not meet on this screen.
    static engine::Vec2 Where_Both(const engine::Node* a, const engine::Node* b) {
        const engine::Rect x = a->boundingBox(), y = b->boundingBox();
        const float left = std::max(x.minX(), y.minX()), right = std::min(x.maxX(), y.maxX());
        const float low = std::max(x.minY(), y.minY()), high = std::min(x.maxY(), y.maxY());
        EXPECT_LT(left, right);
        EXPECT_LT(low, high);
        return a->parent()->convertToWorldSpace({(left + right) / 2, (low + high) / 2});
    }
};

TEST_F(Overlap_Taps_Test, WhereTwoButtonsMeetOnlyTheFirstActs) {
    struct Case {
        const char* what;
        int tile;         // index into Level_Btn
        bool with_music;  // else with tile `other`
        int other;
        int level;  // the level opened, 0 for none
    };
    const Case cases[] = {
        {"the music button comes before the tiles", 3, true, 0, 0},
        {"the middle row's tile before the one under it", 4, false, 7, 15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        store().setInteger(Store_Key::MUSIC1, 1);
        store().flush();
        SEL_BUNCH = 2;
        SEL_LEVELS = 0;
        D().runWithScene(Level_Screen::createScene());
        h.step();
        Level_Screen* levels = Running<Level_Screen>();
        ASSERT_NE(levels, nullptr);
        const engine::Node* other = c.with_music ? levels->Music_Btn : levels->Level_Btn[c.other];

        h.tap(Where_Both(levels->Level_Btn[c.tile], other));
        EXPECT_EQ(Effects_Named("click.mp3"), 1);
        EXPECT_EQ(store().getInteger(Store_Key::MUSIC1), c.with_music ? 0 : 1);
        EXPECT_EQ(SEL_LEVELS, c.level);
        Finish_Fade();
        if (c.level) {
            ASSERT_NE(Running<Game_Play3>(), nullptr);
            EXPECT_EQ(Running<Game_Play3>()->Level, c.level);
        } else {
            EXPECT_NE(Running<Level_Screen>(), nullptr);
        }
        h.audio().clear();
    }
}

}  // namespace
