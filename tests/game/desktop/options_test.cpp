// Command-line options: what each one sets, the defaults made from the
// environment, and the faults that must stop the program with a message.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/desktop/option_table.hpp"
#include "game/desktop/options.hpp"

namespace {

// The environment for the two tables of command lines: no XDG data folder, a home folder, and the
// program's own path. Tests hand the environment to Parse_Options as a plain value, so the
// expected default folders do not depend on the machine that runs them. Changing a path here also
// changes the defaults expected in the first row of Good_Command_Lines.
const Option_Env ENV{"", "/home/ann", "/opt/quillmere/bin/quillmere"};

TEST(Options_Test, Good_Command_Lines) {
    struct Case {
        std::vector<std::string> args;
        // A plain function pointer, so a row's lambda must capture nothing; it can use its
        // argument and names at namespace scope.
        void (*check)(const Launch_Options&);
    };
    const Case cases[] = {
        {{},
         [](const Launch_Options& o) {
             EXPECT_EQ(o.Size.width, 1024);
             EXPECT_EQ(o.Size.height, 768);
             EXPECT_FALSE(o.Fullscreen);
             EXPECT_FALSE(o.Reduced_Motion);
             EXPECT_FALSE(o.Headless);
             // Just the sign is pinned: a negative time means the option was not given. It cannot
             // be mistaken for a given time, since the parser refuses 0 and -3.
             EXPECT_LT(o.Quit_After, 0);
             // Three states: -1 when neither option is given, 0 after --offline, 1 after --online.
             EXPECT_EQ(o.Connectivity, -1);
             EXPECT_EQ(o.Data_Dir, "/home/ann/.local/share/quillmere");
             // Made from the program's path: /opt/quillmere/bin/quillmere without its last two
             // parts is /opt/quillmere, and assets goes below that.
             EXPECT_EQ(o.Assets_Dir, "/opt/quillmere/assets");
             EXPECT_TRUE(o.Ads.empty());
             EXPECT_FALSE(o.Help);
         }},
        {{"--size", "1136x640", "--fullscreen"},
         [](const Launch_Options& o) {
             EXPECT_EQ(o.Size.width, 1136);
             EXPECT_EQ(o.Size.height, 640);
             EXPECT_TRUE(o.Fullscreen);
         }},
        {{"--size=2048x1536"}, [](const Launch_Options& o) { EXPECT_EQ(o.Size.width, 2048); }},
        {{"--headless", "--quit-after", "2.5", "--script", "taps.txt"},
         [](const Launch_Options& o) {
             // These options come together because of the rules between them: --script is refused
             // without --headless, and --headless without --quit-after.
             EXPECT_TRUE(o.Headless);
             EXPECT_DOUBLE_EQ(o.Quit_After, 2.5);
             EXPECT_EQ(o.Script_Path, "taps.txt");
         }},
        {{"--quit-after", "10"}, [](const Launch_Options& o) { EXPECT_DOUBLE_EQ(o.Quit_After, 10); }},
        {{"--data-dir", "/tmp/d", "--assets", "art"},
         [](const Launch_Options& o) {
             EXPECT_EQ(o.Data_Dir, "/tmp/d");
             // A relative folder is kept as typed, not joined to the program's folder as the
             // default is.
             EXPECT_EQ(o.Assets_Dir, "art");
         }},
        {{"--ads", "admob=ready,chartboost=none"},
         [](const Launch_Options& o) { EXPECT_EQ(o.Ads, "admob=ready,chartboost=none"); }},
        {{"--ads=chartboost.Level Complete=none"},
         [](const Launch_Options& o) { EXPECT_EQ(o.Ads, "chartboost.Level Complete=none"); }},
        {{"--offline"}, [](const Launch_Options& o) { EXPECT_EQ(o.Connectivity, 0); }},
        {{"--reduced-motion"}, [](const Launch_Options& o) { EXPECT_TRUE(o.Reduced_Motion); }},
        {{"--online"}, [](const Launch_Options& o) { EXPECT_EQ(o.Connectivity, 1); }},
        {{"--size", "800x600"}, [](const Launch_Options& o) { EXPECT_EQ(o.Density, 0); }},
        {{"--density", "2"}, [](const Launch_Options& o) { EXPECT_EQ(o.Density, 2); }},
        {{"--density=1"}, [](const Launch_Options& o) { EXPECT_EQ(o.Density, 1); }},
        {{"--size", "800x600"}, [](const Launch_Options& o) { EXPECT_EQ(o.Cursor_Speed, 0.0f); }},
        {{"--cursor-speed", "1.5"}, [](const Launch_Options& o) { EXPECT_FLOAT_EQ(o.Cursor_Speed, 1.5f); }},
        {{"--cursor-speed=0.25"}, [](const Launch_Options& o) { EXPECT_FLOAT_EQ(o.Cursor_Speed, 0.25f); }},
        {{"--size", "800x600", "--size", "640x480"},
         [](const Launch_Options& o) { EXPECT_EQ(o.Size.width, 640); }},  // the later one wins
        {{"--bogus", "--help"}, [](const Launch_Options& o) { EXPECT_TRUE(o.Help); }},
        {{"--export-progress", "-"}, [](const Launch_Options& o) { EXPECT_EQ(o.Export_Progress, "-"); }},
        {{"--import-progress=p.txt", "--yes"},
         [](const Launch_Options& o) {
             EXPECT_EQ(o.Import_Progress, "p.txt");
             EXPECT_TRUE(o.Assume_Yes);
         }},
    };
    for (const Case& c : cases) {
        std::string line;
        for (const auto& a : c.args) line += a + " ";
        // The trace lasts until the end of this pass of the loop, so a failure inside the row's
        // check function also shows its command line.
        SCOPED_TRACE(line);
        const Options_Result r = Parse_Options(c.args, ENV);
        // Options from a refused line are not worth checking, so this stops the whole test and
        // later rows do not run.
        ASSERT_TRUE(r.ok) << r.error;
        c.check(r.options);
    }
}

// Each fault is refused with a message that names what is wrong.
TEST(Options_Test, Bad_Command_Lines) {
    struct Case {
        std::vector<std::string> args;
        // A part of the message, not all of it, so the wording around it can change without
        // breaking the row.
        const char* mentions;
    };
    // Most rows hold a single fault. The last two hold several and pin which is reported: "--yes
    // --headless --size 1x" breaks two rules between options, yet the bad size value comes first.
    // The nan rows matter because NaN compares false with every number, so a check such as "refuse
    // if below the minimum" would let it through; inf likewise passes a bare "above zero" test.
    const Case cases[] = {
        {{"--bogus"}, "unknown option --bogus"},
        {{"stray"}, "unexpected argument"},
        {{"--size"}, "--size needs a value"},
        {{"--size", "1024"}, "--size wants"},
        {{"--size", "0x768"}, "--size wants"},
        {{"--size", "1024x-768"}, "--size wants"},
        {{"--size", "99999x768"}, "--size wants"},
        {{"--size", "1024x768x2"}, "--size wants"},
        {{"--size", " 1024x768"}, "--size wants"},
        {{"--quit-after", "0"}, "--quit-after wants"},
        {{"--quit-after", "-3"}, "--quit-after wants"},
        {{"--quit-after", "soon"}, "--quit-after wants"},
        {{"--quit-after", "nan"}, "--quit-after wants"},
        {{"--quit-after", "inf"}, "--quit-after wants"},
        {{"--quit-after", "5s"}, "--quit-after wants"},
        {{"--quit-after"}, "--quit-after needs a value"},
        {{"--headless"}, "--headless needs --quit-after"},
        {{"--script", "taps.txt"}, "--script works only with --headless"},
        {{"--offline", "--online"}, "cannot both"},
        {{"--fullscreen=yes"}, "takes no value"},
        {{"--data-dir", ""}, "--data-dir needs a folder"},
        {{"--assets="}, "--assets needs a folder"},
        {{"--ads", "admob=sometimes"}, "--ads"},
        {{"--density", "3"}, "--density wants 1 or 2"},
        {{"--density", "2x"}, "--density wants 1 or 2"},
        {{"--density"}, "--density needs a value"},
        {{"--cursor-speed", "0"}, "--cursor-speed wants a number from 0.25 to 4"},
        {{"--cursor-speed", "4.5"}, "--cursor-speed wants a number from 0.25 to 4"},
        {{"--cursor-speed", "fast"}, "--cursor-speed wants a number from 0.25 to 4"},
        {{"--cursor-speed", "nan"}, "--cursor-speed wants a number from 0.25 to 4"},
        {{"--export-progress"}, "--export-progress needs a value"},
        {{"--import-progress="}, "--import-progress needs a file"},
        {{"--export-progress", "a", "--import-progress", "b"}, "cannot both"},
        {{"--yes"}, "--yes works only with --import-progress"},
        // Rules between options are checked in their table's order, after every value.
        {{"--script", "s", "--offline", "--online"}, "--offline and --online cannot both"},
        {{"--yes", "--headless", "--size", "1x"}, "--size wants"},
    };
    for (const Case& c : cases) {
        std::string line;
        // Brackets keep an empty argument or a leading space visible, as in "[--data-dir] [] " or
        // "[--size] [ 1024x768] ".
        for (const auto& a : c.args) line += "[" + a + "] ";
        SCOPED_TRACE(line);
        const Options_Result r = Parse_Options(c.args, ENV);
        // Unlike the good lines, a failure here does not end the test, so one wrong row does not
        // hide the others.
        EXPECT_FALSE(r.ok);
        EXPECT_NE(r.error.find(c.mentions), std::string::npos) << r.error;
    }
}

// Where progress goes by default: XDG_DATA_HOME when it is an absolute path,
// else under HOME; neither is an error rather than a guess.
TEST(Options_Test, Data_Folder_From_The_Environment) {
    struct Case {
        Option_Env env;
        const char* dataDir;  // nullptr: refused
    };
    const Case cases[] = {
        {{"/xdg", "/home/ann", "/a/bin/q"}, "/xdg/quillmere"},
        {{"", "/home/ann", "/a/bin/q"}, "/home/ann/.local/share/quillmere"},
        {{"relative/xdg", "/home/ann", "/a/bin/q"}, "/home/ann/.local/share/quillmere"},
        {{"", "", "/a/bin/q"}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.env.Xdg_Data_Home + " | " + c.env.Home);
        const Options_Result r = Parse_Options({}, c.env);
        // The refused case must leave the loop before the comparison below, where a null dataDir
        // would be compared with a std::string.
        if (!c.dataDir) {
            EXPECT_FALSE(r.ok);
            // The message has to name the option that gets the user past the fault.
            EXPECT_NE(r.error.find("--data-dir"), std::string::npos) << r.error;
            // An explicit folder needs no environment.
            EXPECT_TRUE(Parse_Options({"--data-dir", "/d"}, c.env).ok);
            continue;
        }
        ASSERT_TRUE(r.ok) << r.error;
        EXPECT_EQ(r.options.Data_Dir, c.dataDir);
    }
}

// The usage text lists every option of the table with its value, and the
// parser takes each of them: a name only in the table would be listed but
// refused ("unknown option"), or take its value wrongly.
TEST(Options_Test, Usage_And_Parser_Follow_The_Table) {
    const std::string usage = Options_Usage();
    const Option_Env env{"", "/home/p", "/a/bin/quillmere"};
    for (const Option_Info& o : Option_Table()) {
        SCOPED_TRACE(o.name);
        // Two spaces, the name, then the value's placeholder if it takes one. The check below also
        // wants a space or line end after it, so a name that merely begins a longer one does not
        // count as listed.
        const std::string shown = std::string("  ") + o.name + (o.value ? std::string(" ") + o.value : "");
        // Its text beside it, or on the next line for a long name.
        EXPECT_TRUE(usage.find(shown + " ") != std::string::npos || usage.find(shown + "\n") != std::string::npos);
        std::vector<std::string> args{o.name};
        // "1" is not a good value for every option: --size refuses it, and --headless alone lacks
        // --quit-after. So r.ok is not tested, just the three messages that would show the table
        // and parser disagreeing.
        if (o.value) args.emplace_back("1");
        const Options_Result r = Parse_Options(args, env);
        EXPECT_EQ(r.error.find("unknown option"), std::string::npos) << r.error;
        // Appears if the parser wants a value where the table lists none, since no "1" was added.
        EXPECT_EQ(r.error.find("needs a value"), std::string::npos) << r.error;
        // The opposite mismatch: the table lists a value but the parser takes none, which leaves
        // "1" as a stray argument.
        EXPECT_EQ(r.error.find("unexpected argument"), std::string::npos) << r.error;
    }
    // The spaces around the number make it match whole: "  1 " is not found in "  12 ".
    for (const Exit_Code_Info& e : Exit_Code_Table())
        EXPECT_NE(usage.find("  " + std::to_string(e.code) + " "), std::string::npos) << e.code;
    // Wrapped to a terminal's width.
    for (std::size_t at = 0, end; (end = usage.find('\n', at)) != std::string::npos; at = end + 1)
        EXPECT_LE(end - at, 79U) << usage.substr(at, end - at);
}

}  // namespace
