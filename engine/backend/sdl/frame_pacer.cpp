#include "engine/backend/sdl/frame_pacer.hpp"

#include <algorithm>
#include <cmath>

namespace engine::sdl {

double FramePacer::timeout(double now, const PaceState& s) const {
    if (!s.animating) return -1.0;  // background: time stands still until shown again
    if (!s.idle || last_ < 0) return std::max(0.0, nextDue_ - now);
    const double wake = std::min(s.untilTimer, s.untilQuit);
    if (!std::isfinite(wake)) return -1.0;
    return std::max(0.0, wake);
}

bool FramePacer::skipFrame(double now, const PaceState& s) const {
    if (!s.animating) return true;
    if (!s.idle || last_ < 0) return false;
    return now - last_ < std::min(s.untilTimer, s.untilQuit);
}

double FramePacer::beginFrame(double now, bool afterIdleSleep, double plannedWake) {
    const double previous = last_;
    double dt = previous < 0 ? interval_ : now - previous;
    last_ = now;
    nextDue_ += interval_;
    if (nextDue_ <= now) nextDue_ = now + interval_;  // late or after a sleep: new grid
    dt = std::max(0.0, dt);
    if (!afterIdleSleep) return std::min(dt, maxFrame_);
    // A wait until input had nothing due in it: any length is idle time.
    if (!std::isfinite(plannedWake) || previous < 0) return dt;
    return std::min(dt, std::max(0.0, plannedWake - previous) + maxFrame_);
}

}  // namespace engine::sdl
