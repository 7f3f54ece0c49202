/*
 * Puts a rewarded video behind a connectivity check, then tries AdMob before Chartboost and asks
 * for at most one video. A request that finds none ends in a message box.
 */
#include "game/ads/reward_video.hpp"

#include "engine/scene/director.hpp"
#include "game/ads/ad_names.hpp"

bool Is_Connected() {
    engine::Director& director = engine::Director::instance();
    auto is_Connected_Method = director.bridge().findStaticBool("Connectivity", "isConnectedToInternet", "()Z");
    // A missing method counts as offline, so the player gets the connect message.
    if (!is_Connected_Method) return false;
    bool connected = is_Connected_Method();
    director.log().debugf("is connected: %d", connected ? 1 : 0);
    return connected;
}

void Rewarded_Video_Request(const std::function<void()>& before_show) {
    engine::Director& director = engine::Director::instance();
    if (!Is_Connected()) {
        director.messageBox().show("Please Connect to Internet", "Connect");
        return;
    }
    if (director.admob().isAvailable(Ad_Name::REWARDED)) {
        // Runs only once a video is available, so a refused request leaves no trace of it; calling
        // an empty function would throw.
        if (before_show) before_show();
        director.admob().show(Ad_Name::REWARDED);
        return;
    }
    if (director.chartboost().isAvailable(Ad_Name::LEVEL_COMPLETE)) {
        if (before_show) before_show();
        director.chartboost().show(Ad_Name::LEVEL_COMPLETE);
        return;
    }
    director.messageBox().show("Reward Not Avalible At this Time", "Alert");
}
