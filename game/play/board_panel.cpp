// The board, the dimmer and the press of the play scene's panels.
#include "game/play/board_panel.hpp"

#include "engine/action/action.hpp"
#include "game/app/globals.hpp"
#include "game/app/scaling.hpp"
#include "game/menus/menu_common.hpp"

namespace {
// Every board sits at the design centre and opens and closes in half a second.
constexpr float BOARD_X = 512;
constexpr float BOARD_Y = 384;
constexpr float PANEL_SECONDS = 0.5f;
}  // namespace

// Board is a const pointer, so the sprite is made, placed and added inside its initialiser; the
// scene takes ownership and addChild's return value is the handle kept.
Board_Panel::Board_Panel(engine::Scene& scene, engine::Sprite& dimmer, const char* board_image)
    : Board([&] {
          auto board = engine::Sprite::create(board_image);
          board->setPosition(Design_Pos(BOARD_X, BOARD_Y));
          board->setScale(0.0f);
          return scene.addChild(std::move(board), PANEL_Z);
      }()),
      Dimmer(dimmer) {}

const engine::Node* Board_Panel::Key_Button(engine::Key key) const {
    (void)key;
    return nullptr;
}

void Board_Panel::Open(float scale, std::function<void(engine::Node*)> grown) {
    Dimmer.setScale(SCALE_X, SCALE_Y);
    auto grow = engine::easeBackOut(engine::scaleTo(PANEL_SECONDS, scale));
    // Without a callback the growth runs alone, since calling an empty std::function would throw.
    if (grown) Board->runAction(engine::sequence(std::move(grow), engine::callFuncN(std::move(grown))));
    else Board->runAction(std::move(grow));
}

void Board_Panel::Close(std::function<void()> closed) {
    Dimmer.setScale(0.0f, 0.0f);
    Board->runAction(engine::sequence(engine::easeBackIn(engine::scaleTo(PANEL_SECONDS, 0.0f)),
                                      engine::callFunc(std::move(closed))));
}

void Board_Panel::Shrink() {
    // A growth still running would pull against the shrink; stopping it also drops its pending
    // grown callback.
    Board->stopAllActions();
    Board->runAction(engine::easeBackIn(engine::scaleTo(PANEL_SECONDS, 0.0f)));
}

std::optional<engine::Vec2> Board_Panel::Board_Point(engine::Vec2 world) const {
    // A zero scale has no inverse to map the point through; a board still growing or shrinking
    // passes and can be hit.
    if (Board->scaleX() == 0.0f || Board->scaleY() == 0.0f) return std::nullopt;
    return Board->convertToNodeSpace(world);
}

// The scales are relative to the board: with the board at 0.8, a button at 0.9 is drawn at 0.72.
void Board_Panel::Press(engine::Node* button) {
    Button_Press(button, 0.9f, 1.0f);
    click_Sound();
}

// As a child of Board the sprite inherits its scale, so neither Design_Pos nor SCALE_XY is applied
// here.
engine::Sprite* Board_Panel::Add_Sprite(const char* image, float x, float y) {
    auto sprite = engine::Sprite::create(image);
    sprite->setPosition(x, y);
    return Board->addChild(std::move(sprite));
}

engine::Label* Board_Panel::Add_Label(const Board_Spot& spot, float size, engine::Color3B colour) {
    auto label = engine::Label::create(spot.Content, GAME_FONT, size);
    label->setTextColor(colour);
    label->setPosition(spot.X, spot.Y);
    return Board->addChild(std::move(label));
}
