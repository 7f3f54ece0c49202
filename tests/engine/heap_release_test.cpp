// Freed pictures go back to the system: once the thresholds are fixed, a
// block of a few hundred KB is mapped on its own and unmapped when freed,
// even after a larger block was freed (which, left to itself, the C
// library takes as a sign to keep blocks of that size in its heap).
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "engine/platform/heap_release.hpp"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

void* volatile g_kept = nullptr;  // the compiler may not drop the blocks

TEST(HeapRelease, BlocksFreedAfterALargerOneAreStillUnmapped) {
#if !defined(__GLIBC__) || defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the C library's own allocator only";
#else
    engine::keepHeapReturnable();
    g_kept = std::malloc(16u << 20);
    std::memset(g_kept, 1, 16u << 20);
    std::free(g_kept);
    const std::size_t mapped = mallinfo2().hblks;
    g_kept = std::malloc(4 * engine::kOwnMappingBytes);
    std::memset(g_kept, 1, 4 * engine::kOwnMappingBytes);
    EXPECT_EQ(mallinfo2().hblks, mapped + 1) << "mapped on its own";
    std::free(g_kept);
    EXPECT_EQ(mallinfo2().hblks, mapped) << "unmapped when freed";
    engine::returnFreedMemory();
#endif
}

}  // namespace
