// With every load failing, each screen's failed placements get a retry of
// their own, as a fresh listener per screen would give them: the bunch
// selection's "gameover" is retried, and the main menu's pending retry is not
// pushed back by the next screen's failures.
#include <string>

#include "engine/backend/simulated_ads/simulated_ads.hpp"
#include "game/ads/ad_names.hpp"
#include "game/ads/listeners.hpp"
#include "game/menus/bunch_screen.hpp"
#include "game/menus/main_screen.hpp"
#include "tests/support/game/game_test.hpp"

namespace {

class Scene_Retries : public game_test::Game_Test {
protected:
    void Install(const std::string& spec) {
        std::string error;
        ASSERT_TRUE(engine::ads::installSimulated(D(), spec, error)) << error;
        Declare_Ad_Kinds(D().settings());
        D().admob().init();
        D().chartboost().init();
    }
    void TearDown() override {
        // The listeners outlive every director; leave none installed.
        D().admob().removeListener();
        D().chartboost().removeListener();
    }
    std::size_t Retries(const char* placement) { return h.log().count(std::string("cache ") + placement + " again"); }
};

TEST_F(Scene_Retries, EachScreenGetsItsOwnRetryWhenEveryLoadFails) {
    Install("admob=none+delay:0.5,chartboost=none");
    D().runWithScene(Main_Screen::createScene());  // "rewarded", "gameover" fail at 0.5 s
    h.step();
    h.advance(1);
    Tap(Running<Main_Screen>()->Play_Btn);  // the bunch selection's "gameover" fails about 1.5 s
    Finish_Fade();
    ASSERT_NE(Running<Bunch_Screen>(), nullptr);

    // The menu's retry is due 6 s after its last failure (0.5 s), with the
    // placement of its first one.
    h.advance(6.7 - D().elapsedTime());
    EXPECT_EQ(Retries(Ad_Name::REWARDED), 1u);
    EXPECT_EQ(Retries(Ad_Name::GAMEOVER), 0u);
    // That retry fails (about 7.2 s) into the bunch selection's listener and
    // restarts its pending timer: "gameover" is retried about 13.2 s, once.
    h.advance(12.9 - D().elapsedTime());
    EXPECT_EQ(Retries(Ad_Name::GAMEOVER), 0u);
    h.advance(13.5 - D().elapsedTime());
    EXPECT_EQ(Retries(Ad_Name::GAMEOVER), 1u);
    // From then on the bunch selection's placement keeps failing and is
    // retried every 6.5 s; the menu's, whose timer is gone, is not.
    h.advance(26.5 - D().elapsedTime());
    EXPECT_EQ(Retries(Ad_Name::GAMEOVER), 3u);
    EXPECT_EQ(Retries(Ad_Name::REWARDED), 1u);
}

}  // namespace
