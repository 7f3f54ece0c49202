#include "game/ads/listeners.hpp"

#include "engine/base/saturating.hpp"
#include "engine/scene/director.hpp"
#include "game/app/globals.hpp"
#include "game/app/store_keys.hpp"

// --- shared handlers ----------------------------------------------------------

namespace {

/// One more normal hint, stored at once; the mirror is read back from the key.
void Add_Normal_Hint() {
    engine::Store& store = engine::Director::instance().store();
    Normal_Hints = engine::saturatingAdd(store.getInteger(Store_Key::NHINTS), 1);
    store.setInteger(Store_Key::NHINTS, Normal_Hints);
    store.flush();
    Normal_Hints = store.getInteger(Store_Key::NHINTS);
}

}  // namespace

void Menu_Reward() {
    is_Reward_comp = true;
    Add_Normal_Hint();
}

void Play_Reward() {
    is_Reward_comp = true;
    // The level-complete gift (6) granted its hint when the video started.
    if (is_HINTS_TYPE1 == 1) {
        Add_Normal_Hint();
        engine::Director::instance().messageBox().show("You have Earned 1 Normal Hint", "Reward");
    }
}

void Start_Recache_Timer(const void* listener, unsigned installation, const std::string& placement) {
    // The timer belongs to the listener, not to a scene, so it still fires
    // after the scene that installed the listener has gone; its name carries
    // the installation, so the next scene's failures do not restart it.
    engine::Director::instance().scheduler().schedule(
        [placement](float) {
            engine::Director& director = engine::Director::instance();
            director.log().debugf("cache %s again", placement.c_str());
            director.admob().cache(placement);
        },
        listener, "once." + std::to_string(installation), 0.0f, 0, RECACHE_DELAY, false);
}

void Install_Menu_Listeners() {
    engine::Director& director = engine::Director::instance();
    IMListener::Shared().Begin_Installation();
    director.admob().setListener(&IMListener::Shared());
    director.chartboost().setListener(&IMListener1::Shared());
}

void Install_Play_Listeners() {
    engine::Director& director = engine::Director::instance();
    IMListener9::Shared().Begin_Installation();
    director.admob().setListener(&IMListener9::Shared());
    director.chartboost().setListener(&IMListener10::Shared());
}

void Recaching_AdMob_Listener::adViewDidFailToReceiveAdWithError(const std::string& name, const std::string&) {
    Start_Recache_Timer(this, Installation, name);
}

// --- the four listeners ---------------------------------------------------------
// Function-local statics: built on first use, alive for the whole process.

IMListener& IMListener::Shared() {
    static IMListener instance;
    return instance;
}

void IMListener::reward(const std::string&, const std::string&, double) { Menu_Reward(); }

IMListener1& IMListener1::Shared() {
    static IMListener1 instance;
    return instance;
}

bool IMListener1::onChartboostShouldDisplay(const std::string&) { return true; }

void IMListener1::onChartboostReward(const std::string&, int) { Menu_Reward(); }

IMListener9& IMListener9::Shared() {
    static IMListener9 instance;
    return instance;
}

void IMListener9::reward(const std::string&, const std::string&, double) {
    engine::Director::instance().log().debugf("===================%d", is_HINTS_TYPE1);
    Play_Reward();
}

IMListener10& IMListener10::Shared() {
    static IMListener10 instance;
    return instance;
}

bool IMListener10::onChartboostShouldDisplay(const std::string&) { return true; }

void IMListener10::onChartboostReward(const std::string&, int) { Play_Reward(); }
