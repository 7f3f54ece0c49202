/*
 * Loads the hint counts and the score from the store into global mirrors, then builds two plates
 * and two labels from them. The hint text is computed from the mirrors alone, so a caller that
 * changes the store must refresh them before asking for it again.
 */
#include "game/menus/hint_score_panel.hpp"

#include "engine/base/saturating.hpp"
#include "engine/scene/director.hpp"
#include "game/app/globals.hpp"
#include "game/app/scaling.hpp"
#include "game/app/store_keys.hpp"
#include "game/ui/board_row.hpp"
#include "game/ui/screen_sprites.hpp"
#include "game/ui/str_format.hpp"

namespace {

// Design frame; the labels sit on their plates.
constexpr Board_Row HINT_PANEL{"Main_Hint_Panel.png", 121, 731};
constexpr Board_Row SCORE_PANEL{"Main_Score_Panel.png", 895, 731};
constexpr engine::Vec2 HINT_LABEL_POS{128, 729};
constexpr engine::Vec2 SCORE_LABEL_POS{892, 730};
constexpr float HINT_LABEL_SIZE = 28;
constexpr float SCORE_LABEL_SIZE = 30;

// The scene takes ownership of the label; the returned pointer only refers to it.
engine::Label* Add_Panel_Label(engine::Scene& scene, const std::string& text, engine::Vec2 at, float size) {
    auto label = engine::Label::create(text, GAME_FONT, size);
    label->setPosition(Design_Pos(at.x, at.y));
    label->setScale(SCALE_XY);
    label->setTextColor(engine::Color3B::white());
    return scene.addChild(std::move(label));
}

}  // namespace

// The nested saturating adds keep a huge total at the integer limit instead of overflowing. Counts
// 3, 2 and 1 give "Hints : 06"; a total of 125 is shown in full, since 02 is only a minimum width.
std::string Hint_Total_Text() {
    return Str_Format("Hints : %02d",
                      engine::saturatingAdd(engine::saturatingAdd(Normal_Hints, Selected_Hints), Flash_Hints));
}

Hint_Score_Panel Build_Hint_Score_Panel(engine::Scene& scene) {
    auto& store = engine::Director::instance().store();
    // These reads come first because the label texts below are made from the mirrors.
    Normal_Hints = store.getInteger(Store_Key::NHINTS);
    Selected_Hints = store.getInteger(Store_Key::SHINTS);
    Flash_Hints = store.getInteger(Store_Key::FHINTS);
    FINAL_SCORE = store.getInteger(Store_Key::SCORE);

    Hint_Score_Panel p;
    p.Hint_Panel = Add_Sprite(scene, HINT_PANEL.image, {HINT_PANEL.x, HINT_PANEL.y}, SCALE_XY);
    p.Score_Panel = Add_Sprite(scene, SCORE_PANEL.image, {SCORE_PANEL.x, SCORE_PANEL.y}, SCALE_XY);
    p.Hint_Label = Add_Panel_Label(scene, Hint_Total_Text(), HINT_LABEL_POS, HINT_LABEL_SIZE);
    p.Score_Label = Add_Panel_Label(scene, Str_Format("Score : %02d", FINAL_SCORE), SCORE_LABEL_POS, SCORE_LABEL_SIZE);
    return p;
}
