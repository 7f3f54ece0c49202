#pragma once
// FramePacer: when the desktop loop wakes up and how much game time each
// frame gets. Pure arithmetic on seconds, so it is tested without a window.
//
// ```cpp
//   engine::sdl::FramePacer pacer(1.0 / 60);
//   engine::sdl::PaceState state;
//   state.idle = engine::Director::instance().isIdle();
//   const double now = 12.5;  // seconds on the machine's clock
//   double wait = pacer.timeout(now, state);   // <0: sleep until input arrives
//   (void)wait;  // ... wait for events ...
//   double dt = pacer.beginFrame(now, state.animating && state.idle, now + wait);
//   engine::Director::instance().mainLoop(dt);
// ```
//
// While something moves, frames land on a fixed 1/60 s grid (never a busy
// loop; a late frame restarts the grid rather than racing to catch up), or
// on every second grid point or so when all that moves asks for fewer frames
// (PaceState::interval; input still gets its frame at once), and a
// frame never advances the game by more than maxFrame (a stall is not a
// jump). While nothing moves, the loop sleeps until the next timer, the quit
// time or input, and the sleep is game time, so timers fire on time. A sleep
// that ends more than maxFrame after its planned wake-up was not a sleep but
// a stop (SIGSTOP, a debugger, a suspended machine): the overshoot counts as
// time in the background, so a countdown loses nothing to it.
// Input ends a sleep early; its frame runs in the same pass of the loop.
// Where the loop cannot sleep (the browser calls it on every animation
// frame), skipFrame says when a call may return at once, doing nothing.
#include <limits>

namespace engine::sdl {

struct PaceState {
    bool animating = true;  ///< false while the app is in the background
    bool idle = false;      ///< the director says the next frame changes nothing
    double untilTimer = 0;  ///< seconds to the next scheduled call-back (may be infinity)
    double untilQuit = 0;   ///< game seconds left before quitting (infinity: no limit)
    /// Seconds the next frame may come after the last while something moves
    /// (Director::frameInterval: longer for slow endless loops alone); at
    /// least the pacer's own interval.
    double interval = 0;
};

class FramePacer {
public:
    explicit FramePacer(double interval, double maxFrame = 0.1) : interval_(interval), maxFrame_(maxFrame) {}

    /// Seconds to wait for events before the next frame; negative: until an
    /// event arrives.
    double timeout(double now, const PaceState& state) const;
    /// True when a frame at `now` would change nothing: the app is in the
    /// background, or nothing moves and no timer or quit time is due yet
    /// (counted from the last frame begun). Input always makes a frame.
    bool skipFrame(double now, const PaceState& state) const;
    /// Starts a frame at `now` and returns its game time. `afterIdleSleep`:
    /// the loop slept through an idle wait meant to end at `plannedWake`
    /// (seconds on the same clock; infinity: until input), so the real time
    /// passed counts in full, up to the planned wake-up plus maxFrame.
    /// `step`: the state's interval the frame was waited for with.
    double beginFrame(double now, bool afterIdleSleep, double plannedWake = std::numeric_limits<double>::infinity(),
                      double step = 0);
    double interval() const { return interval_; }

private:
    double interval_, maxFrame_;
    double last_ = -1;
    /// The grid point of the last frame begun (a little before it, when it woke late).
    double lastDue_ = -std::numeric_limits<double>::infinity();
};

}  // namespace engine::sdl
