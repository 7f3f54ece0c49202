#pragma once
// Runs fn(level) for the levels 1..50 on up to ctx.jobs threads, reporting
// each finished level as `what`. Levels are independent, so the threads'
// order does not change what they write.
#include <algorithm>
#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

#include "game/levels/level_catalogue.hpp"
#include "tools/artgen/artgen.hpp"

template <typename Fn>
void For_Each_Level(const Artgen_Context& ctx, const char* what, Fn fn) {
    std::atomic<int> next{1}, done{0};
    std::mutex report;
    auto worker = [&] {
        for (int n = next++; n <= LEVEL_COUNT; n = next++) {
            fn(n);
            int d = ++done;
            std::lock_guard<std::mutex> lock(report);
            if (ctx.progress) ctx.progress(what, d, LEVEL_COUNT);
        }
    };
    int jobs = std::clamp(ctx.jobs, 1, 16);
    std::vector<std::thread> pool;
    for (int i = 1; i < jobs; ++i) pool.emplace_back(worker);
    worker();
    for (auto& t : pool) t.join();
}
