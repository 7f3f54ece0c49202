// Frame cost and memory of the real play screen in a desktop window of a
// virtual X screen (Xvfb), on the software renderer and on OpenGL (Mesa's),
// each in a process of its own, side by side in one run. The pictures are
// those the game would draw at that window size (its density choice: 2x
// above 1.3 times the design size), a level is played by a script for 10 s
// of game time: misses every second, three hints (the star effect), all ten
// finds (each with its particle burst, flight and score pop-up), then the
// level-complete panel, with the music and the effects playing into a dummy
// sound device. Every frame is one full frame of the game (events, actions,
// timers, drawing, present), back to back, 1/60 s of game time each.
// Prints per renderer the median, p99 and worst frame, the painting and
// presenting alone, how many frames were painted (and how many in part, and
// how much of the window), the textures the cache holds and the resident
// memory at the end and at its peak; then OpenGL's figures over the
// software renderer's, and each figure over its budget. Budgets, for each
// renderer (OpenGL's presents are not held to the display's refresh here,
// so a frame's time is its work): median 8 ms, p99 one 60 Hz frame
// (16.7 ms), peak memory 150 MB at 1024x768 plus 8 bytes for each pixel of
// the window beyond that (4 for the window's own buffer, 4 for a scaled
// background).
//   bench/bench_frame_play                          # 10 s of play at 1024x768, both renderers
//   bench/bench_frame_play 30
//   bench/bench_frame_play 10 2560x1600
//   bench/bench_frame_play 10 2560x1600 software   # one renderer
//
// Each renderer's run is this program again: bench_frame_play --child SECONDS WxH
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
#include "engine/backend/sdl/sdl_platform.hpp"
#include "engine/scene/director.hpp"
#include "game/app/density.hpp"
#include "game/app/globals.hpp"
#include "game/app/store_keys.hpp"
#include "game/levels/level_catalogue.hpp"
#include "game/play/game_play3.hpp"
#include "tests/support/game/fresh_install.hpp"

namespace {

constexpr double MEDIAN_BUDGET_MS = 8.0;
constexpr double P99_BUDGET_MS = 1000.0 / 60.0;
constexpr double RSS_BUDGET_MB = 150.0;
constexpr int LEVEL = 7;

/// One renderer's figures, as the child prints them on its "figures:" line.
struct Figures {
    double median = 0, p99 = 0, worst = 0, paint = 0, painted = 0, partial = 0, share = 0, textureMb = 0, rssMb = 0,
           peakMb = 0;
    int density = 0, frames = 0, particles = 0;
};

double Status_Mb(const char* key) {
    std::ifstream in("/proc/self/status");
    for (std::string line; std::getline(in, line);)
        if (line.rfind(key, 0) == 0) return std::atof(line.c_str() + std::strlen(key)) / 1024.0;
    return -1;
}

int Run_Child(double seconds, int width, int height) {
    bench::DesktopPlay desk("bench-frame-play", width, height);
    if (!desk.ok()) {
        std::printf("no window (%s)\n", SDL_GetError());
        return 1;
    }
    engine::Director& director = desk.director;
    engine::sdl::SdlRenderer* renderer = &desk.renderer();
    engine::StderrLog& log = desk.log;

    game_test::Start_Fresh_Install(director);
    const int density = Choose_Density(director.assets());  // as the launcher does, before any picture
    SEL_LEVELS = LEVEL;
    director.audio().playBackgroundMusic("BG_Sound.mp3", true);  // as the launch does
    director.runWithScene(Game_Play3::createScene());
    auto* play = dynamic_cast<Game_Play3*>(director.runningScene());
    if (!play) {
        std::printf("no play scene\n");
        return 1;
    }
    const engine::Vec2 miss = bench::Empty_Point(*play);

    const int frames = static_cast<int>(seconds * 60.0);
    std::vector<double> cost;
    cost.reserve(static_cast<std::size_t>(frames));
    std::vector<double> paint;  // painting and presenting alone, for the frames that painted
    paint.reserve(static_cast<std::size_t>(frames));
    std::vector<double> share;  // of the window, per painted frame
    const unsigned long long partialBefore = renderer->partialFrames();
    const unsigned long long paintedBefore = renderer->presentedFrames();
    std::size_t mostParticles = 0;
    bench::Scripted_Play script{LEVEL, miss};
    for (int f = 0; f < frames; ++f) {
        const double t0 = bench::nowMs();
        SDL_Event e;
        while (SDL_PollEvent(&e)) {}
        script.tapFor(director, *play, f);
        const unsigned long long shownBefore = renderer->presentedFrames();
        director.mainLoop(1.0 / 60.0);
        cost.push_back(bench::nowMs() - t0);
        if (renderer->presentedFrames() > shownBefore) {
            paint.push_back(renderer->lastPaintSeconds() * 1000.0);
            share.push_back(renderer->lastPaintedShare() * 100.0);
        }
        std::size_t particles = 0;
        for (const engine::Node* n : director.runningScene()->children())
            if (const auto* p = dynamic_cast<const engine::ParticleSystem*>(n)) particles += p->particleCount();
        mostParticles = std::max(mostParticles, particles);
    }
    for (const std::string& line : log.lines())
        if (line.find("missing") != std::string::npos || line.find("unreadable") != std::string::npos ||
            line.find("malformed") != std::string::npos || line.find("not loaded") != std::string::npos) {
            std::printf("asset problem: %s\n", line.c_str());
            return 1;
        }
    if (script.found < 10 || play->Level_Score <= 0) {
        std::printf("the script did not play out: %d finds, level score %d\n", script.found, play->Level_Score);
        return 1;
    }
    std::fprintf(stderr, "figures: %d %d %.3f %.3f %.3f %.3f %llu %llu %.2f %.2f %.2f %.2f %zu\n", density, frames,
                 bench::median(cost), bench::percentile(cost, 0.99), *std::max_element(cost.begin(), cost.end()),
                 paint.empty() ? 0.0 : bench::median(paint), renderer->presentedFrames() - paintedBefore,
                 renderer->partialFrames() - partialBefore, share.empty() ? 0.0 : bench::median(share),
                 renderer->heldPixels() * 4.0 / (1024.0 * 1024.0), Status_Mb("VmRSS:"), Status_Mb("VmHWM:"),
                 mostParticles);
    return 0;
}

bool Run_Renderer(const std::string& self, const std::string& driver, double seconds, const std::string& size,
                  Figures& f) {
    setenv("SDL_RENDER_DRIVER", driver.c_str(), 1);
    // The game asks for vsync; OpenGL would then hold each present to the
    // display's 60 Hz, and the frames back to back would time that wait.
    setenv("SDL_RENDER_VSYNC", "0", 1);
    bench::Child c = bench::Child::start({self, "--child", std::to_string(seconds), size});
    const int code = c.wait(600);
    const auto at = c.output().find("figures: ");
    if (code != 0 || at == std::string::npos ||
        std::sscanf(c.output().c_str() + at, "figures: %d %d %lf %lf %lf %lf %lf %lf %lf %lf %lf %lf %d", &f.density,
                    &f.frames, &f.median, &f.p99, &f.worst, &f.paint, &f.painted, &f.partial, &f.share, &f.textureMb,
                    &f.rssMb, &f.peakMb, &f.particles) != 13) {
        std::printf("bench_frame_play: the %s run failed:\n%s\n", driver.c_str(), c.output().c_str());
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && !std::strcmp(argv[1], "--child")) {
        int w = 0, h = 0;
        if (std::sscanf(argv[3], "%dx%d", &w, &h) != 2) return 2;
        return Run_Child(std::max(1.0, std::atof(argv[2])), w, h);
    }
    const double seconds = argc > 1 ? std::max(1.0, std::atof(argv[1])) : 10.0;
    int width = 1024, height = 768;
    if (argc > 2 && (std::sscanf(argv[2], "%dx%d", &width, &height) != 2 || width <= 0 || height <= 0)) {
        std::printf("bench_frame_play: size %s is not WIDTHxHEIGHT\n", argv[2]);
        return 1;
    }
    std::vector<std::string> drivers = {"software", "opengl"};
    if (argc > 3) drivers = {argv[3]};
    bench::VirtualScreen screen(width, height);
    if (!screen.ok()) {
        std::printf("bench_frame_play: no X display (install Xvfb)\n");
        return 1;
    }
    bench::quietDesktop();
    const std::string self = (bench::selfDir() / "bench_frame_play").string();
    const std::string size = std::to_string(width) + "x" + std::to_string(height);
    const double extraPixels = std::max(0.0, static_cast<double>(width) * height - 1024.0 * 768.0);
    const double rssBudget = RSS_BUDGET_MB + extraPixels * 8.0 / (1024.0 * 1024.0);

    std::vector<Figures> got;
    for (const std::string& d : drivers) {
        Figures f;
        if (!Run_Renderer(self, d, seconds, size, f)) return 1;
        got.push_back(f);
    }
    std::printf(
        "play screen at %s, pictures at %dx (the game's choice), %d frames (%.0f s of play), "
        "up to %d live particles:\n",
        size.c_str(), got[0].density, got[0].frames, seconds, got[0].particles);
    std::printf("  %-34s", "");
    for (const std::string& d : drivers) std::printf(" %10s", d.c_str());
    if (got.size() == 2) std::printf(" %10s", "gl / sw");
    std::printf(" %8s", "budget");
    for (const std::string& d : drivers) std::printf(" %7s", (d.substr(0, 2) + "/bud").c_str());
    std::printf("\n");
    const struct {
        const char* what;
        double Figures::*field;
        double budget;  // 0: none
    } rows[] = {
        {"frame median, ms", &Figures::median, MEDIAN_BUDGET_MS},
        {"frame p99, ms", &Figures::p99, P99_BUDGET_MS},
        {"worst frame, ms", &Figures::worst, 0},
        {"painting and presenting median, ms", &Figures::paint, 0},
        {"frames painted", &Figures::painted, 0},
        {"frames painted in part", &Figures::partial, 0},
        {"share of the window repainted, %", &Figures::share, 0},
        {"textures held at the end, MB", &Figures::textureMb, 0},
        {"resident memory at the end, MB", &Figures::rssMb, 0},
        {"peak resident memory, MB", &Figures::peakMb, rssBudget},
    };
    int code = 0;
    for (const auto& r : rows) {
        std::printf("  %-34s", r.what);
        for (const Figures& f : got) std::printf(" %10.2f", f.*r.field);
        if (got.size() == 2) std::printf(" %10.2f", got[0].*r.field > 0 ? got[1].*r.field / got[0].*r.field : 0.0);
        if (r.budget > 0) {
            std::printf(" %8.1f", r.budget);
            for (const Figures& f : got) {
                std::printf(" %7.2f", f.*r.field / r.budget);
                if (f.*r.field > r.budget) code = 1;
            }
        }
        std::printf("\n");
    }
    if (code) std::printf("  over budget (a ratio above 1)\n");
    return code;
}
