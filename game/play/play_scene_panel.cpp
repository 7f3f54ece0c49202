// The play panels' board on the interface kit, and their press.
#include "game/play/play_scene_panel.hpp"

#include "engine/action/action.hpp"
#include "game/ui/board_open_close.hpp"
#include "game/ui/button_press.hpp"
#include "game/ui/sound_effects.hpp"

// Runs a panel's board and its buttons. Opening and closing move board and dimmer together, while
// a touch is mapped into the board's space and tried against `Taps`, whose rows from Pressing show
// the press before doing their work.
Play_Scene_Panel::Play_Scene_Panel(engine::Scene& scene, engine::Sprite& dimmer, const char* board_image)
    : Board(Add_Panel_Board(scene, board_image)), Dimmer(dimmer) {}

const engine::Node* Play_Scene_Panel::Key_Button(engine::Key key) const {
    (void)key;
    return nullptr;
}

void Play_Scene_Panel::Open(float scale, std::function<void(engine::Node*)> grown) {
    Open_Board(Board, &Dimmer, scale);
    // Alongside the growth, and as long: `grown` runs the frame it ends.
    if (grown)
        Board->runAction(engine::sequence(engine::delayTime(PANEL_SECONDS), engine::callFuncN(std::move(grown))));
}

void Play_Scene_Panel::Close(std::function<void()> closed) { Close_Board(Board, &Dimmer, std::move(closed)); }

void Play_Scene_Panel::Shrink() {
    // Also drops a `grown` still waiting from Open, since it runs as an action on the board: a
    // panel shrunk mid-growth never reports itself grown.
    Board->stopAllActions();
    Shrink_Board(Board);
}

void Play_Scene_Panel::Touch(engine::Vec2 world) {
    if (const std::optional<engine::Vec2> at = Board_Point(world)) Run_First_Hit(Taps, *at);
}

std::optional<engine::Vec2> Play_Scene_Panel::Board_Point(engine::Vec2 world) const {
    // The leading :: is needed: this member hides the free function of the same name.
    return ::Board_Point(Board, world);
}

void Play_Scene_Panel::Press(engine::Node* button) {
    Button_Press(button, 0.9f, 1.0f);
    click_Sound();
}

Button_Row Play_Scene_Panel::Pressing(engine::Node* button, std::function<void()> then, std::function<bool()> enabled) {
    // The action captures the button and `then`, not the panel; Press is static.
    return {button,
            [button, then = std::move(then)] {
                Press(button);
                then();
            },
            std::move(enabled)};
}
