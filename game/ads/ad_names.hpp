#pragma once
// Ad placement names, as the networks' dashboards have them.
namespace Ad_Name {
inline constexpr const char* HOME = "home";                      // AdMob banner: never shown
inline constexpr const char* GAMEOVER = "gameover";              // AdMob interstitial: never shown
inline constexpr const char* REWARDED = "rewarded";              // AdMob rewarded video
inline constexpr const char* LEVEL_COMPLETE = "Level Complete";  // Chartboost location
}  // namespace Ad_Name
