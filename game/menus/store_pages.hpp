#pragma once
// Store-page addresses: settings "store.game_page" and "store.publisher_page"
// in settings.ini beside the store, with these defaults (web addresses: the
// desktop opens only http and https links).
#include <string>

inline constexpr const char* SETTING_GAME_PAGE = "store.game_page";
inline constexpr const char* SETTING_PUBLISHER_PAGE = "store.publisher_page";
inline constexpr const char* DEFAULT_GAME_PAGE = "https://play.google.com/store/apps/details?id=com.quillmere.game";
inline constexpr const char* DEFAULT_PUBLISHER_PAGE = "https://play.google.com/store/apps/dev?id=Quillmere";

std::string Game_Page_Url();
std::string Publisher_Page_Url();
