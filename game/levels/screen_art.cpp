/*
 * Builds the lists of file names that the screens need, so that they can be fetched before a
 * screen is built. Small private lists hold what several screens share, and the public functions
 * join them with the numbered pictures of a bunch or a level. Nothing is loaded here, and the one
 * outside state read is the store, to find the first level not completed. Names are not checked
 * for repeats, so a joined list can hold the same file more than once.
 */
#include "game/levels/screen_art.hpp"

#include <algorithm>
#include <cstdio>

#include "engine/store/store.hpp"
#include "game/app/store_keys.hpp"
#include "game/levels/level_catalogue.hpp"
#include "game/levels/level_counts.hpp"

namespace {

// A numbered picture's name, e.g. "Sel_bunch_%d.png" of 3. The level data
// sits below the interface kit, so this does not go through Str_Format.
std::string Numbered(const char* format, int n) {
    // The format must hold exactly one %d. A name over 63 characters would be cut short, not
    // written past the buffer.
    char name[64];
    std::snprintf(name, sizeof name, format, n);
    return name;
}

void Append(std::vector<std::string>& to, const std::vector<std::string>& more) {
    to.insert(to.end(), more.begin(), more.end());
}

// The hint and score panel and the background every selection screen shares.
std::vector<std::string> Selection_Common() {
    return {"Main_BG.png",   "Main_Hint_Panel.png", "Main_Score_Panel.png", "Main_Home.png",
            "Main_Back.png", "Main_Sound_on.png",   "Main_Sound_off.png",   "Main_Focus_Corner.png"};
}

std::vector<std::string> Play_Interface() {
    return {
        // bars, item plates, buttons, hint marker
        "Play_Header.png",
        "Play_Footer.png",
        "Play_Panel1.png",
        "Play_Panel2.png",
        "Play_Panel3.png",
        "obj_pannel.png",
        "hint_panel.png",
        "Hint_Btn1.png",
        "Pause_Btn.png",
        "Main_Back.png",
        "Main_Focus_Corner.png",  // the keys' focus ring
        "black_layer.png",
        "StarRoundParticle.plist",
        "dressParticle.plist",
        "particle_star.png",
        // pause and game-over panels
        "setting_board.png",
        "pause_title.png",
        "setting_sound.png",
        "setting_music.png",
        "pause_sound_on.png",
        "pause_sound_off.png",
        "pause_close.png",
        "pause_restart.png",
        "pause_resume.png",
        "Main_Home.png",
        "level_menu.png",
        "number_background_.png",
        "try_again_title.png",
        // level complete
        "LC_NewBoardG.png",
        "LC_NewGift.png",
        "LC_NewNext.png",
        "congratulations_title.png",
        "3_star_blank.png",
        "fil_star.png",
        "level_next.png",
        "lvl_completed.png",
        // hint shop
        "Play_Shop_Bord.png",
        "Play_Shop_Title.png",
        Numbered("Play_Shop_Hint%d.png", 7),
    };
}

}  // namespace

std::vector<std::string> Bunch_Screen_Art() {
    std::vector<std::string> art = Selection_Common();
    art.push_back("Bunch_Title.png");
    for (int b = 1; b <= BUNCH_COUNT; ++b) art.push_back(Numbered("Sel_bunch_%d.png", b));
    return art;
}

std::vector<std::string> Level_Screen_Art(int bunch) {
    std::vector<std::string> art = Selection_Common();
    art.push_back("level_title.png");
    // One picture for each star count from 0 to 3; the level screen picks among them by the stored
    // count.
    for (int s = 0; s <= 3; ++s) art.push_back(Numbered("Lvl_Satr_%d.png", s));
    // Only this bunch's numbers: the fifty together weigh more than the rest of the screen.
    const int first = Bunch_Level(bunch, 1);
    // Bunch 5 starts at 41 and gives 41 to 50. The bounds also cover a bunch that does not exist:
    // 0 starts at -9, so the loop begins at 1 and stops at once, and 6 starts at 51, past the last
    // level.
    for (int n = std::max(1, first); n < first + LEVELS_PER_BUNCH && n <= LEVEL_COUNT; ++n)
        art.push_back(Numbered("Level_Num_%d.png", n));
    return art;
}

std::vector<std::string> Level_Art(int level) {
    // Level_Catalogue has no entry outside this range, so no names are made up for it.
    // Play_Screen_Art then returns the interface files alone.
    if (level < 1 || level > LEVEL_COUNT) return {};
    std::vector<std::string> art{Level_Bg_File(level)};
    for (int k = 1; k <= ITEMS_PER_LEVEL; ++k) art.push_back(Level_Item_File(level, k));
    return art;
}

// Goes by number and not by the last level played: with 1, 2, 3 and 5 completed, the answer is
// level 4.
std::vector<std::string> Next_Level_Art(const engine::Store& store) {
    for (int n = 1; n <= LEVEL_COUNT; ++n)
        if (!store.getBool(Store_Key::Lvl_Completed(n))) return Level_Art(n);
    return {};
}

std::vector<std::string> Play_Screen_Art(int level) {
    std::vector<std::string> art = Level_Art(level);
    Append(art, Play_Interface());
    return art;
}

// Leaves out the numbers of bunches 2 to 5, which Level_Screen_Art names when such a bunch is
// opened. The shared selection pictures come in twice, once from each screen's list.
std::vector<std::string> Interface_Art() {
    std::vector<std::string> art = Bunch_Screen_Art();
    Append(art, Level_Screen_Art(1));
    Append(art, Play_Interface());
    return art;
}
