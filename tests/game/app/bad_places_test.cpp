// A store in a folder that turns read-only (a remounted card, a locked-down
// home) and writable again within one session. The launch must still show
// the saved progress, and nothing the file holds may be overwritten by what
// the game only looked at. Needs a tmpfs it can mount (root); skips otherwise.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/mount.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/platform/log.hpp"
#include "engine/store/store.hpp"
#include "game/app/store_keys.hpp"
#include "tests/support/test_scratch.hpp"

namespace {

namespace fs = std::filesystem;

class Read_Only_Folder : public ::testing::Test {
protected:
    void SetUp() override {
        if (::geteuid() != 0 || ::mount("tmpfs", dir.c_str(), "tmpfs", 0, "size=1m") != 0) {
            GTEST_SKIP() << "needs root with mount rights for a read-only tmpfs";
        }
        mounted = true;
    }
    void TearDown() override {
        if (mounted) ::umount2(dir.c_str(), MNT_DETACH);  // before the scratch folder goes
    }
    bool Remount(bool read_only) {
        return ::mount(nullptr, dir.c_str(), nullptr, MS_REMOUNT | (read_only ? MS_RDONLY : 0), nullptr) == 0;
    }
    /// Another program (or a later session) changes the file behind our back.
    void Write_Behind(const std::string& key, int value) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open((dir / "store.sqlite").c_str(), &db), SQLITE_OK);
        const std::string sql = "UPDATE kv SET value = " + std::to_string(value) + " WHERE key = '" + key + "'";
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
    }

    qm_test::ScratchDir scratch = qm_test::scratchForTest();
    const fs::path& dir = scratch.path();
    bool mounted = false;
    engine::StderrLog log{false, true};
};

TEST_F(Read_Only_Folder, SavedProgressShowsAndIsNeverSavedOver) {
    {
        auto store = engine::Store::open(dir.string(), log);
        store->setBool(Store_Key::IS_FIRST_TIME, true);
        store->setInteger(Store_Key::SCORE, 640);
        store->setInteger(Store_Key::NHINTS, 5);
        ASSERT_TRUE(store->flush());
    }
    ASSERT_TRUE(Remount(true));

    auto store = engine::Store::open(dir.string(), log);
    EXPECT_FALSE(store->isOnDisk());
    // The launch sees a returning player, not a first run.
    EXPECT_TRUE(store->getBool(Store_Key::IS_FIRST_TIME));
    EXPECT_EQ(store->getInteger(Store_Key::SCORE), 640);
    EXPECT_TRUE(log.mentions("cannot save to")) << "the read-only folder is not reported";
    store->setInteger(Store_Key::NHINTS, 4);  // a hint used meanwhile
    EXPECT_FALSE(store->flush());

    ASSERT_TRUE(Remount(false));
    Write_Behind(Store_Key::SCORE, 700);
    EXPECT_TRUE(store->flush());
    EXPECT_EQ(store->getInteger(Store_Key::SCORE), 700) << "a value only looked at went over the file's newer one";

    store.reset();
    auto again = engine::Store::open(dir.string(), log);
    EXPECT_EQ(again->getInteger(Store_Key::SCORE), 700);
    EXPECT_EQ(again->getInteger(Store_Key::NHINTS), 4) << "the write made while read-only was lost";
}

}  // namespace
