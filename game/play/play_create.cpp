// Play scene creation: the factory, the creation sequence and the HUD layout.
// Everything the player sees before the first touch is built here; the
// hidden panels are built by their own classes, in drawing order.
#include <cstdio>

#include "engine/scene/director.hpp"
#include "game/ads/ad_names.hpp"
#include "game/ads/listeners.hpp"
#include "game/app/globals.hpp"
#include "game/app/scaling.hpp"
#include "game/app/store_keys.hpp"
#include "game/menus/screen_art.hpp"
#include "game/play/game_play3.hpp"
#include "game/play/level_catalogue.hpp"
#include "game/ui/button_press.hpp"
#include "game/ui/panel_board.hpp"
#include "game/ui/sound_effects.hpp"
#include "game/ui/still_marker.hpp"
#include "game/ui/str_format.hpp"
#include "game/ui/switch_volumes.hpp"

namespace {

// HUD layout, design frame.
struct Spot {
    float x, y;
};
constexpr Spot HEADER_POS = {512, 721};
constexpr Spot FOOTER_POS = {512, 57};
constexpr Spot PLAY_PANEL_POS[3] = {{260, 723}, {476, 723}, {705, 723}};
constexpr Spot LEVEL_LABEL_POS = {256, 720};
constexpr Spot TIMER_LABEL_POS = {500, 720};
constexpr Spot SCORE_LABEL_POS = {710, 720};
constexpr Spot HINT_BTN_POS = {54, 57};
constexpr Spot HINT_PANEL_POS = {53, 22};
constexpr Spot HINT_COUNT_POS = {53, 20};
constexpr Spot PAUSE_BTN_POS = {938, 722};
constexpr Spot BACK_BTN_POS = {62, 722};
constexpr float HUD_FONT_SIZE = 28;
constexpr float HINT_COUNT_FONT_SIZE = 20;
constexpr engine::Color3B NAME_COLOUR = {84, 30, 3};
constexpr int HINT_PARTICLE_Z = 200;

engine::Director& D() { return engine::Director::instance(); }

template <class T>
T* Place(T* node, Spot at) {
    node->setPosition(Design_Pos(at.x, at.y));
    return node;
}

/// A read-out at its design place on its plate: the step from the plate's
/// centre scales with the plate (not with the screen's width), so label and
/// plate stay together on every aspect; at 4:3 it is the design place.
engine::Label* On_Plate(engine::Label* label, const engine::Node* plate, Spot plate_at, Spot label_at, float hud) {
    const engine::Vec2 step{(label_at.x - plate_at.x) * hud, (label_at.y - plate_at.y) * hud};
    label->setPosition(plate->position() + step);
    return label;
}

}  // namespace

Game_Play3::Game_Play3(int level) : Level(level) {}
Game_Play3::~Game_Play3() = default;

std::unique_ptr<engine::Scene> Game_Play3::createScene() {
    auto scene = std::make_unique<Game_Play3>(SEL_LEVELS);
    if (!scene->init()) return nullptr;
    return scene;
}

float Game_Play3::Hud_Scale() const { return Resting_Scale(Play_Layout::WIDE_HUD_FACTOR); }

void Game_Play3::Press_Hud_Button(engine::Node* button) {
    // The press dips one tenth of SCALE_XY below where the button rests.
    const float resting = Hud_Scale();
    Button_Press(button, resting - SCALE_XY * 0.1f, resting);
}

void Game_Play3::click_Sound() { ::click_Sound(); }

bool Game_Play3::init() {
    if (!Scene::init()) return false;

    // The members start at their declared values; a reward left over from
    // another screen must not count here.
    is_Reward_comp = false;

    Set_Ads();
    Set_Volumes();
    Set_Hud();
    Set_Play_Btns();
    Set_Items();

    // Hidden panels, in drawing order.
    Set_Pause_Panel();
    Set_Go_Panel();
    Set_Lc_Panel();
    Set_Hint_Shop();
    // The keys' ring over the open panel's buttons, else the HUD's.
    Ring.Build(
        *this,
        [this]() -> Focus_Ring::Buttons {
            if (const Board_Panel* open = Open_Panel()) return open->Focus_Buttons();
            if (!is_Playing) return {};
            return {Hint_Btn, Pause_Btn, Back_Btn};  // the hint first: the one used most
        },
        [this]() -> const engine::Node* {
            const Board_Panel* open = Open_Panel();
            return open ? open->Key_Button(engine::Key::Enter) : nullptr;
        });

    // The countdown starts now; the per-frame update waits for a rewarded video.
    Schedule_Timer();
    // The next level's art comes in while this one is played.
    D().assetFetcher().prefetch(Level_Art(Level + 1));

    // Every touch comes here, fingers told apart: the picture zooms and pans.
    setMultiTouchListener({.onBegan = [this](const engine::Touch& t) { Touch_Began(t); },
                           .onMoved = [this](const engine::Touch& t) { Touch_Moved(t); },
                           .onEnded = [this](const engine::Touch& t) { Touch_Ended(t); },
                           .onCancelled = [this](const engine::Touch& t) { Touch_Cancelled(t); }});
    setKeyListener({.onPressed = [this](engine::Key k) { return onKeyPressed(k); }});
    return true;
}

void Game_Play3::Set_Ads() {
    auto& admob = D().admob();
    auto& chartboost = D().chartboost();
    Install_Play_Listeners();
    admob.hide(Ad_Name::HOME);
    admob.cache(Ad_Name::REWARDED);
    admob.cache(Ad_Name::GAMEOVER);
    chartboost.cache(Ad_Name::LEVEL_COMPLETE);
}

void Game_Play3::Set_Volumes() {
    auto& store = D().store();
    MUSIC1 = store.getInteger(Store_Key::MUSIC1);
    MUSIC2 = store.getInteger(Store_Key::MUSIC2);
    Apply_Switch_Volumes(Odd_Switch::Silences);
}

void Game_Play3::Set_Hud() {
    using namespace Play_Layout;
    auto& store = D().store();
    const engine::Size visible = D().visibleSize();
    const float hud = Hud_Scale();

    // The picture lies under everything else, in a node of its own that the
    // view zooms and pans; at zoom 1 its space is the screen's.
    auto picture = std::make_unique<engine::Node>();
    picture->setAnchorPoint({0, 0});
    picture->setContentSize(visible);
    Picture = addChild(std::move(picture));

    // Picture, header and footer fill the screen exactly.
    auto bg = engine::Sprite::create(Level_Bg_File(Level));
    bg->setScale(SCALE_X, SCALE_Y);
    bg->setPosition(visible.width / 2, visible.height / 2);
    Level_Bg = Picture->addChild(std::move(bg));

    auto header = engine::Sprite::create("Play_Header.png");
    header->setScale(SCALE_X, SCALE_Y);
    Play_Header = Place(addChild(std::move(header)), HEADER_POS);

    auto footer = engine::Sprite::create("Play_Footer.png");
    footer->setScale(SCALE_X, SCALE_Y);
    Play_Footer = Place(addChild(std::move(footer)), FOOTER_POS);

    // Plates behind the level number, the countdown and the score.
    for (int i = 0; i < 3; ++i) {
        auto plate = engine::Sprite::create(Str_Format("Play_Panel%d.png", i + 1));
        plate->setScale(hud);
        Play_Panel[i] = addChild(std::move(plate));
    }
    for (int i = 0; i < 3; ++i) Place(Play_Panel[i], PLAY_PANEL_POS[i]);

    // Level number, total score and countdown read-outs, each on its plate.
    auto level = engine::Label::create(Str_Format("LEVEL : %02d", Level), GAME_FONT, HUD_FONT_SIZE);
    level->setScale(hud);
    level->setTextColor(engine::Color3B::white());
    Level_Label = On_Plate(addChild(std::move(level)), Play_Panel[0], PLAY_PANEL_POS[0], LEVEL_LABEL_POS, hud);

    FINAL_SCORE = store.getInteger(Store_Key::SCORE);
    auto score = engine::Label::create(Str_Format("Score : %02d", FINAL_SCORE), GAME_FONT, HUD_FONT_SIZE);
    score->setScale(hud);
    score->setTextColor(engine::Color3B::white());
    Score_Label = On_Plate(addChild(std::move(score)), Play_Panel[2], PLAY_PANEL_POS[2], SCORE_LABEL_POS, hud);

    auto clock = engine::Label::create(Str_Format("%02d:%02d", Timer_Min, Timer_Sec), GAME_FONT, HUD_FONT_SIZE);
    clock->setScale(hud);
    clock->setTextColor(engine::Color3B::white());
    Timer_Label = On_Plate(addChild(std::move(clock)), Play_Panel[1], PLAY_PANEL_POS[1], TIMER_LABEL_POS, hud);

    // Slot backs and their hidden "Done" labels.
    for (int s = 0; s < SLOTS; ++s) {
        auto back = engine::Sprite::create("obj_pannel.png");
        back->setScale(hud);
        Obj_Panel[s] = addChild(std::move(back));

        auto done = engine::Label::create("Done", GAME_FONT, HUD_FONT_SIZE);
        done->setScale(hud);
        done->setTextColor(engine::Color3B::green());
        Done_Label[s] = addChild(std::move(done));
        Done_Label[s]->setOpacity(0);
    }
    for (int s = 0; s < SLOTS; ++s) {
        Done_Label[s]->setPosition(Design_Pos(SLOT_X[s], SLOT_NAME_Y));
        Obj_Panel[s]->setPosition(Design_Pos(SLOT_X[s], SLOT_BACK_Y));
    }

    // Hint mirrors.
    Normal_Hints = store.getInteger(Store_Key::NHINTS);
    Selected_Hints = store.getInteger(Store_Key::SHINTS);
    Flash_Hints = store.getInteger(Store_Key::FHINTS);

    // Hint button, its badge and the count.
    auto hint_btn = engine::Sprite::create(Str_Format("Hint_Btn%d.png", 1));
    hint_btn->setScale(hud);
    Hint_Btn = addChild(std::move(hint_btn));

    auto badge = engine::Sprite::create("hint_panel.png");
    badge->setScale(hud);
    Hint_Panel = addChild(std::move(badge));

    auto count = engine::Label::create("100", GAME_FONT, HINT_COUNT_FONT_SIZE);
    count->setScale(hud);
    count->setTextColor(NAME_COLOUR);
    Hint_Count_Label = addChild(std::move(count));
    Hint_Count_Label->setString(Str_Format("%02d", Normal_Hints));

    Place(Hint_Count_Label, HINT_COUNT_POS);
    Place(Hint_Panel, HINT_PANEL_POS);
    Place(Hint_Btn, HINT_BTN_POS);

    // Pause and back buttons.
    auto pause = engine::Sprite::create("Pause_Btn.png");
    pause->setScale(hud);
    Place(pause.get(), PAUSE_BTN_POS);
    Pause_Btn = addChild(std::move(pause));

    auto back = engine::Sprite::create("Main_Back.png");
    back->setScale(hud);
    Place(back.get(), BACK_BTN_POS);
    Back_Btn = addChild(std::move(back));

    // The items belong to the picture, under the header and footer when
    // zoomed; a found one leaves it for its flight above its name.
    for (int k = 1; k <= ITEMS; ++k) {
        auto name = engine::Label::create("", GAME_FONT, HUD_FONT_SIZE);
        name->setScale(hud);
        name->setTextColor(NAME_COLOUR);
        Obj_Name[k - 1] = addChild(std::move(name));

        auto item = engine::Sprite::create(Level_Item_File(Level, k));
        item->setScale(hud);
        Obj_Sprite[k - 1] = Picture->addChild(std::move(item));
    }

    // Slot s lists item s first; item s+5 waits, unseen, in the same place.
    for (int k = SLOTS; k < ITEMS; ++k) Obj_Name[k]->setOpacity(0);
    for (int s = 0; s < SLOTS; ++s) {
        Obj_Name[s]->setPosition(Design_Pos(SLOT_X[s], SLOT_NAME_Y));
        Obj_Name[s + SLOTS]->setPosition(Design_Pos(SLOT_X[s], SLOT_NAME_Y));
    }
}

void Game_Play3::Set_Items() {
    using namespace Play_Layout;
    // The level's names and item positions; any other number keeps empty
    // names and items at the origin.
    if (const Level_Entry* entry = Level_Catalogue(Level)) {
        for (int k = 0; k < ITEMS; ++k) Obj_Name[k]->setString(entry->Items[k].Display_Name);
        for (int k = 0; k < ITEMS; ++k)
            Obj_Sprite[k]->setPosition(Level_Item_Screen_Pos(entry->Items[k], SCALE_X, SCALE_Y));
    }

    // The hint's star waits off the picture; the dimmer waits at scale 0.
    // With reduced motion the circling stars are a still ring.
    std::unique_ptr<engine::Node> marker;
    if (is_Reduced_Motion)
        marker = Still_Star_Ring();
    else
        marker = engine::ParticleSystem::create("StarRoundParticle.plist");
    marker->setScale(SCALE_XY);
    marker->setPosition(PARKED, PARKED);
    Hint_Particle = Picture->addChild(std::move(marker), HINT_PARTICLE_Z);

    Set_View();
    Black_Layer = Add_Dimmer(*this);
}
