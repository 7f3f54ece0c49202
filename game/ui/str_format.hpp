#pragma once
// printf into a std::string, for the game's "%02d" read-outs.
//
// ```cpp
//   int Timer_Min = 2, Timer_Sec = 59;
//   auto Timer_Label = engine::Label::create("03:00", GAME_FONT, 28);
//   Timer_Label->setString(Str_Format("%02d:%02d", Timer_Min, Timer_Sec));  // "02:59"
// ```
#include <string>

/// The formatted text, cut at 511 characters.
std::string Str_Format(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
