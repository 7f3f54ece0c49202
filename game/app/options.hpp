#pragma once
// Command-line options of the desktop program. A pure parser: the caller
// passes the arguments and the environment, nothing is read or printed here.
//
//   Option_Env env{getenv("XDG_DATA_HOME"), getenv("HOME"), "/opt/q/bin/quillmere"};
//   Options_Result r = Parse_Options({"--size", "1136x640"}, env);
//   if (!r.ok) { fprintf(stderr, "%s\n", r.error.c_str()); return 2; }
//
// Defaults: 1024x768 window, data in $XDG_DATA_HOME/quillmere else
// ~/.local/share/quillmere, assets in <exe dir>/../assets.
#include <string>
#include <vector>

#include "engine/base/geometry.hpp"

/// What the defaults are made from.
struct Option_Env {
    std::string xdgDataHome;  ///< $XDG_DATA_HOME, may be empty
    std::string home;         ///< $HOME, may be empty
    std::string exePath;      ///< the running executable, may be empty
};

struct Launch_Options {
    engine::Size size{1024, 768};  ///< window or virtual screen, pixels
    bool fullscreen = false;
    std::string dataDir;           ///< store and settings
    std::string assetsDir;
    bool headless = false;         ///< no window, deterministic clock
    double quitAfter = -1;         ///< game seconds; < 0: until the window closes
    std::string scriptPath;        ///< headless taps
    std::string ads;               ///< simulated ad networks (empty: they fill)
    int connectivity = -1;         ///< -1 ask the machine, 0 offline, 1 online
    bool help = false;
};

struct Options_Result {
    bool ok = false;
    Launch_Options options;
    std::string error;  ///< one line naming the faulty option
};

/// Parses `args` (without the program name). "--opt VALUE" and "--opt=VALUE"
/// both work. --help wins over everything else.
Options_Result Parse_Options(const std::vector<std::string>& args, const Option_Env& env);

/// The --help text, one line per option.
std::string Options_Usage();
