// Scene changes, measured the way the game makes them: the next screen is
// created and handed to the 0.5 s fade, then the fade runs to its end, one
// frame of 1/60 s game time after another. For each of the four screens
// (along the road: main menu, bunch selection, level selection, level 1):
//   first  wall time of createScene + the fade's start + the first frame
//   rest   every later frame of the fade (median, max, and which frame of
//          its change the max was: 2 is the one after the first, 16 the
//          fade's midpoint, where the new screen is first drawn)
//   full   a frame of that screen once the fade is over, drawn whole (on
//          the desktop the window is repainted completely, as after an
//          expose): what drawing the screen costs without a change
// Budget: no frame after the first above 16.7 ms (one frame at 60/s).
// Ratios compare like with like, each back end with itself: a change's
// first frame and its later frames over a whole frame of the same screen
// on the same back end, and (desktop) the cold first frame over the warm.
//
// Two back ends, side by side in one run:
//   headless  the counting renderer; "cold" is the first pass in a fresh
//             Director (image sizes and the font not read yet), "warm" the
//             later passes.
//   desktop   the SDL back end drawing into a real window of a virtual X
//             screen (Xvfb, software renderer); "cold" is the first pass in a
//             fresh window (every picture decoded into a texture while the
//             fade's first half still shows the old screen, and first drawn
//             at its midpoint, a "rest" frame), "warm" the later passes with
//             the textures cached.
//             Built only with the desktop back end; uses $DISPLAY when set,
//             else starts its own Xvfb.
//
//   bench/bench_scene_change          # 5 fresh starts of each, 10 warm passes each
//   bench/bench_scene_change 9 20
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/backend/headless/headless_platform.hpp"
#include "engine/scene/director.hpp"
#include "engine/scene/scene.hpp"
#include "game/app/globals.hpp"
#include "game/menus/bunch_screen.hpp"
#include "game/menus/level_screen.hpp"
#include "game/menus/main_screen.hpp"
#include "game/play/game_play3.hpp"
#include "game/ui/scene_change.hpp"
#include "tests/support/game/fresh_install.hpp"
#include "tests/support/scratch_dir.hpp"

#ifdef QM_BENCH_DESKTOP
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include "engine/backend/sdl/sdl_platform.hpp"
#include "engine/platform/run_options.hpp"
#endif

namespace {

constexpr double FRAME_SECONDS = 1.0 / 60.0;
constexpr double FRAME_BUDGET_MS = 1000.0 / 60.0;
constexpr int FRAME_LIMIT = 120;  // a fade that never ends is a fault, not a hang

struct Screen {
    const char* name;
    std::unique_ptr<engine::Scene> (*make)();
};
// The road's order: each change starts from the screen before it (the first
// one of a fresh start from an empty scene, later ones from the play scene).
const Screen SCREENS[] = {
    {"Main_Screen", &Main_Screen::createScene},
    {"Bunch_Screen", &Bunch_Screen::createScene},
    {"Level_Screen", &Level_Screen::createScene},
    {"Game_Play3", &Game_Play3::createScene},
};
constexpr int SCREEN_COUNT = 4;

double Now_Ms() {
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

/// What one back end's runs gathered, per screen.
struct Samples {
    std::vector<double> first[SCREEN_COUNT];
    std::vector<double> rest[SCREEN_COUNT];
    std::vector<int> rest_frame[SCREEN_COUNT];  // frame number in its change, 2 on
    std::vector<double> full[SCREEN_COUNT];     // the screen drawn whole after its fade
};

constexpr int FULL_FRAMES = 5;  // after each change

struct Result {
    Samples cold, warm;
    bool fade_ended = true;
    std::string skipped;  // why this back end was not measured
};

double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : 0.5 * (v[n / 2 - 1] + v[n / 2]);
}

double Max(const std::vector<double>& v) { return v.empty() ? 0 : *std::max_element(v.begin(), v.end()); }

/// What a back end does between frames, outside the timing.
struct Hooks {
    std::function<void()> between;  ///< before every frame (the desktop's event pump)
    std::function<void()> repaint;  ///< before a "full" frame: draw it all again
};

/// One change to `screen`, then FULL_FRAMES whole frames of it.
bool Change(engine::Director& d, int screen, Samples& into, const Hooks& hooks) {
    const std::function<void()>& between = hooks.between;
    SEL_BUNCH = 1;
    SEL_LEVELS = 1;
    between();
    const double t0 = Now_Ms();
    Fade_Change(SCREENS[screen].make());
    d.mainLoop(FRAME_SECONDS);
    into.first[screen].push_back(Now_Ms() - t0);
    for (int i = 0; d.isInTransition(); ++i) {
        if (i == FRAME_LIMIT) return false;
        between();
        const double t = Now_Ms();
        d.mainLoop(FRAME_SECONDS);
        into.rest[screen].push_back(Now_Ms() - t);
        into.rest_frame[screen].push_back(i + 2);
    }
    for (int i = 0; i < FULL_FRAMES; ++i) {
        between();
        hooks.repaint();
        const double t = Now_Ms();
        d.mainLoop(FRAME_SECONDS);
        into.full[screen].push_back(Now_Ms() - t);
    }
    return true;
}

/// A fresh start in `d`: an empty first scene, the first-run store and the
/// globals as the launcher leaves them; then one cold pass and `warm_passes`
/// warm ones along the road.
bool Road(engine::Director& d, int warm_passes, Result& r, const Hooks& hooks) {
    game_test::Start_Fresh_Install(d);
    d.setDisplayStats(false);
    auto blank = std::make_unique<engine::Scene>();
    blank->init();
    d.runWithScene(std::move(blank));
    d.mainLoop(FRAME_SECONDS);
    bool ok = true;
    for (int s = 0; s < SCREEN_COUNT; ++s) ok &= Change(d, s, r.cold, hooks);
    for (int p = 0; p < warm_passes; ++p)
        for (int s = 0; s < SCREEN_COUNT; ++s) ok &= Change(d, s, r.warm, hooks);
    return ok;
}

Result Headless(int starts, int warm_passes, std::size_t& asset_problems) {
    Result r;
    for (int i = 0; i < starts; ++i) {
        engine::headless::Harness h;
        r.fade_ended &= Road(h.director(), warm_passes, r, {[] {}, [] {}});
        for (const std::string& line : h.log().lines())
            if (line.find("missing") != std::string::npos || line.find("unreadable") != std::string::npos) {
                if (asset_problems++ == 0) std::printf("asset problem: %s\n", line.c_str());
            }
    }
    return r;
}

#ifdef QM_BENCH_DESKTOP

/// An Xvfb of our own when there is no display, stopped when done.
class Own_X_Server {
public:
    Own_X_Server() {
        if (const char* d = std::getenv("DISPLAY"); d && *d) return;
        int fds[2];
        if (pipe(fds) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            close(fds[0]);
            const std::string fd = std::to_string(fds[1]);
            const int quiet = open("/dev/null", O_WRONLY);
            if (quiet >= 0) dup2(quiet, 2);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1024x768x24", "-nolisten", "tcp",
                   static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        char buf[32] = {};
        std::size_t got = 0;
        while (pid_ > 0 && got < sizeof buf - 1) {
            const ssize_t n = read(fds[0], buf + got, sizeof buf - 1 - got);
            if (n <= 0) break;
            got += static_cast<std::size_t>(n);
            if (std::memchr(buf, '\n', got)) break;
        }
        close(fds[0]);
        const int number = std::atoi(buf);
        if (got > 0) setenv("DISPLAY", (":" + std::to_string(number)).c_str(), 1);
    }
    ~Own_X_Server() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }
    Own_X_Server(const Own_X_Server&) = delete;
    Own_X_Server& operator=(const Own_X_Server&) = delete;

private:
    pid_t pid_ = -1;
};

Result Desktop(int starts, int warm_passes, std::size_t& asset_problems) {
    Result r;
    Own_X_Server x;
    setenv("SDL_RENDER_DRIVER", "software", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("QM_MESSAGEBOX", "log", 1);
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        r.skipped = std::string("no desktop: ") + SDL_GetError();
        return r;
    }
    IMG_Init(IMG_INIT_PNG);
    TTF_Init();
    for (int i = 0; i < starts && r.skipped.empty(); ++i) {
        const qm_test::ScratchDir data("bench-scene-change");  // each start a first run
        engine::StderrLog log(false, true);
        engine::RunOptions options;
        options.size = {1024, 768};
        engine::sdl::SdlPlatform platform(options, log);
        engine::DirectorConfig config;
        config.assetsDir = engine::headless::Harness::defaultAssetsDir();
        config.dataDir = data.str();
        engine::Director director(platform, log, config);
        platform.attach(director.assets());
        director.createView("Quillmere");
        if (!platform.hasView() || !platform.sdlRenderer()) {
            r.skipped = "the window did not open";
            break;
        }
        // The window's own events are taken between frames, as the real
        // loop does, but outside the timing.
        engine::sdl::SdlRenderer* renderer = platform.sdlRenderer();
        r.fade_ended &= Road(director, warm_passes, r,
                             {[] {
                                  SDL_Event e;
                                  while (SDL_PollEvent(&e)) {}
                              },
                              [renderer] { renderer->invalidate(); }});
        for (const std::string& line : log.lines())
            if (line.find("missing") != std::string::npos || line.find("unreadable") != std::string::npos) {
                if (asset_problems++ == 0) std::printf("asset problem: %s\n", line.c_str());
            }
        director.store().flush();
    }
    TTF_Quit();
    IMG_Quit();
    SDL_Quit();
    return r;
}

#else

Result Desktop(int, int, std::size_t&) {
    Result r;
    r.skipped = "built without the desktop back end";
    return r;
}

#endif

/// Prints the table rows of one back end; returns the frames over budget.
int Report(const char* backend, const Result& r) {
    if (!r.skipped.empty()) {
        std::printf("| %-8s | (not measured: %s) |\n", backend, r.skipped.c_str());
        return 0;
    }
    int over = 0;
    const struct {
        const char* name;
        const Samples& s;
    } kinds[] = {{"cold", r.cold}, {"warm", r.warm}};
    for (const auto& k : kinds)
        for (int s = 0; s < SCREEN_COUNT; ++s) {
            const auto& first = k.s.first[s];
            const auto& rest = k.s.rest[s];
            for (double v : rest) over += v >= FRAME_BUDGET_MS;
            const auto worst = std::max_element(rest.begin(), rest.end());
            const int worst_frame =
                worst == rest.end() ? 0 : k.s.rest_frame[s][static_cast<std::size_t>(worst - rest.begin())];
            std::printf("| %-8s | %-4s | %-12s | %5zu | %8.3f | %8.3f | %8.3f | %8.3f | %8d | %5zu | %8.3f |\n",
                        backend, k.name, SCREENS[s].name, first.size(), Median(first), Max(first), Median(rest),
                        Max(rest), worst_frame, rest.size(), Median(k.s.full[s]));
        }
    return over;
}

}  // namespace

int main(int argc, char** argv) {
    const int starts = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    const int warm_passes = argc > 2 ? std::max(1, std::atoi(argv[2])) : 10;
    std::size_t problems = 0;
    const Result headless = Headless(starts, warm_passes, problems);
    const Result desktop = Desktop(starts, warm_passes, problems);

    std::printf("scene changes: %d fresh starts (cold), %d warm passes each; times in ms of wall clock\n", starts,
                warm_passes);
    std::printf(
        "| back end | pass | screen       | count | first md | first mx | rest md  | rest max | max at # | rest# | "
        "full md  "
        "|\n");
    std::printf(
        "|----------|------|--------------|-------|----------|----------|----------|----------|----------|-------|-----"
        "-"
        "----|\n");
    const int over = Report("headless", headless) + Report("desktop", desktop);
    // Each back end against itself: the change over drawing that screen whole.
    std::printf(
        "ratios of medians, warm, each back end over its own whole frame of the screen "
        "(first / full, rest / full), and the desktop's cold first frame over its warm one:\n");
    for (int s = 0; s < SCREEN_COUNT; ++s) {
        const auto ratio = [](double a, double b) { return b > 0 ? a / b : 0.0; };
        const double hf = Median(headless.warm.full[s]), df = Median(desktop.warm.full[s]);
        std::printf("  %-12s headless %6.2f %6.2f", SCREENS[s].name, ratio(Median(headless.warm.first[s]), hf),
                    ratio(Median(headless.warm.rest[s]), hf));
        if (desktop.skipped.empty())
            std::printf(" | desktop %6.2f %6.2f | desktop cold / warm first %6.2f",
                        ratio(Median(desktop.warm.first[s]), df), ratio(Median(desktop.warm.rest[s]), df),
                        ratio(Median(desktop.cold.first[s]), Median(desktop.warm.first[s])));
        std::printf("\n");
    }

    int code = 0;
    if (problems != 0) {
        std::printf("FAIL: the asset folder is incomplete (build the assets target first)\n");
        code = 1;
    }
    if (!headless.fade_ended || !desktop.fade_ended) {
        std::printf("FAIL: a fade did not end within %d frames\n", FRAME_LIMIT);
        code = 1;
    }
    if (over != 0) {
        std::printf("FAIL: %d frames after the first took %.1f ms or more\n", over, FRAME_BUDGET_MS);
        code = 1;
    }
    return code;
}
