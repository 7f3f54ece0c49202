/*
 * Implements the node actions: leaves that blend one property, instants, and wrappers that chain,
 * repeat or reshape others. Time enters through step(dt), whose result steers everything: negative
 * means still running, anything else is unused time that a wrapper can hand on. For timed leaves,
 * IntervalAction::step() turns elapsed time into a fraction and calls update(), which blends from
 * values captured in start(). So start() has to come before step(), and it also sets the target_
 * that update() writes through. Wrappers test stopped() after a child's step, because a call-back
 * may have removed them meanwhile.
 */
#include "engine/action/action.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/scene/node.hpp"

namespace engine {

namespace {

// Frame times are sums of 1/60; 72 of them must complete a 1.2 s action.
constexpr double kEpsilon = 1e-6;
constexpr float kOvershoot = 1.70158f;

/// Linear blend that lands exactly on `b` at t == 1 (eases may pass t > 1).
float lerp(float a, float b, float t) { return t == 1.0f ? b : a + (b - a) * t; }

class MoveTo final : public IntervalAction {
public:
    MoveTo(double d, Vec2 to) : IntervalAction(d), to_(to) {}
    void start(Node& n) override {
        IntervalAction::start(n);
        from_ = n.position();
    }
    void update(float t) override { target_->setPosition(lerp(from_.x, to_.x, t), lerp(from_.y, to_.y, t)); }
    unsigned changes() const override { return kPosition; }

private:
    Vec2 from_, to_;
};

class ScaleTo final : public IntervalAction {
public:
    ScaleTo(double d, float sx, float sy, bool relative)
        : IntervalAction(d), argX_(sx), argY_(sy), relative_(relative) {}
    void start(Node& n) override {
        IntervalAction::start(n);
        fromX_ = n.scaleX();
        fromY_ = n.scaleY();
        // A relative scale is resolved against the scale found at this start, so repeating it
        // compounds: factor 2 from 1.5 ends at 3, and the next round ends at 6.
        toX_ = relative_ ? fromX_ * argX_ : argX_;
        toY_ = relative_ ? fromY_ * argY_ : argY_;
    }
    void update(float t) override { target_->setScale(lerp(fromX_, toX_, t), lerp(fromY_, toY_, t)); }
    unsigned changes() const override { return kScale; }

private:
    float argX_, argY_;
    bool relative_;
    float fromX_ = 1, fromY_ = 1, toX_ = 1, toY_ = 1;
};

class RotateBy final : public IntervalAction {
public:
    RotateBy(double d, float degrees) : IntervalAction(d), delta_(degrees) {}
    void start(Node& n) override {
        IntervalAction::start(n);
        from_ = n.rotation();
        // The end angle is worked out anew at each start and is not wrapped: 90 degrees repeated
        // from 0 goes to 90, then 180, then 270.
        to_ = from_ + delta_;
    }
    void update(float t) override { target_->setRotation(lerp(from_, to_, t)); }
    unsigned changes() const override { return kRotation; }

private:
    float delta_, from_ = 0, to_ = 0;
};

class FadeTo final : public IntervalAction {
public:
    FadeTo(double d, std::uint8_t to) : IntervalAction(d), to_(to) {}
    void start(Node& n) override {
        IntervalAction::start(n);
        from_ = n.opacity();
    }
    void update(float t) override {
        const float v = lerp(from_, to_, t);
        // A back ease can push v outside 0..255. Fading 255 to 0 with back-out at half time gives
        // about 255 - 255 * 1.088 = -22; without the clamp the cast would wrap that to 234, a
        // flash of near full opacity.
        target_->setOpacity(static_cast<std::uint8_t>(std::clamp(std::lround(v), 0L, 255L)));
    }
    unsigned changes() const override { return kOpacity; }

private:
    float from_ = 255;
    float to_;
};

class DelayTime final : public IntervalAction {
public:
    explicit DelayTime(double d) : IntervalAction(d) {}
    void update(float) override {}
    unsigned changes() const override { return 0; }
};

/// Runs a function once on its first step.
class CallFunc final : public Action {
public:
    explicit CallFunc(std::function<void(Node*)> fn) : fn_(std::move(fn)) {}
    void start(Node& n) override {
        Action::start(n);
        done_ = false;
    }
    double step(double dt) override {
        if (!done_) {
            // Set before the call, so a step() made from inside the function can't run it a second
            // time. A stopped action is marked done without calling it.
            done_ = true;
            if (fn_ && !stopped()) fn_(target_);
        }
        return std::max(0.0, dt);
    }
    bool isDone() const override { return done_; }
    double duration() const override { return 0; }
    unsigned changes() const override { return done_ ? 0u : kRunsCode; }
    // Stays set after the call has run, unlike changes(), because a repeat will run it again.
    unsigned changesFromStart() const override { return kRunsCode; }

private:
    std::function<void(Node*)> fn_;
    bool done_ = false;
};

class Sequence final : public Action {
public:
    explicit Sequence(std::vector<ActionPtr> a) : actions_(std::move(a)) {
        // Dropping null entries here lets every other method dereference its children unchecked.
        std::erase_if(actions_, [](const ActionPtr& p) { return !p; });
    }
    void start(Node& n) override {
        Action::start(n);
        index_ = 0;
        if (!actions_.empty()) actions_[0]->start(n);
    }
    double step(double dt) override {
        double left = dt;
        while (index_ < actions_.size()) {
            // Each child gets only what the previous one left over. With children of 0.5 s and 0.2
            // s and dt 0.6, the first returns about 0.1 and the second is stepped by that,
            // reaching its halfway point in the same frame.
            const double rest = actions_[index_]->step(left);
            // Tested before the index moves, so a call-back that removes this sequence also keeps
            // the next child from starting.
            if (stopped() || rest < 0) return -1;
            left = std::max(0.0, rest);
            // The next child starts only now, so it reads the values its predecessor has just
            // written.
            if (++index_ < actions_.size()) actions_[index_]->start(*target_);
        }
        return left;
    }
    bool isDone() const override { return index_ >= actions_.size(); }
    double duration() const override {
        double d = 0;
        for (const auto& a : actions_) d += a->duration();
        return d;
    }
    unsigned changes() const override {
        // Only what is still to come.
        unsigned m = 0;
        for (std::size_t i = index_; i < actions_.size(); ++i) m |= actions_[i]->changes();
        return m;
    }
    unsigned changesFromStart() const override {
        unsigned m = 0;
        for (const auto& a : actions_) m |= a->changesFromStart();
        return m;
    }
    void stop() override {
        Action::stop();
        // Reaches later children as well, since CallFunc and nested wrappers look at their own
        // flag.
        for (auto& a : actions_) a->stop();
    }

private:
    std::vector<ActionPtr> actions_;
    std::size_t index_ = 0;
};

class RepeatForever final : public Action {
public:
    explicit RepeatForever(ActionPtr inner) : inner_(std::move(inner)) {}
    void start(Node& n) override {
        Action::start(n);
        if (inner_) inner_->start(n);
    }
    double step(double dt) override {
        if (!inner_) return -1;
        double left = dt;
        // A frame hours long replays at most this many rounds.
        for (int rounds = 0; rounds < 1000; ++rounds) {
            // With a 0.5 s inner action and dt 1.2, the rounds leave 0.7, then 0.2, and the third
            // takes that 0.2 and is still running.
            const double rest = inner_->step(left);
            if (stopped() || rest < 0) return -1;
            // Restarted even when no time is left, so the next frame steps a fresh round and not a
            // finished action.
            inner_->start(*target_);
            // An inner action that takes no time runs once per frame, not
            // endlessly within one.
            if (rest <= 0 || rest >= left) return -1;
            left = rest;
        }
        return -1;
    }
    bool isDone() const override { return false; }
    double duration() const override { return std::numeric_limits<double>::infinity(); }
    // Asks for the full mask because parts a sequence has already passed will come round again.
    unsigned changes() const override { return inner_ ? inner_->changesFromStart() : 0u; }
    void stop() override {
        Action::stop();
        if (inner_) inner_->stop();
    }

private:
    ActionPtr inner_;
};

/// Back eases reshape the time of one interval action. Other actions (a
/// sequence, an instant) run as they are: there is no single curve to bend.
class EaseBack final : public IntervalAction {
public:
    // The base is initialised before the members, so duration() is read while `inner` still owns
    // the action.
    EaseBack(ActionPtr inner, bool in)
        : IntervalAction(inner ? inner->duration() : 0), inner_(std::move(inner)),
          interval_(dynamic_cast<IntervalAction*>(inner_.get())), in_(in) {}
    void start(Node& n) override {
        IntervalAction::start(n);
        if (inner_) inner_->start(n);
    }
    double step(double dt) override {
        // Without an interval to bend, the inner action keeps its own clock and done_ merely
        // mirrors its result.
        if (!interval_) {
            if (!inner_) return std::max(0.0, dt);
            const double rest = inner_->step(dt);
            done_ = rest >= 0;
            return rest;
        }
        return IntervalAction::step(dt);
    }
    // The inner interval's step() is not used here: this object keeps the time and feeds it bent
    // fractions, which may lie outside 0..1.
    void update(float t) override { interval_->update(in_ ? backInCurve(t) : backOutCurve(t)); }
    unsigned changes() const override { return inner_ ? inner_->changes() : 0u; }
    unsigned changesFromStart() const override { return inner_ ? inner_->changesFromStart() : 0u; }
    void stop() override {
        IntervalAction::stop();
        if (inner_) inner_->stop();
    }

private:
    ActionPtr inner_;
    // Borrowed view of inner_, null when that is not an interval. It must stay declared after
    // inner_, which its initialiser reads.
    IntervalAction* interval_;
    bool in_;
};

}  // namespace

void IntervalAction::start(Node& target) {
    Action::start(target);
    // Clears progress so the action can run again; stopped_ is left as it is, so a restart does
    // not revive a stopped action.
    elapsed_ = 0;
    done_ = false;
}

double IntervalAction::step(double dt) {
    if (done_) return std::max(0.0, dt);
    elapsed_ += std::max(0.0, dt);
    // A zero duration always passes this test, so the division below only sees a positive one.
    if (elapsed_ + kEpsilon >= duration_) {
        done_ = true;
        update(1.0f);
        // The tolerance can finish an action slightly early, and the raw difference would then be
        // negative, which callers read as still running.
        return std::clamp(elapsed_ - duration_, 0.0, std::max(0.0, dt));
    }
    update(static_cast<float>(elapsed_ / duration_));
    return -1;
}

float backInCurve(float t) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    // Dips below 0 before rising: at t = 0.5 it gives about -0.088.
    return t * t * ((kOvershoot + 1) * t - kOvershoot);
}

float backOutCurve(float t) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    const float u = t - 1;
    // The in curve turned around, 1 - backInCurve(1 - t), so t = 0.5 gives about 1.088.
    return u * u * ((kOvershoot + 1) * u + kOvershoot) + 1;
}

ActionPtr moveTo(float seconds, Vec2 p) { return std::make_unique<MoveTo>(seconds, p); }
ActionPtr scaleTo(float seconds, float s) { return std::make_unique<ScaleTo>(seconds, s, s, false); }
ActionPtr scaleTo(float seconds, float sx, float sy) { return std::make_unique<ScaleTo>(seconds, sx, sy, false); }
ActionPtr scaleBy(float seconds, float factor) { return std::make_unique<ScaleTo>(seconds, factor, factor, true); }
ActionPtr rotateBy(float seconds, float degrees) { return std::make_unique<RotateBy>(seconds, degrees); }
ActionPtr fadeTo(float seconds, std::uint8_t opacity) { return std::make_unique<FadeTo>(seconds, opacity); }
ActionPtr delayTime(float seconds) { return std::make_unique<DelayTime>(seconds); }
ActionPtr callFunc(std::function<void()> fn) {
    return std::make_unique<CallFunc>([fn = std::move(fn)](Node*) {
        // The wrapping lambda is never empty itself, so CallFunc's own test can't catch an empty
        // `fn`, and calling one would throw.
        if (fn) fn();
    });
}
ActionPtr callFuncN(std::function<void(Node*)> fn) { return std::make_unique<CallFunc>(std::move(fn)); }
ActionPtr sequence(std::vector<ActionPtr> actions) { return std::make_unique<Sequence>(std::move(actions)); }
ActionPtr repeatForever(ActionPtr inner) { return std::make_unique<RepeatForever>(std::move(inner)); }
ActionPtr easeBackIn(ActionPtr inner) { return std::make_unique<EaseBack>(std::move(inner), true); }
ActionPtr easeBackOut(ActionPtr inner) { return std::make_unique<EaseBack>(std::move(inner), false); }

}  // namespace engine
