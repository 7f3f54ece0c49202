#pragma once
// How an option's value is read and where it goes: the readers the rows of
// the option table (option_table.cpp) name. A reader takes the option's name
// (for its messages), its value (empty for a flag) and the options being
// filled; it returns the error line, empty when it took the value.
//
//   {"--fullscreen", nullptr, "fill the screen", Set_Flag<&Launch_Options::Fullscreen>},
//   {"--data-dir", "DIR", "keep progress in DIR", Take_Text<&Launch_Options::Data_Dir, A_FOLDER>},
//
// A new kind of value is one reader here; an option of a known kind needs
// none.
#include <string>
#include <string_view>

#include "game/desktop/options.hpp"

using Option_Reader = std::string (*)(std::string_view name, const std::string& value, Launch_Options& o);

/// A flag: sets its field.
template <bool Launch_Options::*Field>
std::string Set_Flag(std::string_view, const std::string&, Launch_Options& o) {
    o.*Field = true;
    return {};
}

/// What a text value names, for "--data-dir needs a folder".
inline constexpr char A_FOLDER[] = "a folder";
inline constexpr char A_FILE[] = "a file";
inline constexpr char A_FILE_OR_TERMINAL[] = "a file (\"-\" for the terminal)";

/// A text that must not be empty (a folder, a file): kept as it is.
template <std::string Launch_Options::*Field, const char* What>
std::string Take_Text(std::string_view name, const std::string& value, Launch_Options& o) {
    if (value.empty()) return std::string(name) + " needs " + What;
    o.*Field = value;
    return {};
}

/// --offline (0) and --online (1).
template <int Answer>
std::string Set_Connectivity(std::string_view, const std::string&, Launch_Options& o) {
    o.Connectivity = Answer;
    return {};
}

/// "WIDTHxHEIGHT", 1 to 16384 pixels a side; the window then opens at it.
std::string Read_Size(std::string_view name, const std::string& value, Launch_Options& o);
/// "1" or "2".
std::string Read_Density(std::string_view name, const std::string& value, Launch_Options& o);
/// 0.25 to 4, as the setting takes it.
std::string Read_Cursor_Speed(std::string_view name, const std::string& value, Launch_Options& o);
/// Game seconds above 0, at most a million.
std::string Read_Quit_After(std::string_view name, const std::string& value, Launch_Options& o);
/// The simulated networks' behaviour, checked as they will read it.
std::string Read_Ads(std::string_view name, const std::string& value, Launch_Options& o);
