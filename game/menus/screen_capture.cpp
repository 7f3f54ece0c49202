// The menu's share button: the menu captured into "snapshot.png" in the data
// folder, then the share call-back.
#include "engine/scene/director.hpp"
#include "game/app/scaling.hpp"
#include "game/menus/main_screen.hpp"

namespace {
constexpr float SHARE_DELAY = 0.2f;
}  // namespace

void Main_Screen::Screen_Capture() {
    const engine::Size vs = D().visibleSize();
    const int w = static_cast<int>(vs.width);  // truncated, not rounded
    const int h = static_cast<int>(vs.height);
    D().renderer().captureToPng(*this, w, h, D().dataDir() + "/snapshot.png");
    scheduleOnce([this](float dt) { Share_Call(dt); }, SHARE_DELAY, "Share_Call");
}

// Sharing itself is left to the platform; the call-back only marks the moment.
void Main_Screen::Share_Call(float) {}
