#include "game/ui/focus_ring.hpp"

#include <algorithm>
#include <memory>

#include "engine/scene/sprite.hpp"
#include "game/app/globals.hpp"
#include "game/ui/button_hit.hpp"

namespace {

// One corner image, its bend at the top-left; the other three are mirrors.
constexpr const char* CORNER_IMAGE = "Main_Focus_Corner.png";
/// Design px between the button's box and the ring's corners.
constexpr float CORNER_MARGIN = 6;
/// Above every child a screen or its panels add.
constexpr int RING_Z = 1000;

// The ring follows in its update, which the scheduler runs whenever the loop
// wakes; it only ever follows what moves by other means (an action, a key),
// and those keep the frames coming, so it tells the loop it may sleep.
class Ring_Node : public engine::Node {
public:
    explicit Ring_Node(Focus_Ring& ring) : Owner(ring) {}
    void update(float) override { Owner.Follow(); }
    bool updateChangesNothingVisible() const override { return true; }

private:
    Focus_Ring& Owner;
};

}  // namespace

bool Is_Shown_Button(const engine::Node* button) {
    if (!button || !button->parent()) return false;
    for (const engine::Node* n = button; n; n = n->parent())
        if (!n->isVisible() || n->scaleX() == 0 || n->scaleY() == 0) return false;
    const engine::Rect box = button->boundingBox();
    return box.size.width > 0 && box.size.height > 0;
}

void Focus_Ring::Build(engine::Scene& scene, std::function<Buttons()> buttons,
                       std::function<const engine::Node*()> primary) {
    Offered = std::move(buttons);
    Primary = std::move(primary);
    Ring = scene.addChild(std::make_unique<Ring_Node>(*this), RING_Z);
    for (int corner = 0; corner < 4; ++corner) {
        auto c = engine::Sprite::create(CORNER_IMAGE);
        // The bend at the anchor; mirrored, the arms point back into the box.
        c->setAnchorPoint({0, 1});
        c->setScaleX(corner % 2 ? -SCALE_XY : SCALE_XY);
        c->setScaleY(corner / 2 ? -SCALE_XY : SCALE_XY);
        Ring->addChild(std::move(c));
    }
    Ring->setVisible(false);
    Ring->scheduleUpdate();
}

void Focus_Ring::Follow() {
    if (!Ring) return;
    if (Current) {
        // Called every frame: the list is only built while something has the focus.
        const Buttons offered = Offered ? Offered() : Buttons{};
        if (std::find(offered.begin(), offered.end(), Current) == offered.end() || !Is_Shown_Button(Current))
            Current = nullptr;
    }
    if (!Current) {
        Ring->setVisible(false);
        return;
    }
    // The button's box on screen: its corners through every parent's scale.
    const engine::Rect box = Current->boundingBox();
    const engine::Node* parent = Current->parent();
    const engine::Vec2 a = parent->convertToWorldSpace({box.minX(), box.minY()});
    const engine::Vec2 b = parent->convertToWorldSpace({box.maxX(), box.maxY()});
    const float m = CORNER_MARGIN * SCALE_XY;
    const float left = std::min(a.x, b.x) - m, right = std::max(a.x, b.x) + m;
    const float low = std::min(a.y, b.y) - m, high = std::max(a.y, b.y) + m;
    const auto& corners = Ring->children();
    const engine::Vec2 at[4] = {{left, high}, {right, high}, {left, low}, {right, low}};
    for (std::size_t i = 0; i < corners.size() && i < 4; ++i) corners[i]->setPosition(Ring->convertToNodeSpace(at[i]));
    Ring->setVisible(true);
}

void Focus_Ring::Move(int by) {
    Buttons offered = Offered ? Offered() : Buttons{};
    std::erase_if(offered, [](const engine::Node* b) { return !Is_Shown_Button(b); });
    if (offered.empty()) {
        Current = nullptr;
    } else {
        const auto it = std::find(offered.begin(), offered.end(), Current);
        const int n = static_cast<int>(offered.size());
        // From no focus, on lands on the first button and back on the last.
        const int from = it == offered.end() ? (by > 0 ? -1 : n) : static_cast<int>(it - offered.begin());
        Current = offered[static_cast<std::size_t>(((from + by) % n + n) % n)];
    }
    Follow();
}

bool Focus_Ring::Key(engine::Key key, bool arrows) {
    using engine::Key;
    Follow();  // drops a focus the screen no longer offers
    switch (key) {
        case Key::Tab:
            Move(1);
            return true;
        case Key::BackTab:
            Move(-1);
            return true;
        case Key::Right:
        case Key::Down:
            if (!arrows) return false;
            Move(1);
            return true;
        case Key::Left:
        case Key::Up:
            if (!arrows) return false;
            Move(-1);
            return true;
        case Key::Enter: {
            if (Current) return Press_By_Key(Current);
            const engine::Node* primary = Primary ? Primary() : nullptr;
            if (primary && Is_Shown_Button(primary)) return Press_By_Key(primary);
            Move(1);
            return Current != nullptr;
        }
        default:
            return false;
    }
}
