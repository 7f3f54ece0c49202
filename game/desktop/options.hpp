#pragma once
// Command-line options of the desktop program. A pure parser: the caller
// passes the arguments and the environment, nothing is read or printed here.
//
// ```cpp
//   Option_Env env{"", "/home/ann", "/opt/q/bin/quillmere"};  // $XDG_DATA_HOME unset
//   Options_Result r = Parse_Options({"--size", "1136x640"}, env);
//   if (!r.ok) { std::fprintf(stderr, "%s\n", r.error.c_str()); return 2; }
// ```
//
// Defaults: a 1024x768 frame in a window that fits the screen, data in
// $XDG_DATA_HOME/quillmere else ~/.local/share/quillmere, assets in
// <exe dir>/../assets (a build), else <exe dir>/<Installed_Assets>.
#include <string>
#include <vector>

#include "engine/base/geometry.hpp"

/// What the defaults are made from.
struct Option_Env {
    std::string Xdg_Data_Home;  ///< $XDG_DATA_HOME, may be empty
    std::string Home;           ///< $HOME, may be empty
    std::string Exe_Path;       ///< the running executable, may be empty
    /// Where an installed program finds its assets, relative to its own
    /// folder (e.g. "../share/quillmere/assets"); empty: only the build layout.
    std::string Installed_Assets{};
};

struct Launch_Options {
    engine::Size Size{1024, 768};  ///< window or virtual screen, pixels
    bool Size_Given = false;       ///< --size: the window opens at that size, else it fits the screen
    bool Fullscreen = false;
    bool Reduced_Motion = false;  ///< --reduced-motion: fades and still markers for moving ones
    int Density = 0;              ///< --density: 1 or 2; 0: chosen at launch from the scaling
    float Cursor_Speed = 0;       ///< --cursor-speed: the controller's cursor; 0: the setting's
    std::string Data_Dir;         ///< store and settings
    std::string Assets_Dir;
    /// Without --assets: the installed layout's folder, tried when Assets_Dir
    /// (the build layout) is missing; empty when there is none.
    std::string Assets_Fallback;
    bool Headless = false;        ///< no window, deterministic clock
    double Quit_After = -1;       ///< game seconds; < 0: until the window closes
    std::string Script_Path;      ///< headless taps
    std::string Ads;              ///< simulated ad networks (empty: they fill)
    int Connectivity = -1;        ///< -1 ask the machine, 0 offline, 1 online
    std::string Export_Progress;  ///< --export-progress FILE ("-": standard output): write it and exit
    std::string Import_Progress;  ///< --import-progress FILE ("-": standard input): read it and exit
    bool Assume_Yes = false;      ///< --yes: import without asking
    bool Help = false;
    bool Version = false;
    bool Verbose = false;  ///< debug lines on stderr
};

struct Options_Result {
    bool ok = false;
    Launch_Options options;
    std::string error;  ///< one line naming the faulty option
};

/// Parses `args` (without the program name). "--opt VALUE" and "--opt=VALUE"
/// both work. --help wins over everything else, then --version.
Options_Result Parse_Options(const std::vector<std::string>& args, const Option_Env& env);

/// The --help text, one line per option.
std::string Options_Usage();
