// The two picture densities side by side on a large screen (2048x1536 by
// default), in one virtual screen (Xvfb, software renderer), runs
// alternating 1x, 2x, 1x, 2x... after one warm-up of each:
// - start-up: the program from its spawn to its first presented frame (the
//   main menu), taken from outside as bench_startup does;
// - the play screen, in a process of its own per run: its first frame (from
//   creating the scene to the first present: the decodes are in it), then
//   bench_frame_play's script (misses, hints, ten finds, the complete panel)
//   with every frame's cost, the textures the renderer's cache holds at the
//   end (pictures, their scaled copies and texts, as made: 4 bytes a
//   pixel), the resident memory the play screen added (from before its
//   scene was made to the end of the script) and the process's peak.
// Prints the medians over the runs per density and the 2x/1x ratios.
// Budget: the 2x play screen within the play benchmark's frame budget
// (median 8 ms, p99 one 60 Hz frame).
//   bench/bench_density                 # 5 runs of each at 2048x1536
//   bench/bench_density 9 2560x1600
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/bench_desktop_play.hpp"
#include "bench/bench_play_points.hpp"
#include "bench/bench_startup_screen.hpp"
#include "engine/backend/sdl/sdl_platform.hpp"
#include "engine/platform/assets.hpp"
#include "engine/scene/director.hpp"
#include "engine/scene/particle_system.hpp"
#include "engine/scene/sprite.hpp"
#include "game/app/first_run.hpp"
#include "game/app/globals.hpp"
#include "game/app/scaling.hpp"
#include "game/play/game_play3.hpp"
#include "tests/support/scratch_dir.hpp"

namespace fs = std::filesystem;

namespace {

using bench::Median_Of;

constexpr double MEDIAN_BUDGET_MS = 8.0;
constexpr double P99_BUDGET_MS = 1000.0 / 60.0;
constexpr int LEVEL = 7;
constexpr int FRAMES = 600;  // 10 s of play

struct Figures {
    double textureMb = 0, addedMb = 0, firstFrameMs = 0, medianMs = 0, p99Ms = 0, peakMb = 0, startupMs = 0;
};

/// A "Vm...:" line of /proc/self/status, in MB.
double Status_Mb(const char* key) {
    std::ifstream in("/proc/self/status");
    for (std::string line; std::getline(in, line);)
        if (line.rfind(key, 0) == 0) return std::atof(line.c_str() + std::strlen(key)) / 1024.0;
    return -1;
}

/// The play screen at `density`, in this process; prints one "figures:" line.
int Play_Once(int density, int width, int height) {
    int code = 0;
    {
        bench::DesktopPlay desk("bench-density", width, height);
        if (!desk.ok()) return 1;
        engine::Director& director = desk.director;

        Reset_Globals();
        Compute_Scaling(director.visibleSize());
        director.assets().setDensity(density);
        First_Run_Init();
        SEL_LEVELS = LEVEL;
        const double before = Status_Mb("VmRSS:");
        const double created = bench::nowMs();
        director.runWithScene(Game_Play3::createScene());
        auto* play = dynamic_cast<Game_Play3*>(director.runningScene());
        if (!play) return 1;
        director.mainLoop(1.0 / 60.0);
        const double firstFrame = bench::nowMs() - created;
        const engine::Vec2 miss = bench::Empty_Point(*play);

        std::vector<double> cost;
        bench::Scripted_Play script{LEVEL, miss};
        for (int f = 0; f < FRAMES; ++f) {
            const double t0 = bench::nowMs();
            SDL_Event e;
            while (SDL_PollEvent(&e)) {}
            script.tapFor(director, *play, f);
            director.mainLoop(1.0 / 60.0);
            cost.push_back(bench::nowMs() - t0);
        }
        const double textures = desk.renderer().heldPixels() * 4.0 / (1024.0 * 1024.0);
        std::fprintf(stderr, "figures: %.3f %.3f %.3f %.3f %.3f %.3f\n", textures, Status_Mb("VmRSS:") - before,
                     firstFrame, bench::median(cost), bench::percentile(cost, 0.99), Status_Mb("VmHWM:"));
        if (script.found < 10) code = 1;
    }
    return code;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 5 && std::string(argv[1]) == "--play")
        return Play_Once(std::atoi(argv[2]), std::atoi(argv[3]), std::atoi(argv[4]));

    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    int width = 2048, height = 1536;
    if (argc > 2 && (std::sscanf(argv[2], "%dx%d", &width, &height) != 2 || width <= 0 || height <= 0)) {
        std::printf("bench_density: size %s is not WIDTHxHEIGHT\n", argv[2]);
        return 1;
    }
    bench::VirtualScreen screen(width, height);
    if (!screen.ok()) {
        std::printf("bench_density: no X display (install Xvfb)\n");
        return 1;
    }
    bench::quietDesktop();
    setenv("QM_TIMING", "1", 1);
    const fs::path dir = bench::selfDir();
    const std::string self = (dir / "bench_density").string();
    const std::string game = (dir.parent_path() / "bin" / "quillmere").string();
    const qm_test::ScratchDir data("bench-density-start");
    const std::string size = std::to_string(width) + "x" + std::to_string(height);
    if (!fs::is_directory(dir.parent_path() / "assets" / engine::Assets::kDoubleFolder))
        std::printf("bench_density: no 2x pictures in the assets: the 2x runs draw the 1x ones\n");

    auto once = [&](int density, Figures& out) {
        bench::Child start = bench::Child::start({game, "--size", size, "--density", std::to_string(density),
                                                  "--data-dir", data.str(), "--quit-after", "30"});
        out.startupMs = start.waitForLine("first frame presented", 60);
        start.stop();
        bench::Child play = bench::Child::start(
            {self, "--play", std::to_string(density), std::to_string(width), std::to_string(height)});
        const int code = play.wait(300);
        const auto at = play.output().find("figures: ");
        if (code != 0 || at == std::string::npos || out.startupMs < 0 ||
            std::sscanf(play.output().c_str() + at, "figures: %lf %lf %lf %lf %lf %lf", &out.textureMb, &out.addedMb,
                        &out.firstFrameMs, &out.medianMs, &out.p99Ms, &out.peakMb) != 6) {
            std::printf("bench_density: a %dx run failed:\n%s\n", density, play.output().c_str());
            return false;
        }
        return true;
    };
    Figures warm;
    if (!once(1, warm) || !once(2, warm)) return 1;
    std::vector<Figures> single, dense;
    for (int i = 0; i < runs; ++i) {
        single.emplace_back();
        dense.emplace_back();
        if (!once(1, single.back()) || !once(2, dense.back())) return 1;
    }
    std::printf("pictures at 1x and 2x on %s, software renderer, medians of %d alternating runs:\n", size.c_str(),
                runs);
    std::printf("  %-42s %10s %10s %7s\n", "", "1x", "2x", "2x/1x");
    const struct {
        const char* what;
        double Figures::*field;
    } rows[] = {
        {"textures held at the end of play, MB", &Figures::textureMb},
        {"resident memory the play screen added, MB", &Figures::addedMb},
        {"start-up to the first menu frame, ms", &Figures::startupMs},
        {"play screen's first frame, ms", &Figures::firstFrameMs},
        {"play frame median, ms", &Figures::medianMs},
        {"play frame p99, ms", &Figures::p99Ms},
        {"peak resident memory (play), MB", &Figures::peakMb},
    };
    for (const auto& r : rows) {
        const double a = Median_Of(single, r.field), b = Median_Of(dense, r.field);
        std::printf("  %-42s %10.2f %10.2f %7.2f\n", r.what, a, b, a > 0 ? b / a : 0.0);
    }
    const double med = Median_Of(dense, &Figures::medianMs), p99 = Median_Of(dense, &Figures::p99Ms);
    std::printf("  2x play frames against the budget: median %.2f ms (%.1f), p99 %.2f ms (%.1f)\n", med,
                MEDIAN_BUDGET_MS, p99, P99_BUDGET_MS);
    return med <= MEDIAN_BUDGET_MS && p99 <= P99_BUDGET_MS ? 0 : 1;
}
