#include "game/menus/hint_score_panel.hpp"

#include "engine/base/saturating.hpp"
#include "engine/scene/director.hpp"
#include "game/app/globals.hpp"
#include "game/app/scaling.hpp"
#include "game/app/store_keys.hpp"
#include "game/ui/str_format.hpp"

std::string Hint_Total_Text() {
    return Str_Format("Hints : %02d", engine::saturatingAdd(engine::saturatingAdd(Normal_Hints, Selected_Hints), Flash_Hints));
}

Hint_Score_Panel Build_Hint_Score_Panel(engine::Scene& scene) {
    auto& store = engine::Director::instance().store();
    Normal_Hints = store.getInteger(Store_Key::NHINTS);
    Selected_Hints = store.getInteger(Store_Key::SHINTS);
    Flash_Hints = store.getInteger(Store_Key::FHINTS);
    FINAL_SCORE = store.getInteger(Store_Key::SCORE);

    Hint_Score_Panel p;
    auto hint = engine::Sprite::create("Main_Hint_Panel.png");
    hint->setPosition(Design_Pos(121, 731));
    hint->setScale(SCALE_XY);
    p.Hint_Panel = scene.addChild(std::move(hint));

    auto score = engine::Sprite::create("Main_Score_Panel.png");
    score->setPosition(Design_Pos(895, 731));
    score->setScale(SCALE_XY);
    p.Score_Panel = scene.addChild(std::move(score));

    auto hl = engine::Label::create(Hint_Total_Text(), GAME_FONT, 28);
    hl->setPosition(Design_Pos(128, 729));
    hl->setScale(SCALE_XY);
    hl->setTextColor(engine::Color3B::white());
    p.Hint_Label = scene.addChild(std::move(hl));

    auto sl = engine::Label::create(Str_Format("Score : %02d", FINAL_SCORE), GAME_FONT, 30);
    sl->setPosition(Design_Pos(892, 730));
    sl->setScale(SCALE_XY);
    sl->setTextColor(engine::Color3B::white());
    p.Score_Label = scene.addChild(std::move(sl));
    return p;
}
