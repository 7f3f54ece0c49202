#pragma once
// Command-line options of the desktop program. A pure parser: the caller
// passes the arguments and the environment, nothing is read or printed here.
//
//   Option_Env env{getenv("XDG_DATA_HOME"), getenv("HOME"), "/opt/q/bin/quillmere"};
//   Options_Result r = Parse_Options({"--size", "1136x640"}, env);
//   if (!r.ok) { fprintf(stderr, "%s\n", r.error.c_str()); return 2; }
//
// Defaults: a 1024x768 frame in a window that fits the screen, data in
// $XDG_DATA_HOME/quillmere else ~/.local/share/quillmere, assets in
// <exe dir>/../assets (a build), else <exe dir>/<installedAssets>.
#include <string>
#include <vector>

#include "engine/base/geometry.hpp"

/// What the defaults are made from.
struct Option_Env {
    std::string xdgDataHome;  ///< $XDG_DATA_HOME, may be empty
    std::string home;         ///< $HOME, may be empty
    std::string exePath;      ///< the running executable, may be empty
    /// Where an installed program finds its assets, relative to its own
    /// folder (e.g. "../share/quillmere/assets"); empty: only the build layout.
    std::string installedAssets{};
};

struct Launch_Options {
    engine::Size size{1024, 768};  ///< window or virtual screen, pixels
    bool sizeGiven = false;        ///< --size: the window opens at that size, else it fits the screen
    bool fullscreen = false;
    bool reducedMotion = false;  ///< --reduced-motion: fades and still markers for moving ones
    int density = 0;             ///< --density: 1 or 2; 0: chosen at launch from the scaling
    float cursorSpeed = 0;       ///< --cursor-speed: the controller's cursor; 0: the setting's
    std::string dataDir;         ///< store and settings
    std::string assetsDir;
    /// Without --assets: the installed layout's folder, tried when assetsDir
    /// (the build layout) is missing; empty when there is none.
    std::string assetsFallback;
    bool headless = false;       ///< no window, deterministic clock
    double quitAfter = -1;       ///< game seconds; < 0: until the window closes
    std::string scriptPath;      ///< headless taps
    std::string ads;             ///< simulated ad networks (empty: they fill)
    int connectivity = -1;       ///< -1 ask the machine, 0 offline, 1 online
    std::string exportProgress;  ///< --export-progress FILE ("-": standard output): write it and exit
    std::string importProgress;  ///< --import-progress FILE ("-": standard input): read it and exit
    bool assumeYes = false;      ///< --yes: import without asking
    bool help = false;
    bool version = false;
    bool verbose = false;  ///< debug lines on stderr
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
