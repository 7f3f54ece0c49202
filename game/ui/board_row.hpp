#pragma once
// One row of a layout table: a picture (or a label's first text) and where it
// goes. A board's children give the board's own unscaled coordinates, a
// scene's nodes the 1024 x 768 design frame.
//
// ```cpp
//   constexpr Board_Row CLOSE{"pause_close.png", 448, 479};
//   engine::Sprite* Setting_Board = Add_Panel_Board(*this, "setting_board.png");
//   engine::Sprite* Setting_Close = Add_Board_Sprite(Setting_Board, CLOSE);
// ```

struct Board_Row {
    const char* image;  ///< file name, or the label's text
    float x, y;
};
