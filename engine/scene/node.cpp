/*
 * Keeps a tree of nodes, works out where they sit on screen, draws them, and passes actions and
 * timed call-backs on to the director's managers. A parent lists its children twice: owned_ holds
 * the ownership and ordered_ the drawing order, which is sorted again only when orderDirty_ is
 * set. Single queries build a world transform by climbing parent_, while visit() carries transform
 * and opacity down the tree instead. Removal has a fixed order: detach, stop the subtree's work,
 * then hand the node to the director for later destruction.
 */
#include "engine/scene/node.hpp"

#include <algorithm>

#include "engine/action/action.hpp"
#include "engine/scene/director.hpp"
#include "engine/scene/renderer.hpp"

namespace engine {

namespace {

/// Stops everything a subtree has running, so a detached node waiting for
/// destruction at the end of the frame never acts again.
void stopSubtree(Node& node, Director& d) {
    d.scheduler().unscheduleAll(&node);
    d.actionManager().removeAllFromTarget(node);
    // Descendants stay attached to the detached node and live as long as it does, so stopping only
    // the top would leave theirs running.
    for (Node* child : node.children()) stopSubtree(*child, d);
}

}  // namespace

// A node built while there is no director is not counted; counted_ remembers that, so the
// destructor lowers the count only for nodes that raised it.
Node::Node() {
    if (Director* d = Director::current()) {
        d->nodeCreated();
        counted_ = true;
    }
}

// Call-backs registered by scheduleUpdate() hold a raw pointer to this node, so they must be gone
// before its memory is.
Node::~Node() {
    if (Director* d = Director::current()) {
        d->scheduler().unscheduleAll(this);
        d->actionManager().removeAllFromTarget(*this);
        if (counted_) d->nodeDestroyed();
    }
    // Children go with owned_, after this body; they clean up after themselves.
    for (auto& child : owned_) child->parent_ = nullptr;
}

// A null child is ignored. arrival_ comes from this parent's own counter and breaks ties between
// equal z values, so adding a node again puts it after its equals.
void Node::adopt(std::unique_ptr<Node> child, int zOrder) {
    if (!child) return;
    child->parent_ = this;
    child->zOrder_ = zOrder;
    child->arrival_ = nextArrival_++;
    ordered_.push_back(child.get());
    owned_.push_back(std::move(child));
    orderDirty_ = true;
}

// Returns null for a root. The node is moved out of owned_ before the slot is erased, since
// erasing a slot that still owned it would destroy it here. Erasing from ordered_ keeps the rest
// in order, so no new sort is needed.
std::unique_ptr<Node> Node::detach() {
    if (!parent_) return nullptr;
    Node* p = parent_;
    auto it = std::find_if(p->owned_.begin(), p->owned_.end(),
                           [this](const std::unique_ptr<Node>& c) { return c.get() == this; });
    if (it == p->owned_.end()) return nullptr;
    std::unique_ptr<Node> self = std::move(*it);
    p->owned_.erase(it);
    std::erase(p->ordered_, this);
    parent_ = nullptr;
    return self;
}

// Does nothing on a root. With no director to defer to, self is destroyed on return.
void Node::removeFromParent() {
    std::unique_ptr<Node> self = detach();
    if (!self) return;
    if (Director* d = Director::current()) {
        // One of our own call-backs may be on the stack: stop everything now,
        // free the memory when the frame is over.
        stopSubtree(*self, *d);
        d->deferDestroy(std::move(self));
    }
}

void Node::removeAllChildren() {
    // A copy, because each removal erases from the very vector that children() refers to.
    const std::vector<Node*> kids = children();
    for (Node* c : kids) c->removeFromParent();
}

const std::vector<Node*>& Node::children() const {
    sortChildren();
    return ordered_;
}

// arrival_ is kept: with A added before B at z 0, raising A to 1 draws it last, and setting it
// back to 0 puts it before B again.
void Node::setLocalZOrder(int z) {
    zOrder_ = z;
    if (parent_) parent_->orderDirty_ = true;
}

void Node::sortChildren() const {
    if (!orderDirty_) return;
    std::stable_sort(ordered_.begin(), ordered_.end(), [](const Node* a, const Node* b) {
        return a->zOrder_ != b->zOrder_ ? a->zOrder_ < b->zOrder_ : a->arrival_ < b->arrival_;
    });
    orderDirty_ = false;
}

// Read the product from right to left: move the anchor to the origin, scale, rotate, then move to
// the position. For content 100 x 40, anchor (0.5, 0.5) and position (512, 384), unscaled and
// unrotated, the corner (0, 0) goes to (-50, -20) and lands at (462, 364).
AffineTransform Node::nodeToParentTransform() const {
    const Vec2 anchorPoints{anchor_.x * contentSize_.width, anchor_.y * contentSize_.height};
    return AffineTransform::translation(position_.x, position_.y) * AffineTransform::rotation(rotation_) *
           AffineTransform::scaling(scaleX_, scaleY_) * AffineTransform::translation(-anchorPoints.x, -anchorPoints.y);
}

AffineTransform Node::nodeToWorldTransform() const {
    AffineTransform t = nodeToParentTransform();
    // Each ancestor is multiplied on the left, so its transform applies after those of the nodes
    // below it.
    for (const Node* p = parent_; p; p = p->parent_) t = p->nodeToParentTransform() * t;
    return t;
}

Vec2 Node::convertToNodeSpace(Vec2 world) const { return nodeToWorldTransform().inverse().apply(world); }

Vec2 Node::convertToWorldSpace(Vec2 local) const { return nodeToWorldTransform().apply(local); }

Rect Node::boundingBox() const { return nodeToParentTransform().applyToRect({{0, 0}, contentSize_}); }

namespace {

/// The scene on screen (either of two during a fade) is the only root whose
/// nodes can show.
bool isShownRoot(const Node& root) {
    // With no director there is no scene to compare with, so any root counts as shown.
    const Director* d = Director::current();
    if (!d) return true;
    return &root == d->runningScene() || &root == d->outgoingScene();
}

}  // namespace

bool Node::canBeSeen() const {
    const Node* n = this;
    for (; n->parent_; n = n->parent_)
        if (n->hidesSubtree()) return false;
    return !n->hidesSubtree() && isShownRoot(*n);
}

// Unlike canBeSeen(), this lets a node's own zero scale or opacity pass when the change touches
// that property: a fade starting at opacity 0 may show, a move at opacity 0 may not.
bool Node::changeCouldShow(unsigned changes) const {
    if (changes & Action::kRunsCode) return true;  // code may change anything anywhere
    if (changes == 0) return false;
    if (!visible_) return false;  // no action makes a node visible
    if ((scaleX_ == 0 || scaleY_ == 0) && !(changes & Action::kScale)) return false;
    if (opacity_ == 0 && !(changes & Action::kOpacity)) return false;
    const Node* n = this;
    // Starts with the parent, as the node's own state was judged above with the mask in mind.
    for (; n->parent_; n = n->parent_)
        if (n->parent_->hidesSubtree()) return false;
    return isShownRoot(*n);
}

Action* Node::runAction(std::unique_ptr<Action> action) {
    return Director::instance().actionManager().add(*this, std::move(action));
}

void Node::stopAllActions() {
    if (Director* d = Director::current()) d->actionManager().removeAllFromTarget(*this);
}

std::size_t Node::numberOfRunningActions() const {
    Director* d = Director::current();
    return d ? d->actionManager().countForTarget(*this) : 0;
}

void Node::schedule(std::function<void(float)> fn, const std::string& key, float interval, unsigned repeat,
                    float delay) {
    Director::instance().scheduler().schedule(std::move(fn), this, key, interval, repeat, delay);
}

void Node::scheduleOnce(std::function<void(float)> fn, float delay, const std::string& key) {
    Director::instance().scheduler().scheduleOnce(std::move(fn), this, key, delay);
}

void Node::unschedule(const std::string& key) {
    if (Director* d = Director::current()) d->scheduler().unschedule(this, key);
}

bool Node::isScheduled(const std::string& key) const {
    Director* d = Director::current();
    return d && d->scheduler().isScheduled(this, key);
}

void Node::scheduleUpdate() {
    // The second function lets the scheduler ask whether the next update could alter the picture.
    // Both capture this, which the unscheduling in the destructor makes valid.
    Director::instance().scheduler().scheduleUpdate(
        this, [this](float dt) { update(dt); }, [this] { return updateChangesNothingVisible(); });
}

void Node::unscheduleUpdate() {
    if (Director* d = Director::current()) d->scheduler().unscheduleUpdate(this);
}

void Node::unscheduleAllCallbacks() {
    if (Director* d = Director::current()) d->scheduler().unscheduleAll(this);
}

void Node::visit(Renderer& renderer, const AffineTransform& parentWorld, float parentOpacity) {
    // Nothing under a hidden, collapsed or (unless the renderer asks for
    // them) fully transparent node can show.
    if (!visible_ || scaleX_ == 0 || scaleY_ == 0) return;
    if ((opacity_ == 0 || parentOpacity <= 0) && !renderer.wantsTransparent()) return;
    const AffineTransform world = parentWorld * nodeToParentTransform();
    // Opacity 128 under a parent at 0.5 gives 0.5 * 128 / 255, about 0.25.
    const float opacity = parentOpacity * (static_cast<float>(opacity_) / 255.0f);
    sortChildren();
    // Children with negative z go under their parent, the rest above it.
    std::size_t i = 0;
    // The sort puts negative z first, so this loop stops at the first child with z 0 or more, and
    // the loop after draw() goes on from the same index.
    for (; i < ordered_.size() && ordered_[i]->zOrder_ < 0; ++i) ordered_[i]->visit(renderer, world, opacity);
    draw(renderer, world, opacity);
    for (; i < ordered_.size(); ++i) ordered_[i]->visit(renderer, world, opacity);
}

void Node::draw(Renderer&, const AffineTransform&, float) {}

bool outsideView(const Renderer& renderer, const AffineTransform& world, Size content, float margin) {
    const Rect view = renderer.viewArea();
    // A view without area means nothing can be ruled out, so the caller draws.
    if (view.size.width <= 0 || view.size.height <= 0) return false;
    // The margin is added before the transform and so scales with the node. Content 100 x 40 with
    // margin 20 gives a 140 x 80 box starting at (-20, -20).
    Rect box = world.applyToRect({{-margin, -margin}, {content.width + 2 * margin, content.height + 2 * margin}});
    return !box.intersects(view);
}

}  // namespace engine
