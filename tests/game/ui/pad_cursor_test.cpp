// The controller cursor's speed: --cursor-speed wins, else the setting, else
// 1; a setting that is no speed is named in a warning and 1 applies.
#include "game/ui/pad_cursor.hpp"
#include "engine/scene/director.hpp"
#include "tests/support/game/game_test.hpp"

namespace {

using game_test::Game_Test;

class Pad_Cursor_Test : public Game_Test {};

TEST_F(Pad_Cursor_Test, SpeedFromTheOptionTheSettingOrOne) {
    const struct {
        const char* setting;  // nullptr: not in the file
        float forced;
        float speed;
        bool warned;
    } cases[] = {
        {nullptr, 0, 1, false}, {"2.5", 0, 2.5f, false}, {"0.25", 0, 0.25f, false}, {"2.5", 0.5f, 0.5f, false},
        {"9", 0, 1, true},      {"fast", 0, 1, true},    {"", 0, 1, true},          {"1.5x", 0, 1, true},
    };
    for (const auto& c : cases) {
        h.log().clear();
        engine::Settings& settings = D().settings();
        settings =
            *engine::Settings::parse(c.setting ? std::string(SETTING_CURSOR_SPEED) + " = " + c.setting : "", h.log());
        if (c.setting && !*c.setting) settings.set(SETTING_CURSOR_SPEED, "");
        Forced_Cursor_Speed = c.forced;
        Install_Pad_Cursor(D());
        EXPECT_FLOAT_EQ(D().pointer().speed(), c.speed) << (c.setting ? c.setting : "(none)");
        EXPECT_EQ(h.log().mentions(SETTING_CURSOR_SPEED), c.warned) << (c.setting ? c.setting : "(none)");
        ASSERT_NE(D().pointer().node(), nullptr);
    }
    Forced_Cursor_Speed = 0;
}

}  // namespace
