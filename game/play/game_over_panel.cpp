// The game-over panel's board, its score and its three ways out.
#include "game/play/game_over_panel.hpp"

#include "engine/scene/director.hpp"
#include "game/app/globals.hpp"
#include "game/app/store_keys.hpp"
#include "game/ui/board_children.hpp"
#include "game/ui/sound_effects.hpp"
#include "game/ui/str_format.hpp"

namespace {

// Children in the board's own unscaled coordinates, in adding order.
constexpr const char* GO_BOARD_IMAGE = "setting_board.png";
constexpr Board_Row GO_TITLE = {"try_again_title.png", 228, 452};
constexpr Board_Row GO_SCORE_BACK = {"number_background_.png", 220, 206};
constexpr Board_Row GO_TEXT1 = {"Better Luck ", 226, 336};  // the captions end in a blank
constexpr Board_Row GO_TEXT2 = {"Next Time ! ", 230, 292};
constexpr Board_Row GO_SCORE = {"100000", 219, 204};  // replaced before it is seen
constexpr Board_Row GO_HOME = {"Main_Home.png", 118, 99};
constexpr Board_Row GO_RESTART = {"pause_restart.png", 226, 99};
constexpr Board_Row GO_LEVELS = {"level_menu.png", 334, 99};
constexpr float GO_TEXT_SIZE = 40;
constexpr float GO_SCORE_SIZE = 30;
constexpr engine::Color3B GO_TEXT_COLOUR = {84, 30, 3};

}  // namespace

Game_Over_Panel::Game_Over_Panel(engine::Scene& scene, engine::Sprite& dimmer, Actions actions)
    : Play_Scene_Panel(scene, dimmer, GO_BOARD_IMAGE) {
    Go_Title = Add_Board_Sprite(Board, GO_TITLE);
    Go_Score_Back = Add_Board_Sprite(Board, GO_SCORE_BACK);
    Go_Text1 = Add_Board_Label(Board, GO_TEXT1, GO_TEXT_SIZE, GO_TEXT_COLOUR);
    Go_Text2 = Add_Board_Label(Board, GO_TEXT2, GO_TEXT_SIZE, GO_TEXT_COLOUR);
    Go_Score_Label = Add_Board_Label(Board, GO_SCORE, GO_SCORE_SIZE, engine::Color3B::white());
    Go_Home_Btn = Add_Board_Sprite(Board, GO_HOME);
    Go_Restart_Btn = Add_Board_Sprite(Board, GO_RESTART);
    Go_Levels_Btn = Add_Board_Sprite(Board, GO_LEVELS);

    Taps = {
        Pressing(Go_Home_Btn, std::move(actions.On_Home)),
        Pressing(Go_Restart_Btn, std::move(actions.On_Restart)),
        Pressing(Go_Levels_Btn, std::move(actions.On_Levels)),
    };
}

void Game_Over_Panel::Show() {
    // The global, not the store: the last read is recent enough here.
    if (MUSIC2 == 1) Play_Effect("game_over.mp3");
    // The total over all levels, not this attempt's points.
    FINAL_SCORE = engine::Director::instance().store().getInteger(Store_Key::SCORE);
    Go_Score_Label->setString(Str_Format("%02d", FINAL_SCORE));
    Open(SCALE_XY);
}

const engine::Node* Game_Over_Panel::Key_Button(engine::Key key) const {
    return key == engine::Key::Enter ? Go_Restart_Btn : nullptr;
}

// The ring walks them as a touch tries them, left to right.
Focus_Ring::Buttons Game_Over_Panel::Focus_Buttons() const { return Table_Buttons(Taps); }
