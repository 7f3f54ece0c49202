// One copy per data folder: whatever is in the old lock file's place, or
// is done to it while the lock is held, a second lock on the folder is
// refused while the first is held, and taken once the first is gone; the
// entry itself is never changed.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "engine/platform/log.hpp"
#include "engine/store/data_lock.hpp"
#include "tests/support/test_files.hpp"
#include "tests/support/test_scratch.hpp"

namespace {

namespace fs = std::filesystem;
using engine::DataLock;

// Reads in binary so the bytes come back unaltered; a file that cannot be opened gives an empty
// string, not an error.
std::string readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(DataLock, OneHolderPerFolderWhateverStandsAtTheLockFile) {
    struct Case {
        const char* name;
        std::function<void(const std::string& dir)> plant;
        const char* logged;  // expected in the first holder's log, "" for nothing
        // The default lets a case leave this out: an empty std::function would throw when the loop
        // calls it.
        std::function<void(const std::string& dir)> whileHeld = [](const std::string&) {};
    };
    const Case cases[] = {
        {"no lock file yet", [](const std::string&) {}, ""},
        {"a lock file left by an earlier run", [](const std::string& d) { qm_test::writeFile(d + "/data.lock", ""); },
         ""},
        {"a folder", [](const std::string& d) { fs::create_directory(d + "/data.lock"); }, ""},
        {"a FIFO", [](const std::string& d) { ::mkfifo((d + "/data.lock").c_str(), 0644); }, ""},
        {"a dead link", [](const std::string& d) { fs::create_symlink(d + "/nowhere", d + "/data.lock"); }, ""},
        {"a link to a file elsewhere",
         [](const std::string& d) {
             // The folder is "data" inside the scratch folder, so "/../victim" lands beside it,
             // where the check at the end of the loop looks for it.
             qm_test::writeFile(d + "/../victim", "keep");
             fs::create_symlink(d + "/../victim", d + "/data.lock");
         },
         ""},
        // A second copy used to take a new file at the name of a deleted one.
        {"the lock file deleted while held", [](const std::string& d) { qm_test::writeFile(d + "/data.lock", ""); }, "",
         [](const std::string& d) { fs::remove(d + "/data.lock"); }},
        {"the lock file replaced while held", [](const std::string& d) { qm_test::writeFile(d + "/data.lock", ""); },
         "",
         [](const std::string& d) {
             // Rename puts the new file in place in one step: the name stays, but it now leads to
             // another inode than the one present when the lock was taken.
             qm_test::writeFile(d + "/new.lock", "");
             fs::rename(d + "/new.lock", d + "/data.lock");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        qm_test::ScratchDir scratch = qm_test::scratchForTest();
        const std::string dir = scratch.file("data");
        fs::create_directories(dir);
        c.plant(dir);
        engine::StderrLog log{false, true};
        // Held by pointer so that it can be destroyed halfway through the case, while the other
        // locks live on.
        auto first = std::make_unique<DataLock>();
        ASSERT_EQ(first->take(dir, log), DataLock::Result::Taken);
        c.whileHeld(dir);
        struct stat before {};
        // lstat looks at the entry itself, so a dead link still counts as present. It runs after
        // whileHeld, so a replaced file is compared with its replacement and a deleted one is not
        // compared at all.
        const bool had = ::lstat((dir + "/data.lock").c_str(), &before) == 0;
        EXPECT_TRUE(first->held());
        if (*c.logged) {
            ASSERT_EQ(log.lines().size(), 1u);
            EXPECT_NE(log.lines()[0].find(c.logged), std::string::npos) << log.lines()[0];
        } else {
            EXPECT_TRUE(log.lines().empty());
        }

        engine::StderrLog second{false, true};
        DataLock other;
        // Both locks live in one process, so the refusal has to work between two objects too;
        // classic fcntl record locks, owned by the process, would let this one in.
        EXPECT_EQ(other.take(dir, second), DataLock::Result::HeldElsewhere);
        EXPECT_FALSE(other.held());
        ASSERT_FALSE(second.lines().empty());
        EXPECT_NE(second.lines().back().find("the game is already running with the data folder " + dir),
                  std::string::npos);

        // Destroying the holder is what must free the folder; there is no explicit release call.
        first.reset();
        engine::StderrLog third{false, true};
        DataLock later;
        EXPECT_EQ(later.take(dir, third), DataLock::Result::Taken);

        struct stat after {};
        if (had) {
            ASSERT_EQ(::lstat((dir + "/data.lock").c_str(), &after), 0);
            EXPECT_EQ(after.st_ino, before.st_ino);
            // The mode carries the file type as well as the permissions, so a FIFO or link turned
            // into a plain file would show here.
            EXPECT_EQ(after.st_mode, before.st_mode);
        }
        // Exists only in the case with the link to a file elsewhere; its text shows that nothing
        // was truncated or written through the link.
        if (fs::exists(scratch.file("victim"))) {
            EXPECT_EQ(readBytes(scratch.file("victim")), "keep");
        }
    }
}

}  // namespace
