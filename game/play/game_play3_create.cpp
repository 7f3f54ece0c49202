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
#include "game/levels/level_catalogue.hpp"
#include "game/levels/screen_art.hpp"
#include "game/play/game_play3.hpp"
#include "game/ui/board_open_close.hpp"
#include "game/ui/board_row.hpp"
#include "game/ui/button_press.hpp"
#include "game/ui/screen_sprites.hpp"
#include "game/ui/sound_effects.hpp"
#include "game/ui/still_marker.hpp"
#include "game/ui/str_format.hpp"
#include "game/ui/switch_volumes.hpp"

namespace {

// The HUD in the design frame, in adding (drawing) order. Header and footer
// stretch with the screen as the picture does, so the three fill it exactly;
// the rest is drawn at the HUD scale.
constexpr Board_Row HEADER = {"Play_Header.png", 512, 721};
constexpr Board_Row FOOTER = {"Play_Footer.png", 512, 57};
// The plates behind the level number, the countdown and the score.
constexpr Board_Row PLATE[3] = {{"Play_Panel1.png", 260, 723},
                                {"Play_Panel2.png", 476, 723},
                                {"Play_Panel3.png", 705, 723}};
// The read-outs, each on its plate; their texts are formed.
constexpr Board_Row LEVEL_READOUT = {nullptr, 256, 720};  // on plate 1
constexpr Board_Row TIMER_READOUT = {nullptr, 500, 720};  // on plate 2
constexpr Board_Row SCORE_READOUT = {nullptr, 710, 720};  // on plate 3
// Each name slot's back, and the "Done" that shows where its name stood
// (at Play_Layout's SLOT_X, SLOT_BACK_Y and SLOT_NAME_Y).
constexpr const char* SLOT_BACK_IMAGE = "obj_pannel.png";
constexpr const char* SLOT_DONE_TEXT = "Done";
constexpr Board_Row HINT_BTN = {"Hint_Btn1.png", 54, 57};
constexpr Board_Row HINT_BADGE = {"hint_panel.png", 53, 22};
constexpr Board_Row HINT_COUNT = {nullptr, 53, 20};  // the normal hints left
constexpr Board_Row PAUSE_BTN = {"Pause_Btn.png", 938, 722};
constexpr Board_Row BACK_BTN = {"Main_Back.png", 62, 722};
constexpr float HUD_FONT_SIZE = 28;
constexpr float HINT_COUNT_FONT_SIZE = 20;
constexpr engine::Color3B NAME_COLOUR = {84, 30, 3};
constexpr int HINT_PARTICLE_Z = 200;

/// A HUD picture at its row's design place, drawn at `scale`.
engine::Sprite* Add_Hud_Sprite(engine::Scene& scene, const Board_Row& row, float scale) {
    return Add_Sprite(scene, row.image, {row.x, row.y}, scale);
}

/// Header and footer: at their row's design place, stretched to the screen.
engine::Sprite* Add_Stretched(engine::Scene& scene, const Board_Row& row) {
    engine::Sprite* sprite = Add_Hud_Sprite(scene, row, 1);
    sprite->setScale(SCALE_X, SCALE_Y);
    return sprite;
}

/// A HUD text in the game's font at `size` points, coloured, drawn at
/// `scale`; where it goes is the caller's.
engine::Label* Add_Hud_Label(engine::Scene& scene, const std::string& text, float size, engine::Color3B colour,
                             float scale) {
    auto label = engine::Label::create(text, GAME_FONT, size);
    label->setScale(scale);
    label->setTextColor(colour);
    return scene.addChild(std::move(label));
}

/// A read-out at its design place on its plate: the step from the plate's
/// centre scales with the plate (not with the screen's width), so label and
/// plate stay together on every aspect; at 4:3 it is the design place.
engine::Label* On_Plate(engine::Label* label, const engine::Node* plate, const Board_Row& plate_at,
                        const Board_Row& label_at, float hud) {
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
            if (const Play_Scene_Panel* open = Open_Panel()) return open->Focus_Buttons();
            if (!is_Playing) return {};
            return {Hint_Btn, Pause_Btn, Back_Btn};  // the hint first: the one used most
        },
        [this]() -> const engine::Node* {
            const Play_Scene_Panel* open = Open_Panel();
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

    // The level's picture, stretched to fill the screen as header and footer do.
    auto bg = engine::Sprite::create(Level_Bg_File(Level));
    bg->setScale(SCALE_X, SCALE_Y);
    bg->setPosition(visible.width / 2, visible.height / 2);
    Level_Bg = Picture->addChild(std::move(bg));

    Play_Header = Add_Stretched(*this, HEADER);
    Play_Footer = Add_Stretched(*this, FOOTER);
    for (int i = 0; i < 3; ++i) Play_Panel[i] = Add_Hud_Sprite(*this, PLATE[i], hud);

    const engine::Color3B white = engine::Color3B::white();
    Level_Label = On_Plate(Add_Hud_Label(*this, Str_Format("LEVEL : %02d", Level), HUD_FONT_SIZE, white, hud),
                           Play_Panel[0], PLATE[0], LEVEL_READOUT, hud);
    FINAL_SCORE = store.getInteger(Store_Key::SCORE);
    Score_Label = On_Plate(Add_Hud_Label(*this, Str_Format("Score : %02d", FINAL_SCORE), HUD_FONT_SIZE, white, hud),
                           Play_Panel[2], PLATE[2], SCORE_READOUT, hud);
    Timer_Label =
        On_Plate(Add_Hud_Label(*this, Str_Format("%02d:%02d", Timer_Min, Timer_Sec), HUD_FONT_SIZE, white, hud),
                 Play_Panel[1], PLATE[1], TIMER_READOUT, hud);

    // The slots' backs and their hidden "Done" labels.
    for (int s = 0; s < SLOTS; ++s) {
        Obj_Panel[s] = Add_Hud_Sprite(*this, {SLOT_BACK_IMAGE, SLOT_X[s], SLOT_BACK_Y}, hud);
        Done_Label[s] = Add_Hud_Label(*this, SLOT_DONE_TEXT, HUD_FONT_SIZE, engine::Color3B::green(), hud);
        Done_Label[s]->setPosition(Design_Pos(SLOT_X[s], SLOT_NAME_Y));
        Done_Label[s]->setOpacity(0);
    }

    // Hint mirrors; the button, its badge and the count of normal hints.
    Normal_Hints = store.getInteger(Store_Key::NHINTS);
    Selected_Hints = store.getInteger(Store_Key::SHINTS);
    Flash_Hints = store.getInteger(Store_Key::FHINTS);
    Hint_Btn = Add_Hud_Sprite(*this, HINT_BTN, hud);
    Hint_Panel = Add_Hud_Sprite(*this, HINT_BADGE, hud);
    Hint_Count_Label = Add_Hud_Label(*this, Str_Format("%02d", Normal_Hints), HINT_COUNT_FONT_SIZE, NAME_COLOUR, hud);
    Hint_Count_Label->setPosition(Design_Pos(HINT_COUNT.x, HINT_COUNT.y));

    Pause_Btn = Add_Hud_Sprite(*this, PAUSE_BTN, hud);
    Back_Btn = Add_Hud_Sprite(*this, BACK_BTN, hud);

    // The items belong to the picture, under the header and footer when
    // zoomed; a found one leaves it for its flight above its name.
    for (int k = 1; k <= ITEMS; ++k) {
        Obj_Name[k - 1] = Add_Hud_Label(*this, "", HUD_FONT_SIZE, NAME_COLOUR, hud);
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
