#pragma once
// How buttons rest and how they dip when pressed. A scene-level button rests
// at SCALE_XY, on wide screens (is_Iphone) often at a fraction of it; a
// button inside a board rests at 1 and dips to 0.9.
//
// ```cpp
//   engine::Sprite* Play_Btn = Add_Sprite(*this, "Main_Play.png", {512, 322}, Resting_Scale(0.85f));
//   Button_Press(Play_Btn, Pressed_Scale(0.75f), Resting_Scale(0.85f));
//   engine::Sprite* Setting_Close = Add_Board_Sprite(Add_Panel_Board(*this, "setting_board.png"),
//                                                    {"pause_close.png", 448, 479});
//   Button_Press(Setting_Close, 0.9f, 1.0f);  // inside a board
// ```

#include "engine/scene/node.hpp"

/// Press feedback: 0.1 s to `pressed`, then 0.2 s to `resting` (absolute scales).
void Button_Press(engine::Node* button, float pressed, float resting);

/// The scale a scene-level button rests at: SCALE_XY, times `wide_factor` on
/// wide screens.
float Resting_Scale(float wide_factor);

/// The scale a scene-level button dips to: SCALE_XY times `wide_factor` on
/// wide screens, SCALE_XY x 0.9 elsewhere. Each factor is the layout's own
/// (0.75 under a rest of 0.85, 0.7 under 0.8), not worked out from the rest,
/// whose difference is not always the same float.
float Pressed_Scale(float wide_factor);
