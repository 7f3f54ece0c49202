// What each menu screen asks of the two ad plug-ins when it is made and on
// each way out: which placements it hides and caches, which listeners it
// installs and removes, in order. The support library's recording networks
// stand in for the real ones.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/ads/listeners.hpp"
#include "game/menus/bunch_screen.hpp"
#include "game/menus/level_screen.hpp"
#include "game/menus/main_screen.hpp"
#include "tests/support/game/game_test.hpp"
#include "tests/support/recording_ads.hpp"

namespace {

using game_test::Game_Test;
using Calls = std::vector<std::string>;

// Turns a listener's address into the name used in the expected lines, such as "admob listen
// IMListener". A pointer that is none of these four shared objects, null included, gives "other",
// which no expected list contains.
std::string Listener_Name(const void* l) {
    if (l == &IMListener::Shared()) return "IMListener";
    if (l == &IMListener1::Shared()) return "IMListener1";
    if (l == &IMListener9::Shared()) return "IMListener9";
    if (l == &IMListener10::Shared()) return "IMListener10";
    return "other";
}

// What each screen does when it is made.
const Calls MAIN_SETUP = {"admob cache rewarded", "admob cache gameover", "chartboost cache Level Complete",
                          "admob listen IMListener", "chartboost listen IMListener1"};
// Lists are compared whole, so order counts as well as content. This one differs from LEVEL_SETUP
// only by hiding the home placement first.
const Calls BUNCH_SETUP = {"admob hide home", "admob cache gameover", "chartboost cache Level Complete",
                           "admob listen IMListener", "chartboost listen IMListener1"};
const Calls LEVEL_SETUP = {"admob cache gameover", "chartboost cache Level Complete", "admob listen IMListener",
                           "chartboost listen IMListener1"};

// The first list is taken by value and extended, so the shared set-up constants stay unchanged.
// Two leaving calls joined to BUNCH_SETUP give seven lines.
Calls Join(Calls a, const Calls& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

class Menu_Ads_Test : public Game_Test {
protected:
    Menu_Ads_Test() : ads(qm_test::installRecordingAds(D())), calls(ads.log->lines) {
        // Set before a test makes its first screen, so that listener lines are recorded with names
        // from the start.
        ads.log->listenerName = Listener_Name;
    }
    // Runs before the base fixture's destructor, so the director is still there to be asked.
    ~Menu_Ads_Test() override {
        // The listeners outlive every director; leave none installed.
        D().admob().removeListener();
        D().chartboost().removeListener();
    }
    // Must stay declared above calls: members are initialised in declaration order, and calls is
    // bound to the log held by ads.
    qm_test::RecordingAds ads;
    // A reference to the recorder's own lines, so clearing it empties the log itself.
    Calls& calls;
};

TEST_F(Menu_Ads_Test, EachScreenSetsUpItsAdsWhenMade) {
    struct Case {
        const char* screen;
        std::function<std::unique_ptr<engine::Scene>()> make;
        const Calls& expected;
    };
    const Case cases[] = {
        {"main menu", Main_Screen::createScene, MAIN_SETUP},
        {"bunch selection", Bunch_Screen::createScene, BUNCH_SETUP},
        {"level selection", Level_Screen::createScene, LEVEL_SETUP},
    };
    for (const Case& c : cases) {
        calls.clear();
        // The screen is made but never run, so these calls must come from its creation alone.
        auto scene = c.make();
        ASSERT_NE(scene, nullptr);
        EXPECT_EQ(calls, c.expected) << c.screen;
    }
}

// Each way out: what the leaving screen does, then the next screen's own set-up.
TEST_F(Menu_Ads_Test, EachWayOutTearsDownThenTheNextScreenSetsUp) {
    struct Case {
        const char* way;
        std::function<std::unique_ptr<engine::Scene>()> make;
        // Finds the button in the running screen, since each row makes a new one and no pointer
        // can be stored in the table.
        std::function<const engine::Node*(engine::Scene*)> button;
        // Held by value, unlike the table above, because Join returns temporaries.
        Calls expected;
    };
    // Turns a pointer to member into a button finder. The cast is unchecked, so a row's make must
    // create this same class. Bunch 3 has its own lambda because a pointer to member cannot name
    // one element of an array.
    auto main_btn = [](auto member) {
        return [member](engine::Scene* s) -> const engine::Node* { return static_cast<Main_Screen*>(s)->*member; };
    };
    auto bunch_btn = [](auto member) {
        return [member](engine::Scene* s) -> const engine::Node* { return static_cast<Bunch_Screen*>(s)->*member; };
    };
    auto level_btn = [](auto member) {
        return [member](engine::Scene* s) -> const engine::Node* { return static_cast<Level_Screen*>(s)->*member; };
    };
    const Case cases[] = {
        {"menu play", Main_Screen::createScene, main_btn(&Main_Screen::Play_Btn),
         Join({"admob hide home", "admob remove"}, BUNCH_SETUP)},
        {"bunch home", Bunch_Screen::createScene, bunch_btn(&Bunch_Screen::Home_Btn),
         Join({"admob remove", "chartboost remove"}, MAIN_SETUP)},
        {"bunch 3", Bunch_Screen::createScene,
         [](engine::Scene* s) -> const engine::Node* { return static_cast<Bunch_Screen*>(s)->Bunch_Btn[2]; },
         Join({"admob remove", "chartboost remove"}, LEVEL_SETUP)},
        {"level home", Level_Screen::createScene, level_btn(&Level_Screen::Home_Btn),
         Join({"admob remove", "chartboost remove"}, MAIN_SETUP)},
        {"level back", Level_Screen::createScene, level_btn(&Level_Screen::Back_Btn), BUNCH_SETUP},
    };
    for (const Case& c : cases) {
        // Only the first row finds no running screen. Later rows replace the one left by the row
        // before and let the fade finish before the tap.
        if (D().runningScene()) {
            D().replaceScene(c.make());
            Finish_Fade();
        } else {
            D().runWithScene(c.make());
            h.step();
        }
        // Drops the set-up lines of the screen being left, so only what the tap causes is
        // compared.
        calls.clear();
        Tap(c.button(D().runningScene()));
        // Checked before the fade is finished: both the leaving calls and the next screen's set-up
        // must be recorded by the tap itself.
        EXPECT_EQ(calls, c.expected) << c.way;
        Finish_Fade();
    }
}

// A level removes only the AdMob-side listener before the play scene is made.
TEST_F(Menu_Ads_Test, LevelButtonRemovesOnlyTheAdMobListener) {
    D().runWithScene(Level_Screen::createScene());
    h.step();
    calls.clear();
    Tap(Running<Level_Screen>()->Level_Btn[0]);
    // Guards the read of the first element below, which would be undefined on an empty list.
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls[0], "admob remove");
    for (const std::string& call : calls) EXPECT_NE(call, "chartboost remove");
}

}  // namespace
