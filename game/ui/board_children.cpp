/*
 * A node is created, placed and then moved into the board, so the caller keeps only the pointer
 * addChild returns.
 */
#include "game/ui/board_children.hpp"

#include "game/app/scaling.hpp"

engine::Sprite* Add_Board_Sprite(engine::Node* board, const Board_Row& row) {
    return Add_Board_Sprite(board, row, row.image);
}

engine::Sprite* Add_Board_Sprite(engine::Node* board, const Board_Row& row, const char* image) {
    // Only the position comes from the row; row.image is not read here.
    auto sprite = engine::Sprite::create(image);
    sprite->setPosition(row.x, row.y);
    return board->addChild(std::move(sprite));
}

engine::Label* Add_Board_Label(engine::Node* board, const Board_Row& row, float size, engine::Color3B colour) {
    auto label = engine::Label::create(row.image, GAME_FONT, size);
    label->setTextColor(colour);
    label->setPosition(row.x, row.y);
    return board->addChild(std::move(label));
}
