// The scratch folder every test and benchmark leans on: it must be empty and
// its own when made, and gone with its contents at the end, once, whoever
// owns it by then. A leak here fills the temporary folder of every CI run;
// a double removal deletes a folder another test is using.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>

#include "tests/support/scratch_dir.hpp"
#include "tests/support/test_scratch.hpp"

namespace {

namespace fs = std::filesystem;

bool startsWith(const std::string& s, const std::string& prefix) { return s.rfind(prefix, 0) == 0; }

TEST(ScratchDir, IsGoneWithItsContentsAtTheEnd) {
    fs::path kept;
    {
        const qm_test::ScratchDir dir("nested");
        kept = dir.path();
        EXPECT_TRUE(fs::is_directory(kept));
        EXPECT_TRUE(fs::is_empty(kept));
        fs::create_directories(dir / "a" / "b");
        std::ofstream(dir.file("a/b/c.txt")) << "x";
    }
    EXPECT_FALSE(fs::exists(kept));
}

// Moved into a new owner, the folder stays until that owner goes; the one
// moved from removes nothing.
TEST(ScratchDir, AMoveHandsTheFolderOver) {
    auto first = std::make_unique<qm_test::ScratchDir>("moved");
    const fs::path path = first->path();
    qm_test::ScratchDir second = std::move(*first);
    first.reset();
    EXPECT_TRUE(fs::is_directory(path));
    EXPECT_EQ(second.path(), path);

    // Assigned over, the folder it held goes at once.
    qm_test::ScratchDir third("third");
    const fs::path replaced = third.path();
    third = std::move(second);
    EXPECT_FALSE(fs::exists(replaced));
    EXPECT_TRUE(fs::is_directory(path));
}

// Names that a path would misread are cleaned; the same name twice still
// gives two folders.
TEST(ScratchDir, NamesAreCleanedAndNeverShared) {
    struct Case {
        const char* name;
        const char* prefix;
    };
    const Case cases[] = {
        {"plain", "qm-plain-"},
        {"Suite/Test.Name/3", "qm-Suite_Test.Name_3-"},
        {"../up and out", "qm-.._up_and_out-"},
        {"", "qm-scratch-"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const qm_test::ScratchDir a(c.name), b(c.name);
        EXPECT_NE(a.path(), b.path());
        EXPECT_TRUE(fs::equivalent(a.path().parent_path(), fs::temp_directory_path()));
        EXPECT_TRUE(startsWith(a.path().filename().string(), c.prefix)) << a.str();
    }
}

TEST(ScratchDir, AGivenBaseIsMadeWhenMissing) {
    const qm_test::ScratchDir outer("outer");
    const fs::path base = outer / "not" / "yet";
    const qm_test::ScratchDir inner("inner", base);
    EXPECT_TRUE(fs::equivalent(inner.path().parent_path(), base));
    EXPECT_TRUE(fs::is_directory(inner.path()));
}

TEST(ScratchDir, ForATestIsNamedAfterIt) {
    const qm_test::ScratchDir dir = qm_test::scratchForTest("out");
    EXPECT_TRUE(startsWith(dir.path().filename().string(), "qm-ScratchDir.ForATestIsNamedAfterIt-out-")) << dir.str();
}

}  // namespace
