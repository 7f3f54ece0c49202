#pragma once
// Hosts an Application without a window, on the deterministic clock, as fast
// as it can. Frames are exactly 1/60 s of game time.
#include <memory>

#include "engine/platform/application.hpp"
#include "engine/platform/run_options.hpp"

namespace engine::headless {

/// Boots `app` (see boot.hpp) and runs until options.quitAfter game seconds
/// (required, > 0), then flushes the store and returns 0. Without a data
/// folder the store lives in memory. options.scriptPath, when set, names a
/// file of timed steps, one per line (points and distances in y-up screen
/// pixels, times in seconds):
///   <t> tap <x> <y>                  the left button pressed and let go
///   <t> touch <x> <y> <s>            a finger held still for s seconds, then lifted
///   <t> drag <x1> <y1> <x2> <y2> <s> [finger|right|middle]
///                                    a finger (or a mouse button's pan) moved
///                                    straight from one point to the other in s
///   <t> pinch <cx> <cy> <d1> <d2> <s> [<dx> <dy>]
///                                    two fingers level about c, their distance
///                                    going from d1 to d2 while c moves by (dx, dy)
///   <t> wheel <x> <y> <steps>        the wheel turned with the cursor at x, y
///   <t> key <name>                   escape, space, p, plus, minus, 0, left,
///                                    right, up, down, enter, tab, backtab
///                                    (Shift+Tab) or h pressed
///   <t> finger down|move|up <id> <x> <y>   one finger's own event
///   <t> background | foreground      the application's hooks
/// Gestures move their fingers once a frame. Lines starting with '#' are
/// comments. A step at time t happens just before the frame that starts at
/// t. A script that cannot be read, or a quitAfter that is not positive,
/// returns 2 before launching; bad lines are logged with their number and
/// skipped.
int run(std::unique_ptr<Application> app, const RunOptions& options, const Configure& configure);

}  // namespace engine::headless
