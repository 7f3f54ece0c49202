#pragma once
// The desktop's "export progress" and "import progress": run instead of the
// game (--export-progress FILE, --import-progress FILE), on the data folder
// the game would use, under its lock, then the program exits.
//
// ```cpp
//   #include <iostream>
//   Option_Env env{"", "/home/player", "/usr/games/quillmere"};
//   Launch_Options o = Parse_Options({"--export-progress", "-"}, env).options;
//   if (Wants_Progress_Command(o)) return Run_Progress_Command(o, std::cin, std::cout, std::cerr);
// ```
//
// Export writes the progress file (progress_file.hpp) to FILE, or to the
// standard output for "-". Import reads FILE ("-": the standard input),
// refuses a damaged, foreign or newer file with its reason (exit 1,
// nothing changed), shows what the folder holds and what the file holds,
// and replaces the folder's progress only when the player answers "y"
// (or gave --yes). Exit codes: 0 done (or declined), 1 refused or failed,
// 3 the game is running on that folder.
#include <iosfwd>

#include "game/desktop/options.hpp"

bool Wants_Progress_Command(const Launch_Options& o);

int Run_Progress_Command(const Launch_Options& o, std::istream& in, std::ostream& out, std::ostream& err);
