#pragma once
// Node: the scene-graph element every visible thing derives from.
//
// ```cpp
//   engine::Node& parent = *this;
//   auto box = std::make_unique<engine::Node>();
//   box->setContentSize({100, 40});
//   box->setPosition({512, 384});            // anchor (0.5, 0.5) sits there
//   engine::Node* handle = parent.addChild(std::move(box), /*z=*/10);
//   handle->runAction(engine::scaleTo(0.5f, 2.0f));
//   handle->scheduleOnce([handle](float) { handle->setVisible(false); }, 1.0f, "later");
// ```
//
// Ownership: the tree owns its nodes. addChild() hands back a non-owning
// handle that stays valid while the node is in the tree. Destroying a node
// destroys its children, stops its actions and removes its scheduled
// call-backs, so no call-back ever sees a dead node.
//
// Coordinates: a node's own space has its origin at the bottom-left corner of
// its content rectangle (0,0)-(contentSize). Its position is where its anchor
// point lands in the parent's space. Rotation is degrees, positive clockwise.
// Children are drawn in (z-order, insertion order): later draws on top;
// children with a negative z are drawn before (under) their parent.
// children() is the live list: copy it before removing children in a loop.
// What this does not do: no per-node cameras, no skew, no 3D.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/geometry.hpp"

namespace engine {

class Action;
class Renderer;

class Node {
public:
    Node();
    virtual ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    // --- tree -------------------------------------------------------------
    /// Takes ownership; returns a handle valid while the child is in the tree.
    template <class T>
    T* addChild(std::unique_ptr<T> child, int zOrder = 0) {
        T* raw = child.get();
        adopt(std::unique_ptr<Node>(std::move(child)), zOrder);
        return raw;
    }
    /// Detaches and destroys this node (deferred to the end of the frame when
    /// called from inside one of its own call-backs).
    void removeFromParent();
    /// removeFromParent() for every child.
    void removeAllChildren();
    Node* parent() const { return parent_; }
    /// Children in drawing order: ascending z, then insertion order.
    const std::vector<Node*>& children() const;
    int zOrder() const { return zOrder_; }
    void setLocalZOrder(int z);

    // --- transform --------------------------------------------------------
    void setPosition(Vec2 p) { position_ = p; }
    void setPosition(float x, float y) { position_ = {x, y}; }
    Vec2 position() const { return position_; }
    /// Normalised anchor; (0.5, 0.5) by default.
    void setAnchorPoint(Vec2 a) { anchor_ = a; }
    Vec2 anchorPoint() const { return anchor_; }
    /// Points. Sprites and labels set it from their image or text.
    void setContentSize(Size s) { contentSize_ = s; }
    Size contentSize() const { return contentSize_; }
    void setScale(float s) { scaleX_ = scaleY_ = s; }
    void setScale(float sx, float sy) {
        scaleX_ = sx;
        scaleY_ = sy;
    }
    void setScaleX(float s) { scaleX_ = s; }
    void setScaleY(float s) { scaleY_ = s; }
    /// X scale (the uniform scale when both are equal).
    float scale() const { return scaleX_; }
    float scaleX() const { return scaleX_; }
    float scaleY() const { return scaleY_; }
    /// Degrees, positive clockwise.
    void setRotation(float deg) { rotation_ = deg; }
    float rotation() const { return rotation_; }

    /// Maps this node's own space into its parent's space.
    AffineTransform nodeToParentTransform() const;
    /// Maps this node's own space into world (screen) space.
    AffineTransform nodeToWorldTransform() const;
    /// World point -> this node's own space (origin bottom-left of content).
    Vec2 convertToNodeSpace(Vec2 world) const;
    /// This node's own space -> world point.
    Vec2 convertToWorldSpace(Vec2 local) const;
    /// Content rectangle through nodeToParentTransform, axis-aligned, in the
    /// parent's space. Every hit test in the game uses this.
    Rect boundingBox() const;

    // --- look -------------------------------------------------------------
    /// 0..255. Multiplies down the tree when drawn (cascading).
    void setOpacity(std::uint8_t o) { opacity_ = o; }
    std::uint8_t opacity() const { return opacity_; }
    void setColor(Color3B c) { color_ = c; }
    Color3B color() const { return color_; }
    void setVisible(bool v) { visible_ = v; }
    bool isVisible() const { return visible_; }
    /// Invisible, scaled to nothing on an axis or fully transparent: neither
    /// this node nor anything under it can show.
    bool hidesSubtree() const { return !visible_ || scaleX_ == 0 || scaleY_ == 0 || opacity_ == 0; }
    /// Nothing on the way up hides it, and it hangs under the scene on screen.
    bool canBeSeen() const;
    /// Whether changing this node in the ways of `changes` (a mask of
    /// Action::Change) could show on screen: not when it hangs under a hidden
    /// node or outside the scene on screen, nor when what hides the node
    /// itself is left alone (a turn of a node at scale 0 shows nothing).
    bool changeCouldShow(unsigned changes) const;

    // --- actions ----------------------------------------------------------
    /// Starts `action` on this node; returns a handle valid while it runs.
    Action* runAction(std::unique_ptr<Action> action);
    /// Safe at any time, also from inside one of this node's call-backs.
    void stopAllActions();
    std::size_t numberOfRunningActions() const;
    /// Frames a second this node's endless actions (repeatForever) need to
    /// look smooth: a slow pulse or wiggle looks the same at 30, for half the
    /// painting. The frame loop then waits longer while they are all that
    /// moves (Director::frameInterval). 0, the default: every frame.
    void setLoopFrameRate(float framesPerSecond) { loopFrameRate_ = framesPerSecond; }
    float loopFrameRate() const { return loopFrameRate_; }

    // --- scheduling (through the director's scheduler) ---------------------
    /// Seconds. Repeats `repeat` more times after the first call, forever by
    /// default. Scheduling the same key again keeps one call-back: the first
    /// function stays, interval/repeat/delay are replaced and the delay restarts.
    void schedule(std::function<void(float)> fn, const std::string& key, float interval, unsigned repeat, float delay);
    void schedule(std::function<void(float)> fn, const std::string& key, float interval) {
        schedule(std::move(fn), key, interval, kRepeatForever, 0.0f);
    }
    /// One call after `delay` seconds.
    void scheduleOnce(std::function<void(float)> fn, float delay, const std::string& key);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    /// Calls update(dt) every frame until unscheduled.
    void scheduleUpdate();
    void unscheduleUpdate();
    /// Every call-back of this node, the per-frame update included.
    void unscheduleAllCallbacks();
    /// Per-frame hook, seconds since the last frame.
    virtual void update(float dt) { (void)dt; }
    /// True while the next update() cannot change the picture, so the frame
    /// loop may sleep through it (it still runs, with the time slept, when
    /// the loop wakes). Updates of game code always count.
    virtual bool updateChangesNothingVisible() const { return false; }

    static constexpr unsigned kRepeatForever = 0xfffffffeu;

    // --- drawing ----------------------------------------------------------
    /// Draws this node and its subtree. `parentWorld` maps the parent's space
    /// to the screen; `parentOpacity` is 0..1.
    void visit(Renderer& renderer, const AffineTransform& parentWorld, float parentOpacity);
    /// Draws this node alone (children are done by visit). Default: nothing.
    virtual void draw(Renderer& renderer, const AffineTransform& world, float opacity);

private:
    void adopt(std::unique_ptr<Node> child, int zOrder);
    /// Takes this node out of its parent's lists and hands back ownership.
    std::unique_ptr<Node> detach();
    void sortChildren() const;

    Node* parent_ = nullptr;
    std::vector<std::unique_ptr<Node>> owned_;
    mutable std::vector<Node*> ordered_;
    mutable bool orderDirty_ = false;
    int zOrder_ = 0;
    std::uint64_t arrival_ = 0;
    std::uint64_t nextArrival_ = 0;

    Vec2 position_;
    Vec2 anchor_{0.5f, 0.5f};
    Size contentSize_;
    float scaleX_ = 1, scaleY_ = 1, rotation_ = 0;
    std::uint8_t opacity_ = 255;
    float loopFrameRate_ = 0;
    Color3B color_ = Color3B::white();
    bool visible_ = true;
    bool counted_ = false;  // counted in the director's live nodes
};

/// True when the content rectangle (grown by `margin` on every side, in the
/// node's own units) under `world` lies wholly outside the renderer's view.
bool outsideView(const Renderer& renderer, const AffineTransform& world, Size content, float margin = 0);

}  // namespace engine
