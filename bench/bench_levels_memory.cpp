// Resident memory over a long desktop session: 30 levels played one after
// another in a real window of a virtual X screen (Xvfb), on the software
// renderer and on OpenGL (Mesa's), with the pictures at the density the game
// picks for that window, the music playing into a dummy sound device. Each
// level: three misses, the ten finds, the level-complete panel, then its
// next button; 11 s of game time a level, stepped back to back (so a left
// level's pictures have aged out of the cache before the level ends, as
// they do for any player who takes more than ten seconds over a level).
// Memory comes from /proc/self/status: the resident size at each level's
// end (its median over levels 2 to 30 is the "steady" figure; the first and
// the last show any creep) and the peak (VmHWM).
//
// What it compares with: another build of this same benchmark, given with
// --vs (main's tree, say), run in turn with this one, both renderers, so a
// change's effect is read in one run; without --vs, the renderers with each
// other. Budgets: the peak within 300 MB and the last level within 10 % of
// the steady figure (no creep), for this build only.
//   bench/bench_levels_memory                          # 2560x1600, 30 levels, one run of each
//   bench/bench_levels_memory 1024x768 30 3
//   bench/bench_levels_memory 2560x1600 30 3 --vs /tmp/main/build/bench/bench_levels_memory
//
// Each run is a child: bench_levels_memory --child WxH LEVELS
#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "bench/bench_desktop_play.hpp"
#include "bench/bench_play_points.hpp"
#include "bench/bench_startup_screen.hpp"
#include "engine/scene/director.hpp"
#include "game/app/density.hpp"
#include "game/app/globals.hpp"
#include "game/play/game_play3.hpp"
#include "game/play/level_complete_panel.hpp"
#include "tests/support/game/fresh_install.hpp"

namespace {

using bench::Median_Of;

constexpr int LEVEL_FRAMES = 660;  // 11 s of play a level; the cache keeps a picture 600 frames
constexpr int FIRST_FIND = 40;
constexpr int FIND_EVERY = 45;
constexpr int MISS_AT[] = {20, 130, 260};
constexpr int FADE_LIMIT = 240;  // frames; a change that never ends is a fault
constexpr double PEAK_BUDGET_MB = 300.0;
constexpr double CREEP_BUDGET = 1.10;

/// A "Vm...:" line of /proc/self/status, in MB.
double Status_Mb(const char* key) {
    std::ifstream in("/proc/self/status");
    for (std::string line; std::getline(in, line);)
        if (line.rfind(key, 0) == 0) return std::atof(line.c_str() + std::strlen(key)) / 1024.0;
    return -1;
}

void Frame(engine::Director& d) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {}
    d.mainLoop(1.0 / 60.0);
}

/// Plays `levels` levels from level 1; prints "memory: DENSITY FIRST STEADY LAST PEAK FRAME_MS".
int Run_Child(int width, int height, int levels) {
    bench::DesktopPlay desk("bench-levels-memory", width, height);
    if (!desk.ok()) {
        std::printf("no window (%s)\n", SDL_GetError());
        return 1;
    }
    engine::Director& director = desk.director;
    // As the launcher does: the scaling, then the density, before any picture.
    game_test::Start_Fresh_Install(director);
    const int density = Choose_Density(director.assets());
    director.audio().playBackgroundMusic("BG_Sound.mp3", true);
    SEL_BUNCH = 1;
    SEL_LEVELS = 1;
    director.runWithScene(Game_Play3::createScene());

    std::vector<double> ends, cost;
    for (int level = 1; level <= levels; ++level) {
        auto* play = dynamic_cast<Game_Play3*>(director.runningScene());
        if (!play || play->Level != level) {
            std::printf("level %d: not on its play screen\n", level);
            return 1;
        }
        const engine::Vec2 miss = bench::Empty_Point(*play);
        int found = 0;
        for (int f = 0; f < LEVEL_FRAMES; ++f) {
            if (std::find(std::begin(MISS_AT), std::end(MISS_AT), f) != std::end(MISS_AT)) bench::Tap(director, miss);
            if (f >= FIRST_FIND && (f - FIRST_FIND) % FIND_EVERY == 0 && found < 10)
                bench::Tap(director, bench::Item_Point(level, ++found));
            const double t0 = bench::nowMs();
            Frame(director);
            cost.push_back(bench::nowMs() - t0);
        }
        if (!play->is_Lc_Shown) {
            std::printf("level %d: the level-complete panel did not open (score %d)\n", level, play->Level_Score);
            return 1;
        }
        ends.push_back(Status_Mb("VmRSS:"));
        if (level == levels) break;
        const engine::Sprite* next = play->Level_Complete->Lc_Next_Btn;
        bench::Tap(director, next->parent()->convertToWorldSpace(next->position()));
        for (int f = 0; director.runningScene() == play || director.isInTransition(); ++f) {
            if (f == FADE_LIMIT) {
                std::printf("level %d: the next button led nowhere\n", level);
                return 1;
            }
            Frame(director);
        }
    }
    for (const std::string& line : desk.log.lines())
        if (line.find("missing") != std::string::npos || line.find("not loaded") != std::string::npos) {
            std::printf("asset problem: %s\n", line.c_str());
            return 1;
        }
    std::vector<double> later(ends.begin() + (ends.size() > 1 ? 1 : 0), ends.end());
    std::fprintf(stderr, "memory: %d %.1f %.1f %.1f %.1f %.3f\n", density, ends.front(), bench::median(later),
                 ends.back(), Status_Mb("VmHWM:"), bench::median(cost));
    return 0;
}

struct Figures {
    int density = 0;
    double first = 0, steady = 0, last = 0, peak = 0, frameMs = 0;
};

bool Run_Once(const std::string& program, const std::string& driver, const std::string& size, int levels,
              Figures& out) {
    setenv("SDL_RENDER_DRIVER", driver.c_str(), 1);
    setenv("SDL_RENDER_VSYNC", "0", 1);  // a frame's time is its work, not a wait for the display
    bench::Child c = bench::Child::start({program, "--child", size, std::to_string(levels)});
    const int code = c.wait(1800);
    const auto at = c.output().find("memory: ");
    if (code != 0 || at == std::string::npos ||
        std::sscanf(c.output().c_str() + at, "memory: %d %lf %lf %lf %lf %lf", &out.density, &out.first, &out.steady,
                    &out.last, &out.peak, &out.frameMs) != 6) {
        std::printf("  %s on %s failed:\n%s\n", program.c_str(), driver.c_str(), c.output().c_str());
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && !std::strcmp(argv[1], "--child")) {
        int w = 0, h = 0;
        if (std::sscanf(argv[2], "%dx%d", &w, &h) != 2) return 2;
        return Run_Child(w, h, std::max(1, std::atoi(argv[3])));
    }
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string other;
    for (std::size_t i = 0; i + 1 < args.size(); ++i)
        if (args[i] == "--vs") {
            other = args[i + 1];
            args.erase(args.begin() + static_cast<std::ptrdiff_t>(i),
                       args.begin() + static_cast<std::ptrdiff_t>(i) + 2);
            break;
        }
    const std::string size = args.size() > 0 ? args[0] : "2560x1600";
    const int levels = args.size() > 1 ? std::clamp(std::atoi(args[1].c_str()), 1, 50) : 30;
    const int runs = args.size() > 2 ? std::max(1, std::atoi(args[2].c_str())) : 1;
    int width = 0, height = 0;
    if (std::sscanf(size.c_str(), "%dx%d", &width, &height) != 2 || width <= 0 || height <= 0) {
        std::printf("bench_levels_memory: size %s is not WIDTHxHEIGHT\n", size.c_str());
        return 1;
    }
    bench::VirtualScreen screen(width, height);
    if (!screen.ok()) {
        std::printf("bench_levels_memory: no X display (install Xvfb)\n");
        return 1;
    }
    bench::quietDesktop();
    const std::string self = (bench::selfDir() / "bench_levels_memory").string();
    std::vector<std::string> programs = {self};
    if (!other.empty()) programs.push_back(other);

    std::printf("%d levels at %s, %d s of play each, %d run(s) of each, alternating; resident memory in MB\n", levels,
                size.c_str(), LEVEL_FRAMES / 60, runs);
    if (!other.empty()) std::printf("  this: %s\n  vs:   %s\n", self.c_str(), other.c_str());
    std::printf("  %-9s %-5s %7s %11s %12s %11s %8s %10s\n", "renderer", "build", "density", "first level",
                "steady (med)", "last level", "peak", "frame ms");
    int code = 0;
    for (const char* driver : {"software", "opengl"}) {
        std::vector<std::vector<Figures>> got(programs.size());
        for (int r = 0; r < runs; ++r)
            for (std::size_t p = 0; p < programs.size(); ++p) {
                Figures f;
                if (!Run_Once(programs[p], driver, size, levels, f)) return 1;
                got[p].push_back(f);
            }
        for (std::size_t p = 0; p < programs.size(); ++p) {
            const double steady = Median_Of(got[p], &Figures::steady), last = Median_Of(got[p], &Figures::last);
            const double peak = Median_Of(got[p], &Figures::peak);
            std::printf("  %-9s %-5s %6dx %11.1f %12.1f %11.1f %8.1f %10.2f\n", driver, p ? "vs" : "this",
                        got[p].front().density, Median_Of(got[p], &Figures::first), steady, last, peak,
                        Median_Of(got[p], &Figures::frameMs));
            if (p == 0 && (peak > PEAK_BUDGET_MB || last > steady * CREEP_BUDGET)) {
                std::printf("  %s: over budget (peak %.0f MB, last level at most %.0f %% above steady)\n", driver,
                            PEAK_BUDGET_MB, (CREEP_BUDGET - 1) * 100);
                code = 1;
            }
        }
        if (programs.size() > 1)
            std::printf("  %-9s %-5s %7s %11.2f %12.2f %11.2f %8.2f %10.2f\n", driver, "ratio", "",
                        Median_Of(got[0], &Figures::first) / Median_Of(got[1], &Figures::first),
                        Median_Of(got[0], &Figures::steady) / Median_Of(got[1], &Figures::steady),
                        Median_Of(got[0], &Figures::last) / Median_Of(got[1], &Figures::last),
                        Median_Of(got[0], &Figures::peak) / Median_Of(got[1], &Figures::peak),
                        Median_Of(got[0], &Figures::frameMs) / Median_Of(got[1], &Figures::frameMs));
        std::fflush(stdout);
    }
    return code;
}
