#pragma once
// A screen's buttons as an ordered table of what a tap on each does, and the
// one walk that decides a touch: the first row whose button is hit acts, the
// rest are not tried.
//
// ```cpp
//   engine::Sprite* Setting_Btn = Add_Sprite(*this, "Main_Setting.png", {700, 500}, 1);
//   engine::Sprite* Play_Btn = Add_Sprite(*this, "Main_Play.png", {700, 500}, 1);
//   bool is_Touch_Lock = true;
//   Button_Table taps = {{Setting_Btn, [] { std::puts("setting"); }, [&] { return !is_Touch_Lock; }},
//                        {Play_Btn, [] { std::puts("play"); }}};
//   Run_First_Hit(taps, {700, 500});  // locked setting: the play button below takes it
// ```
//
// A row may say when its button takes taps (a touch lock, a gift already
// claimed); while it says no, the button counts as missed and the walk goes
// on to the rows below. The table holds non-owning handles: the scene tree
// owns the buttons and the screen keeps the table as long as they live.
#include <functional>
#include <vector>

#include "engine/base/geometry.hpp"
#include "engine/scene/node.hpp"

struct Button_Row {
    /// Hit as Is_Hit says; a null button is never hit (a level a bunch lacks).
    const engine::Node* button = nullptr;
    std::function<void()> action;
    /// Unset: the button always takes taps.
    std::function<bool()> enabled = {};
};

using Button_Table = std::vector<Button_Row>;

/// Runs the action of the first enabled row whose button is hit at `point`;
/// true when one ran.
bool Run_First_Hit(const Button_Table& table, engine::Vec2 point);

/// The table's buttons in its order (null ones left out), for a focus ring
/// that walks them as a touch tries them.
std::vector<const engine::Node*> Table_Buttons(const Button_Table& table);
