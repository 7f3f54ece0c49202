#pragma once
// The two listing pages the main menu opens: the game's own (rate button)
// and the publisher's (more-games button). Their addresses are deployment
// settings in settings.ini beside the progress store, under the keys below
// (kept as deployments already write them), with these defaults; the desktop
// opens only http and https links.
//
// ```cpp
//   D().urlOpener().open(Game_Page_Url());
// ```
#include <string>

inline constexpr const char* SETTING_GAME_PAGE = "store.game_page";
inline constexpr const char* SETTING_PUBLISHER_PAGE = "store.publisher_page";
inline constexpr const char* DEFAULT_GAME_PAGE = "https://play.google.com/store/apps/details?id=com.quillmere.game";
inline constexpr const char* DEFAULT_PUBLISHER_PAGE = "https://play.google.com/store/apps/dev?id=Quillmere";

/// The game's listing page: the setting, else the default.
std::string Game_Page_Url();
/// The publisher's listing page: the setting, else the default.
std::string Publisher_Page_Url();
