// A screen's touch table: the first enabled row whose button is hit acts,
// and only that one.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/scene/node.hpp"
#include "game/ui/button_table.hpp"
#include "tests/support/box_node.hpp"

namespace {

struct Tap_Case {
    const char* what;
    engine::Vec2 point;
    bool first_enabled;
    int acted;  // the row that ran, -1 for none
};

// Rows: 0 and 1 overlap around x 5..10, 2 has no button, 3 is drawn at
// scale 0 on top of 4.
constexpr Tap_Case TAP_CASES[] = {
    {"on the first button alone", {0, 0}, true, 0},
    {"where two overlap, the earlier row wins", {8, 0}, true, 0},
    {"a disabled row counts as missed and the walk goes on", {8, 0}, false, 1},
    {"a disabled row alone is a miss", {0, 0}, false, -1},
    {"a button at scale 0 is never hit, the one under it is", {200, 0}, true, 4},
    {"between the buttons", {50, 50}, true, -1},
};

TEST(Button_Table, FirstEnabledHitWinsAndOnlyItActs) {
    engine::Node parent;
    auto add = [&](engine::Vec2 at, float scale) {
        engine::Node* b = parent.addChild(std::make_unique<qm_test::Box>(engine::Size{20, 20}));
        b->setPosition(at.x, at.y);
        b->setScale(scale);
        return b;
    };
    const engine::Node* first = add({0, 0}, 1);
    const engine::Node* second = add({15, 0}, 1);
    const engine::Node* shrunk = add({200, 0}, 0);
    const engine::Node* under = add({200, 0}, 1);

    for (const Tap_Case& c : TAP_CASES) {
        SCOPED_TRACE(c.what);
        std::vector<int> ran;
        auto row = [&](const engine::Node* button, int i) {
            return Button_Row{button, [&ran, i] { ran.push_back(i); }};
        };
        Button_Table table = {row(first, 0), row(second, 1), row(nullptr, 2), row(shrunk, 3), row(under, 4)};
        table[0].enabled = [&c] { return c.first_enabled; };

        EXPECT_EQ(Run_First_Hit(table, c.point), c.acted >= 0);
        EXPECT_EQ(ran, c.acted >= 0 ? std::vector<int>{c.acted} : std::vector<int>{});
        // The focus rings walk the same rows, the missing button left out.
        EXPECT_EQ(Table_Buttons(table), (std::vector<const engine::Node*>{first, second, shrunk, under}));
    }
}

}  // namespace
