#pragma once
// usableCores(): how many processors this process may run on, for sizing
// pools of worker threads.
//
//   const unsigned workers = engine::usableCores();   // 2 under `taskset -c 0,1`
//
// The count is the process's CPU set (sched_getaffinity), not the machine's
// cores: a build under taskset, a container's cpuset or a CI runner with
// two of many cores gets as many workers as it has processors, not a thread
// per core of the machine fighting over two. Where the set cannot be read
// (another system, the browser) it is the machine's count; never below 1.
// Header only, so the tools that do not link the engine can use it.
#include <thread>

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <sched.h>
#endif

namespace engine {

inline unsigned usableCores() {
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0) {
        const int n = CPU_COUNT(&set);
        if (n > 0) return static_cast<unsigned>(n);
    }
#endif
    const unsigned machine = std::thread::hardware_concurrency();
    return machine > 0 ? machine : 1;
}

}  // namespace engine
