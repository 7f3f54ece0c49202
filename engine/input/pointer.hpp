#pragma once
// Pointer: the cursor a game controller moves over the screen. The back end
// moves it and shows it while a controller is in use; the game gives it its
// look (any node, drawn at the pointer's place above every scene, fades and
// overlays included, while shown).
//
// ```cpp
//   engine::Director& d = engine::Director::instance();
//   d.pointer().setNode(engine::Sprite::create("cursor.png"));  // the game, once
//   d.pointer().moveTo({512, 384});                              // the back end
//   d.pointer().setShown(true);
// ```
//
// Points are y-up screen pixels, as for touches. What it does not do: it
// presses nothing (a controller's tap is a touch at `position()`), and it
// keeps no scene's state: it outlives scene changes.
#include <memory>

#include "engine/base/geometry.hpp"
#include "engine/scene/node.hpp"

namespace engine {

class Pointer {
public:
    /// The look of the cursor; its anchor lands on the pointer's position.
    void setNode(std::unique_ptr<Node> node) {
        node_ = std::move(node);
        if (node_) node_->setPosition(at_);
    }
    Node* node() const { return node_.get(); }
    void moveTo(Vec2 at) {
        at_ = at;
        if (node_) node_->setPosition(at);
    }
    Vec2 position() const { return at_; }
    void setShown(bool shown) { shown_ = shown; }
    bool isShown() const { return shown_; }
    /// Times the back end's own cursor speed. 1 by default; the host sets it
    /// from the player's settings.
    void setSpeed(float speed) { speed_ = speed > 0 ? speed : 1; }
    float speed() const { return speed_; }

private:
    std::unique_ptr<Node> node_;
    Vec2 at_{};
    bool shown_ = false;
    float speed_ = 1;
};

}  // namespace engine
