// Level completion: the check after each "Done", the level-complete panel,
// the star rating with the best-stars record, the gift hint claimed through
// a rewarded video, and the next button.
#include <cstdint>

#include "engine/action/action.hpp"
#include "engine/base/saturating.hpp"
#include "engine/scene/director.hpp"
#include "game/ads/reward_video.hpp"
#include "game/app/globals.hpp"
#include "game/app/scaling.hpp"
#include "game/app/store_keys.hpp"
#include "game/menus/bunch_screen.hpp"
#include "game/menus/menu_common.hpp"
#include "game/play/game_play3.hpp"
#include "game/play/level_catalogue.hpp"

namespace {

// Level-complete panel children, in the board's own unscaled coordinates,
// in adding order.
constexpr const char* LC_BOARD_IMAGE = "LC_NewBoardG.png";
struct Lc_Spot {
    const char* content;  // image, or the label's first text
    float x, y;
};
constexpr Lc_Spot LC_RIBBON = {"lvl_completed.png", 400, 562};
constexpr Lc_Spot LC_STAR_BACK = {"3_star_blank.png", 410, 470};
constexpr const char* LC_STAR_IMAGE = "fil_star.png";
constexpr float LC_STAR_X[3] = {310, 410, 510};
constexpr float LC_STAR_Y = 470;
constexpr Lc_Spot LC_SCORE_BACK = {"number_background_.png", 168, 136};
constexpr Lc_Spot LC_SCORE = {"100000", 168, 133};  // replaced when the panel opens
constexpr float LC_SCORE_SIZE = 30;
constexpr Lc_Spot LC_GIFT_TEXT = {"You have earned 1 new Gift!", 400, 370};
constexpr float LC_GIFT_TEXT_SIZE = 35;
constexpr engine::Color3B LC_GIFT_COLOUR = {84, 30, 3};
constexpr Lc_Spot LC_CLAIM = {"congratulations_title.png", 550, 215};
constexpr Lc_Spot LC_NEXT = {"level_next.png", 550, 90};
constexpr Lc_Spot LC_GIFT_BOX = {"LC_NewGift.png", 205, 170};
// Once the gift is claimed the next button takes its place, pulsing.
constexpr const char* LC_NEXT_CLAIMED_IMAGE = "LC_NewNext.png";
constexpr float LC_NEXT_CLAIMED_Y = 145;
constexpr const char* LC_GIFT_CLAIMED_TEXT = "You have Earned 1 Normal Hint";

// The panel opens 0.7 s after the last "Done"; wide screens get a smaller board.
constexpr float SHOW_LC_DELAY = 0.7f;
constexpr float WIDE_BOARD_FACTOR = 0.9f;

// Opacity 254 marks the gift as claimed while looking unchanged.
constexpr std::uint8_t GIFT_UNCLAIMED = 255;
constexpr std::uint8_t GIFT_CLAIMED = 254;
constexpr float CLAIM_SHRINK_SECONDS = 0.1f;

// Star bands on the attempt's points.
constexpr int TWO_STAR_MIN = 500;
constexpr int THREE_STAR_MIN = 701;

engine::Director& D() { return engine::Director::instance(); }

engine::Sprite* Add_Lc_Sprite(engine::Node* board, const char* image, float x, float y) {
    auto sprite = engine::Sprite::create(image);
    sprite->setPosition(x, y);
    return board->addChild(std::move(sprite));
}

engine::Label* Add_Lc_Label(engine::Node* board, const Lc_Spot& spot, float size, engine::Color3B colour) {
    auto label = engine::Label::create(spot.content, GAME_FONT, size);
    label->setTextColor(colour);
    label->setPosition(spot.x, spot.y);
    return board->addChild(std::move(label));
}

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

}  // namespace

// --- completion ------------------------------------------------------------------

void Game_Play3::Completion_Check() {
    for (engine::Label* done : Done_Label)
        if (done->opacity() != 255) return;
    if (is_Lc_Shown) return;  // two slots finishing in one frame: one panel
    is_Playing = false;
    is_Lc_Shown = true;
    Close_Pause_For_Complete();
    scheduleOnce([this](float dt) { Show_Lc_Panel(dt); }, SHOW_LC_DELAY, "Show_Lc_Panel");
}

void Game_Play3::Close_Pause_For_Complete() {
    // Pause pressed after the last find: its buttons stop working once the
    // level completes, so the board closes rather than linger under the
    // level-complete panel. It does not restart the countdown.
    if (!is_Pause_Shown) return;
    is_Pause_Shown = false;
    Pause_Board->stopAllActions();
    Pause_Board->runAction(engine::easeBackIn(engine::scaleTo(Play_Layout::PANEL_SECONDS, 0.0f)));
}

// --- level-complete panel ----------------------------------------------------------

void Game_Play3::Set_Lc_Panel() {
    using namespace Play_Layout;
    Lc_Board = Add_Panel_Board(LC_BOARD_IMAGE);

    Lc_Ribbon = Add_Lc_Sprite(Lc_Board, LC_RIBBON.content, LC_RIBBON.x, LC_RIBBON.y);
    Lc_Ribbon->setVisible(false);
    Lc_Star_Back = Add_Lc_Sprite(Lc_Board, LC_STAR_BACK.content, LC_STAR_BACK.x, LC_STAR_BACK.y);
    for (int i = 0; i < 3; ++i) {
        Lc_Star[i] = Add_Lc_Sprite(Lc_Board, LC_STAR_IMAGE, LC_STAR_X[i], LC_STAR_Y);
        Lc_Star[i]->setScale(0.0f);
    }
    Lc_Score_Back = Add_Lc_Sprite(Lc_Board, LC_SCORE_BACK.content, LC_SCORE_BACK.x, LC_SCORE_BACK.y);
    Lc_Score_Back->setOpacity(0);
    Lc_Score_Label = Add_Lc_Label(Lc_Board, LC_SCORE, LC_SCORE_SIZE, engine::Color3B::white());
    Lc_Gift_Label = Add_Lc_Label(Lc_Board, LC_GIFT_TEXT, LC_GIFT_TEXT_SIZE, LC_GIFT_COLOUR);
    Lc_Claim_Btn = Add_Lc_Sprite(Lc_Board, LC_CLAIM.content, LC_CLAIM.x, LC_CLAIM.y);
    Lc_Next_Btn = Add_Lc_Sprite(Lc_Board, LC_NEXT.content, LC_NEXT.x, LC_NEXT.y);
    Lc_Gift_Box = Add_Lc_Sprite(Lc_Board, LC_GIFT_BOX.content, LC_GIFT_BOX.x, LC_GIFT_BOX.y);

    // They run from the start, unseen while the board is at scale 0.
    Lc_Claim_Btn->runAction(Pulse(1.1f, 0.5f));
    Lc_Gift_Box->runAction(Gift_Wiggle());
}

void Game_Play3::Show_Lc_Panel(float dt) {
    (void)dt;
    auto& store = D().store();
    MUSIC2 = store.getInteger(Store_Key::MUSIC2);
    if (MUSIC2 == 1) Play_Effect("level_complete_sound.mp3");
    Defalut_Level = store.getInteger(Store_Key::DEFAULT_LEVEL);
    is_Playing = false;
    is_Lc_Shown = true;
    Stop_Timer();
    Show_Black_Layer();

    // The panel shows the total over all levels.
    FINAL_SCORE = store.getInteger(Store_Key::SCORE);
    Lc_Score_Label->setString(Str_Format("%02d", FINAL_SCORE));

    const float board_scale = is_Iphone ? SCALE_XY * WIDE_BOARD_FACTOR : SCALE_XY;
    Lc_Board->runAction(
        engine::sequence(engine::easeBackOut(engine::scaleTo(Play_Layout::PANEL_SECONDS, board_scale)),
                         engine::callFuncN([this](engine::Node* board) { Calculate_Star(board); })));

    // A level counts as completed only once the level before it is. The
    // completion and the raised DEFAULT_LEVEL go into one commit, so a kill
    // never keeps one without the other; both are stored before the log line.
    const std::string done_before = Store_Key::Lvl_Completed(Level - 1);
    const std::string done_this = Store_Key::Lvl_Completed(Level);
    const bool record = store.getBool(done_before) && !store.getBool(done_this);
    if (record) store.setBool(done_this, true);

    const bool advance = Defalut_Level == Level;
    if (advance) {
        ++Defalut_Level;
        store.setInteger(Store_Key::DEFAULT_LEVEL, Defalut_Level);
    }
    if (record || advance) store.flush();
    if (advance) D().log().debugf("Defalut_Level=====%d", Defalut_Level);
}

void Game_Play3::Calculate_Star(engine::Node* board) {
    (void)board;
    const int s = Level_Score;
    int stars = 1;
    if (s >= THREE_STAR_MIN) {
        stars = 3;
        D().log().debug("3 Star");
        Lc_Ribbon->setVisible(true);
        Lc_Star[0]->runAction(engine::scaleTo(0.5f, 1.0f));
        Lc_Star[1]->runAction(engine::sequence(engine::delayTime(0.5f), engine::scaleTo(0.5f, 1.0f)));
        Lc_Star[2]->runAction(engine::sequence(engine::delayTime(1.0f), engine::scaleTo(0.5f, 1.0f)));
    } else if (s >= TWO_STAR_MIN) {
        stars = 2;
        D().log().debug("2 Star");
        Lc_Star[0]->runAction(engine::scaleTo(0.3f, 1.0f));
        Lc_Star[1]->runAction(engine::sequence(engine::delayTime(0.2f), engine::scaleTo(0.3f, 1.0f)));
    } else {
        D().log().debug("1 Star");
        Lc_Star[0]->runAction(engine::scaleTo(0.3f, 1.0f));
    }

    // The stored rating is the best ever reached.
    auto& store = D().store();
    const std::string key = Store_Key::Lvl_Star(Level);
    if (store.getInteger(key) < stars) {
        store.setInteger(key, stars);
        store.flush();
    }
}

void Game_Play3::Lc_Panel_Touch(engine::Vec2 world) {
    const std::optional<engine::Vec2> at = Board_Point(Lc_Board, world);
    if (!at) return;
    const engine::Vec2 p = *at;
    if (Is_Hit(Lc_Next_Btn, p)) {
        Stop_Timer();
        click_Sound();
        unscheduleUpdate();
        Press_Panel_Button(Lc_Next_Btn);
        // Next pressed while the board still grows: this scene fades out for
        // 0.5 s, longer than the growth has left, so it still rates itself.
        if (Level == LEVEL_COUNT) {
            Leave_To(&Bunch_Screen::createScene);
        } else {
            Play_Level(Level + 1);
        }
        return;
    }
    const bool on_gift = Is_Hit(Lc_Claim_Btn, p) || Is_Hit(Lc_Gift_Box, p);
    if (on_gift && Lc_Gift_Box->opacity() == GIFT_UNCLAIMED && !is_Touch_Lock) {
        Stop_Timer();
        click_Sound();
        unscheduleUpdate();
        is_HINTS_TYPE1 = HINTS_TYPE_GIFT;
        // The hint is granted as the video starts, whether or not it is
        // watched to the end.
        Rewarded_Video_Request([this] {
            Before_Show([this] {
                Lc_Claim_Btn->stopAllActions();
                Lc_Claim_Btn->runAction(engine::sequence(engine::scaleTo(CLAIM_SHRINK_SECONDS, 0.0f),
                                                         engine::callFunc([this] { Gift_Award(); })));
            });
        });
    }
}

void Game_Play3::Gift_Award() {
    auto& store = D().store();
    Lc_Gift_Box->setOpacity(GIFT_CLAIMED);
    if (is_HINTS_TYPE1 == HINTS_TYPE_GIFT) {
        Normal_Hints = engine::saturatingAdd(store.getInteger(Store_Key::NHINTS), 1);
        store.setInteger(Store_Key::NHINTS, Normal_Hints);
        store.flush();
    }
    Lc_Gift_Label->setString(LC_GIFT_CLAIMED_TEXT);
    Lc_Gift_Label->runAction(Pulse(0.9f, 1.0f));
    Hint_Count_Label->setString(Str_Format("%02d", Normal_Hints));
    Lc_Next_Btn->runAction(Pulse(0.9f, 1.0f));
    Lc_Next_Btn->setTexture(LC_NEXT_CLAIMED_IMAGE);
    Lc_Next_Btn->setPosition(LC_NEXT.x, LC_NEXT_CLAIMED_Y);
}
