#pragma once
// Ad placement names, as the networks' dashboards have them.
namespace Ad_Name {
inline constexpr const char* HOME = "home";                      // AdMob banner: never shown
inline constexpr const char* GAMEOVER = "gameover";              // AdMob interstitial: never shown
inline constexpr const char* REWARDED = "rewarded";              // AdMob rewarded video
inline constexpr const char* LEVEL_COMPLETE = "Level Complete";  // Chartboost location
}  // namespace Ad_Name

namespace engine {
class Settings;
}

/// Tells the ad plug-ins which kind each placement is ("<network>.kind.<name>"
/// = banner | interstitial | rewarded), as the networks' dashboards define
/// them; a value already in the settings file is kept. Call once at launch,
/// before the first show.
void Declare_Ad_Kinds(engine::Settings& settings);
