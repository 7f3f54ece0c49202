/*
 * Panels open and close here through actions run on the board, with scale 0 as the hidden state:
 * both nodes are created at it, closing returns to it, and Board_Point takes it to mean there is
 * nothing to hit. The dimmer switches in one step while the board takes PANEL_SECONDS.
 * is_Reduced_Motion is read at each opening and closing, so a board may open one way and close the
 * other.
 */
#include "game/ui/board_open_close.hpp"

#include <vector>

#include "engine/action/action.hpp"
#include "engine/scene/director.hpp"
#include "game/app/globals.hpp"
#include "game/app/scaling.hpp"

namespace {
// Where every board opens, in the design frame.
constexpr float BOARD_X = 512;
constexpr float BOARD_Y = 384;
}  // namespace

engine::Sprite* Add_Dimmer(engine::Scene& scene) {
    const engine::Size visible = engine::Director::instance().visibleSize();
    auto dimmer = engine::Sprite::create("black_layer.png");
    dimmer->setPosition(visible.width * 0.5f, visible.height * 0.5f);
    dimmer->setScale(0.0f, 0.0f);
    return scene.addChild(std::move(dimmer), PANEL_Z);
}

engine::Sprite* Add_Panel_Board(engine::Scene& scene, const char* image) {
    auto board = engine::Sprite::create(image);
    board->setPosition(Design_Pos(BOARD_X, BOARD_Y));
    board->setScale(0.0f);
    return scene.addChild(std::move(board), PANEL_Z);
}

void Open_Board(engine::Node* board, engine::Node* dimmer, float scale) {
    dimmer->setScale(SCALE_X, SCALE_Y);
    if (is_Reduced_Motion) {
        // At its size from the frame a growth would start, coming up out
        // of the dimmer in the same time.
        board->setOpacity(0);
        board->runAction(engine::sequence(engine::callFuncN([scale](engine::Node* b) { b->setScale(scale); }),
                                          engine::fadeTo(PANEL_SECONDS, 255)));
        return;
    }
    board->runAction(engine::easeBackOut(engine::scaleTo(PANEL_SECONDS, scale)));
}

void Close_Board(engine::Node* board, engine::Node* dimmer, std::function<void()> on_closed) {
    dimmer->setScale(0.0f, 0.0f);
    Shrink_Board(board, std::move(on_closed));
}

void Shrink_Board(engine::Node* board, std::function<void()> on_closed) {
    std::vector<engine::ActionPtr> steps;
    if (is_Reduced_Motion) {
        // Faded out, it closes as a shrunk board does: at scale 0, at full
        // opacity for the next opening.
        steps.push_back(engine::fadeTo(PANEL_SECONDS, 0));
        // Opacity has to return to 255 because the growing branch of Open_Board never sets it; a
        // board left at 0 would grow unseen.
        steps.push_back(engine::callFuncN([](engine::Node* b) {
            b->setScale(0.0f);
            b->setOpacity(255);
        }));
    } else {
        steps.push_back(engine::easeBackIn(engine::scaleTo(PANEL_SECONDS, 0.0f)));
    }
    if (on_closed) steps.push_back(engine::callFunc(std::move(on_closed)));
    // A shrink without a callback is a single step and runs bare; a fade has at least two.
    board->runAction(steps.size() == 1 ? std::move(steps.front()) : engine::sequence(std::move(steps)));
}

std::optional<engine::Vec2> Board_Point(const engine::Node* board, engine::Vec2 world) {
    // Only an exact 0 counts, so a board partway through growing, shrinking or fading still gives
    // a point.
    if (board->scaleX() == 0.0f || board->scaleY() == 0.0f) return std::nullopt;
    return board->convertToNodeSpace(world);
}
