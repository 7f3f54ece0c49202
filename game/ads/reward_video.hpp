#pragma once
// The connectivity check and the rewarded video request shared by the main
// menu and the play scene.
#include <functional>

/// Asks the host's `Connectivity.isConnectedToInternet()Z` through the static
/// bridge; false when the method is missing (nothing logged then), else logs
/// "is connected: %d".
bool Is_Connected();

/// Offline: "Please Connect to Internet" / "Connect". Else AdMob "rewarded"
/// when available, else Chartboost "Level Complete" when available, each
/// preceded by `before_show`; else "Reward Not Avalible At this Time" / "Alert".
void Rewarded_Video_Request(const std::function<void()>& before_show);
