// The play screen in the headless harness, two measurements side by side:
//   create  building one play scene with everything warm (the art's sizes
//           and the font already read once), median over many builds;
//           budget 3 ms of wall time.
//   level   one scripted level from the first tap to the next level: three
//           misses, one hint, ten finds, the completion and its stars, the
//           next button and its fade, on the real on-disk store; budget
//           20 ms of process CPU time.
// Prints medians (and min/max); fails above a budget, when the script did
// not play out as the player would see it, or when art is missing.
//
//   bench/bench_play            # default: 15 runs of each
//   bench/bench_play 41         # more runs
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "bench/bench_play_points.hpp"
#include "engine/backend/headless/headless_platform.hpp"
#include "engine/scene/director.hpp"
#include "game/app/globals.hpp"
#include "game/app/store_keys.hpp"
#include "game/levels/level_catalogue.hpp"
#include "game/play/game_play3.hpp"
#include "tests/support/game/fresh_install.hpp"

namespace {

constexpr double CREATE_BUDGET_MS = 3.0;
constexpr double LEVEL_BUDGET_CPU_MS = 20.0;
constexpr int CREATES_PER_RUN = 20;
constexpr int LEVEL = 7;

double Cpu_Ms() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

double Wall_Ms() {
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

struct Harness_Setup {
    engine::headless::Harness h;
    Harness_Setup() {
        h.director().setDisplayStats(false);
        game_test::Start_Fresh_Install(h.director());
        SEL_LEVELS = LEVEL;
    }
};

std::size_t Asset_Problems(engine::headless::Harness& h) {
    std::size_t n = 0;
    for (const std::string& line : h.log().lines())
        if (line.find("missing") != std::string::npos || line.find("unreadable") != std::string::npos) {
            std::printf("asset problem: %s\n", line.c_str());
            ++n;
        }
    return n;
}

/// Median wall time of one warm scene build, in ms.
double Create_Run(std::size_t& problems) {
    Harness_Setup s;
    Game_Play3::createScene();  // warm: sizes and font read once
    std::vector<double> each;
    for (int i = 0; i < CREATES_PER_RUN; ++i) {
        const double t0 = Wall_Ms();
        auto scene = Game_Play3::createScene();
        each.push_back(Wall_Ms() - t0);
    }
    problems = Asset_Problems(s.h);
    std::sort(each.begin(), each.end());
    return each[each.size() / 2];
}

engine::Vec2 Item_Point(int k) { return bench::Item_Point(LEVEL, k); }

/// CPU ms of one scripted level; `ok` tells whether it played out right.
double Level_Run(bool& ok, std::string& why) {
    Harness_Setup s;
    auto& h = s.h;
    const double t0 = Cpu_Ms();
    h.director().runWithScene(Game_Play3::createScene());
    auto* play = dynamic_cast<Game_Play3*>(h.director().runningScene());
    const engine::Vec2 miss = bench::Empty_Point(*play);
    for (int i = 0; i < 3; ++i) h.tap(miss);
    h.tap(play->Hint_Btn->position());
    for (int k = 1; k <= 5; ++k) h.tap(Item_Point(k));
    h.advance(1.2);
    for (int k = 6; k <= 10; ++k) h.tap(Item_Point(k));
    h.advance(1.9 + 0.5 + 1.5);  // panel, board, stars
    const int level_score = play->Level_Score;
    const bool panel = play->is_Lc_Shown;
    h.tap(play->Level_Complete->Board->convertToWorldSpace(play->Level_Complete->Lc_Next_Btn->position()));
    h.advance(0.6);  // the fade, and the next scene's first frames
    const double cpu = Cpu_Ms() - t0;

    auto& store = h.director().store();
    ok = true;
    auto check = [&](bool c, const char* what) {
        if (!c && ok) {
            ok = false;
            why = what;
        }
    };
    check(level_score == 1000 - 50 * 3, "level score");
    check(panel, "level-complete panel");
    check(store.getInteger(Store_Key::Lvl_Star(LEVEL)) >= 2, "stars stored");
    check(store.getInteger(Store_Key::NHINTS) == 2, "hint spent");
    check(SEL_LEVELS == LEVEL + 1, "next level");
    check(dynamic_cast<Game_Play3*>(h.director().runningScene()) != nullptr, "next play scene");
    check(Asset_Problems(h) == 0, "asset folder incomplete (build the assets target first)");
    return cpu;
}

}  // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;
    std::vector<double> create, level;
    std::size_t problems = 0;
    bool ok = true;
    std::string why;
    // Interleaved, so both see the same machine load.
    for (int i = 0; i < runs; ++i) {
        create.push_back(Create_Run(problems));
        bool run_ok = true;
        std::string run_why;
        level.push_back(Level_Run(run_ok, run_why));
        if (!run_ok && ok) {
            ok = false;
            why = run_why;
        }
    }
    std::sort(create.begin(), create.end());
    std::sort(level.begin(), level.end());
    const double create_median = create[create.size() / 2];
    const double level_median = level[level.size() / 2];
    std::printf(
        "play create (warm): median %.3f ms wall over %d runs of %d builds (min %.3f, max %.3f), "
        "budget %.0f ms\n",
        create_median, runs, CREATES_PER_RUN, create.front(), create.back(), CREATE_BUDGET_MS);
    std::printf(
        "play level (scripted, first tap to next level): median %.2f ms CPU over %d runs "
        "(min %.2f, max %.2f), budget %.0f ms\n",
        level_median, runs, level.front(), level.back(), LEVEL_BUDGET_CPU_MS);
    std::printf("ratio level / create: %.1f\n", level_median / create_median);
    if (problems != 0) {
        std::printf("FAIL: the asset folder is incomplete (build the assets target first)\n");
        return 1;
    }
    if (!ok) {
        std::printf("FAIL: the scripted level did not play out: %s\n", why.c_str());
        return 1;
    }
    if (create_median >= CREATE_BUDGET_MS || level_median >= LEVEL_BUDGET_CPU_MS) {
        std::printf("FAIL: median above budget\n");
        return 1;
    }
    return 0;
}
