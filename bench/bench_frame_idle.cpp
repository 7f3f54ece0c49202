// Idle cost: the game on its main menu, nobody touching it, in a virtual X
// screen with the software renderer and a dummy sound device (the music
// still plays into it). After start-up has settled (2 s), the process's CPU
// time over 10 s of wall time, as a share of one core. Budget: 2 %.
//   bench/bench_frame_idle          # 10 s
//   bench/bench_frame_idle 30
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "bench/bench_startup_screen.hpp"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
    const double seconds = argc > 1 ? std::max(1.0, std::atof(argv[1])) : 10.0;
    constexpr double BUDGET_PERCENT = 2.0;
    bench::VirtualScreen screen(1024, 768);
    if (!screen.ok()) {
        std::printf("bench_frame_idle: no X display (install Xvfb)\n");
        return 1;
    }
    bench::quietDesktop();
    setenv("QM_TIMING", "1", 1);
    const std::string game = (bench::selfDir().parent_path() / "bin" / "quillmere").string();
    const fs::path data = fs::temp_directory_path() / ("qm_bench_idle_" + std::to_string(getpid()));
    bench::Child c = bench::Child::start({game, "--size", "1024x768", "--data-dir", data.string(), "--quit-after",
                                          std::to_string(static_cast<int>(seconds) + 60)});
    if (c.waitForLine("first frame presented", 30) < 0) {
        std::printf("bench_frame_idle: no first frame:\n%s\n", c.output().c_str());
        return 1;
    }
    std::this_thread::sleep_for(std::chrono::seconds(2));
    const double cpu0 = c.cpuSeconds();
    const double wall0 = bench::nowMs();
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    const double cpu1 = c.cpuSeconds();
    const double wall = (bench::nowMs() - wall0) / 1000.0;
    c.stop();
    std::error_code ec;
    fs::remove_all(data, ec);
    if (cpu0 < 0 || cpu1 < 0) {
        std::printf("bench_frame_idle: cannot read the game's CPU time\n");
        return 1;
    }
    const double percent = (cpu1 - cpu0) / wall * 100.0;
    std::printf("idle main menu: %.2f s CPU over %.1f s = %.2f %% of one core (budget %.1f %%)\n", cpu1 - cpu0,
                wall, percent, BUDGET_PERCENT);
    return percent <= BUDGET_PERCENT ? 0 : 1;
}
