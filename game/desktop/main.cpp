// The desktop program: reads the options, checks the asset folder, then
// hosts App_Launcher in a window (or headless, on the deterministic clock).
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "engine/backend/headless/headless_run.hpp"
#include "engine/backend/simulated_ads/simulated_ads.hpp"
#include "engine/platform/log.hpp"
#include "engine/platform/run_options.hpp"
#include "engine/scene/director.hpp"
#include "game/ads/ad_names.hpp"
#include "game/app/density.hpp"
#include "game/app/motion_setting.hpp"
#include "game/desktop/app_launcher.hpp"
#include "game/desktop/desktop_connectivity.hpp"
#include "game/desktop/options.hpp"
#include "game/desktop/progress_command.hpp"
#include "game/ui/pad_cursor.hpp"

#ifdef QM_WITH_SDL
#include "engine/backend/sdl/sdl_run.hpp"
#endif

#ifndef QM_VERSION
#define QM_VERSION "unknown"
#endif
#ifndef QM_INSTALLED_ASSETS
#define QM_INSTALLED_ASSETS ""
#endif

namespace {

std::string Env(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

std::string Exe_Path() {
    std::error_code ec;
    const auto p = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : p.string();
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    const Options_Result parsed =
        Parse_Options(args, {Env("XDG_DATA_HOME"), Env("HOME"), Exe_Path(), QM_INSTALLED_ASSETS});
    if (!parsed.ok) {
        std::fprintf(stderr, "quillmere: %s\nTry 'quillmere --help'.\n", parsed.error.c_str());
        return 2;
    }
    Launch_Options o = parsed.options;
    if (o.Help) {
        std::fputs(Options_Usage().c_str(), stdout);
        return 0;
    }
    if (o.Version) {
        std::printf("quillmere %s\n", QM_VERSION);
        return 0;
    }
    engine::StderrLog::showDebug(o.Verbose || Env("QM_LOG") == "debug");
    // Moving progress in or out needs the data folder only, not the assets.
    if (Wants_Progress_Command(o)) return Run_Progress_Command(o, std::cin, std::cout, std::cerr);

    std::error_code ec;
    // A build runs from <build>/bin with <build>/assets; an installed program
    // finds its assets under the data folder, relative to itself.
    if (!std::filesystem::is_directory(o.Assets_Dir, ec) && !o.Assets_Fallback.empty() &&
        std::filesystem::is_directory(o.Assets_Fallback, ec))
        o.Assets_Dir = o.Assets_Fallback;
    if (!std::filesystem::is_directory(o.Assets_Dir, ec)) {
        std::fprintf(stderr, "quillmere: asset folder not found: %s (give --assets DIR)\n", o.Assets_Dir.c_str());
        return 1;
    }

    // The start-up line: headless at once, a desktop run once its window is
    // open and its size known (a run whose window never opens prints none).
    engine::StderrLog log;
    const auto Start_Line = [&log, dataDir = o.Data_Dir](const std::string& what) {
        log.write("main", "Quillmere starting: " + what + ", data in " + dataDir);
    };
    if (o.Headless)
        Start_Line(std::to_string(static_cast<int>(o.Size.width)) + "x" +
                   std::to_string(static_cast<int>(o.Size.height)) + " headless");

    engine::RunOptions run;
    run.size = o.Size;
    run.fitWindow = !o.Size_Given;
    run.windowIcon = "icons/quillmere-128.png";
    run.fullscreen = o.Fullscreen;
    run.assetsDir = o.Assets_Dir;
    run.dataDir = o.Data_Dir;
    run.quitAfter = o.Quit_After;
    run.scriptPath = o.Script_Path;
    run.windowOpened = [Start_Line](int w, int h, bool full) {
        Start_Line(std::to_string(w) + "x" + std::to_string(h) + (full ? " full screen" : " window"));
    };

    const auto configure = [&o](engine::Director& director) {
        // A desktop has no ad SDKs: simulated networks stand behind the same
        // plug-in interfaces. The --ads text was checked with the options.
        Declare_Ad_Kinds(director.settings());  // banners and interstitials are never shown
        std::string error;
        if (!engine::ads::installSimulated(director, o.Ads, error)) director.log().error("--ads: " + error);
        using Answer = engine::NetworkStatus::Answer;
        director.networkStatus().setAnswer(o.Connectivity == 0   ? Answer::Offline
                                           : o.Connectivity == 1 ? Answer::Online
                                                                 : Answer::AskTheMachine);
        Register_Desktop_Connectivity(director.bridge(), director.networkStatus());
        if (o.Reduced_Motion) director.settings().set(SETTING_REDUCED_MOTION, "yes");  // over the file's value
    };

    Forced_Density = o.Density;
    Forced_Cursor_Speed = o.Cursor_Speed;
    // The back end owns the application and destroys it before the engine.
    auto app = std::make_unique<App_Launcher>();
    if (o.Headless) return engine::headless::run(std::move(app), run, configure);
#ifdef QM_WITH_SDL
    return engine::sdl::run(std::move(app), run, configure);
#else
    std::fputs("quillmere: this build has no desktop window (built without SDL); use --headless\n", stderr);
    return 1;
#endif
}
