#pragma once
// A scratch folder named after the running GoogleTest test
// ("qm-Suite.Test-what-Xa81Qz"), so a folder a crash left behind says which
// test made it.
//
//   qm_test::ScratchDir dir = qm_test::scratchForTest();
//   qm_test::ScratchDir out = qm_test::scratchForTest("out");  // a second one
#include <string>
#include <string_view>

#include "tests/support/scratch_dir.hpp"

namespace qm_test {

/// "Suite.Test" of the running test ("Prefix/Suite.Test/3" for a table
/// case), or "no-test" outside one.
std::string currentTestName();

ScratchDir scratchForTest(std::string_view what = {});

}  // namespace qm_test
