#pragma once
// Hosts an Application without a window, on the deterministic clock, as fast
// as it can. Frames are exactly 1/60 s of game time.
#include <memory>

#include "engine/platform/application.hpp"
#include "engine/platform/run_options.hpp"

namespace engine::headless {

/// Boots `app` (see boot.hpp) and runs until options.quitAfter game seconds
/// (required, > 0), then flushes the store and returns 0. Without a data
/// folder the store lives in memory. options.scriptPath, when set, names a file of
/// timed steps, one per line: "<seconds> tap <x> <y>" (y-up screen pixels),
/// "<seconds> background", "<seconds> foreground" (the application's hooks);
/// lines starting with '#' are comments. A step at time t happens just before
/// the frame that starts at t. A script that cannot be read, or a quitAfter
/// that is not positive, returns 2 before launching; bad lines are logged
/// with their number and skipped.
int run(std::unique_ptr<Application> app, const RunOptions& options, const Configure& configure);

}  // namespace engine::headless
