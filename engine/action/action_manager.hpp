#pragma once
// ActionManager: owns every running action, keyed by the node it runs on.
// The director steps it once per frame, before per-frame updates and timers.
// Adding or removing actions from inside an action's call-back is safe:
// removals are marked and purged after the step.
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/action/action.hpp"

namespace engine {

class ActionManager {
public:
    Action* add(Node& target, ActionPtr action);
    void removeAllFromTarget(const Node& target);
    std::size_t countForTarget(const Node& target) const;
    /// Total running actions (the idle check of back ends uses it).
    std::size_t count() const;
    /// True when some running action could change the picture (see
    /// Node::changeCouldShow); actions on nodes nobody can see do not count.
    bool anyCouldShow() const;
    /// Seconds the next frame may wait for the running actions that could
    /// change the picture: `interval` (seconds, usually 1/60), or longer when
    /// each of them is endless on a node with a slower loop frame rate
    /// (Node::setLoopFrameRate). Infinity when none could show.
    double frameWait(double interval) const;
    void step(double dt);

private:
    struct Entry {
        Node* target;
        ActionPtr action;
        bool dead = false;
    };
    std::vector<std::unique_ptr<Entry>> entries_;
    bool stepping_ = false;
    void purge();
};

}  // namespace engine
