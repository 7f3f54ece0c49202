// Start-up: from process start to the first presented frame, the game
// against a minimal SDL2 program that opens a window of the same size and
// presents one frame (bench/min_sdl_window), side by side in one virtual
// screen (Xvfb, software renderer), runs alternating, after one warm-up of
// each. Both times are taken from outside: from the spawn to the arrival of
// their "first frame presented" line. Budget: the game within 1.5 times the
// yardstick's median.
//   bench/bench_startup          # 10 runs of each
//   bench/bench_startup 25
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/bench_startup_screen.hpp"
#include "tests/support/scratch_dir.hpp"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
    bench::VirtualScreen screen(1024, 768);
    if (!screen.ok()) {
        std::printf("bench_startup: no X display (install Xvfb)\n");
        return 1;
    }
    bench::quietDesktop();
    setenv("QM_TIMING", "1", 1);
    const fs::path dir = bench::selfDir();
    const std::string yardstick = (dir / "min_sdl_window").string();
    const std::string game = (dir.parent_path() / "bin" / "quillmere").string();
    const qm_test::ScratchDir data("bench-startup");
    for (const std::string& exe : {yardstick, game})
        if (!fs::exists(exe)) {
            std::printf("bench_startup: %s is not built\n", exe.c_str());
            return 1;
        }

    auto once = [&](bool ours) {
        bench::Child c =
            ours ? bench::Child::start({game, "--size", "1024x768", "--data-dir", data.str(), "--quit-after", "30"})
                 : bench::Child::start({yardstick});
        const double ms = c.waitForLine("first frame presented", 30);
        if (ms < 0)
            std::printf("no first frame from %s:\n%s\n", ours ? "the game" : "the yardstick", c.output().c_str());
        c.stop();
        return ms;
    };
    once(false);  // warm-ups: file cache, and the game's first-run store
    once(true);
    std::vector<double> base, ours;
    for (int i = 0; i < runs; ++i) {
        base.push_back(once(false));
        ours.push_back(once(true));
    }
    for (double v : base)
        if (v < 0) return 1;
    for (double v : ours)
        if (v < 0) return 1;

    const double b = bench::median(base), o = bench::median(ours);
    std::printf("start-up to first presented frame, median of %d runs each:\n", runs);
    std::printf("  minimal SDL2 window  %7.1f ms  (min %.1f, max %.1f)\n", b,
                *std::min_element(base.begin(), base.end()), *std::max_element(base.begin(), base.end()));
    std::printf("  quillmere            %7.1f ms  (min %.1f, max %.1f)\n", o,
                *std::min_element(ours.begin(), ours.end()), *std::max_element(ours.begin(), ours.end()));
    std::printf("  ratio %.2f (budget 1.50)\n", o / b);
    return o <= 1.5 * b ? 0 : 1;
}
