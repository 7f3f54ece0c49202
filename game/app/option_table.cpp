/*
 * Keeps the command-line options and exit codes as constant rows, handed out whole for listing or
 * one row at a time by name. Parse_Options looks each argument up here first, and Options_Usage
 * prints the same rows in the order they stand.
 */
#include "game/app/option_table.hpp"

namespace {

// The middle column steers parsing: nullptr makes a flag that refuses a value, while a placeholder
// makes Parse_Options take one. A row without a matching branch there would be accepted and then
// have no effect.
const Option_Info OPTIONS[] = {
    {"--help", nullptr, "print this text and exit"},
    {"--version", nullptr, "print the version and exit"},
    {"--verbose", nullptr, "write the debug lines to standard error (also QM_LOG=debug)"},
    {"--size", "WxH",
     "lay out in a frame of that many pixels and open the window at that size (default: a 1024x768 frame in the "
     "largest 4:3 window that fits the screen)"},
    {"--fullscreen", nullptr, "fill the screen"},
    {"--reduced-motion", nullptr,
     "fade panels and found items instead of moving them, and mark the hint and each find with still stars (also "
     "reduced_motion = yes in settings.ini)"},
    {"--density", "1|2",
     "draw the pictures at 1x or from their double-density twins in assets/2x (default: 2 when the picture is "
     "drawn at more than 1.3 times its 1024x768 design size, else 1)"},
    {"--cursor-speed", "X",
     "speed of the game controller's cursor, 0.25 to 4 (default: controller.cursor_speed in settings.ini, else 1)"},
    {"--data-dir", "DIR", "keep progress in DIR (default: $XDG_DATA_HOME/quillmere, else ~/.local/share/quillmere)"},
    {"--assets", "DIR",
     "read the game's pictures and sounds from DIR (default: the assets beside the bin folder of a build, else "
     "the installed ones)"},
    {"--headless", nullptr, "run without a window on a clock that runs as fast as it can (needs --quit-after)"},
    {"--quit-after", "SECONDS", "leave after this much game time, progress saved"},
    {"--script", "FILE",
     "with --headless: timed taps and gestures, one per line (\"<seconds> tap <x> <y>\", touch, drag, pinch, "
     "wheel, key)"},
    {"--ads", "SPEC",
     "how the simulated ad networks behave, e.g. admob=ready,chartboost=none or all=fail (see the README)"},
    {"--offline", nullptr, "act as if there were no network"},
    {"--online", nullptr, "act as if there always were a network"},
    {"--export-progress", "FILE",
     "write the progress (score, completed levels, stars; not the hints) to FILE (\"-\": standard output) and exit"},
    {"--import-progress", "FILE",
     "replace the progress with FILE's after asking, and exit (hints are not carried; a damaged file, another "
     "game's or a newer version's is refused and changes nothing)"},
    {"--yes", nullptr, "with --import-progress: answer yes instead of asking"},
};

const Exit_Code_Info EXIT_CODES[] = {
    {0, "a normal exit, progress saved"},
    {1, "the game cannot start (no display, no assets)"},
    {2, "a bad option"},
    {3,
     "the game is already running with that data folder (one copy runs per data folder; the second changes "
     "nothing)"},
};

}  // namespace

// The span views a static array, so it stays valid for the whole run and callers need no copy.
std::span<const Option_Info> Option_Table() { return OPTIONS; }

std::span<const Exit_Code_Info> Exit_Code_Table() { return EXIT_CODES; }

// Matches the whole name, case included: "--size=800x600" finds nothing, so Parse_Options cuts the
// argument at '=' before asking. The short "-h" has no row either and is handled ahead of the
// lookup.
const Option_Info* Find_Option(std::string_view name) {
    for (const Option_Info& o : OPTIONS)
        if (name == o.name) return &o;
    // Callers must test for nullptr before reading the row.
    return nullptr;
}
