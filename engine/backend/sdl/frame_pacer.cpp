#include "engine/backend/sdl/frame_pacer.hpp"

#include <algorithm>
#include <cmath>

namespace engine::sdl {

double FramePacer::timeout(double now, const PaceState& s) const {
    if (!s.animating) return -1.0;  // background: time stands still until shown again
    if (!s.idle || last_ < 0) return std::max(0.0, lastDue_ + std::max(interval_, s.interval) - now);
    const double wake = std::min(s.untilTimer, s.untilQuit);
    if (!std::isfinite(wake)) return -1.0;
    return std::max(0.0, wake);
}

bool FramePacer::skipFrame(double now, const PaceState& s) const {
    if (!s.animating) return true;
    if (last_ < 0) return false;
    // A slower rate skips the animation frames more than half a frame
    // before its own is due.
    if (!s.idle) return s.interval > interval_ * 1.5 && now - last_ < s.interval - interval_ * 0.5;
    return now - last_ < std::min(s.untilTimer, s.untilQuit);
}

double FramePacer::beginFrame(double now, bool afterIdleSleep, double plannedWake, double step) {
    const double previous = last_;
    double dt = previous < 0 ? interval_ : now - previous;
    last_ = now;
    const double due = lastDue_ + std::max(interval_, step);
    if (now >= due)
        lastDue_ = now - due < interval_ ? due : now;  // on time or a little late: the grid; a stall: a new one
    else                                               // early, for input: the grid point it takes
        lastDue_ += interval_ * std::ceil((now - lastDue_) / interval_);
    dt = std::max(0.0, dt);
    if (!afterIdleSleep) return std::min(dt, maxFrame_);
    // A wait until input had nothing due in it: any length is idle time.
    if (!std::isfinite(plannedWake) || previous < 0) return dt;
    return std::min(dt, std::max(0.0, plannedWake - previous) + maxFrame_);
}

}  // namespace engine::sdl
