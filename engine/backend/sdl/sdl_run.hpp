#pragma once
// Hosts an Application in a real SDL2 window ("Quillmere"), at 60 frames/s.
#include "engine/platform/application.hpp"
#include "engine/platform/run_options.hpp"

namespace engine::sdl {

/// Runs until the window is closed or options.quitAfter game seconds pass.
/// Returns the process exit code.
int run(Application& app, const RunOptions& options, const Configure& configure);

}  // namespace engine::sdl
