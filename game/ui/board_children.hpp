#pragma once
// Adding a sprite or a label to a panel board at its row's position, in the
// board's own unscaled coordinates, at scale 1: the children grow and shrink
// with the board.
//
// ```cpp
//   constexpr Board_Row PAUSE_TITLE{"pause_title.png", 236, 453};
//   constexpr Board_Row MUSIC1_SWITCH{nullptr, 289, 311};   // the picture shows the switch's state
//   constexpr Board_Row GO_TEXT1{"Better Luck ", 226, 336};  // a label's row holds its text
//   engine::Sprite* board = Add_Panel_Board(*this, "setting_board.png");
//   engine::Sprite* Pause_Title = Add_Board_Sprite(board, PAUSE_TITLE);
//   engine::Sprite* Music1_Switch = Add_Board_Sprite(board, MUSIC1_SWITCH, Music_Switch(PANEL_SWITCH).Image());
//   engine::Label* Go_Text1 = Add_Board_Label(board, GO_TEXT1, 40, {84, 30, 3});
// ```
//
// The board keeps them; the handles live as long as the board.
#include "engine/scene/label.hpp"
#include "engine/scene/node.hpp"
#include "engine/scene/sprite.hpp"
#include "game/ui/board_row.hpp"

/// The row's picture at the row's position.
engine::Sprite* Add_Board_Sprite(engine::Node* board, const Board_Row& row);
/// Another picture (a switch showing its state) at the row's position.
engine::Sprite* Add_Board_Sprite(engine::Node* board, const Board_Row& row, const char* image);
/// The row's text in the game's font at `size` points, coloured.
engine::Label* Add_Board_Label(engine::Node* board, const Board_Row& row, float size, engine::Color3B colour);
