#include "game/desktop/app_launcher.hpp"

#include "engine/scene/director.hpp"
#include "game/app/density.hpp"
#include "game/app/first_run.hpp"
#include "game/app/globals.hpp"
#include "game/app/load_globals.hpp"
#include "game/app/motion_setting.hpp"
#include "game/app/progress_bridge.hpp"
#include "game/app/scaling.hpp"
#include "game/app/store_keys.hpp"
#include "game/desktop/first_scene.hpp"
#include "game/ui/pad_cursor.hpp"
#include "game/ui/switch_volumes.hpp"

namespace {

constexpr const char* WINDOW_TITLE = "Quillmere";
constexpr const char* BG_MUSIC = "BG_Sound.mp3";
// 1/60 s as the single-precision value the frame interval was always set to.
constexpr float FRAME_INTERVAL = 0.016666668f;

}  // namespace

App_Launcher::~App_Launcher() {
    if (engine::Director* director = engine::Director::current()) director->audio().end();
}

engine::ContextAttributes App_Launcher::requestContextAttributes() {
    engine::ContextAttributes a;
    a.red = 8;
    a.green = 8;
    a.blue = 8;
    a.alpha = 8;
    a.depth = 24;
    a.stencil = 8;
    a.multisampling = 0;
    return a;
}

bool App_Launcher::onLaunched() {
    engine::Director& director = engine::Director::instance();

    // Ad plug-ins first; each scene attaches its own listeners later.
    director.chartboost().init();
    director.admob().init();
    director.adsLayer().init();

    if (!director.hasView()) director.createView(WINDOW_TITLE);
    director.setDisplayStats(false);
    director.setAnimationInterval(static_cast<double>(FRAME_INTERVAL));

    Compute_Scaling(director.visibleSize());
    Choose_Density(director.assets());                                                // before any picture is looked at
    is_Reduced_Motion = Reduced_Motion_Setting(director.settings(), director.log());  // before any scene
    if (is_Reduced_Motion) director.log().debug("reduced motion: on");
    Install_Pad_Cursor(director);

    if (!director.store().getBool(Store_Key::IS_FIRST_TIME)) First_Run_Init();
    Load_Globals();
    Register_Progress_Bridge(director.bridge(), director.store());  // the host's export and import

    Apply_Switch_Volumes(Odd_Switch::Keeps_Volume);
    director.runWithScene(First_Scene());
    // The music plays from launch to exit; the switches only move its volume.
    // A browser cannot sound it before the player's first tap, so its file
    // comes after the first screen's art (asked for here, after the menu's).
    director.assetFetcher().whenPresent({BG_MUSIC}, [] {
        engine::Director::instance().audio().playBackgroundMusic(BG_MUSIC, true);
    });
    return true;
}

void App_Launcher::onEnterBackground() { engine::Director::instance().stopAnimation(); }

void App_Launcher::onEnterForeground() { engine::Director::instance().startAnimation(); }
