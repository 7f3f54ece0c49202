#pragma once
// The pictures (and particle files) each screen shows, named before the
// screen is built, so that a host which downloads art on demand (a browser
// page) has them ready before the screen first draws. The main menu and its
// settings popup are not listed: they are there from the start.
//
// ```cpp
//   Fade_Change_When_Ready(Play_Screen_Art(SEL_LEVELS), &Game_Play3::createScene);
//   Fade_Change_When_Ready(Level_Screen_Art(SEL_BUNCH), &Level_Screen::createScene);
// ```
#include <string>
#include <vector>

namespace engine {
class Store;
}

std::vector<std::string> Bunch_Screen_Art();
/// The level selection of bunch `bunch` (1..5): its ten level numbers.
std::vector<std::string> Level_Screen_Art(int bunch);
/// Level `level`'s picture and items, and the play screen's own bars and panels.
std::vector<std::string> Play_Screen_Art(int level);
/// Only the picture and the items of `level` (none outside 1..50).
std::vector<std::string> Level_Art(int level);
/// The picture and items of the first level not completed yet (the one a
/// player most likely opens next); none when all are done.
std::vector<std::string> Next_Level_Art(const engine::Store& store);
/// What the screens past the main menu need first (bunch 1's levels): fetched while the menu shows.
std::vector<std::string> Interface_Art();
