// Level completion: the check after each "Done", what opening the
// level-complete panel records (completion, the next level, the best
// stars), the star rating, the gift claimed through a rewarded video, and
// the next button. The panel itself is level_complete_panel.cpp.
#include "engine/base/saturating.hpp"
#include "engine/scene/director.hpp"
#include "game/ads/reward_video.hpp"
#include "game/app/globals.hpp"
#include "game/app/scaling.hpp"
#include "game/app/store_keys.hpp"
#include "game/levels/level_catalogue.hpp"
#include "game/menus/bunch_screen.hpp"
#include "game/play/game_play3.hpp"
#include "game/ui/str_format.hpp"

namespace {

// The panel opens 0.7 s after the last "Done".
constexpr float SHOW_LC_DELAY = 0.7f;

// Star bands on the attempt's points.
constexpr int TWO_STAR_MIN = 500;
constexpr int THREE_STAR_MIN = 701;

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
    Pause->Shrink_Away();
}

// --- level-complete panel ----------------------------------------------------------

void Game_Play3::Set_Lc_Panel() {
    Level_Complete_Panel::Actions act;
    act.On_Next = [this] { Next_Level(); };
    act.On_Gift = [this] { Claim_Gift(); };
    Level_Complete = std::make_unique<Level_Complete_Panel>(*this, *Black_Layer, is_Touch_Lock, std::move(act));
}

void Game_Play3::Show_Lc_Panel(float dt) {
    (void)dt;
    auto& store = D().store();
    Defalut_Level = store.getInteger(Store_Key::DEFAULT_LEVEL);
    is_Playing = false;
    is_Lc_Shown = true;
    is_Star_Due = true;
    Stop_Timer();
    Level_Complete->Show([this](engine::Node* board) { Calculate_Star(board); });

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

namespace {

int Stars_For(int score) { return score >= THREE_STAR_MIN ? 3 : score >= TWO_STAR_MIN ? 2 : 1; }

}  // namespace

void Game_Play3::Calculate_Star(engine::Node* board) {
    (void)board;
    const int stars = Stars_For(Level_Score);
    D().log().debugf("%d Star", stars);
    Level_Complete->Show_Stars(stars);
    Book_Stars(stars);
}

void Game_Play3::Book_Stars(int stars) {
    if (is_Star_Booked) return;
    is_Star_Booked = true;
    // The stored rating is the best ever reached.
    auto& store = D().store();
    const std::string key = Store_Key::Lvl_Star(Level);
    if (store.getInteger(key) < stars) {
        store.setInteger(key, stars);
        store.flush();
    }
}

void Game_Play3::onQuit() {
    // A scene change lets both land (the scene runs on through the fade);
    // a quit ends the scene at once.
    Settle_Score_Popups();
    if (is_Star_Due) Book_Stars(Stars_For(Level_Score));
}

void Game_Play3::Next_Level() {
    // Pressed while the board still grows, the rating still lands on this
    // level: the scene runs on through the fade, longer than the growth.
    Stop_Play();
    if (Level == LEVEL_COUNT) {
        Leave_To(&Bunch_Screen::createScene);
    } else {
        Play_Level(Level + 1);
    }
}

void Game_Play3::Claim_Gift() {
    Stop_Play();
    is_HINTS_TYPE1 = HINTS_TYPE_GIFT;
    // The hint is granted as the video starts, whether or not it is
    // watched to the end.
    Rewarded_Video_Request([this] { Before_Show([this] { Level_Complete->Start_Claim([this] { Gift_Award(); }); }); });
}

void Game_Play3::Gift_Award() {
    auto& store = D().store();
    Level_Complete->Show_Claimed();
    if (is_HINTS_TYPE1 == HINTS_TYPE_GIFT) {
        Normal_Hints = engine::saturatingAdd(store.getInteger(Store_Key::NHINTS), 1);
        store.setInteger(Store_Key::NHINTS, Normal_Hints);
        store.flush();
    }
    Hint_Count_Label->setString(Str_Format("%02d", Normal_Hints));
}
