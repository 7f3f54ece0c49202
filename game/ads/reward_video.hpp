#pragma once
// The connectivity check and the rewarded video request shared by the main
// menu and the play scene, and what a pending video is for.
#include <functional>

/// Asks the host's `Connectivity.isConnectedToInternet()Z` through the static
/// bridge; false when the method is missing (nothing logged then), else logs
/// "is connected: %d".
bool Is_Connected();

/// Offline: "Please Connect to Internet" / "Connect". Else AdMob "rewarded"
/// when available, else Chartboost "Level Complete" when available, each
/// preceded by `before_show`; else "Reward Not Avalible At this Time" / "Alert".
void Rewarded_Video_Request(const std::function<void()>& before_show);

/// What a pending rewarded video is for. Plain values, as is_HINTS_TYPE1 is
/// a plain int the reward listeners read (game/ads/listeners.cpp).
enum Hints_Type : int {
    /// The hint shop: the reward listener grants one normal hint.
    HINTS_TYPE_SHOP = 1,
    /// The level-complete gift: granted as the video starts; the reward
    /// itself grants nothing more.
    HINTS_TYPE_GIFT = 6,
};
