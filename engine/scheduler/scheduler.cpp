#include "engine/scheduler/scheduler.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {
// Frame times are sums of doubles; a call-back due at 1.2 s must fire on the
// frame whose accumulated time is 1.2 give or take rounding.
constexpr double kEpsilon = 1e-6;
// A frame hours long (a suspended laptop, a debugger) must not hang the game
// replaying every missed tick; past this many in one step the rest is dropped.
constexpr unsigned kMaxCatchUp = 1000;
}  // namespace

struct Scheduler::Timer {
    const void* owner;
    std::string key;
    Callback fn;
    double interval = 0;
    double delay = 0;
    unsigned repeat = 0;  // extra calls after the first
    unsigned fired = 0;
    double elapsed = 0;
    bool useDelay = false;  // the first wait is `delay`, not `interval`
    bool dead = false;
    unsigned long long startStep = 0;  // first step that counts time for it
    unsigned generation = 0;           // bumped when rescheduled

    double due() const { return useDelay ? delay : interval; }
};

Scheduler::Scheduler() = default;
Scheduler::~Scheduler() = default;

void Scheduler::schedule(Callback fn, const void* owner, const std::string& key, float interval, unsigned repeat,
                         float delay) {
    Timer* t = nullptr;
    for (auto& p : timers_)
        if (!p->dead && p->owner == owner && p->key == key) {
            t = p.get();
            break;
        }
    if (!t) {
        timers_.push_back(std::make_unique<Timer>());
        t = timers_.back().get();
        t->owner = owner;
        t->key = key;
        t->fn = std::move(fn);  // a rescheduled timer keeps its first function
    }
    t->interval = std::max(0.0f, interval);
    t->delay = std::max(0.0f, delay);
    t->repeat = repeat;
    t->fired = 0;
    t->elapsed = 0;
    t->useDelay = delay > 0;
    // Time counts from the next step, also when this runs inside a step.
    t->startStep = stepId_ + 1;
    ++t->generation;
}

void Scheduler::scheduleOnce(Callback fn, const void* owner, const std::string& key, float delay) {
    schedule(std::move(fn), owner, key, 0.0f, 0, delay);
}

void Scheduler::unschedule(const void* owner, const std::string& key) {
    for (auto& p : timers_)
        if (p->owner == owner && p->key == key) p->dead = true;
    purge();
}

bool Scheduler::isScheduled(const void* owner, const std::string& key) const {
    return std::any_of(timers_.begin(), timers_.end(),
                       [&](const auto& p) { return !p->dead && p->owner == owner && p->key == key; });
}

void Scheduler::scheduleUpdate(const void* owner, Callback fn, std::function<bool()> quiet) {
    if (hasUpdate(owner)) return;
    updates_.push_back(std::make_unique<Update>(Update{owner, std::move(fn), std::move(quiet)}));
}

void Scheduler::unscheduleUpdate(const void* owner) {
    for (auto& u : updates_)
        if (u->owner == owner) u->dead = true;
    purge();
}

bool Scheduler::hasUpdate(const void* owner) const {
    return std::any_of(updates_.begin(), updates_.end(), [&](const auto& u) { return !u->dead && u->owner == owner; });
}

void Scheduler::unscheduleAll(const void* owner) {
    for (auto& p : timers_)
        if (p->owner == owner) p->dead = true;
    for (auto& u : updates_)
        if (u->owner == owner) u->dead = true;
    purge();
}

std::size_t Scheduler::count() const {
    return static_cast<std::size_t>(
        std::count_if(timers_.begin(), timers_.end(), [](const auto& p) { return !p->dead; }) +
        std::count_if(updates_.begin(), updates_.end(), [](const auto& u) { return !u->dead; }));
}

double Scheduler::timeToNextEvent() const {
    for (const auto& u : updates_)
        if (!u->dead && !(u->quiet && u->quiet())) return 0.0;
    double next = std::numeric_limits<double>::infinity();
    for (const auto& p : timers_)
        if (!p->dead) next = std::min(next, std::max(0.0, p->due() - p->elapsed));
    return next;
}

void Scheduler::beginFrame() {
    if (frameOpen_) return;
    ++stepId_;
    frameOpen_ = true;
}

void Scheduler::step(double dt) {
    const bool outer = !stepping_;
    stepping_ = true;
    if (!frameOpen_) ++stepId_;
    frameOpen_ = false;

    // Entries added by call-backs during this step wait for the next one.
    const std::size_t nUpdates = updates_.size();
    for (std::size_t i = 0; i < nUpdates; ++i) {
        Update* u = updates_[i].get();
        if (!u->dead) u->fn(static_cast<float>(dt));
    }

    const std::size_t nTimers = timers_.size();
    for (std::size_t i = 0; i < nTimers; ++i) {
        Timer* t = timers_[i].get();
        if (t->dead || t->startStep > stepId_) continue;
        t->elapsed += dt;
        for (unsigned fires = 0;; ++fires) {
            const double due = t->due();
            if (t->elapsed + kEpsilon < due) break;
            if (fires == kMaxCatchUp) {
                t->elapsed = std::fmod(t->elapsed, due);
                break;
            }
            const bool everyFrame = !t->useDelay && t->interval <= 0;
            // Subtracting (not resetting) keeps long runs free of drift.
            t->elapsed = everyFrame ? 0.0 : t->elapsed - due;
            t->useDelay = false;
            ++t->fired;
            if (t->repeat != kForever && t->fired > t->repeat) t->dead = true;
            const unsigned generation = t->generation;
            t->fn(static_cast<float>(everyFrame ? dt : due));
            // Stopped or rescheduled from inside its own call-back: its new
            // settings start with the next step.
            if (t->dead || t->generation != generation || everyFrame || t->interval <= 0) break;
        }
    }

    if (outer) {
        stepping_ = false;
        purge();
    }
}

void Scheduler::purge() {
    if (stepping_) return;
    std::erase_if(timers_, [](const auto& p) { return p->dead; });
    std::erase_if(updates_, [](const auto& u) { return u->dead; });
}

}  // namespace engine
