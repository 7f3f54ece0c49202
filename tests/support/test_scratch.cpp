/*
 * Names scratch folders after the running GoogleTest test.
 */
#include "tests/support/test_scratch.hpp"

#include <gtest/gtest.h>

namespace qm_test {

std::string currentTestName() {
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // GoogleTest gives null when no test is running, for example during suite-wide set-up.
    if (!info) return "no-test";
    return std::string(info->test_suite_name()) + "." + info->name();
}

ScratchDir scratchForTest(std::string_view what) {
    std::string name = currentTestName();
    if (!what.empty()) name += "-" + std::string(what);
    return ScratchDir(name);
}

}  // namespace qm_test
