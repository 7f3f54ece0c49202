/*
 * Tests points against a node's bounding box, and replays a key press as a Began and Ended pair at
 * a button's centre.
 */
#include "game/ui/button_hit.hpp"

#include "engine/scene/director.hpp"

bool Is_Hit(const engine::Node* button, engine::Vec2 point) {
    const engine::Rect box = button->boundingBox();
    if (box.size.width <= 0 || box.size.height <= 0) return false;
    return box.containsPoint(point);
}

bool Press_By_Key(const engine::Node* button) {
    if (!button || !button->parent()) return false;
    const engine::Rect box = button->boundingBox();
    if (box.size.width <= 0 || box.size.height <= 0) return false;
    // The box is in the parent's space, so the parent converts its centre to world.
    const engine::Vec2 centre{box.minX() + box.size.width * 0.5f, box.minY() + box.size.height * 0.5f};
    const engine::Vec2 world = button->parent()->convertToWorldSpace(centre);
    auto& director = engine::Director::instance();
    director.dispatchTouch(engine::TouchPhase::Began, world);
    director.dispatchTouch(engine::TouchPhase::Ended, world);
    // True means the tap was sent, not that anything reacted to it.
    return true;
}
