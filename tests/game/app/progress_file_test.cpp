// The progress file that carries a player's progress between browsers,
// devices and the desktop game: what travels, what never does (hints), and
// that a damaged, foreign, forged or newer file changes nothing.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "engine/platform/log.hpp"
#include "engine/store/store.hpp"
#include "game/app/first_run.hpp"
#include "game/app/progress_file.hpp"
#include "game/app/store_keys.hpp"
#include "game/desktop/progress_command.hpp"
#include "tests/support/test_scratch.hpp"

namespace {

/// A player some way in: three levels done, stars, hints of their own.
std::unique_ptr<engine::Store> Played_Store() {
    // First_Run_Init goes first because it writes every default. Run after the values below, it
    // would set them back.
    auto store = engine::Store::inMemory();
    First_Run_Init(*store);
    store->setInteger(Store_Key::SCORE, 1450);
    store->setInteger(Store_Key::NHINTS, 9);
    store->setInteger(Store_Key::DEFAULT_LEVEL, 4);
    for (int level = 1; level <= 3; ++level) {
        store->setBool(Store_Key::Lvl_Completed(level), true);
        // Each level gets as many stars as its number, so 1 + 2 + 3 gives the 6 stars the
        // description must report, and a star stored under the wrong level shows.
        store->setInteger(Store_Key::Lvl_Star(level), level);
    }
    // The first-run default is 1, so a music switch that travelled with the file would show up as
    // 0 on the importing side.
    store->setInteger(Store_Key::MUSIC1, 0);
    store->flush();
    return store;
}

/// `body` (lines after the header, before the check) with a check that matches:
/// what someone editing a file by hand could make.
std::string Forged(const std::string& header, const std::string& body) {
    // The writer's own check, borrowed through a file whose body is ours.
    const std::string text = header + "\n" + body;
    // This is the common reflected CRC-32: start from all ones, shift right, complement at the
    // end. It covers the header, its newline and the body, but not the check line itself. A body
    // has to end in a newline, or "check" would run on from its last line.
    std::uint32_t crc = 0xffffffffu;
    for (const char ch : text) {
        crc ^= static_cast<unsigned char>(ch);
        // 0u - (crc & 1u) is all ones when the low bit is set and zero otherwise, so the
        // polynomial is mixed in only for a set bit, without a branch.
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    // Eight hex digits and the terminating null. The %08x keeps leading zeros, so the check has a
    // fixed width.
    char hex[9];
    std::snprintf(hex, sizeof hex, "%08x", ~crc);
    return text + "check " + hex + "\n";
}

TEST(Progress_File, CarriesScoreLevelsAndStarsButNotHintsOrMusic) {
    const auto from = Played_Store();
    const std::string text = Write_Progress_File(*from);
    EXPECT_LT(text.size(), 200u) << text;
    EXPECT_EQ(text.find("HINTS"), std::string::npos) << text;

    // A device that has played a little on its own, and one that never ran.
    auto other = engine::Store::inMemory();
    First_Run_Init(*other);
    other->setInteger(Store_Key::SCORE, 50);
    other->setInteger(Store_Key::NHINTS, 1);
    // The file does not have level 7 as completed. An import that merged instead of replacing
    // would leave it set, and the loop over all 50 levels below would catch it.
    other->setBool(Store_Key::Lvl_Completed(7), true);
    auto fresh = engine::Store::inMemory();
    const Progress_Read file = Read_Progress_File(text);
    ASSERT_TRUE(file.ok) << file.error;
    EXPECT_EQ(Describe_Progress(file.values), "score 1450, 3 levels completed, 6 stars");
    for (engine::Store* to : {other.get(), fresh.get()}) {
        ASSERT_TRUE(Apply_Progress(*to, file));
        // Apply_Progress has to save by itself; no flush is called here.
        EXPECT_EQ(to->pendingWrites(), 0u);
        EXPECT_EQ(to->getInteger(Store_Key::SCORE), 1450);
        EXPECT_EQ(to->getInteger(Store_Key::DEFAULT_LEVEL), 4);
        for (int level = 1; level <= 50; ++level) {
            EXPECT_EQ(to->getBool(Store_Key::Lvl_Completed(level)), level <= 3) << level;
            EXPECT_EQ(to->getInteger(Store_Key::Lvl_Star(level)), level <= 3 ? level : 0) << level;
        }
        EXPECT_TRUE(to->getBool(Store_Key::Lvl_Completed(0)));
        EXPECT_TRUE(to->getBool(Store_Key::IS_FIRST_TIME));  // the next launch keeps it
        EXPECT_EQ(to->getInteger(Store_Key::MUSIC1), 1);
    }
    EXPECT_EQ(other->getInteger(Store_Key::NHINTS), 1);
    EXPECT_EQ(fresh->getInteger(Store_Key::NHINTS), 3);  // a first run's, not the file's 9
    // Exporting again gives the same text byte for byte, so nothing of the 50 points or level 7 is
    // left.
    EXPECT_EQ(Write_Progress_File(*other), text);
}

TEST(Progress_File, ReadsAfterATripThroughOtherLineEndings) {
    const std::string text = Write_Progress_File(*Played_Store());
    std::string crlf;
    // Each "\n" becomes "\r\n", as a mail program or editor may do. The check was made over plain
    // newlines and must still match.
    for (const char ch : text) crlf += ch == '\n' ? std::string("\r\n") : std::string(1, ch);
    EXPECT_TRUE(Read_Progress_File(crlf).ok);
    EXPECT_TRUE(Read_Progress_File(text.substr(0, text.size() - 1)).ok);  // no last newline
}

TEST(Progress_File, RefusesWhatTheGameNeverWroteAndChangesNothing) {
    const std::string good = Write_Progress_File(*Played_Store());
    std::string flipped = good;
    // 1450 becomes 9450, still a valid score, so only the check line can give the change away.
    flipped[flipped.find("1450")] = '9';
    const std::string header = "Quillmere progress 1";
    // The smallest body that is accepted, as the last line of this test proves. A forged case
    // built on it is therefore refused for what it adds or for its header, not for a missing key.
    const std::string base = "SCORE 100\nDEFAULT_LEVEL 2\n";
    struct Case {
        const char* what;
        std::string text;
        const char* says;
    };
    // The forged cases carry a matching check, so they reach the rules behind it: known keys,
    // ranges, duplicates, required keys. 2147483648 is one above the largest 32-bit int. The
    // binary case passes its length of 10 because a plain C string would end at the first null
    // byte.
    const Case cases[] = {
        {"a changed digit", flipped, "damaged"},
        {"cut short", good.substr(0, good.size() / 2), "damaged"},
        {"empty", "", "not a Quillmere progress file"},
        {"another game's file", Forged("Otherworld save 1", base), "not a Quillmere progress file"},
        {"a newer version", Forged("Quillmere progress 2", base), "newer version"},
        {"a version that is no number", Forged("Quillmere progress one", base), "not a Quillmere"},
        {"hints minted by hand", Forged(header, base + "NHINTS 999\n"), "damaged"},
        {"four stars", Forged(header, base + "LVL_STAR3 4\n"), "damaged"},
        {"a level past the last", Forged(header, "SCORE 100\nDEFAULT_LEVEL 52\n"), "damaged"},
        {"a score beyond int", Forged(header, "SCORE 2147483648\nDEFAULT_LEVEL 2\n"), "damaged"},
        {"a key twice", Forged(header, base + "LVL_STAR1 1\nLVL_STAR1 3\n"), "damaged"},
        {"no score", Forged(header, "DEFAULT_LEVEL 2\n"), "damaged"},
        {"a value with a sign only", Forged(header, "SCORE -\nDEFAULT_LEVEL 2\n"), "damaged"},
        {"too large", good + std::string(PROGRESS_FILE_MAX_BYTES, ' '), "too large"},
        {"binary bytes", std::string("\x89PNG\r\n\x1a\n\0\0", 10), "not a Quillmere progress file"},
    };
    for (const Case& c : cases) {
        auto store = Played_Store();
        const std::string before = Write_Progress_File(*store);
        const Progress_Read file = Read_Progress_File(c.text);
        EXPECT_FALSE(file.ok) << c.what;
        EXPECT_NE(file.error.find(c.says), std::string::npos) << c.what << ": " << file.error;
        // A failed read is handed on deliberately: Apply_Progress must itself refuse a result that
        // is not ok.
        EXPECT_FALSE(Apply_Progress(*store, file)) << c.what;
        EXPECT_EQ(Write_Progress_File(*store), before) << c.what;
        // Hints are compared separately, since the exported text leaves them out and could not
        // show a change.
        EXPECT_EQ(store->getInteger(Store_Key::NHINTS), 9) << c.what;
    }
    EXPECT_TRUE(Read_Progress_File(Forged(header, base)).ok);  // the forger's own helper is right
}

// The desktop's commands: export to a file, import only after a "y".
class Progress_Command : public ::testing::Test {
protected:
    void SetUp() override {
        o.Data_Dir = data.str();
        // This store is local to SetUp, so it is closed before a command opens the same folder.
        auto store = engine::Store::open(o.Data_Dir, log);
        First_Run_Init(*store);
        store->setInteger(Store_Key::SCORE, 300);
        store->setInteger(Store_Key::NHINTS, 2);
        ASSERT_TRUE(store->flush());
    }
    // Plays one command with `answer` as the typed input and returns its exit code. Both outputs
    // are emptied first, so the checks see the latest run alone.
    int Run(const std::string& answer) {
        std::istringstream in(answer);
        out.str("");
        err.str("");
        return Run_Progress_Command(o, in, out, err);
    }
    // Opens the folder afresh on each call, so it reads what was saved and not what a live store
    // holds in memory.
    int Stored(const char* key) { return engine::Store::open(o.Data_Dir, log)->getInteger(key); }

    qm_test::ScratchDir data = qm_test::scratchForTest();
    engine::StderrLog log{false, true};
    Launch_Options o;
    std::ostringstream out, err;
};

TEST_F(Progress_Command, ExportsAndImportsOnlyWhenThePlayerSaysYes) {
    o.Export_Progress = data.file("progress.txt");
    ASSERT_EQ(Run(""), 0) << err.str();
    // Both commands share the one options object; a path left here would still ask for an export
    // on the next run.
    o.Export_Progress.clear();
    {
        auto store = engine::Store::open(o.Data_Dir, log);
        store->setInteger(Store_Key::SCORE, 50);
        ASSERT_TRUE(store->flush());
    }
    o.Import_Progress = data.file("progress.txt");
    // Declining is a normal outcome, exit code 0, unlike a refused file, which gives 1.
    EXPECT_EQ(Run("n\n"), 0);
    // The first run marks level 0 as completed, yet the count shown is 0: it covers the playable
    // levels alone.
    EXPECT_NE(err.str().find("score 50, 0 levels completed"), std::string::npos) << err.str();
    EXPECT_NE(err.str().find("nothing was changed"), std::string::npos) << err.str();
    EXPECT_EQ(Stored(Store_Key::SCORE), 50);
    EXPECT_EQ(Run("y\n"), 0) << err.str();
    EXPECT_EQ(Stored(Store_Key::SCORE), 300);
    EXPECT_EQ(Stored(Store_Key::NHINTS), 2);

    // The right header but no check line. The temporary stream closes at the end of the statement,
    // so the file is complete before the command reads it.
    std::ofstream(data.file("bad.txt")) << "Quillmere progress 1\nSCORE 5\n";
    o.Import_Progress = data.file("bad.txt");
    // With the answer given in advance and no input to read, the refusal can come only from the
    // file.
    o.Assume_Yes = true;
    EXPECT_EQ(Run(""), 1);
    EXPECT_NE(err.str().find("damaged"), std::string::npos) << err.str();
    o.Import_Progress = data.file("missing.txt");
    EXPECT_EQ(Run(""), 1);
    EXPECT_EQ(Stored(Store_Key::SCORE), 300);
}

TEST_F(Progress_Command, AFolderTheGameNeverRanWithHasNothingToExport) {
    qm_test::ScratchDir empty = qm_test::scratchForTest();
    o.Data_Dir = empty.str();
    o.Export_Progress = "-";
    EXPECT_EQ(Run(""), 1);
    // A script may pipe this output onward, so the reason goes to err and out stays empty.
    EXPECT_EQ(out.str(), "");
    EXPECT_NE(err.str().find("no progress"), std::string::npos) << err.str();
}

}  // namespace
