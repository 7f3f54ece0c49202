// The persistent store: reads and pending writes, values kept as stored,
// keys that look like SQL, survival of real SIGKILLs at random moments, files
// that are not stores of ours (moved aside, never touched), a folder that
// cannot be written (memory until it can), and a file taken away mid-run.
#include <gtest/gtest.h>
#include <sched.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/log.hpp"
#include "engine/store/store.hpp"
#include "tests/support/test_files.hpp"
#include "tests/support/test_scratch.hpp"

namespace {

namespace fs = std::filesystem;
using engine::Store;
using qm_test::ScratchDir;

std::string readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

/// Runs fixed SQL on a database file outside the store (making test files,
/// checking what the store wrote).
struct RawDb {
    explicit RawDb(const std::string& path) { sqlite3_open(path.c_str(), &db); }
    ~RawDb() { sqlite3_close(db); }
    bool exec(const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }
    /// First column of the first row as text ("" when none).
    std::string scalar(const char* sql) {
        sqlite3_stmt* s = nullptr;
        std::string out;
        if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) == SQLITE_OK && sqlite3_step(s) == SQLITE_ROW) {
            const auto* t = sqlite3_column_text(s, 0);
            if (t) out = reinterpret_cast<const char*>(t);
        }
        sqlite3_finalize(s);
        return out;
    }
    sqlite3* db = nullptr;
};

/// Files in `dir` whose name starts with "store.sqlite.corrupt-".
std::vector<std::string> asideFiles(const std::string& dir) {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(dir)) {
        const std::string n = e.path().filename().string();
        if (n.rfind("store.sqlite.corrupt-", 0) == 0) out.push_back(n);
    }
    std::sort(out.begin(), out.end());
    return out;
}

/// "store.sqlite.corrupt-YYYYMMDDTHHMMSSZ", optionally followed by "-<n>".
bool isAsideName(const std::string& n, bool wantSuffix = false) {
    const std::string prefix = "store.sqlite.corrupt-";
    if (n.rfind(prefix, 0) != 0) return false;
    const std::string stamp = n.substr(prefix.size());
    if (stamp.size() < 16 || stamp[8] != 'T' || stamp[15] != 'Z') return false;
    for (std::size_t i = 0; i < 15; ++i)
        if (i != 8 && !std::isdigit(static_cast<unsigned char>(stamp[i]))) return false;
    const std::string rest = stamp.substr(16);
    if (rest.empty()) return !wantSuffix;
    if (rest[0] != '-' || rest.size() < 2) return false;
    for (std::size_t i = 1; i < rest.size(); ++i)
        if (!std::isdigit(static_cast<unsigned char>(rest[i]))) return false;
    return true;
}

struct StoreTest : ::testing::Test {
    ScratchDir dir = qm_test::scratchForTest();
    engine::StderrLog log{false, true};
    std::unique_ptr<Store> open() { return Store::open(dir.str(), log); }
    std::string file() const { return dir.file("store.sqlite"); }
};

// Absent keys, fallbacks, pending writes seen by reads, odd values kept as
// they are, and everything back after a reopen.
TEST_F(StoreTest, ReadsPendingWritesAndReopen) {
    {
        auto s = open();
        EXPECT_EQ(s->getInteger("SCORE"), 0);
        EXPECT_FALSE(s->getBool("ISFristTime"));
        EXPECT_EQ(s->getInteger("SCORE", 42), 42);
        EXPECT_TRUE(s->getBool("ISFristTime", true));

        s->setInteger("SCORE", -50);
        s->setInteger("MUSIC1", 2);  // not 0 or 1: read back as stored
        s->setInteger("NHINTS", -3);
        s->setBool("ISFristTime", true);
        s->setInteger("SCORE", -100);  // the later write wins
        EXPECT_EQ(s->getInteger("SCORE"), -100);
        EXPECT_EQ(s->pendingWrites(), 4u);
        EXPECT_EQ(s->writeCount(), 5u);
        EXPECT_TRUE(s->flush());
        EXPECT_EQ(s->pendingWrites(), 0u);
        EXPECT_TRUE(s->flush());  // nothing pending is a success
    }
    auto s = open();
    EXPECT_EQ(s->getInteger("SCORE"), -100);
    EXPECT_EQ(s->getInteger("MUSIC1"), 2);
    EXPECT_EQ(s->getInteger("NHINTS"), -3);
    EXPECT_TRUE(s->getBool("ISFristTime"));
    EXPECT_EQ(s->writeCount(), 0u);
    EXPECT_TRUE(log.lines().empty());
    s.reset();  // the store keeps its file to itself while open

    RawDb raw(file());
    EXPECT_EQ(raw.scalar("SELECT value FROM kv WHERE key = 'ISFristTime'"), "1");
    EXPECT_EQ(raw.scalar("PRAGMA journal_mode"), "wal");
}

// A write that is never flushed is not on disk.
TEST_F(StoreTest, UnflushedWritesAreNotSaved) {
    {
        auto s = open();
        s->setInteger("SCORE", 100);
        ASSERT_TRUE(s->flush());
        s->setInteger("SCORE", 200);
    }
    EXPECT_EQ(open()->getInteger("SCORE"), 100);
}

// Keys go in as bound values: quotes and SQL in a key are just characters.
TEST_F(StoreTest, KeysAreDataNotSql) {
    const std::vector<std::string> keys = {"a'b",        "x'); DROP TABLE kv; --", "LVL_STAR7", "",
                                           "with space", "\xc3\xa9t\xc3\xa9"};
    {
        auto s = open();
        int i = 1;
        for (const auto& k : keys) s->setInteger(k, i++);
        ASSERT_TRUE(s->flush());
    }
    auto s = open();
    int i = 1;
    for (const auto& k : keys) EXPECT_EQ(s->getInteger(k), i++) << k;
    EXPECT_TRUE(asideFiles(dir.str()).empty());
}

TEST_F(StoreTest, InMemoryStoreNeverTouchesDisk) {
    auto s = Store::inMemory();
    s->setInteger("SCORE", 7);
    EXPECT_TRUE(s->flush());
    EXPECT_EQ(s->getInteger("SCORE"), 7);
    EXPECT_EQ(s->pendingWrites(), 0u);
    EXPECT_TRUE(s->path().empty());
    EXPECT_FALSE(s->isOnDisk());
}

// The folder is made when missing, nested too.
TEST_F(StoreTest, CreatesTheDataFolder) {
    const std::string nested = dir.file("a/b/quillmere");
    {
        auto s = Store::open(nested, log);
        s->setInteger("SCORE", 5);
        ASSERT_TRUE(s->flush());
    }
    EXPECT_TRUE(fs::is_regular_file(nested + "/store.sqlite"));
    EXPECT_EQ(Store::open(nested, log)->getInteger("SCORE"), 5);
}

// Real kills: a child writes and flushes an increasing counter (with a
// mirror key in the same flush) and reports every flushed value through a
// pipe; it is killed with SIGKILL at a seeded random moment. The store must
// open, pass SQLite's integrity check, hold at least the last reported value
// and never show half a flush.
TEST_F(StoreTest, SurvivesSigkillAtRandomMoments) {
    const unsigned seed = 20261223;
    std::mt19937 rng(seed);
    std::unique_ptr<ScratchDir> folder;
    for (int round = 0; round < 60; ++round) {
        SCOPED_TRACE("seed " + std::to_string(seed) + ", round " + std::to_string(round));
        // Every tenth round starts from nothing, so kills also land while the
        // store file is being made.
        if (round % 10 == 0) folder = std::make_unique<ScratchDir>(qm_test::scratchForTest());
        const int target = round % 10 == 0 ? static_cast<int>(rng() % 3) : 1 + static_cast<int>(rng() % 150);
        const int spin = static_cast<int>(rng() % 2000);

        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::close(fds[0]);
            engine::StderrLog quiet(false, false);
            auto s = Store::open(folder->str(), quiet);
            int i = s->getInteger("COUNTER");
            for (int n = 0; n < 1000000; ++n) {
                ++i;
                s->setInteger("COUNTER", i);
                s->setInteger("MIRROR", -i);
                s->setInteger("LVL_STAR" + std::to_string(i % 50 + 1), i);
                if (!s->flush()) ::_exit(3);
                if (::write(fds[1], &i, sizeof i) != static_cast<ssize_t>(sizeof i)) ::_exit(4);
            }
            ::_exit(5);
        }
        ::close(fds[1]);
        int last = 0, got = 0, value = 0;
        while (got < target && ::read(fds[0], &value, sizeof value) == static_cast<ssize_t>(sizeof value)) {
            last = value;
            ++got;
        }
        for (int i = 0; i < spin; ++i) std::this_thread::yield();
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        // Values already in the pipe were flushed before the kill.
        while (::read(fds[0], &value, sizeof value) == static_cast<ssize_t>(sizeof value)) last = value;
        ::close(fds[0]);
        ASSERT_TRUE(WIFSIGNALED(status)) << "child ended by itself, status " << status;

        engine::StderrLog afterLog(false, true);
        {
            auto s = Store::open(folder->str(), afterLog);
            EXPECT_TRUE(s->isOnDisk());
            EXPECT_GE(s->getInteger("COUNTER"), last);
            EXPECT_EQ(s->getInteger("MIRROR"), -s->getInteger("COUNTER"));
        }
        EXPECT_TRUE(afterLog.lines().empty()) << afterLog.lines().front();
        EXPECT_TRUE(asideFiles(folder->str()).empty());
        if (fs::exists(folder->file("store.sqlite"))) {
            RawDb raw(folder->file("store.sqlite"));
            EXPECT_EQ(raw.scalar("PRAGMA integrity_check"), "ok");
        }
        if (HasFailure()) return;
    }
}

// A real store with a few pages of keys, closed cleanly.
void makeRealStore(const std::string& dir, int keys) {
    engine::StderrLog quiet(false, false);
    auto s = Store::open(dir, quiet);
    for (int i = 0; i < keys; ++i) s->setInteger("A_RATHER_LONG_KEY_NAME_" + std::to_string(i), i);
    s->flush();
}

// Copies into `dir` the journal of a live WAL store holding SCORE = 9 (and
// its shared-memory file when `withShm`). The connection stays open while
// copying so the journal still holds the row.
void copyLiveJournal(const std::string& dir, bool withShm) {
    const std::string other = dir + "/other";
    fs::create_directories(other);
    RawDb raw(other + "/store.sqlite");
    raw.exec(
        "PRAGMA journal_mode=WAL; CREATE TABLE kv(key TEXT PRIMARY KEY, value INTEGER NOT NULL);"
        "INSERT INTO kv VALUES('SCORE', 9)");
    fs::copy_file(other + "/store.sqlite-wal", dir + "/store.sqlite-wal");
    if (withShm) fs::copy_file(other + "/store.sqlite-shm", dir + "/store.sqlite-shm");
}

// Files that are not stores of ours: each is moved aside untouched (with
// the journal files beside it), named in one log line, and the store starts
// empty and works.
TEST_F(StoreTest, BadStoreFilesAreMovedAsideUntouched) {
    struct Case {
        const char* name;
        // Fills the folder; returns the keys that must NOT show up afterwards.
        std::function<void(const std::string& dir)> make;
        bool hasMain;
    };
    auto sqliteFile = [](const char* sql) {
        return [sql](const std::string& d) {
            RawDb raw(d + "/store.sqlite");
            raw.exec(sql);
        };
    };
    const std::vector<Case> cases = {
        {"garbage bytes",
         [](const std::string& d) { qm_test::writeFile(d + "/store.sqlite", std::string(5000, '\x5a')); }, true},
        {"empty file", [](const std::string& d) { qm_test::writeFile(d + "/store.sqlite", ""); }, true},
        {"half a header",
         [](const std::string& d) { qm_test::writeFile(d + "/store.sqlite", std::string("SQLite format 3\0", 16)); },
         true},
        {"truncated real store",
         [](const std::string& d) {
             makeRealStore(d, 400);
             fs::resize_file(d + "/store.sqlite", fs::file_size(d + "/store.sqlite") / 2);
         },
         true},
        {"another program's database",
         sqliteFile("CREATE TABLE settings(name TEXT, v TEXT); INSERT INTO settings VALUES('SCORE','9')"), true},
        {"kv with text values",
         sqliteFile("CREATE TABLE kv(key TEXT PRIMARY KEY, value TEXT); INSERT INTO kv VALUES('SCORE','9')"), true},
        {"kv with an extra column",
         sqliteFile("CREATE TABLE kv(key TEXT PRIMARY KEY, value INTEGER NOT NULL, at INTEGER);"
                    "INSERT INTO kv VALUES('SCORE', 9, 0)"),
         true},
        {"kv without a primary key",
         sqliteFile("CREATE TABLE kv(key TEXT, value INTEGER NOT NULL); INSERT INTO kv VALUES('SCORE', 9)"), true},
        {"garbage with a real store's journal beside it",
         [](const std::string& d) {
             copyLiveJournal(d, true);
             qm_test::writeFile(d + "/store.sqlite", std::string(8192, '\x01'));
         },
         true},
        {"journal with no store", [](const std::string& d) { copyLiveJournal(d, false); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchDir d = qm_test::scratchForTest();
        c.make(d.str());
        // What was there, byte for byte.
        std::map<std::string, std::string> before;
        for (const char* suffix : {"", "-wal", "-shm"}) {
            const std::string p = d.file(std::string("store.sqlite") + suffix);
            if (fs::exists(p)) before[suffix] = readBytes(p);
        }
        engine::StderrLog l(false, true);
        {
            auto s = Store::open(d.str(), l);
            EXPECT_TRUE(s->isOnDisk());
            EXPECT_EQ(s->getInteger("SCORE", -1), -1) << "the bad file's data leaked in";
            s->setInteger("SCORE", 300);
            EXPECT_TRUE(s->flush());
        }
        ASSERT_EQ(l.lines().size(), 1u);
        const std::vector<std::string> aside = asideFiles(d.str());
        ASSERT_FALSE(aside.empty());
        std::string base = aside.front();
        for (const char* sidecar : {"-wal", "-shm"})
            if (base.size() > 4 && base.compare(base.size() - 4, 4, sidecar) == 0) base.resize(base.size() - 4);
        EXPECT_TRUE(isAsideName(base)) << base;
        EXPECT_NE(l.lines()[0].find(base), std::string::npos) << l.lines()[0];
        for (const auto& [suffix, bytes] : before) {
            const std::string moved = d.file(base + suffix);
            ASSERT_TRUE(fs::exists(moved)) << moved;
            EXPECT_EQ(readBytes(moved), bytes) << "changed: " << moved;
        }
        if (!c.hasMain) {
            EXPECT_FALSE(fs::exists(d.file(base)));
        }
        // A working store in its place, holding only what was written since.
        engine::StderrLog l2(false, true);
        auto again = Store::open(d.str(), l2);
        EXPECT_EQ(again->getInteger("SCORE"), 300);
        EXPECT_TRUE(l2.lines().empty());
        EXPECT_EQ(asideFiles(d.str()).size(), aside.size());
    }
}

// A name already taken by an earlier bad file gets a suffix; the earlier one
// stays as it was.
TEST_F(StoreTest, AsideNameThatExistsGetsASuffix) {
    std::vector<std::string> taken;
    const std::time_t now = std::time(nullptr);
    for (std::time_t t = now; t <= now + 2; ++t) {
        std::tm tm{};
        gmtime_r(&t, &tm);
        char buf[64];
        std::strftime(buf, sizeof buf, "store.sqlite.corrupt-%Y%m%dT%H%M%SZ", &tm);
        qm_test::writeFile(dir.file(buf), "earlier");
        taken.push_back(buf);
    }
    qm_test::writeFile(file(),
                       "not a store at all, long enough to be read as one................"
                       "..................................................................");
    open();
    const auto aside = asideFiles(dir.str());
    ASSERT_EQ(aside.size(), 4u);
    for (const auto& t : taken) EXPECT_EQ(readBytes(dir.file(t)), "earlier") << t;
    bool suffixed = false;
    for (const auto& a : aside) suffixed = suffixed || isAsideName(a, true);
    EXPECT_TRUE(suffixed);
}

// A data folder under a regular file cannot exist (ENOTDIR even for root):
// one log line, the game plays on from memory, every flush tries again and
// the first one that can saves everything pending.
TEST_F(StoreTest, UnwritableFolderKeepsValuesUntilItCanSave) {
    const std::string blocker = dir.file("blocker");
    qm_test::writeFile(blocker, "a file where the folder should be");
    const std::string data = blocker + "/quillmere";
    auto s = Store::open(data, log);
    EXPECT_FALSE(s->isOnDisk());
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find(data), std::string::npos) << log.lines()[0];

    s->setInteger("SCORE", 100);
    EXPECT_FALSE(s->flush());
    s->setInteger("NHINTS", 4);
    EXPECT_FALSE(s->flush());
    EXPECT_EQ(s->getInteger("SCORE"), 100);
    EXPECT_EQ(s->pendingWrites(), 2u);
    EXPECT_EQ(log.lines().size(), 1u) << "one line per stretch of trouble";

    fs::remove(blocker);
    s->setInteger("SCORE", 150);
    EXPECT_TRUE(s->flush());
    EXPECT_TRUE(s->isOnDisk());
    EXPECT_EQ(s->pendingWrites(), 0u);
    s.reset();
    auto back = Store::open(data, log);
    EXPECT_EQ(back->getInteger("SCORE"), 150);
    EXPECT_EQ(back->getInteger("NHINTS"), 4);
}

/// The read-only story, step by step; returns 0 or the number of the step
/// that went wrong (run in a child process when root needs a mount).
int readOnlyStory(const std::string& data, const std::function<bool()>& makeReadOnly,
                  const std::function<bool()>& makeWritable, const std::string& reason) {
    engine::StderrLog l(false, true);
    if (!makeReadOnly()) return 100;  // cannot set the scene up here
    auto s = Store::open(data, l);
    if (s->isOnDisk()) return 1;
    // The line gives the folder and the true reason (once SQLite's last
    // attempt, a read-only open, said "No such file or directory").
    if (l.lines().size() != 1 || l.lines()[0].find(data) == std::string::npos ||
        l.lines()[0].find(reason) == std::string::npos)
        return 2;
    s->setInteger("SCORE", 10);
    if (s->flush()) return 3;
    if (s->getInteger("SCORE") != 10) return 4;
    if (s->flush() || l.lines().size() != 1) return 5;
    if (!makeWritable()) return 6;
    if (!s->flush()) return 7;
    s.reset();
    if (Store::open(data, l)->getInteger("SCORE") != 10) return 8;
    return 0;
}

// A read-only folder. Permissions do not stop root, so as root the folder is
// made read-only with a bind mount in a private mount namespace (skipped
// where the machine does not allow that).
TEST_F(StoreTest, ReadOnlyFolderKeepsValuesUntilItCanSave) {
    const std::string data = dir.file("ro");
    fs::create_directories(data);
    if (::geteuid() != 0) {
        const int step = readOnlyStory(
            data,
            [&] {
                fs::permissions(data, fs::perms::owner_read | fs::perms::owner_exec);
                return true;
            },
            [&] {
                fs::permissions(data, fs::perms::owner_all);
                return true;
            },
            "Permission denied");
        EXPECT_EQ(step, 0);
        return;
    }
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        const auto readOnly = [&] {
            return ::unshare(CLONE_NEWNS) == 0 && ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
                   ::mount(data.c_str(), data.c_str(), nullptr, MS_BIND, nullptr) == 0 &&
                   ::mount(nullptr, data.c_str(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr) == 0;
        };
        const auto writable = [&] { return ::umount(data.c_str()) == 0; };
        ::_exit(readOnlyStory(data, readOnly, writable, "Read-only file system"));
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 100) GTEST_SKIP() << "no private mount namespace here for a read-only folder";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "failed at step " << WEXITSTATUS(status);
}

// A write that fails mid-run (the file may not grow: the same path as a full
// disk) is logged with the write's own reason, read before the rollback
// could replace it; what was saved before stays, and the values are kept in memory.
// Run in a child: the size limit is the process's own.
TEST_F(StoreTest, FailedSaveNamesTheTrueReason) {
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        engine::StderrLog l(false, true);
        auto s = Store::open(dir.str(), l);
        s->setInteger("SCORE", 640);
        if (!s->flush()) ::_exit(1);
        ::signal(SIGXFSZ, SIG_IGN);
        const rlimit small{64 * 1024, 64 * 1024};
        if (::setrlimit(RLIMIT_FSIZE, &small) != 0) ::_exit(100);
        for (int i = 0; i < 3000; ++i) s->setInteger("KEY_" + std::string(80, 'k') + std::to_string(i), i);
        if (s->flush()) ::_exit(2);
        if (l.lines().size() != 1) ::_exit(3);
        const std::string& line = l.lines()[0];
        if (line.find("disk I/O error") == std::string::npos) ::_exit(4);  // the write's own reason
        if (line.find("rollback") != std::string::npos || line.find("not an error") != std::string::npos) ::_exit(5);
        if (s->getInteger("KEY_" + std::string(80, 'k') + "7") != 7) ::_exit(6);
        s.reset();
        if (Store::open(dir.str(), l)->getInteger("SCORE") != 640) ::_exit(7);
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 100) GTEST_SKIP() << "cannot limit the file size here";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "failed at step " << WEXITSTATUS(status);
}

// The file removed while the game runs: the next flush makes a new one with
// everything the game holds, not just the latest write.
TEST_F(StoreTest, FileRemovedWhileRunningIsWrittenAgainWhole) {
    auto s = open();
    s->setInteger("SCORE", 500);
    s->setInteger("NHINTS", 3);
    ASSERT_TRUE(s->flush());
    fs::remove(file());
    fs::remove(file() + "-wal");
    fs::remove(file() + "-shm");
    s->setInteger("NHINTS", 2);
    ASSERT_TRUE(s->flush());
    s.reset();
    auto back = open();
    EXPECT_EQ(back->getInteger("SCORE"), 500);
    EXPECT_EQ(back->getInteger("NHINTS"), 2);
}

// The flush listener (a browser host copies the file out after each save):
// told once per flush that wrote, never for an empty or failed flush, never
// for a store without a file.
TEST_F(StoreTest, FlushListenerHearsOnlyFlushesThatWrote) {
    const std::string blocker = dir.file("blocker");
    qm_test::writeFile(blocker, "a file where the folder should be");
    auto s = Store::open(blocker + "/quillmere", log);
    int heard = 0;
    s->setFlushListener([&heard] { ++heard; });
    s->setInteger("SCORE", 100);
    EXPECT_FALSE(s->flush());
    EXPECT_EQ(heard, 0) << "nothing reached a file";

    fs::remove(blocker);
    EXPECT_TRUE(s->flush());
    EXPECT_EQ(heard, 1) << "the writes held back reached the file";
    EXPECT_TRUE(s->flush());
    EXPECT_EQ(heard, 1) << "an empty flush writes nothing";
    s->setInteger("SCORE", 150);
    s->setInteger("NHINTS", 4);
    EXPECT_TRUE(s->flush());
    EXPECT_EQ(heard, 2) << "one call per flush, not per key";
    s->setFlushListener({});
    s->setInteger("SCORE", 200);
    EXPECT_TRUE(s->flush());
    EXPECT_EQ(heard, 2);

    auto memory = Store::inMemory();
    memory->setFlushListener([&heard] { ++heard; });
    memory->setInteger("SCORE", 1);
    EXPECT_TRUE(memory->flush());
    EXPECT_EQ(heard, 2) << "no file behind it";
}

// The log's index lives in the process, never in a file SQLite maps: on a
// nearly full disk of small blocks a write into a mapped page that cannot be
// backed killed the game with SIGBUS, losing what it had not saved.
TEST_F(StoreTest, NoSharedMemoryFileIsMapped) {
    auto s = open();
    s->setInteger("SCORE", 100);
    ASSERT_TRUE(s->flush());
    s->setInteger("SCORE", 150);
    ASSERT_TRUE(s->flush());
    EXPECT_FALSE(fs::exists(file() + "-shm"));
    EXPECT_TRUE(fs::exists(file() + "-wal"));
    s.reset();
    EXPECT_EQ(open()->getInteger("SCORE"), 150);
    EXPECT_TRUE(asideFiles(dir.str()).empty());
}

// A database tool's ANALYZE (or PRAGMA optimize) adds SQLite's statistics
// tables to our store: still ours, read and saved as before.
TEST_F(StoreTest, SqliteStatisticsTablesAreAccepted) {
    {
        auto s = open();
        s->setInteger("SCORE", 640);
        s->setInteger("NHINTS", 5);
        ASSERT_TRUE(s->flush());
    }
    {
        RawDb raw(file());
        ASSERT_TRUE(raw.exec("ANALYZE"));
        ASSERT_EQ(raw.scalar("SELECT count(*) FROM sqlite_schema WHERE name = 'sqlite_stat1'"), "1");
    }
    auto s = open();
    EXPECT_EQ(s->getInteger("SCORE"), 640);
    s->setInteger("SCORE", 700);
    EXPECT_TRUE(s->flush());
    EXPECT_TRUE(asideFiles(dir.str()).empty());
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();
}

// Whatever stands at the move's note that is not a note of ours (left by
// hand, by a full disk, by anything) is set aside whole, once, and saving
// goes on; it used to block every save of every run.
TEST_F(StoreTest, AnythingButANoteAtTheMovesNameIsSetAside) {
    struct Case {
        const char* what;
        std::function<void(const std::string& at)> plant;
        const char* logged;
    };
    const Case cases[] = {
        {"an empty file", [](const std::string& at) { qm_test::writeFile(at, ""); }, "is empty"},
        {"text", [](const std::string& at) { qm_test::writeFile(at, "hello\nworld\n"); }, "is not a note of ours"},
        {"a note naming a place outside", [](const std::string& at) { qm_test::writeFile(at, "../elsewhere\n.\n"); },
         "is not a note of ours"},
        {"a folder",
         [](const std::string& at) {
             fs::create_directory(at);
             qm_test::writeFile(at + "/inside", "keep");
         },
         "is a folder"},
        {"a FIFO", [](const std::string& at) { ::mkfifo(at.c_str(), 0644); }, "is a FIFO"},
        {"a dead link", [](const std::string& at) { fs::create_symlink(at + "-nowhere", at); }, "is a link"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchDir d = qm_test::scratchForTest();
        {
            engine::StderrLog quiet(false, true);
            auto s = Store::open(d.str(), quiet);
            s->setInteger("SCORE", 640);
            ASSERT_TRUE(s->flush());
        }
        const std::string note = d.file("store.sqlite.moving");
        c.plant(note);
        struct stat planted {};
        ASSERT_EQ(::lstat(note.c_str(), &planted), 0);

        engine::StderrLog l(false, true);
        auto s = Store::open(d.str(), l);
        EXPECT_TRUE(s->isOnDisk());
        EXPECT_EQ(s->getInteger("SCORE"), 640);
        s->setInteger("SCORE", 690);
        EXPECT_TRUE(s->flush());
        ASSERT_EQ(l.lines().size(), 1u);
        EXPECT_NE(l.lines()[0].find(std::string("store.sqlite.moving ") + c.logged), std::string::npos) << l.lines()[0];
        EXPECT_NE(l.lines()[0].find("moved it aside to store.sqlite.moving.corrupt-"), std::string::npos);
        EXPECT_FALSE(fs::exists(fs::symlink_status(note)));
        // Kept whole under its new name: the same entry, not a copy.
        bool kept = false;
        for (const auto& e : fs::directory_iterator(d.str())) {
            struct stat st {};
            if (e.path().filename().string().rfind("store.sqlite.moving.corrupt-", 0) == 0 &&
                ::lstat(e.path().c_str(), &st) == 0)
                kept = st.st_ino == planted.st_ino;
        }
        EXPECT_TRUE(kept);
        s.reset();
        EXPECT_EQ(Store::open(d.str(), l)->getInteger("SCORE"), 690);
    }
}

// A file under inspection is copied beside the store, not into the temporary
// folder: a full or missing temporary folder does not stop saving, and what
// a killed inspection leaves is swept by the next launch (and only that).
TEST_F(StoreTest, InspectionCopiesStayInTheDataFolderAndAreSwept) {
    {
        auto s = open();
        s->setInteger("SCORE", 640);
        ASSERT_TRUE(s->flush());
    }
    // Our store with a log of content, as a crash leaves it: inspected on a copy.
    {
        RawDb raw(file());
        ASSERT_TRUE(raw.exec("PRAGMA journal_mode=WAL; UPDATE kv SET value = 650 WHERE key = 'SCORE'"));
        sqlite3_db_config(raw.db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    }
    ASSERT_GT(fs::file_size(file() + "-wal"), 0u);
    // Leftovers of a process that is gone (pid 999999999), and one of ours that is live.
    for (const char* leftover : {"store.sqlite.inspect-999999999", "store.sqlite.inspect-999999999-wal",
                                 "store.sqlite.inspect-999999999-journal"})
        qm_test::writeFile(dir.file(leftover), "old copy");
    const std::string live = dir.file("store.sqlite.inspect-1");
    qm_test::writeFile(live, "a live process's copy");

    const char* old = std::getenv("TMPDIR");
    const std::string saved = old ? old : "";
    ::setenv("TMPDIR", dir.file("no-such-folder/deeper").c_str(), 1);
    auto s = open();
    if (old)
        ::setenv("TMPDIR", saved.c_str(), 1);
    else
        ::unsetenv("TMPDIR");
    EXPECT_TRUE(s->isOnDisk());
    EXPECT_EQ(s->getInteger("SCORE"), 650);
    s->setInteger("SCORE", 700);
    EXPECT_TRUE(s->flush());
    std::vector<std::string> left;
    for (const auto& e : fs::directory_iterator(dir.str()))
        if (e.path().filename().string().find(".inspect-") != std::string::npos)
            left.push_back(e.path().filename().string());
    EXPECT_EQ(left, std::vector<std::string>{"store.sqlite.inspect-1"});
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();
}

// A data folder that is a link to a folder that is gone says so (mkdir
// alone would only say "File exists").
TEST_F(StoreTest, ALinkToAMissingFolderIsNamedAsSuch) {
    const std::string link = dir.file("data");
    fs::create_symlink(dir.file("gone"), link);
    auto s = Store::open(link, log);
    EXPECT_FALSE(s->isOnDisk());
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("the data folder is a link to " + dir.file("gone") + ", which does not exist"),
              std::string::npos)
        << log.lines()[0];
}

}  // namespace
