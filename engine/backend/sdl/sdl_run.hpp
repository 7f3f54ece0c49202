#pragma once
// Hosts an Application in a real SDL2 window, titled as the application
// asks, at 60 frames/s.
#include <memory>

#include "engine/platform/application.hpp"
#include "engine/platform/run_options.hpp"

namespace engine::sdl {

/// Boots `app` (see boot.hpp) and runs until the window is closed or
/// options.quitAfter game seconds pass. Returns the process exit code.
/// Without a data folder the store lives in memory.
int run(std::unique_ptr<Application> app, const RunOptions& options, const Configure& configure);

}  // namespace engine::sdl
