// Frame cost of the real play screen in a desktop window: the software
// renderer in a virtual X screen (Xvfb), a level played by a script for 10 s
// of game time: misses every second, three hints (the star effect), all ten
// finds (each with its particle burst, flight and score pop-up), then the
// level-complete panel, with the music and the effects playing into a dummy
// sound device. Every frame is one full frame of the game (events,
// actions, timers, drawing, present), back to back, 1/60 s of game time each.
// Prints the median, p99 and worst frame, how many frames were painted, and
// the peak resident memory of the process. Budgets: median 8 ms, p99 one
// 60 Hz frame (16.7 ms), peak memory 150 MB. It also prints the painting and
// presenting alone, how many pictures were scaled once (backgrounds and still
// stretched sprites), and how many frames repainted only part of the window
// (and how much of it).
//   bench/bench_frame_play           # 10 s of play
//   bench/bench_frame_play 30
//   bench/bench_frame_play 10 2560x1600   # a larger window (same budgets)
#include <SDL.h>
#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/bench_desktop_play.hpp"
#include "bench/bench_play_points.hpp"
#include "bench/bench_startup_screen.hpp"
#include "engine/backend/sdl/sdl_platform.hpp"
#include "engine/scene/director.hpp"
#include "game/app/globals.hpp"
#include "game/app/store_keys.hpp"
#include "game/play/game_play3.hpp"
#include "game/play/level_catalogue.hpp"
#include "tests/support/game/fresh_install.hpp"

namespace {

constexpr double MEDIAN_BUDGET_MS = 8.0;
constexpr double P99_BUDGET_MS = 1000.0 / 60.0;
constexpr double RSS_BUDGET_MB = 150.0;
constexpr int LEVEL = 7;
constexpr int FIRST_FIND = 40;  // frames
constexpr int FIND_EVERY = 55;  // frames; a slot's second name shows 72 frames after its first find

engine::Vec2 Item_Point(int k) { return bench::Item_Point(LEVEL, k); }

void Tap(engine::Director& d, engine::Vec2 p) {
    d.dispatchTouch(engine::TouchPhase::Began, p);
    d.dispatchTouch(engine::TouchPhase::Ended, p);
}

}  // namespace

int main(int argc, char** argv) {
    const double seconds = argc > 1 ? std::max(1.0, std::atof(argv[1])) : 10.0;
    int width = 1024, height = 768;
    if (argc > 2 && (std::sscanf(argv[2], "%dx%d", &width, &height) != 2 || width <= 0 || height <= 0)) {
        std::printf("bench_frame_play: size %s is not WIDTHxHEIGHT\n", argv[2]);
        return 1;
    }
    bench::VirtualScreen screen(width, height);
    if (!screen.ok()) {
        std::printf("bench_frame_play: no X display (install Xvfb)\n");
        return 1;
    }
    int code = 0;
    {
        bench::DesktopPlay desk("bench-frame-play", width, height);
        if (!desk.ok()) {
            std::printf("bench_frame_play: no window (%s)\n", SDL_GetError());
            return 1;
        }
        engine::Director& director = desk.director;
        engine::sdl::SdlRenderer* renderer = &desk.renderer();
        engine::StderrLog& log = desk.log;

        game_test::Start_Fresh_Install(director);
        SEL_LEVELS = LEVEL;
        director.audio().playBackgroundMusic("BG_Sound.mp3", true);  // as the launch does
        director.runWithScene(Game_Play3::createScene());
        auto* play = dynamic_cast<Game_Play3*>(director.runningScene());
        if (!play) {
            std::printf("bench_frame_play: no play scene\n");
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
        int found = 0, hints = 0;
        for (int f = 0; f < frames; ++f) {
            const double t0 = bench::nowMs();
            SDL_Event e;
            while (SDL_PollEvent(&e)) {}
            if (f >= FIRST_FIND && (f - FIRST_FIND) % FIND_EVERY == 0 && found < 10) Tap(director, Item_Point(++found));
            if (f % 60 == 27 && found < 10) Tap(director, miss);
            if (f % 60 == 12 && hints < 3) {
                Tap(director, play->Hint_Btn->position());
                ++hints;
            }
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
        const unsigned long long painted = renderer->presentedFrames() - paintedBefore;

        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        const double rssMb = static_cast<double>(usage.ru_maxrss) / 1024.0;
        std::size_t problems = 0;
        for (const std::string& line : log.lines())
            if (line.find("missing") != std::string::npos || line.find("unreadable") != std::string::npos ||
                line.find("malformed") != std::string::npos) {
                std::printf("asset problem: %s\n", line.c_str());
                ++problems;
            }

        const double med = bench::median(cost), p99 = bench::percentile(cost, 0.99);
        std::printf("play screen, software renderer, %d frames (%.0f s of play):\n", frames, seconds);
        std::printf("  frame cost median %.2f ms, p99 %.2f ms, worst %.2f ms (budgets %.1f / %.1f)\n", med, p99,
                    *std::max_element(cost.begin(), cost.end()), MEDIAN_BUDGET_MS, P99_BUDGET_MS);
        std::printf("  frames painted %llu of %d; %d finds, %d hints; up to %zu live particles\n", painted, frames,
                    found, hints, mostParticles);
        // Where the frame goes: the renderer's own share, the copies it
        // scaled once, and how much of the window it painted again.
        std::printf("  painting and presenting median %.2f ms; pictures scaled once: %llu\n",
                    paint.empty() ? 0.0 : bench::median(paint), renderer->scaledCopiesMade());
        std::printf("  painted in part: %llu frames; share of the window repainted: median %.1f %%\n",
                    renderer->partialFrames() - partialBefore, share.empty() ? 0.0 : bench::median(share));
        std::printf("  peak resident memory %.1f MB (budget %.0f)\n", rssMb, RSS_BUDGET_MB);
        if (found < 10 || play->Level_Score <= 0) {
            std::printf("  the script did not play out: %d finds, level score %d\n", found, play->Level_Score);
            code = 1;
        }
        if (med > MEDIAN_BUDGET_MS || p99 > P99_BUDGET_MS || rssMb > RSS_BUDGET_MB || problems) code = 1;
    }
    return code;
}
