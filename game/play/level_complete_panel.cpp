// The level-complete panel's board, its star and gift animations, and its
// two buttons.
#include "game/play/level_complete_panel.hpp"

#include <initializer_list>
#include <vector>

#include "engine/action/action.hpp"
#include "engine/scene/director.hpp"
#include "game/app/globals.hpp"
#include "game/app/store_keys.hpp"
#include "game/ui/board_children.hpp"
#include "game/ui/board_row.hpp"
#include "game/ui/sound_effects.hpp"
#include "game/ui/str_format.hpp"

namespace {

// Children in the board's own unscaled coordinates, in adding order.
constexpr const char* LC_BOARD_IMAGE = "LC_NewBoardG.png";
constexpr Board_Row LC_RIBBON = {"lvl_completed.png", 400, 562};
constexpr Board_Row LC_STAR_BACK = {"3_star_blank.png", 410, 470};
constexpr const char* LC_STAR_IMAGE = "fil_star.png";
constexpr float LC_STAR_X[3] = {310, 410, 510};
constexpr float LC_STAR_Y = 470;
constexpr Board_Row LC_SCORE_BACK = {"number_background_.png", 168, 136};
constexpr Board_Row LC_SCORE = {"100000", 168, 133};  // replaced when the panel opens
constexpr float LC_SCORE_SIZE = 30;
constexpr Board_Row LC_GIFT_TEXT = {"You have earned 1 new Gift!", 400, 370};
constexpr float LC_GIFT_TEXT_SIZE = 35;
constexpr engine::Color3B LC_GIFT_COLOUR = {84, 30, 3};
constexpr Board_Row LC_CLAIM = {"congratulations_title.png", 550, 215};
constexpr Board_Row LC_NEXT = {"level_next.png", 550, 90};
constexpr Board_Row LC_GIFT_BOX = {"LC_NewGift.png", 205, 170};
// Once the gift is claimed the next button takes its place, pulsing.
constexpr const char* LC_NEXT_CLAIMED_IMAGE = "LC_NewNext.png";
constexpr float LC_NEXT_CLAIMED_Y = 145;
constexpr const char* LC_GIFT_CLAIMED_TEXT = "You have Earned 1 Normal Hint";

// Wide screens get a smaller board.
constexpr float WIDE_BOARD_FACTOR = 0.9f;

// Opacity 254 marks the gift as claimed while looking unchanged.
constexpr std::uint8_t GIFT_UNCLAIMED = 255;
constexpr std::uint8_t GIFT_CLAIMED = 254;
constexpr float CLAIM_SHRINK_SECONDS = 0.1f;
// The endless pulses and the wiggle are slow enough to look the same at
// half the frames, and the panel stays open as long as the player likes.
constexpr float LOOP_FRAME_RATE = 30;

engine::ActionPtr Pulse(float low, float seconds) {
    return engine::repeatForever(engine::sequence(engine::scaleTo(seconds, low), engine::scaleTo(seconds, 1.0f)));
}

engine::ActionPtr Gift_Wiggle() {
    // 2.8 s a cycle: grow, three wiggles that add up to no turn, shrink back.
    std::vector<engine::ActionPtr> steps;
    steps.push_back(engine::scaleTo(0.5f, 1.1f));
    for (int i = 0; i < 3; ++i) {
        steps.push_back(engine::rotateBy(0.15f, -5.0f));
        steps.push_back(engine::rotateBy(0.3f, 10.0f));
        steps.push_back(engine::rotateBy(0.15f, -5.0f));
    }
    steps.push_back(engine::scaleTo(0.5f, 1.0f));
    return engine::repeatForever(engine::sequence(std::move(steps)));
}

// How the stars fill, by rating: when each starts and how long it grows.
struct Star_Fill {
    float Delay[3];
    float Seconds;
};
constexpr Star_Fill STAR_FILL[3] = {{{0.0f}, 0.3f}, {{0.0f, 0.2f}, 0.3f}, {{0.0f, 0.5f, 1.0f}, 0.5f}};

}  // namespace

Level_Complete_Panel::Level_Complete_Panel(engine::Scene& scene, engine::Sprite& dimmer, const bool& touch_lock,
                                           Actions actions)
    : Play_Scene_Panel(scene, dimmer, LC_BOARD_IMAGE), Touch_Lock(touch_lock) {
    Lc_Ribbon = Add_Board_Sprite(Board, LC_RIBBON);
    Lc_Ribbon->setVisible(false);
    Lc_Star_Back = Add_Board_Sprite(Board, LC_STAR_BACK);
    for (int i = 0; i < 3; ++i) {
        Lc_Star[i] = Add_Board_Sprite(Board, {LC_STAR_IMAGE, LC_STAR_X[i], LC_STAR_Y});
        Lc_Star[i]->setScale(0.0f);
    }
    Lc_Score_Back = Add_Board_Sprite(Board, LC_SCORE_BACK);
    Lc_Score_Back->setOpacity(0);
    Lc_Score_Label = Add_Board_Label(Board, LC_SCORE, LC_SCORE_SIZE, engine::Color3B::white());
    Lc_Gift_Label = Add_Board_Label(Board, LC_GIFT_TEXT, LC_GIFT_TEXT_SIZE, LC_GIFT_COLOUR);
    Lc_Claim_Btn = Add_Board_Sprite(Board, LC_CLAIM);
    Lc_Next_Btn = Add_Board_Sprite(Board, LC_NEXT);
    Lc_Gift_Box = Add_Board_Sprite(Board, LC_GIFT_BOX);

    // The gift is the claim button and the box alike, and only while unclaimed.
    // It has no press of its own: its claim button pulses already.
    const auto gift_open = [this] { return Lc_Gift_Box->opacity() == GIFT_UNCLAIMED && !Touch_Lock; };
    auto gift = [on_gift = std::move(actions.On_Gift)] {
        click_Sound();
        on_gift();
    };
    Taps = {
        Pressing(Lc_Next_Btn, std::move(actions.On_Next)),
        {Lc_Claim_Btn, gift, gift_open},
        {Lc_Gift_Box, gift, gift_open},
    };

    // They run from the start, unseen while the board is at scale 0; with
    // reduced motion the two stand still.
    if (is_Reduced_Motion) return;
    Lc_Claim_Btn->runAction(Pulse(1.1f, 0.5f));
    Lc_Gift_Box->runAction(Gift_Wiggle());
    const std::initializer_list<engine::Node*> looping = {Lc_Claim_Btn, Lc_Gift_Box, Lc_Next_Btn, Lc_Gift_Label};
    for (engine::Node* node : looping) node->setLoopFrameRate(LOOP_FRAME_RATE);
}

void Level_Complete_Panel::Show(std::function<void(engine::Node*)> grown) {
    auto& store = engine::Director::instance().store();
    MUSIC2 = store.getInteger(Store_Key::MUSIC2);
    if (MUSIC2 == 1) Play_Effect("level_complete_sound.mp3");
    // The total over all levels.
    FINAL_SCORE = store.getInteger(Store_Key::SCORE);
    Lc_Score_Label->setString(Str_Format("%02d", FINAL_SCORE));
    Open(is_Iphone ? SCALE_XY * WIDE_BOARD_FACTOR : SCALE_XY, std::move(grown));
}

void Level_Complete_Panel::Show_Stars(int stars) {
    if (stars < 1 || stars > 3) return;
    const Star_Fill& fill = STAR_FILL[stars - 1];
    if (stars == 3) Lc_Ribbon->setVisible(true);
    for (int i = 0; i < stars; ++i) {
        // With reduced motion a star fades in at its size, on the same beat.
        if (is_Reduced_Motion) {
            Lc_Star[i]->setScale(1.0f);
            Lc_Star[i]->setOpacity(0);
        }
        auto grow = is_Reduced_Motion ? engine::fadeTo(fill.Seconds, 255) : engine::scaleTo(fill.Seconds, 1.0f);
        if (fill.Delay[i] > 0) grow = engine::sequence(engine::delayTime(fill.Delay[i]), std::move(grow));
        Lc_Star[i]->runAction(std::move(grow));
    }
}

void Level_Complete_Panel::Start_Claim(std::function<void()> awarded) {
    Lc_Claim_Btn->stopAllActions();
    if (is_Reduced_Motion) {
        // Faded out, it is gone as a shrunk one is: at scale 0.
        Lc_Claim_Btn->runAction(engine::sequence(engine::fadeTo(CLAIM_SHRINK_SECONDS, 0),
                                                 engine::callFuncN([](engine::Node* n) {
                                                     n->setScale(0.0f);
                                                     n->setOpacity(255);
                                                 }),
                                                 engine::callFunc(std::move(awarded))));
        return;
    }
    Lc_Claim_Btn->runAction(
        engine::sequence(engine::scaleTo(CLAIM_SHRINK_SECONDS, 0.0f), engine::callFunc(std::move(awarded))));
}

void Level_Complete_Panel::Show_Claimed() {
    Lc_Gift_Box->setOpacity(GIFT_CLAIMED);
    Lc_Gift_Label->setString(LC_GIFT_CLAIMED_TEXT);
    Lc_Next_Btn->setTexture(LC_NEXT_CLAIMED_IMAGE);
    Lc_Next_Btn->setPosition(LC_NEXT.x, LC_NEXT_CLAIMED_Y);
    if (is_Reduced_Motion) return;
    Lc_Gift_Label->runAction(Pulse(0.9f, 1.0f));
    Lc_Next_Btn->runAction(Pulse(0.9f, 1.0f));
}

const engine::Node* Level_Complete_Panel::Key_Button(engine::Key key) const {
    return key == engine::Key::Enter ? Lc_Next_Btn : nullptr;
}

Focus_Ring::Buttons Level_Complete_Panel::Focus_Buttons() const { return {Lc_Claim_Btn, Lc_Next_Btn}; }
