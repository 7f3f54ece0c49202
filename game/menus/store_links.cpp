// The menu's ways out of the game: the game's and the publisher's store pages
// (addresses are deployment settings, not code) and the screen capture.
#include <cmath>

#include "engine/scene/director.hpp"
#include "game/menus/main_screen.hpp"
#include "game/menus/store_pages.hpp"

namespace {
engine::Director& D() { return engine::Director::instance(); }
constexpr float SHARE_DELAY = 0.2f;
}  // namespace

std::string Game_Page_Url() {
    return D().settings().get(SETTING_GAME_PAGE, DEFAULT_GAME_PAGE);
}

std::string Publisher_Page_Url() {
    return D().settings().get(SETTING_PUBLISHER_PAGE, DEFAULT_PUBLISHER_PAGE);
}

void Main_Screen::Open_Game_Page() { D().urlOpener().open(Game_Page_Url()); }

void Main_Screen::Open_Publisher_Page() { D().urlOpener().open(Publisher_Page_Url()); }

void Main_Screen::Screen_Capture() {
    const engine::Size vs = D().visibleSize();
    const int w = static_cast<int>(vs.width);   // truncated, not rounded
    const int h = static_cast<int>(vs.height);
    D().renderer().captureToPng(*this, w, h, D().dataDir() + "/snapshot.png");
    scheduleOnce([this](float dt) { Share_Call(dt); }, SHARE_DELAY, "Share_Call");
}

// Sharing itself is left to the platform; the call-back only marks the moment.
void Main_Screen::Share_Call(float) {}
