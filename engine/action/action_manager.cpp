/*
 * Keeps a list of running actions and advances them in the order they were added. An action is
 * started on being added, and one that finishes or is removed is first only marked dead; purge()
 * erases it later. The two are split because call-backs may re-enter this class while step() walks
 * the list by index, so stepping_ holds erasing back until the outermost step ends. The queries
 * skip dead entries and so stay right in between.
 */
#include "engine/action/action_manager.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/scene/node.hpp"

namespace engine {

Action* ActionManager::add(Node& target, ActionPtr action) {
    if (!action) return nullptr;
    Action* raw = action.get();
    // Start values are read now, when the action is handed over.
    raw->start(target);
    // Each entry has its own heap block, so the Entry pointer held in step() survives a
    // reallocation when a call-back adds an action.
    entries_.push_back(std::make_unique<Entry>(Entry{&target, std::move(action)}));
    return raw;
}

void ActionManager::removeAllFromTarget(const Node& target) {
    for (auto& e : entries_) {
        if (e->target == &target && !e->dead) {
            e->dead = true;
            e->action->stop();
        }
    }
    // Erases nothing when called during a step; the outermost step() does it then.
    purge();
}

std::size_t ActionManager::countForTarget(const Node& target) const {
    return static_cast<std::size_t>(std::count_if(entries_.begin(), entries_.end(),
                                                  [&](const auto& e) { return !e->dead && e->target == &target; }));
}

std::size_t ActionManager::count() const {
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](const auto& e) { return !e->dead; }));
}

bool ActionManager::anyCouldShow() const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [](const auto& e) { return !e->dead && e->target->changeCouldShow(e->action->changes()); });
}

double ActionManager::frameWait(double interval) const {
    double wait = std::numeric_limits<double>::infinity();
    for (const auto& e : entries_) {
        if (e->dead || !e->target->changeCouldShow(e->action->changes())) continue;
        const float rate = e->target->loopFrameRate();
        const bool slow = rate > 0 && std::isinf(e->action->duration());
        // With interval 1/60, an endless action at rate 20 allows 0.05 s, but one finite action
        // brings the minimum back to 1/60. The max keeps a rate above the normal one from
        // shortening the wait.
        wait = std::min(wait, slow ? std::max(interval, 1.0 / rate) : interval);
    }
    return wait;
}

void ActionManager::step(double dt) {
    // A nested call must not clear stepping_, or entries would be erased under the outer loop.
    const bool outer = !stepping_;
    stepping_ = true;
    // Actions started by call-backs during this step begin with the next one.
    const std::size_t n = entries_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Entry* e = entries_[i].get();
        if (e->dead) continue;
        // A result of zero or more means the action has finished; a negative one keeps it running.
        if (e->action->step(dt) >= 0) e->dead = true;
    }
    if (outer) {
        stepping_ = false;
        purge();
    }
}

void ActionManager::purge() {
    if (stepping_) return;
    std::erase_if(entries_, [](const auto& e) { return e->dead; });
}

}  // namespace engine
