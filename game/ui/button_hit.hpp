#pragma once
// Which button a touch hits, and keys that stand in for buttons. Screens
// decide a touch through their table of buttons (button_table.hpp), which
// asks Is_Hit.
//
// ```cpp
//   engine::Sprite* Home_Btn = Add_Sprite(*this, "Main_Home.png", {49, 650}, Resting_Scale(0.8f));
//   engine::Touch touch;  // as the touch listener hands it over
//   if (Is_Hit(Home_Btn, touch.location)) click_Sound();
//   engine::Key key = engine::Key::Escape;
//   return key == engine::Key::Escape && Press_By_Key(Home_Btn);
// ```
#include "engine/base/geometry.hpp"
#include "engine/scene/node.hpp"

/// A button is hit when its bounding box contains the point; a button drawn
/// at scale 0 (the menu's share and leaderboard buttons) has an empty box and
/// is never hit, not even on its exact centre.
bool Is_Hit(const engine::Node* button, engine::Vec2 point);

/// A key standing in for a button: the tap a finger makes on the button's
/// centre, through the scene's own touch dispatch, so the touch lock, the
/// open panels and the rules decide exactly as for a tap. False (nothing
/// tapped) when the button is missing or drawn at scale 0.
bool Press_By_Key(const engine::Node* button);
