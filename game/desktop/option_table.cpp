/*
 * Holds the command line as constant data: the options, the rules between pairs of them, and the
 * exit codes. Each option row names the reader that checks its value and fills Launch_Options, so
 * a row ties together the spelling, the help text and the effect. The functions at the end hand
 * out views of these arrays or a pointer to one row. The arrays last for the whole run, so those
 * views and pointers stay valid.
 */
#include "game/desktop/option_table.hpp"

namespace {

// A row is the option's name, the label for its value, the help text and the reader. A null label
// marks a flag, whose reader ignores the value. The template arguments pick the field at compile
// time, so another folder or file option needs a field and a row but no new reader. Limits quoted
// in the help, such as 0.25 to 4, are enforced by the readers, so a changed limit must be changed
// in both places.
const Option_Info OPTIONS[] = {
    {"--help", nullptr, "print this text and exit", Set_Flag<&Launch_Options::Help>},
    {"--version", nullptr, "print the version and exit", Set_Flag<&Launch_Options::Version>},
    {"--verbose", nullptr, "write the debug lines to standard error (also QM_LOG=debug)",
     Set_Flag<&Launch_Options::Verbose>},
    {"--size", "WxH",
     "lay out in a frame of that many pixels and open the window at that size (default: a 1024x768 frame in the "
     "largest 4:3 window that fits the screen)",
     Read_Size},
    {"--fullscreen", nullptr, "fill the screen", Set_Flag<&Launch_Options::Fullscreen>},
    {"--reduced-motion", nullptr,
     "fade panels and found items instead of moving them, and mark the hint and each find with still stars (also "
     "reduced_motion = yes in settings.ini)",
     Set_Flag<&Launch_Options::Reduced_Motion>},
    {"--density", "1|2",
     "draw the pictures at 1x or from their double-density twins in assets/2x (default: 2 when the picture is "
     "drawn at more than 1.3 times its 1024x768 design size, else 1)",
     Read_Density},
    {"--cursor-speed", "X",
     "speed of the game controller's cursor, 0.25 to 4 (default: controller.cursor_speed in settings.ini, else 1)",
     Read_Cursor_Speed},
    {"--data-dir", "DIR", "keep progress in DIR (default: $XDG_DATA_HOME/quillmere, else ~/.local/share/quillmere)",
     Take_Text<&Launch_Options::Data_Dir, A_FOLDER>},
    {"--assets", "DIR",
     "read the game's pictures and sounds from DIR (default: the assets beside the bin folder of a build, else "
     "the installed ones)",
     Take_Text<&Launch_Options::Assets_Dir, A_FOLDER>},
    {"--headless", nullptr, "run without a window on a clock that runs as fast as it can (needs --quit-after)",
     Set_Flag<&Launch_Options::Headless>},
    {"--quit-after", "SECONDS", "leave after this much game time, progress saved", Read_Quit_After},
    {"--script", "FILE",
     "with --headless: timed taps and gestures, one per line (\"<seconds> tap <x> <y>\", touch, drag, pinch, "
     "wheel, key)",
     Take_Text<&Launch_Options::Script_Path, A_FILE>},
    {"--ads", "SPEC",
     "how the simulated ad networks behave, e.g. admob=ready,chartboost=none or all=fail (see the README)", Read_Ads},
    {"--offline", nullptr, "act as if there were no network", Set_Connectivity<0>},
    {"--online", nullptr, "act as if there always were a network", Set_Connectivity<1>},
    {"--export-progress", "FILE",
     "write the progress (score, completed levels, stars; not the hints) to FILE (\"-\": standard output) and exit",
     Take_Text<&Launch_Options::Export_Progress, A_FILE_OR_TERMINAL>},
    {"--import-progress", "FILE",
     "replace the progress with FILE's after asking, and exit (hints are not carried; a damaged file, another "
     "game's or a newer version's is refused and changes nothing)",
     Take_Text<&Launch_Options::Import_Progress, A_FILE_OR_TERMINAL>},
    {"--yes", nullptr, "with --import-progress: answer yes instead of asking", Set_Flag<&Launch_Options::Assume_Yes>},
};

// With false the two options exclude each other; with true the first needs the second. The needs
// chain: --script requires --headless, which in turn requires --quit-after, so a scripted run
// gives all three.
const Option_Rule RULES[] = {
    {"--offline", "--online", false, "--offline and --online cannot both be given"},
    {"--export-progress", "--import-progress", false, "--export-progress and --import-progress cannot both be given"},
    {"--yes", "--import-progress", true, "--yes works only with --import-progress"},
    {"--headless", "--quit-after", true, "--headless needs --quit-after SECONDS"},
    {"--script", "--headless", true, "--script works only with --headless"},
};

// These numbers describe what the program returns and do not set it. For example, main itself
// returns 2 when parsing fails and 1 when the asset folder is not found, so a changed code must be
// changed there as well.
const Exit_Code_Info EXIT_CODES[] = {
    {0, "a normal exit, progress saved"},
    {1, "the game cannot start (no display, no assets)"},
    {2, "a bad option"},
    {3,
     "the game is already running with that data folder (one copy runs per data folder; the second changes "
     "nothing)"},
};

}  // namespace

std::span<const Option_Info> Option_Table() { return OPTIONS; }

std::span<const Option_Rule> Option_Rules() { return RULES; }

std::span<const Exit_Code_Info> Exit_Code_Table() { return EXIT_CODES; }

// Compares whole names, so "--head" does not find "--headless". The pointer refers to the row in
// the table and must not be freed; an unknown name gives null, which the caller has to test.
const Option_Info* Find_Option(std::string_view name) {
    for (const Option_Info& o : OPTIONS)
        if (name == o.name) return &o;
    return nullptr;
}
