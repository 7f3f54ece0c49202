// The worker count follows the CPU set the process is given (taskset, a
// container's cpuset), not the machine's cores.
#include <gtest/gtest.h>

#include <sched.h>

#include <cstddef>
#include <thread>

#include "engine/platform/usable_cores.hpp"

namespace {

// The set is the calling thread's: the test narrows it on a thread of its
// own, so the other tests keep theirs.
TEST(UsableCores, FollowTheCpuSetNotTheMachine) {
    cpu_set_t all;
    CPU_ZERO(&all);
    ASSERT_EQ(sched_getaffinity(0, sizeof all, &all), 0);
    EXPECT_EQ(engine::usableCores(), static_cast<unsigned>(CPU_COUNT(&all)));
    std::size_t first = 0;
    while (!CPU_ISSET(first, &all)) ++first;
    unsigned narrowed = 0;
    std::thread([&] {
        cpu_set_t one;
        CPU_ZERO(&one);
        CPU_SET(first, &one);
        if (sched_setaffinity(0, sizeof one, &one) == 0) narrowed = engine::usableCores();
    }).join();
    EXPECT_EQ(narrowed, 1u);
}

}  // namespace
