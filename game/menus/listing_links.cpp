// The menu's links out of the game: the game's and the publisher's listing
// pages (addresses are deployment settings, not code).
#include "engine/scene/director.hpp"
#include "game/app/scaling.hpp"
#include "game/menus/listing_pages.hpp"
#include "game/menus/main_screen.hpp"

std::string Game_Page_Url() { return D().settings().get(SETTING_GAME_PAGE, DEFAULT_GAME_PAGE); }

std::string Publisher_Page_Url() { return D().settings().get(SETTING_PUBLISHER_PAGE, DEFAULT_PUBLISHER_PAGE); }

void Main_Screen::Open_Game_Page() { D().urlOpener().open(Game_Page_Url()); }

void Main_Screen::Open_Publisher_Page() { D().urlOpener().open(Publisher_Page_Url()); }
