#pragma once
// The controller's cursor: its picture, and its speed from the player's
// settings. Installed once at launch; the back end moves and shows it.
//
// ```cpp
//   Forced_Cursor_Speed = 1.5f;  // main(), from --cursor-speed; 0: the setting's
//   Install_Pad_Cursor(D());     // after the scaling is known
// ```
//
// The speed is `controller.cursor_speed` in settings.ini (CURSOR_SPEED_MIN
// to CURSOR_SPEED_MAX, 1 the default); a value that is not a number in that
// range is named in one log line and 1 applies.
#include <string>

#include "engine/scene/director.hpp"

inline constexpr const char* SETTING_CURSOR_SPEED = "controller.cursor_speed";
inline constexpr float CURSOR_SPEED_MIN = 0.25f;
inline constexpr float CURSOR_SPEED_MAX = 4.0f;

/// --cursor-speed, when given (it wins over the setting); 0 otherwise.
extern float Forced_Cursor_Speed;

/// `text` as a cursor speed, or 0 when it is not a number within the range.
float Parse_Cursor_Speed(const std::string& text);

/// Gives the director's pointer the cursor's picture and the speed.
void Install_Pad_Cursor(engine::Director& director);
