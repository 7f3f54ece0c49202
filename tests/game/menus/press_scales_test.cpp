// The menus' press feedback over several screen sizes: a pressed button dips
// to the layout's own factor of SCALE_XY (x 0.75 under a wide rest of 0.85,
// x 0.7 under 0.8, x 0.9 on normal screens) and comes back to its rest. The
// sizes include some where "rest - 0.1 x SCALE_XY" is one float away.
#include <algorithm>
#include <functional>

#include "engine/scene/director.hpp"
#include "game/app/globals.hpp"
#include "game/menus/bunch_screen.hpp"
#include "game/menus/level_screen.hpp"
#include "game/menus/main_screen.hpp"
#include "tests/support/game/game_test.hpp"

namespace {

using game_test::Game_Test;

struct Button_Case {
    const char* name;
    std::function<std::unique_ptr<engine::Scene>()> make;
    std::function<engine::Node*(engine::Scene*)> button;
    float wide_rest, wide_pressed;
};

const Button_Case BUTTONS[] = {
    {"menu settings", &Main_Screen::createScene,
     [](engine::Scene* s) { return static_cast<engine::Node*>(dynamic_cast<Main_Screen*>(s)->Setting_Btn); }, 0.85f,
     0.75f},
    {"menu rate", &Main_Screen::createScene,
     [](engine::Scene* s) { return static_cast<engine::Node*>(dynamic_cast<Main_Screen*>(s)->Rate_Btn); }, 0.85f,
     0.75f},
    {"bunch 2", &Bunch_Screen::createScene,
     [](engine::Scene* s) { return static_cast<engine::Node*>(dynamic_cast<Bunch_Screen*>(s)->Bunch_Btn[1]); }, 0.85f,
     0.75f},
    {"bunch music", &Bunch_Screen::createScene,
     [](engine::Scene* s) { return static_cast<engine::Node*>(dynamic_cast<Bunch_Screen*>(s)->Music_Btn); }, 0.8f,
     0.7f},
    {"bunch home", &Bunch_Screen::createScene,
     [](engine::Scene* s) { return static_cast<engine::Node*>(dynamic_cast<Bunch_Screen*>(s)->Home_Btn); }, 0.8f, 0.7f},
    {"levels back", &Level_Screen::createScene,
     [](engine::Scene* s) { return static_cast<engine::Node*>(dynamic_cast<Level_Screen*>(s)->Back_Btn); }, 0.8f, 0.7f},
    {"levels music", &Level_Screen::createScene,
     [](engine::Scene* s) { return static_cast<engine::Node*>(dynamic_cast<Level_Screen*>(s)->Music_Btn); }, 0.8f,
     0.7f},
};

// 800 x 800 (normal), 802 x 480 (wide, the 0.85 rows) and 1136 x 640 (wide,
// the 0.8 rows) are sizes where the two ways of working out the dip differ.
const engine::Size SIZES[] = {{1024, 768}, {800, 800}, {802, 480}, {1136, 640}, {1920, 1080}, {2048, 1536}};

class Press_Scales_Test : public Game_Test, public ::testing::WithParamInterface<engine::Size> {
protected:
    Press_Scales_Test() : Game_Test(GetParam()) {}
};

TEST_P(Press_Scales_Test, DipsToTheLayoutsFactorAndComesBack) {
    for (const Button_Case& c : BUTTONS) {
        SCOPED_TRACE(c.name);
        if (D().runningScene())
            D().replaceScene(c.make(), 0.0f);
        else
            D().runWithScene(c.make());
        h.step();
        engine::Node* button = c.button(D().runningScene());
        ASSERT_NE(button, nullptr);
        const float rest = is_Iphone ? SCALE_XY * c.wide_rest : SCALE_XY;
        const float pressed = SCALE_XY * (is_Iphone ? c.wide_pressed : 0.9f);
        EXPECT_EQ(button->scaleX(), rest);
        Tap(button);
        // The deepest frame of the press is the pressed scale itself.
        float deepest = button->scaleX();
        for (int frame = 0; frame < 18; ++frame) {
            h.step();
            deepest = std::min(deepest, button->scaleX());
        }
        EXPECT_EQ(deepest, pressed);
        EXPECT_EQ(button->scaleX(), rest);
        EXPECT_EQ(button->scaleY(), rest);
        Finish_Fade();  // the buttons that leave the screen
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, Press_Scales_Test, ::testing::ValuesIn(SIZES));

}  // namespace
