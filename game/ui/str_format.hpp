#pragma once
// printf into a std::string, for the game's "%02d" read-outs.
//
//   Timer_Label->setString(Str_Format("%02d:%02d", Timer_Min, Timer_Sec));
#include <string>

/// The formatted text, cut at 511 characters.
std::string Str_Format(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
