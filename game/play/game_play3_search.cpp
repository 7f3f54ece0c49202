// Item search and scoring: a tap on a listed item finds it (+100, it flies
// into its slot, the slot moves on to its second name or "Done"); a tap in
// the picture that finds nothing costs 50. Points land when the pop-up
// reaches the score read-out.
#include "engine/action/action.hpp"
#include "engine/base/saturating.hpp"
#include "engine/scene/director.hpp"
#include "game/app/globals.hpp"
#include "game/app/scaling.hpp"
#include "game/app/store_keys.hpp"
#include "game/levels/level_catalogue.hpp"
#include "game/play/game_play3.hpp"
#include "game/play/play_rules.hpp"
#include "game/ui/button_hit.hpp"
#include "game/ui/sound_effects.hpp"
#include "game/ui/still_marker.hpp"
#include "game/ui/str_format.hpp"

namespace {

// The band of the picture where a tap that finds nothing counts as a miss
// (design y, both bounds excluded): the header and footer are not picture.
constexpr float MISS_BAND_LOW = 170;
constexpr float MISS_BAND_HIGH = 650;

constexpr int FIND_PARTICLE_Z = 500;
// A found item flies above the names and the footer, under the burst.
constexpr int FLYING_ITEM_Z = 400;

// A found item flies to its name, shrinks, then fades.
constexpr float FLY_SECONDS = 0.5f;
constexpr float SHRINK_SECONDS = 0.2f;
constexpr float SHRINK_FACTOR = 0.1f;  // times SCALE_XY
constexpr float ITEM_FADE_SECONDS = 0.5f;
// With reduced motion the item shows in its slot at this part of its size
// in the picture, and the burst's still ring fades over the burst's life.
constexpr float SLOT_ITEM_FACTOR = 0.6f;
constexpr float FIND_MARK_SECONDS = 0.8f;
// Its name fades after the item has arrived; the slot's next text shows at 1.2 s.
constexpr float NAME_WAIT_SECONDS = 0.7f;
constexpr float NAME_FADE_SECONDS = 0.2f;
constexpr float NEXT_NAME_SECONDS = 1.2f;

// Score pop-up: flies next to the score read-out, then fades.
constexpr float POPUP_FONT_SIZE = 22;
constexpr float POPUP_TARGET_X = 752;
constexpr float POPUP_TARGET_Y = 718;
constexpr float POPUP_FLY_SECONDS = 0.5f;
constexpr float POPUP_FADE_SECONDS = 0.2f;

}  // namespace

bool Game_Play3::Is_Findable(int k) const { return Obj_Name[k - 1]->opacity() == 255 && Obj_Found[k - 1] == 0; }

bool Game_Play3::All_Found() const {
    for (int found : Obj_Found)
        if (found == 0) return false;
    return true;
}

void Game_Play3::Picture_Touch(engine::Vec2 picture, engine::Vec2 screen) {
    // Judged on the picture, whatever the zoom: the same picture point finds
    // the same item or makes the same miss at every zoom. Lowest number wins
    // where findable items overlap; an item that can't be found (not listed
    // yet, or already found and still flying) is passed over.
    for (int k = 1; k <= Play_Layout::ITEMS; ++k) {
        if (Is_Findable(k) && Is_Hit(Obj_Sprite[k - 1], picture)) {
            Find_Item(k);
            return;
        }
    }
    if (picture.y > SCALE_Y * MISS_BAND_LOW && picture.y < SCALE_Y * MISS_BAND_HIGH) Miss(screen);
}

void Game_Play3::Find_Item(int k) {
    using namespace Play_Layout;
    Obj_Found[k - 1] = 1;

    // The item leaves the picture where the player saw it: a twin at its
    // place and size on screen takes the flight above the footer.
    engine::Sprite* seen = Obj_Sprite[k - 1];
    const engine::Vec2 at = On_Screen(seen);
    const float unzoomed = seen->scaleX();  // `seen` goes below
    auto twin = engine::Sprite::create(Level_Item_File(Level, k));
    twin->setScale(seen->scaleX() * View.Zoom(), seen->scaleY() * View.Zoom());
    twin->setPosition(at);
    engine::Sprite* item = addChild(std::move(twin), FLYING_ITEM_Z);
    Obj_Sprite[k - 1] = item;
    seen->removeFromParent();

    Add_Find_Burst(at);

    // Any find uses up the hint shown, whichever item it marked.
    is_Hint_Pending = false;
    Hint_Particle->setPosition(PARKED, PARKED);

    right_Sound();

    Score_Pluse(Add_Score_Popup(FIND_POINTS, at));
    Place_Hint_Marker();

    if (is_Reduced_Motion) {
        // It fades where it was, shows in its slot as its name fades, and
        // fades there, in the time of the flight.
        const engine::Vec2 slot = Obj_Name[k - 1]->position();
        const float slot_scale = unzoomed * SLOT_ITEM_FACTOR;
        item->runAction(engine::sequence(engine::fadeTo(FLY_SECONDS, 0),
                                         engine::callFuncN([slot, slot_scale](engine::Node* n) {
                                             n->setPosition(slot);
                                             n->setScale(slot_scale);
                                         }),
                                         engine::fadeTo(SHRINK_SECONDS, 255), engine::fadeTo(ITEM_FADE_SECONDS, 0)));
    } else {
        item->runAction(engine::sequence(engine::moveTo(FLY_SECONDS, Obj_Name[k - 1]->position()),
                                         engine::scaleBy(SHRINK_SECONDS, SCALE_XY * SHRINK_FACTOR),
                                         engine::fadeTo(ITEM_FADE_SECONDS, 0)));
    }
    Obj_Name[k - 1]->runAction(
        engine::sequence(engine::delayTime(NAME_WAIT_SECONDS), engine::fadeTo(NAME_FADE_SECONDS, 0)));

    if (k <= SLOTS) {
        Obj_Name[k - 1 + SLOTS]->runAction(
            engine::sequence(engine::delayTime(NEXT_NAME_SECONDS), engine::fadeTo(0.0f, 255)));
    } else {
        Done_Label[k - 1 - SLOTS]->runAction(engine::sequence(engine::delayTime(NEXT_NAME_SECONDS),
                                                              engine::fadeTo(0.0f, 255),
                                                              engine::callFunc([this] { Completion_Check(); })));
    }
}

void Game_Play3::Add_Find_Burst(engine::Vec2 at) {
    if (is_Reduced_Motion) {
        // A ring of still stars that fades in the burst's time.
        auto ring = Still_Star_Ring();
        ring->setScale(SCALE_XY);
        ring->setPosition(at);
        engine::Node* mark = addChild(std::move(ring), FIND_PARTICLE_Z);
        mark->runAction(engine::sequence(engine::fadeTo(FIND_MARK_SECONDS, 0),
                                         engine::callFuncN([](engine::Node* n) { n->removeFromParent(); })));
        return;
    }
    auto burst = engine::ParticleSystem::create("dressParticle.plist");
    burst->setScale(SCALE_XY);
    burst->setPosition(at);
    addChild(std::move(burst), FIND_PARTICLE_Z);
}

void Game_Play3::Miss(engine::Vec2 screen) {
    MUSIC2 = D().store().getInteger(Store_Key::MUSIC2);
    if (MUSIC2 == 1) Play_Effect("wrong.mp3");
    Score_Minuse(Add_Score_Popup(MISS_POINTS, screen));
}

engine::Label* Game_Play3::Add_Score_Popup(const Play_Points& points, engine::Vec2 at) {
    auto popup = engine::Label::create(points.Popup_Text, GAME_FONT, POPUP_FONT_SIZE);
    popup->setTextColor(points.Popup_Colour);
    popup->setScale(SCALE_XY);
    popup->setPosition(at);
    return addChild(std::move(popup));
}

void Game_Play3::Score_Pluse(engine::Label* popup) { Run_Score_Popup(popup, FIND_POINTS.Value); }

void Game_Play3::Score_Minuse(engine::Label* popup) { Run_Score_Popup(popup, MISS_POINTS.Value); }

void Game_Play3::Run_Score_Popup(engine::Label* popup, int delta) {
    const std::size_t index = Score_Popups.size();
    Score_Popups.push_back({popup, delta, false});
    // The label stays in the scene, transparent, once it has delivered.
    // With reduced motion it stays where the tap was for the flight's time.
    auto fly = is_Reduced_Motion ? engine::delayTime(POPUP_FLY_SECONDS)
                                 : engine::moveTo(POPUP_FLY_SECONDS, Design_Pos(POPUP_TARGET_X, POPUP_TARGET_Y));
    popup->runAction(
        engine::sequence(std::move(fly), engine::fadeTo(POPUP_FADE_SECONDS, 0), engine::callFunc([this, index] {
                             Score_Popup& pending = Score_Popups[index];
                             if (pending.Booked) return;
                             pending.Booked = true;
                             Add_Points(pending.Delta);
                         })));
}

void Game_Play3::Add_Points(int delta) {
    auto& store = D().store();
    // Saturating: a store may hold a score at the end of the range.
    Level_Score = engine::saturatingAdd(Level_Score, delta);
    FINAL_SCORE = engine::saturatingAdd(FINAL_SCORE, delta);
    store.setInteger(Store_Key::SCORE, FINAL_SCORE);
    store.flush();
    FINAL_SCORE = store.getInteger(Store_Key::SCORE);
    Score_Label->setString(Str_Format("Score : %02d", FINAL_SCORE));
}

void Game_Play3::Settle_Score_Popups() {
    // A scene left within 0.2 s of a tap would be destroyed before the
    // pop-up lands; the points already earned or lost still count.
    for (Score_Popup& pending : Score_Popups) {
        if (pending.Booked) continue;
        pending.Booked = true;
        pending.Label->stopAllActions();
        pending.Label->setOpacity(0);
        Add_Points(pending.Delta);
    }
}

void Game_Play3::right_Sound() {
    MUSIC2 = D().store().getInteger(Store_Key::MUSIC2);
    if (MUSIC2 == 1) Play_Effect("rightEffect.mp3");
}
