/*
 * Builds the widgets that several screens use and carries out their taps and scene changes. Hint
 * counts, score and switches live in the store and are mirrored in globals; the text and volume
 * helpers read only the globals, so those must be loaded first. A hit test and a key press both
 * rest on a button's bounding box, and a key press ends in the same touch dispatch as a finger.
 */
#include "game/menus/menu_common.hpp"

#include <cstdarg>
#include <cstdio>

#include "engine/action/action.hpp"
#include "engine/base/saturating.hpp"
#include "engine/scene/director.hpp"
#include "game/app/globals.hpp"
#include "game/app/scaling.hpp"
#include "game/app/store_keys.hpp"

namespace {
engine::Director& D() { return engine::Director::instance(); }
}  // namespace

void Play_Effect(const char* file) {
    D().audio().playEffect(file, false, 1.0f, 0.0f, 1.0f);
}

void click_Sound() {
    MUSIC2 = D().store().getInteger(Store_Key::MUSIC2);
    if (MUSIC2 == 1) Play_Effect("click.mp3");
}

void Button_Press(engine::Node* button, float pressed, float resting) {
    // Both targets are absolute, so `resting` must be the button's own normal scale: passing 1.0
    // for a button drawn at SCALE_XY would leave it at 1.0 after the tap.
    button->runAction(engine::sequence(engine::scaleTo(0.1f, pressed), engine::scaleTo(0.2f, resting)));
}

void Fade_Change(std::unique_ptr<engine::Scene> next) {
    // A null scene, as from a factory whose initialisation failed, leaves the current screen
    // running.
    if (next) D().replaceScene(std::move(next), 0.5f);
}

void Fade_Change_When_Ready(const std::vector<std::string>& art, Screen_Factory make) {
    // The scene is made inside the call-back, not before the fetch, so its sprites are created
    // once the art is there. `make` is captured by value because the call-back may run after this
    // function has returned.
    D().assetFetcher().fetch(art, [make] { Fade_Change(make()); });
}

std::string Str_Format(const char* fmt, ...) {
    char buf[512];
    va_list ap;
    va_start(ap, fmt);
    // Text beyond 511 characters is cut, since the buffer keeps one place for the terminator.
    std::vsnprintf(buf, sizeof buf, fmt, ap);
    va_end(ap);
    return buf;
}

std::string Hint_Total_Text() {
    // Saturating at both steps keeps huge counts from overflowing the sum. Counts of 2, 1 and 0
    // give "Hints : 03"; 120 stays three digits, as the 2 is only a minimum width.
    return Str_Format("Hints : %02d", engine::saturatingAdd(engine::saturatingAdd(Normal_Hints, Selected_Hints), Flash_Hints));
}

Hint_Score_Panel Build_Hint_Score_Panel(engine::Scene& scene) {
    auto& store = D().store();
    // The mirrors are filled before any label is made, because Hint_Total_Text reads them and not
    // the store.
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

bool Is_Hit(const engine::Node* button, engine::Vec2 point) {
    // The box is in the parent's coordinates, so `point` must be too: a touch on a board's child
    // has to be converted to the board's space first.
    const engine::Rect box = button->boundingBox();
    if (box.size.width <= 0 || box.size.height <= 0) return false;
    return box.containsPoint(point);
}

bool Press_By_Key(const engine::Node* button) {
    if (!button || !button->parent()) return false;
    const engine::Rect box = button->boundingBox();
    if (box.size.width <= 0 || box.size.height <= 0) return false;
    // The centre is worked out in the parent's space, then converted by the parent: a box from x
    // 100 with width 40 gives 120.
    const engine::Vec2 centre{box.minX() + box.size.width * 0.5f, box.minY() + box.size.height * 0.5f};
    const engine::Vec2 world = button->parent()->convertToWorldSpace(centre);
    auto& director = engine::Director::instance();
    director.dispatchTouch(engine::TouchPhase::Began, world);
    director.dispatchTouch(engine::TouchPhase::Ended, world);
    // True means the tap was sent, not that the button acted on it; a touch lock may still have
    // ignored it.
    return true;
}

float Resting_Scale(float wide_factor) {
    return is_Iphone ? SCALE_XY * wide_factor : SCALE_XY;
}

engine::Sprite* Add_Full_Screen(engine::Scene& scene, const std::string& image) {
    const engine::Size vs = D().visibleSize();
    auto s = engine::Sprite::create(image);
    s->setPosition(vs.width * 0.5f, vs.height * 0.5f);
    s->setScale(SCALE_X, SCALE_Y);
    return scene.addChild(std::move(s));
}

engine::Sprite* Add_Sprite(engine::Scene& scene, const std::string& image, engine::Vec2 design,
                           float scale) {
    auto s = engine::Sprite::create(image);
    s->setPosition(Design_Pos(design.x, design.y));
    // Used as given: SCALE_XY is not applied here, so the caller includes it, for instance through
    // Resting_Scale.
    s->setScale(scale);
    return scene.addChild(std::move(s));
}

void Apply_Switch_Volumes() {
    D().audio().setBackgroundMusicVolume(MUSIC1 == 1 ? 1.0f : 0.0f);
    D().audio().setEffectsVolume(MUSIC2 == 1 ? 1.0f : 0.0f);
}
