// Scene graph: transforms, bounding boxes, coordinate conversion, drawing
// order, opacity cascade and node lifetime.
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "engine/scene/director.hpp"
#include "tests/support/box_node.hpp"
#include "tests/support/headless_test.hpp"

using engine::Node;
using engine::Rect;
using engine::Vec2;

namespace {

class NodeTest : public qm_test::HeadlessTest {
protected:
    // The tests below compare exact draw lists and node counts, so the stats display is off before
    // any scene runs.
    NodeTest() { director().setDisplayStats(false); }
};

// Compares the lower-left corner and the size, each within tol, since rotated boxes come from
// float trigonometry and rarely match exactly.
void expectRectNear(const Rect& actual, const Rect& expected, float tol) {
    EXPECT_NEAR(actual.minX(), expected.minX(), tol);
    EXPECT_NEAR(actual.minY(), expected.minY(), tol);
    EXPECT_NEAR(actual.size.width, expected.size.width, tol);
    EXPECT_NEAR(actual.size.height, expected.size.height, tol);
}

// A 100 x 40 node at (200, 100): the box every hit test uses, under each
// transform. Catches a wrong rotation sense, swapped scale axes or an anchor
// applied after scaling.
struct BoxCase {
    const char* name;
    // A fraction of the content size, not a length: {1, 1} is the top-right corner whatever the
    // node measures. That point sits at the node's position and is the pivot for scale and
    // rotation.
    Vec2 anchor;
    // Rotation is in degrees, positive clockwise.
    float sx, sy, rotation;
    Rect expected;
};

TEST_F(NodeTest, BoundingBoxFollowsAnchorScaleAndRotation) {
    // Two cases worked out. Scale x 2 about the centre: the width is 200 and the left edge 200 -
    // 0.5 * 200 = 100. A quarter turn about the bottom-left corner sends local (x, y) to (y, -x),
    // so the box spans 0..40 by -100..0 from (200, 100), giving {200, 0} and size {40, 100}.
    const BoxCase cases[] = {
        {"centre anchor", {0.5f, 0.5f}, 1, 1, 0, {{150, 80}, {100, 40}}},
        {"bottom-left anchor", {0, 0}, 1, 1, 0, {{200, 100}, {100, 40}}},
        {"top-right anchor", {1, 1}, 1, 1, 0, {{100, 60}, {100, 40}}},
        {"scale x only", {0.5f, 0.5f}, 2, 1, 0, {{100, 80}, {200, 40}}},
        {"scale y only", {0.5f, 0.5f}, 1, 0.5f, 0, {{150, 90}, {100, 20}}},
        {"quarter turn", {0.5f, 0.5f}, 1, 1, 90, {{180, 50}, {40, 100}}},
        {"quarter turn, corner anchor", {0, 0}, 1, 1, 90, {{200, 0}, {40, 100}}},
        {"minus quarter turn, corner anchor", {0, 0}, 1, 1, -90, {{160, 100}, {40, 100}}},
        {"half turn, corner anchor", {0, 0}, 1, 1, 180, {{100, 60}, {100, 40}}},
        {"zero scale", {0.5f, 0.5f}, 0, 0, 0, {{200, 100}, {0, 0}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Node n;
        n.setContentSize({100, 40});
        n.setPosition(200, 100);
        n.setAnchorPoint(c.anchor);
        n.setScale(c.sx, c.sy);
        n.setRotation(c.rotation);
        expectRectNear(n.boundingBox(), c.expected, 1e-4f);
    }
}

TEST_F(NodeTest, FortyFiveDegreesGrowsTheBoxSymmetrically) {
    Node n;
    n.setContentSize({100, 100});
    n.setPosition(0, 0);
    n.setRotation(45);
    // The corners of a 100-unit square lie 50 * sqrt(2), about 70.7, from its centre. At 45
    // degrees they point along the axes and set the box's half width and half height.
    const float half = 50.0f * std::sqrt(2.0f);
    expectRectNear(n.boundingBox(), {{-half, -half}, {2 * half, 2 * half}}, 1e-3f);
}

TEST_F(NodeTest, RotationIsClockwiseOnScreen) {
    // The content's right edge midpoint (local (100, 20)) turns downwards.
    Node n;
    n.setContentSize({100, 40});
    n.setPosition(0, 0);
    n.setRotation(90);
    // With the default centre anchor this point is (50, 0) from the pivot. A clockwise quarter
    // turn takes it to (0, -50), and y grows upwards, so it ends up below.
    const Vec2 p = n.convertToWorldSpace({100, 20});
    EXPECT_NEAR(p.x, 0, 1e-4);
    EXPECT_NEAR(p.y, -50, 1e-4);
}

TEST_F(NodeTest, ChildBoundingBoxIsInParentSpaceAndParentScaleShowsInWorld) {
    Node parent;
    parent.setContentSize({200, 200});
    // With the anchor at the corner, the parent's local origin lies exactly at its position (100,
    // 100), which keeps the world arithmetic below simple.
    parent.setAnchorPoint({0, 0});
    parent.setPosition(100, 100);
    parent.setScale(2.0f);
    // The parent owns the child; the returned raw pointer is valid as long as the child exists.
    Node* child = parent.addChild(std::make_unique<Node>());
    child->setContentSize({10, 20});
    child->setPosition(50, 50);
    // In the parent's own (unscaled) space the parent's scale is invisible.
    expectRectNear(child->boundingBox(), {{45, 40}, {10, 20}}, 1e-4f);
    // In world space: bottom-left corner (45, 40) -> 100 + 2 * (45, 40).
    EXPECT_EQ(child->convertToWorldSpace({0, 0}), (Vec2{190, 180}));
    // The opposite corner is (55, 60) in the parent's space, so 100 + 2 * (55, 60) gives (210,
    // 220).
    EXPECT_EQ(child->convertToWorldSpace({10, 20}), (Vec2{210, 220}));
}

// The panel pattern: a board scaled on screen, a button placed in the board's
// own unscaled space, a screen tap converted into board space and tested
// against the button's box. Taps just inside and just outside the scaled
// button's edges decide correctly.
TEST_F(NodeTest, TapOnAButtonOfAScaledBoardHitsInBoardSpace) {
    Node board;
    board.setContentSize({600, 400});
    board.setPosition(512, 384);
    board.setScale(0.85f);
    Node* button = board.addChild(std::make_unique<Node>());
    button->setContentSize({100, 60});
    button->setPosition(450, 80);  // board space: box (400..500, 50..110)

    // Board space (x, y) shows on screen at 512 + 0.85 * (x - 300), 384 + 0.85 * (y - 200).
    auto screen = [](float x, float y) { return Vec2{512 + 0.85f * (x - 300), 384 + 0.85f * (y - 200)}; };
    // The taps lie one board unit inside or outside an edge, about 0.85 of a screen unit, and none
    // falls exactly on an edge where float rounding could decide. The last one is the board's
    // centre, (300, 200) in board space and well away from the button.
    const std::pair<Vec2, bool> taps[] = {
        {screen(450, 80), true},  {screen(401, 51), true},  {screen(499, 109), true},  {screen(399, 80), false},
        {screen(501, 80), false}, {screen(450, 49), false}, {screen(450, 111), false}, {{512, 384}, false},
    };
    for (const auto& [tap, hit] : taps) {
        // Converted by the board, not by the button: boundingBox() is in the parent's space, so
        // the point has to be in that same space.
        const Vec2 p = board.convertToNodeSpace(tap);
        EXPECT_EQ(button->boundingBox().containsPoint(p), hit) << tap.x << "," << tap.y;
    }
}

TEST_F(NodeTest, WorldAndNodeSpaceRoundTripThroughNestedTransforms) {
    Node root;
    root.setPosition(300, 200);
    root.setContentSize({400, 300});
    root.setRotation(30);
    // An uneven scale above a rotated child skews the child's axes. The round trip then works only
    // if the full matrix is inverted; undoing angle and scale separately would miss the skew.
    root.setScale(1.5f, 0.75f);
    Node* mid = root.addChild(std::make_unique<Node>());
    mid->setContentSize({80, 60});
    mid->setPosition(120, 40);
    mid->setRotation(-75);
    mid->setScale(0.5f);
    Node* leaf = mid->addChild(std::make_unique<Node>());
    leaf->setContentSize({30, 10});
    leaf->setAnchorPoint({0.2f, 0.9f});
    leaf->setPosition(15, 25);
    leaf->setRotation(200);

    // Includes points far outside the nodes, since conversion must not depend on the point lying
    // within the content.
    const Vec2 worldPoints[] = {{0, 0}, {512, 384}, {-100, 900}, {1023.5f, 1}};
    for (Vec2 w : worldPoints) {
        const Vec2 local = leaf->convertToNodeSpace(w);
        const Vec2 back = leaf->convertToWorldSpace(local);
        // The tolerance is wider than elsewhere because float error builds up through three nested
        // transforms and their inverse.
        EXPECT_NEAR(back.x, w.x, 2e-3) << "world " << w.x << "," << w.y;
        EXPECT_NEAR(back.y, w.y, 2e-3) << "world " << w.x << "," << w.y;
    }
    // The node-space origin is the bottom-left content corner.
    Node plain;
    plain.setContentSize({100, 50});
    plain.setPosition(500, 400);
    // The centre anchor puts the corner at 500 - 50 = 450 and 400 - 25 = 375.
    EXPECT_EQ(plain.convertToNodeSpace({450, 375}), (Vec2{0, 0}));
    EXPECT_EQ(plain.convertToNodeSpace({550, 425}), (Vec2{100, 50}));
}

TEST_F(NodeTest, ChildrenDrawByZThenInsertionOrder) {
    auto scene = std::make_unique<engine::Scene>();
    ASSERT_TRUE(scene->init());
    // (name, z) in insertion order; equal z keeps insertion order, negative
    // z goes under the parent.
    const std::pair<const char*, int> adds[] = {{"a", 5}, {"b", 0}, {"c", 5}, {"d", -1}, {"e", 0}, {"f", 10}};
    // Maps each node's address to its letter, so that the recorded draws can be spelled out as a
    // string. The addresses stay good after the move, because the nodes themselves don't move with
    // the scene pointer.
    std::map<const Node*, std::string> names;
    for (const auto& [name, z] : adds) names[scene->addChild(std::make_unique<qm_test::Box>(), z)] = name;
    h.director().runWithScene(std::move(scene));
    auto& r = h.platform().countingRenderer();
    // Recording has to be on before the step, or the frame leaves nothing to compare.
    r.recordDraws = true;
    h.step();
    std::string order;
    // at() throws for a node missing from the map, so an unexpected draw fails the test rather
    // than passing unnoticed.
    for (const auto& d : r.draws) order += names.at(d.node);
    // By z: d at -1, then b and e at 0, a and c at 5, f at 10.
    EXPECT_EQ(order, "dbeacf");

    // Changing a z-order re-sorts; the insertion order still breaks ties.
    Node* b = nullptr;
    // The keys are pointers to const, but the nodes were created non-const, so casting the const
    // away to change one is allowed.
    for (auto& [n, name] : names)
        if (name == "b") b = const_cast<Node*>(n);
    b->setLocalZOrder(5);
    h.step();
    order.clear();
    // Only the string was cleared, not r.draws: the record holds the latest frame alone, so the
    // earlier order doesn't come back.
    for (const auto& d : r.draws) order += names.at(d.node);
    // Now a, b and c share z 5. b lands between the other two, showing that a new z keeps its
    // original insertion rank instead of sending it to the end of its group.
    EXPECT_EQ(order, "deabcf");
}

TEST_F(NodeTest, OpacityCascadesAndInvisibleSubtreesAreSkipped) {
    auto scene = std::make_unique<engine::Scene>();
    ASSERT_TRUE(scene->init());
    auto* outer = scene->addChild(std::make_unique<qm_test::Box>());
    outer->setOpacity(128);
    auto* inner = outer->addChild(std::make_unique<qm_test::Box>());
    inner->setOpacity(51);
    auto* hidden = scene->addChild(std::make_unique<qm_test::Box>());
    hidden->addChild(std::make_unique<qm_test::Box>());
    // The child of the hidden box is itself still visible, so it must be skipped because of its
    // parent. That leaves two draws out of four boxes.
    hidden->setVisible(false);
    h.director().runWithScene(std::move(scene));
    auto& r = h.platform().countingRenderer();
    r.recordDraws = true;
    h.step();
    ASSERT_EQ(r.draws.size(), 2u);
    EXPECT_EQ(r.draws[0].node, outer);
    EXPECT_NEAR(r.draws[0].opacity, 128.0f / 255.0f, 1e-6);
    EXPECT_EQ(r.draws[1].node, inner);
    // Opacities multiply down the tree: 128/255 is about 0.502 and 51/255 is 0.2, so the inner box
    // draws at about 0.100.
    EXPECT_NEAR(r.draws[1].opacity, (128.0f / 255.0f) * (51.0f / 255.0f), 1e-6);
    // The node's own value is not changed by its parent's.
    EXPECT_EQ(inner->opacity(), 51);
}

TEST_F(NodeTest, WorldTransformHandedToTheRendererMapsContentToScreen) {
    auto scene = std::make_unique<engine::Scene>();
    ASSERT_TRUE(scene->init());
    auto* box = scene->addChild(std::make_unique<qm_test::Box>(engine::Size{100, 50}));
    box->setPosition(512, 384);
    box->setScale(2.0f);
    h.director().runWithScene(std::move(scene));
    auto& r = h.platform().countingRenderer();
    r.recordDraws = true;
    h.step();
    ASSERT_EQ(r.draws.size(), 1u);
    // The scaled box is 200 x 100 around (512, 384), so its corners are at 512 - 100, 384 - 50 and
    // 512 + 100, 384 + 50.
    EXPECT_EQ(r.draws[0].world.apply({0, 0}), (Vec2{412, 334}));
    EXPECT_EQ(r.draws[0].world.apply({100, 50}), (Vec2{612, 434}));
}

TEST_F(NodeTest, DestroyingATreeStopsItsCallbacksAndActionsAndCountsNodes) {
    auto& d = h.director();
    // Node counts are compared with this starting value, so nodes that exist before the test don't
    // matter.
    const long baseline = d.liveNodes();
    int fired = 0;
    {
        auto root = std::make_unique<Node>();
        Node* child = root->addChild(std::make_unique<Node>());
        // An interval of 0 asks for a call on every frame. fired is declared outside the block, so
        // a callback that wrongly survived would still count into a live variable.
        child->schedule([&](float) { ++fired; }, "tick", 0.0f);
        child->runAction(engine::moveTo(5.0f, {100, 100}));
        root->scheduleUpdate();
        EXPECT_EQ(d.liveNodes(), baseline + 2);
        EXPECT_EQ(d.actionManager().count(), 1u);
        // Two entries: the child's "tick" and the root's per-frame update.
        EXPECT_EQ(d.scheduler().count(), 2u);
    }
    EXPECT_EQ(d.liveNodes(), baseline);
    EXPECT_EQ(d.actionManager().count(), 0u);
    EXPECT_EQ(d.scheduler().count(), 0u);
    h.step(3);
    EXPECT_EQ(fired, 0);
}

TEST_F(NodeTest, RemoveAllChildrenEmptiesTheListAndFreesAfterTheFrame) {
    Node parent;
    int ticks = 0;
    for (int i = 0; i < 5; ++i) {
        // z runs from 5 down to 1, the reverse of insertion order, so the list being emptied isn't
        // already in drawing order.
        Node* c = parent.addChild(std::make_unique<Node>(), 5 - i);
        c->addChild(std::make_unique<Node>())->schedule([&](float) { ++ticks; }, "t", 0.0f);
    }
    const long before = h.director().liveNodes();
    parent.removeAllChildren();
    EXPECT_TRUE(parent.children().empty());
    h.step();
    EXPECT_EQ(ticks, 0);
    // Five children with one child each make 10 nodes. The parent itself remains and stays in both
    // counts.
    EXPECT_EQ(h.director().liveNodes(), before - 10);
}

TEST_F(NodeTest, RemoveFromParentInsideOwnCallbackIsDeferredAndStopsTheNode) {
    auto scene = std::make_unique<engine::Scene>();
    ASSERT_TRUE(scene->init());
    Node* victim = scene->addChild(std::make_unique<qm_test::Box>());
    int ticks = 0, later = 0;
    // "bye" is registered before "later" on the same node, so "later" would still be due in this
    // very frame if removal didn't cancel it.
    victim->schedule(
        [&, victim](float) {
            ++ticks;
            victim->removeFromParent();
            // Still safe to touch itself here: it is freed after the frame.
            victim->setPosition(1, 1);
        },
        "bye", 0.0f);
    victim->schedule([&](float) { ++later; }, "later", 0.0f);
    // Taken before the move so the scene can still be inspected; the director owns it from the
    // next line on.
    engine::Scene* s = scene.get();
    h.director().runWithScene(std::move(scene));
    // Counted once the scene is running, so the difference after the step is the removed node
    // alone.
    const long before = h.director().liveNodes();
    h.step();
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(later, 0);  // stopped the moment the node left the tree
    EXPECT_TRUE(s->children().empty());
    EXPECT_EQ(h.director().liveNodes(), before - 1);
    // Two more frames, after the node has been freed, show that its callback isn't called again.
    h.step(2);
    EXPECT_EQ(ticks, 1);
}

}  // namespace
