// Art on demand: a screen change waits for the art the next screen names
// (a browser page downloads it meanwhile), and every picture a screen builds
// is one it named, so a host that fetches only the named art never shows a
// screen with a picture missing.
#include <algorithm>
#include <functional>
#include <set>

#include "game/app/store_keys.hpp"
#include "game/levels/level_catalogue.hpp"
#include "game/levels/screen_art.hpp"
#include "game/menus/bunch_screen.hpp"
#include "game/menus/level_screen.hpp"
#include "game/menus/main_screen.hpp"
#include "game/play/game_play3.hpp"
#include "tests/support/game/game_test.hpp"

namespace {

using game_test::Game_Test;

// Keeps each request; the test decides when the art "arrives".
class Held_Fetcher : public engine::AssetFetcher {
public:
    struct Request {
        std::vector<std::string> names;
        std::function<void()> ready;
    };
    void fetch(const std::vector<std::string>& names, std::function<void()> ready) override {
        waiting.push_back({names, std::move(ready)});
    }
    void prefetch(const std::vector<std::string>& names) override { prefetched.push_back(names); }
    void Arrive() {
        auto all = std::move(waiting);
        waiting.clear();
        for (auto& r : all) r.ready();
    }
    std::vector<Request> waiting;
    std::vector<std::vector<std::string>> prefetched;
};

bool Has(const std::vector<std::string>& list, const std::string& name) {
    return std::find(list.begin(), list.end(), name) != list.end();
}

// Every picture in the tree that the asset folder has (hidden panels included).
void Collect_Images(const engine::Node* n, std::set<std::string>& out) {
    if (auto* s = dynamic_cast<const engine::Sprite*>(n); s && s->hasImage()) out.insert(s->textureName());
    for (const engine::Node* c : n->children()) Collect_Images(c, out);
}

class Screen_Art_Test : public Game_Test {
protected:
    Screen_Art_Test() {
        auto f = std::make_unique<Held_Fetcher>();
        fetcher = f.get();
        D().setAssetFetcher(std::move(f));
    }
    Held_Fetcher* fetcher;
};

// Level selection -> level 7: nothing changes until the art is there, the
// request names level 7's picture and items; then the play screen fades in
// and asks for level 8 in the background.
TEST_F(Screen_Art_Test, APlayScreenWaitsForItsArtThenPrefetchesTheNext) {
    SEL_BUNCH = 1;
    D().runWithScene(Level_Screen::createScene());
    h.step();
    Level_Screen* levels = Running<Level_Screen>();
    ASSERT_NE(levels, nullptr);
    Tap(levels->Level_Btn[6]);
    ASSERT_EQ(fetcher->waiting.size(), 1u);
    EXPECT_TRUE(Has(fetcher->waiting[0].names, "Level_BG_7.jpg"));
    EXPECT_TRUE(Has(fetcher->waiting[0].names, "Level7_obj_10.png"));
    EXPECT_FALSE(Has(fetcher->waiting[0].names, "Level_BG_8.jpg"));
    Finish_Fade();
    h.advance(3.0);
    EXPECT_EQ(Running<Level_Screen>(), levels) << "the level screen stays while the art is on its way";
    EXPECT_FALSE(D().isInTransition());

    fetcher->Arrive();
    Finish_Fade();
    ASSERT_NE(Running<Game_Play3>(), nullptr);
    ASSERT_FALSE(fetcher->prefetched.empty());
    EXPECT_EQ(fetcher->prefetched.back(), Level_Art(8));
}

// The menu prefetches the first level not completed: levels are completed in order.
TEST_F(Screen_Art_Test, TheNextLevelIsTheFirstNotCompleted) {
    struct Case {
        int completed;
        int next;
    };
    for (const Case c : {Case{0, 1}, Case{3, 4}, Case{LEVEL_COUNT - 1, LEVEL_COUNT}, Case{LEVEL_COUNT, 0}}) {
        for (int n = 1; n <= LEVEL_COUNT; ++n) D().store().setBool(Store_Key::Lvl_Completed(n), n <= c.completed);
        EXPECT_EQ(Next_Level_Art(D().store()), Level_Art(c.next)) << c.completed << " completed";
    }
}

// A level selection names its own bunch's numbers only (they are most of its bytes).
TEST_F(Screen_Art_Test, ALevelSelectionNamesOnlyItsBunchsNumbers) {
    struct Case {
        int bunch;
        const char* first;
        const char* last;
        const char* before;
        const char* after;
    };
    const Case cases[] = {
        {1, "Level_Num_1.png", "Level_Num_10.png", "Level_Num_0.png", "Level_Num_11.png"},
        {3, "Level_Num_21.png", "Level_Num_30.png", "Level_Num_20.png", "Level_Num_31.png"},
        {5, "Level_Num_41.png", "Level_Num_50.png", "Level_Num_40.png", "Level_Num_51.png"},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> art = Level_Screen_Art(c.bunch);
        EXPECT_TRUE(Has(art, c.first) && Has(art, c.last)) << "bunch " << c.bunch;
        EXPECT_FALSE(Has(art, c.before) || Has(art, c.after)) << "bunch " << c.bunch;
    }
}

TEST_F(Screen_Art_Test, TheLastLevelPrefetchesNothingAndTheMenuPrefetchesTheInterface) {
    EXPECT_TRUE(Level_Art(LEVEL_COUNT + 1).empty());
    EXPECT_TRUE(Level_Art(0).empty());
    D().runWithScene(Main_Screen::createScene());
    ASSERT_EQ(fetcher->prefetched.size(), 2u);
    EXPECT_EQ(fetcher->prefetched[0], Interface_Art());
    EXPECT_EQ(fetcher->prefetched[1], Level_Art(1)) << "a new player's first level";
    SEL_LEVELS = LEVEL_COUNT;
    D().replaceScene(Game_Play3::createScene());
    EXPECT_TRUE(fetcher->prefetched.back().empty());
}

// Each screen's built pictures are all in the art it names (the main menu's
// are there from the start).
TEST_F(Screen_Art_Test, EveryBuiltPictureIsNamed) {
    struct Case {
        const char* screen;
        std::function<std::unique_ptr<engine::Scene>()> make;
        std::vector<std::string> art;
    };
    const Case cases[] = {
        {"bunch selection", [] { return Bunch_Screen::createScene(); }, Bunch_Screen_Art()},
        {"level selection",
         [] {
             SEL_BUNCH = 3;
             return Level_Screen::createScene();
         },
         Level_Screen_Art(3)},
        {"level 1",
         [] {
             SEL_LEVELS = 1;
             return Game_Play3::createScene();
         },
         Play_Screen_Art(1)},
        {"level 50",
         [] {
             SEL_LEVELS = 50;
             return Game_Play3::createScene();
         },
         Play_Screen_Art(50)},
    };
    for (const Case& c : cases) {
        std::unique_ptr<engine::Scene> scene = c.make();
        ASSERT_NE(scene, nullptr) << c.screen;
        std::set<std::string> built;
        Collect_Images(scene.get(), built);
        EXPECT_GT(built.size(), 5u) << c.screen << ": the asset folder should have its pictures";
        for (const std::string& name : built) EXPECT_TRUE(Has(c.art, name)) << c.screen << " builds " << name;
    }
}

}  // namespace
