#pragma once
// Scheduler: timed call-backs keyed by (owner, name), plus per-frame updates.
//
// ```cpp
//   engine::Scheduler& scheduler = engine::Director::instance().scheduler();
//   const auto tick = [](float) { engine::Director::instance().log().debug("tick"); };
//   scheduler.schedule(tick, this, "timer", 1.0f, engine::Scheduler::kForever, 1.0f);
//   static int listener;  // any object can own call-backs
//   scheduler.scheduleOnce(tick, &listener, "once", 6.0f);
//   scheduler.scheduleUpdate(this, [this](float dt) { update(dt); });
//   scheduler.unscheduleAll(this);      // timers and the update of `this`
// ```
//
// Owners are opaque pointers (nodes, ad listeners); a call-back never outlives
// an unscheduleAll of its owner. Scheduling a key that is already scheduled
// for the owner keeps one call-back: the first function stays, the interval,
// repeat count and delay are replaced, and the wait starts again. So a pending
// one-shot scheduled again restarts its delay and keeps its first action.
//
// Timing: time accumulates in double precision and fires when it reaches the
// due time within 1e-6 s; after a fire the interval is subtracted (not reset),
// so 180 one-second ticks at 60 frames/s land on frame 10800 with no drift.
// A frame longer than the interval fires the call-back once per interval
// elapsed, each with the interval as its argument (at most 1000 times in one
// frame; a longer gap is dropped rather than replayed).
// Order within a frame: per-frame updates (in scheduling order), then timers
// (in scheduling order). Changes made from inside a call-back are safe.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Scheduler {
public:
    using Callback = std::function<void(float)>;
    static constexpr unsigned kForever = 0xfffffffeu;

    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    /// Seconds. `repeat` extra calls after the first (kForever: no limit).
    /// With delay > 0 the first call comes after `delay`, else after
    /// `interval`; later calls every `interval` (0: every frame).
    void schedule(Callback fn, const void* owner, const std::string& key, float interval, unsigned repeat, float delay);
    /// Repeats every `interval` seconds, forever, starting one interval from now.
    void schedule(Callback fn, const void* owner, const std::string& key, float interval) {
        schedule(std::move(fn), owner, key, interval, kForever, 0.0f);
    }
    void scheduleOnce(Callback fn, const void* owner, const std::string& key, float delay);
    void unschedule(const void* owner, const std::string& key);
    bool isScheduled(const void* owner, const std::string& key) const;
    /// `quiet`, when given, says whether the update can change nothing on
    /// screen right now (a particle system wholly out of sight); such an
    /// update still runs every frame the loop runs, but lets it sleep.
    void scheduleUpdate(const void* owner, Callback fn, std::function<bool()> quiet = {});
    void unscheduleUpdate(const void* owner);
    bool hasUpdate(const void* owner) const;
    /// Every timer and the update of `owner`.
    void unscheduleAll(const void* owner);
    /// Number of live timers plus updates (the idle check uses it).
    std::size_t count() const;
    /// Seconds until the next timer is due (infinity when none; 0 while an
    /// update that is not quiet runs).
    double timeToNextEvent() const;

    void step(double dt);
    /// Marks the start of a frame whose step comes later (the director runs
    /// actions first). Call-backs scheduled from then on, in any phase of the
    /// frame, start counting with the next frame's step, so a one-second
    /// timer set from an end-of-action call-back also waits a full second.
    void beginFrame();

private:
    struct Timer;
    std::vector<std::unique_ptr<Timer>> timers_;
    struct Update {
        const void* owner;
        Callback fn;
        std::function<bool()> quiet;
        bool dead = false;
    };
    std::vector<std::unique_ptr<Update>> updates_;
    bool stepping_ = false;
    unsigned long long stepId_ = 0;
    bool frameOpen_ = false;  // beginFrame() already counted this step
    void purge();
};

}  // namespace engine
