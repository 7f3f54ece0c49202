// Inputs the fuzz targets found that once went wrong, kept as cases: each
// must be refused or clamped with a reason, never undefined behaviour.
#include <gtest/gtest.h>

#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/platform/log.hpp"
#include "engine/scene/particle_config.hpp"
#include "engine/store/store.hpp"
#include "tests/support/test_scratch.hpp"

namespace {

std::string Plist(const std::string& extra) {
    return "<plist><dict><key>maxParticles</key><real>10</real>"
           "<key>particleLifespan</key><real>1</real>" +
           extra + "</dict></plist>";
}

TEST(FuzzFindings, ParticleCountsAndBlendFactorsBeyondAnyInteger) {
    struct Case {
        const char* what;
        std::string text;
        bool parses;
        const char* message;  // in the warning when it parses, in the error when not
    };
    const Case cases[] = {
        {"huge particle count",
         "<plist><dict><key>maxParticles</key><real>1e30</real><key>particleLifespan</key><real>1</real>"
         "</dict></plist>",
         true, "clamped to 20000"},
        {"huge source blend", Plist("<key>blendFuncSource</key><real>1e30</real>"), false, "blendFuncSource"},
        {"huge destination blend", Plist("<key>blendFuncDestination</key><integer>-99999999999</integer>"), false,
         "blendFuncDestination"},
    };
    for (const Case& c : cases) {
        std::string error, warning;
        auto config = engine::parseParticleConfig(c.text, &error, &warning);
        EXPECT_EQ(config != nullptr, c.parses) << c.what << ": " << error;
        EXPECT_NE((c.parses ? warning : error).find(c.message), std::string::npos)
            << c.what << ": error '" << error << "', warning '" << warning << "'";
        if (config) {
            EXPECT_EQ(config->maxParticles, engine::kMaxParticlesLimit) << c.what;
        }
    }
}

std::string Read_File(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A store whose header asks for a newer format to write it opens read-only
// for good: every save used to fail while the game played on. Its values now
// go on in a fresh store and the file itself is kept as it was.
TEST(FuzzFindings, StoreThatCanBeReadButNeverWritten) {
    namespace fs = std::filesystem;
    const qm_test::ScratchDir scratch = qm_test::scratchForTest();
    const fs::path& dir = scratch.path();
    const fs::path file = dir / "store.sqlite";
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db,
                               "CREATE TABLE kv(key TEXT PRIMARY KEY, value INTEGER NOT NULL);"
                               "INSERT INTO kv VALUES('SCORE', 1250), ('NHINTS', 4);",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(db);
    }
    {
        std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
        f.seekp(18);
        f.put(10);  // write version 10
    }
    const std::string original = Read_File(file);

    engine::StderrLog log(false, true);
    {
        auto store = engine::Store::open(dir.string(), log);
        EXPECT_EQ(store->getInteger("SCORE"), 1250);
        EXPECT_EQ(store->getInteger("NHINTS"), 4);
        store->setInteger("SCORE", 1350);
        EXPECT_TRUE(store->flush());
    }
    EXPECT_TRUE(log.mentions("cannot be written")) << "the moved file is not named in the log";
    auto again = engine::Store::open(dir.string(), log);
    EXPECT_EQ(again->getInteger("SCORE"), 1350);
    EXPECT_EQ(again->getInteger("NHINTS"), 4) << "a value of the old file was lost";
    int kept = 0;
    for (const auto& e : fs::directory_iterator(dir)) {
        const std::string name = e.path().filename().string();
        if (name.rfind("store.sqlite.corrupt-", 0) == 0 && name.find('-', 21) == std::string::npos) {
            ++kept;
            EXPECT_EQ(Read_File(e.path()), original) << name << " is not the old file byte for byte";
        }
    }
    EXPECT_EQ(kept, 1);
}

// Every store file in the fuzz target's seed corpus (findings included), as
// the target reads it: the first byte picks the layout (bit 0: the rest is
// split into the database and its write-ahead log at 64 times the second
// byte). Whatever the file, a save after opening it works and is read back.
TEST(FuzzFindings, EveryStoreSeedCanBeSavedOver) {
    namespace fs = std::filesystem;
    const fs::path corpus = fs::path(QM_SOURCE_DIR) / "fuzz" / "corpus" / "store_file";
    ASSERT_TRUE(fs::is_directory(corpus)) << corpus;
    int seeds = 0;
    for (const auto& entry : fs::directory_iterator(corpus)) {
        const std::string bytes = Read_File(entry.path());
        const qm_test::ScratchDir scratch = qm_test::scratchForTest();
        const fs::path& dir = scratch.path();
        std::string main_file = bytes.size() > 1 ? bytes.substr(1) : std::string();
        if (bytes.size() >= 2 && (bytes[0] & 1)) {
            const std::size_t cut = std::min<std::size_t>(bytes.size() - 2, 64u * static_cast<unsigned char>(bytes[1]));
            main_file = bytes.substr(2, cut);
            std::ofstream(dir / "store.sqlite-wal", std::ios::binary) << bytes.substr(2 + cut);
        }
        std::ofstream(dir / "store.sqlite", std::ios::binary) << main_file;
        const std::string name = entry.path().filename().string();
        engine::StderrLog log(false, true);
        {
            auto store = engine::Store::open(dir.string(), log);
            store->setInteger("SCORE", 4242);
            EXPECT_TRUE(store->flush()) << name << ": the save failed";
        }
        auto again = engine::Store::open(dir.string(), log);
        EXPECT_EQ(again->getInteger("SCORE"), 4242) << name;
        ++seeds;
    }
    EXPECT_GE(seeds, 5);
}

}  // namespace
