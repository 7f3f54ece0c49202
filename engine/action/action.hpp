#pragma once
// Actions: timed changes of a node, run by the director's action manager.
//
// ```cpp
//   engine::Node* node = addChild(std::make_unique<engine::Node>());
//   node->runAction(engine::sequence(engine::moveTo(0.5f, {752, 718}),
//                                    engine::fadeTo(0.2f, 0),
//                                    engine::callFunc([node] { node->setVisible(false); })));
//   node->runAction(engine::repeatForever(engine::sequence(
//       engine::scaleTo(0.5f, 1.1f), engine::scaleTo(0.5f, 1.0f))));
//   node->runAction(engine::easeBackOut(engine::scaleTo(0.5f, 1.0f)));
// ```
//
// Timing: each action accumulates the frame time it is given; an action of
// duration d reaches its end value exactly (not approximately) on the frame
// where its accumulated time reaches d (within 1e-6 s, so 72 frames of 1/60 s
// complete a 1.2 s delay). Time left over in that frame flows into the next
// action of a sequence. A zero-length action completes on its first step.
// Start values are taken when an action starts (for a sequence: when its turn
// comes). What this does not do: no reverse(), no speed control, no tags.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/base/geometry.hpp"

namespace engine {

class Node;

class Action {
public:
    virtual ~Action() = default;
    /// Called once, before the first step, with the node it runs on.
    virtual void start(Node& target) { target_ = &target; }
    /// Advances by dt seconds. Returns the seconds of dt not used (>= 0) once
    /// the action is done, or a negative number while it still runs.
    virtual double step(double dt) = 0;
    virtual bool isDone() const = 0;
    /// Seconds; 0 for instants, infinity for repeatForever.
    virtual double duration() const = 0;
    Node* target() const { return target_; }

    /// What an action may still change on its node (a mask of the values
    /// below), so the director can tell an action that changes the picture
    /// from one on a node nobody can see. Unknown kinds may change anything.
    enum Change : unsigned {
        kPosition = 1u << 0,
        kScale = 1u << 1,
        kRotation = 1u << 2,
        kOpacity = 1u << 3,
        kRunsCode = 1u << 4,  ///< a call-back: anything at all
        kAnything = 0xffu,
    };
    virtual unsigned changes() const { return kAnything; }
    /// What it changes when run again from its start (repeats ask this).
    virtual unsigned changesFromStart() const { return changes(); }
    /// Called by the manager when the action is removed (possibly from inside
    /// its own step); composites pass it on so nothing further runs.
    virtual void stop() { stopped_ = true; }
    bool stopped() const { return stopped_; }

protected:
    Node* target_ = nullptr;
    bool stopped_ = false;
};

/// Base of actions with a duration: subclasses implement update(t), t in 0..1.
class IntervalAction : public Action {
public:
    explicit IntervalAction(double duration) : duration_(duration) {}
    /// Resets the elapsed time; subclasses read their start values here.
    void start(Node& target) override;
    double step(double dt) override;
    bool isDone() const override { return done_; }
    double duration() const override { return duration_; }
    /// t in 0..1; t == 1 must set the exact end value.
    virtual void update(float t) = 0;

protected:
    double duration_;
    double elapsed_ = 0;
    bool done_ = false;
};

using ActionPtr = std::unique_ptr<Action>;

/// Move the node's position to `p` over `seconds`.
ActionPtr moveTo(float seconds, Vec2 p);
/// Uniform scale to `s`.
ActionPtr scaleTo(float seconds, float s);
/// Scale x to `sx` and y to `sy`.
ActionPtr scaleTo(float seconds, float sx, float sy);
/// Multiply both scales by `factor` (end = start * factor).
ActionPtr scaleBy(float seconds, float factor);
/// Rotate by `degrees` (positive clockwise) relative to the start.
ActionPtr rotateBy(float seconds, float degrees);
/// Opacity to 0..255.
ActionPtr fadeTo(float seconds, std::uint8_t opacity);
ActionPtr delayTime(float seconds);
/// Runs once, instantly. It may stop the node's actions or destroy scenes
/// safely (the manager defers removal).
ActionPtr callFunc(std::function<void()> fn);
/// Runs `fn` with the node the action runs on.
ActionPtr callFuncN(std::function<void(Node*)> fn);
ActionPtr sequence(std::vector<ActionPtr> actions);
template <class... A>
ActionPtr sequence(ActionPtr first, A&&... rest) {
    std::vector<ActionPtr> v;
    v.push_back(std::move(first));
    (v.push_back(std::forward<A>(rest)), ...);
    return sequence(std::move(v));
}
/// Restarts `inner` each time it ends, forever. Never done.
ActionPtr repeatForever(ActionPtr inner);
/// Eases bend the time of one interval action (move, scale, rotate, fade,
/// delay); around a sequence, a repeat or an instant they run it unchanged.
/// Overshoot 1.70158: backIn(t) = t^2((s+1)t - s).
ActionPtr easeBackIn(ActionPtr inner);
/// backOut(t) = (t-1)^2((s+1)(t-1) + s) + 1: overshoots, then settles.
ActionPtr easeBackOut(ActionPtr inner);

float backInCurve(float t);
float backOutCurve(float t);

}  // namespace engine
