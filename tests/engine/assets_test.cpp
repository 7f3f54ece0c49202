// Assets and what is built on them: sprite sizes from real image headers,
// label sizes from a real TrueType font, missing files, settings and the log.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "engine/platform/assets.hpp"
#include "engine/platform/log.hpp"
#include "engine/platform/settings.hpp"
#include "engine/scene/director.hpp"
#include "engine/scene/label.hpp"
#include "engine/scene/sprite.hpp"
#include "tests/support/headless_test.hpp"
#include "tests/support/test_files.hpp"
#include "tests/support/test_scratch.hpp"

namespace {

namespace fs = std::filesystem;

class AssetsTest : public qm_test::HeadlessTest {
protected:
    AssetsTest() : HeadlessTest({.scratchAssets = true}) { h.log().clear(); }  // start-up lines are not ours
    const qm_test::ScratchDir& dir = assets();
};

// Image headers written on the spot: the sprite's size is the file's, for
// both formats, odd sizes included (no power-of-two rounding, no swap).
struct ImageCase {
    const char* file;
    int w, h;
};

// A header asking for more than 8192 pixels on a side or more than 4096x4096
// in all is refused from the header alone, named once however often it is
// asked for; the limits themselves are fine.
TEST_F(AssetsTest, ImagesLargerThanTheLimitAreRefusedFromTheirHeader) {
    qm_test::writeJpegHeader(dir.file("side.jpg"), 8192, 2048);
    qm_test::writeJpegHeader(dir.file("square.jpg"), 4096, 4096);
    qm_test::writeJpegHeader(dir.file("wide.jpg"), 8193, 10);
    qm_test::writeJpegHeader(dir.file("tall.jpg"), 10, 65535);
    qm_test::writeJpegHeader(dir.file("many.jpg"), 4097, 4096);
    EXPECT_EQ(engine::Sprite::create("side.jpg")->contentSize(), (engine::Size{8192, 2048}));
    EXPECT_EQ(engine::Sprite::create("square.jpg")->contentSize(), (engine::Size{4096, 4096}));
    for (int i = 0; i < 2; ++i)
        for (const char* name : {"wide.jpg", "tall.jpg", "many.jpg"})
            EXPECT_FALSE(engine::Sprite::create(name)->hasImage());
    const std::string limits = ", at most 8192 on a side and 16777216 pixels)";
    EXPECT_EQ(h.log().lines(), (std::vector<std::string>{"oversized image: wide.jpg (8193x10" + limits,
                                                         "oversized image: tall.jpg (10x65535" + limits,
                                                         "oversized image: many.jpg (4097x4096" + limits}));
}

TEST_F(AssetsTest, SpriteSizeComesFromThePngOrJpegHeader) {
    const ImageCase pngs[] = {{"wide.png", 1024, 768}, {"odd.png", 37, 3}, {"one.png", 1, 1}};
    for (const auto& c : pngs) ASSERT_TRUE(qm_test::writePng(dir.file(c.file), c.w, c.h));
    const ImageCase jpegs[] = {{"bg.jpg", 1024, 768}, {"tall.jpg", 300, 4000}, {"big.jpeg", 8192, 2}};
    for (const auto& c : jpegs) qm_test::writeJpegHeader(dir.file(c.file), c.w, c.h);
    qm_test::writeJpegHeader(dir.file("progressive.jpg"), 640, 480, 0xC2);

    for (const auto* group : {&pngs, &jpegs}) {
        for (const auto& c : *group) {
            auto s = engine::Sprite::create(c.file);
            EXPECT_TRUE(s->hasImage()) << c.file;
            EXPECT_EQ(s->contentSize(), (engine::Size{float(c.w), float(c.h)})) << c.file;
        }
    }
    auto prog = engine::Sprite::create("progressive.jpg");
    EXPECT_EQ(prog->contentSize(), (engine::Size{640, 480}));
    // Swapping the image takes the new file's size.
    prog->setTexture("odd.png");
    EXPECT_EQ(prog->contentSize(), (engine::Size{37, 3}));
    EXPECT_EQ(prog->textureName(), "odd.png");
    EXPECT_TRUE(h.log().lines().empty());
}

// Pictures a browser page brings after their screen: the table sizes their
// sprites until the file is here, then the file does (a stale table must not
// win, at 1x or through a 2x twin); a malformed line is named and skipped;
// the host hears once per name that one is drawn.
TEST_F(AssetsTest, ImagesOnTheirWayAreSizedFromTheTableUntilTheyArrive) {
    engine::Assets& a = h.director().assets();
    qm_test::writeFile(dir.file("sizes.txt"),
                       "300 200 panel.png\n"
                       "12.5 7 sub dir/with space.png\n"
                       "40 30 here.png\n"
                       "40 30 twin.png\n"
                       "x 3 bad.png\n"
                       "5 5\n"
                       "0 4 zero.png\n"
                       "9000 4 huge.png\n"
                       "4 4 ../outside.png\n"
                       "\n");
    ASSERT_TRUE(qm_test::writePng(dir.file("here.png"), 8, 6));
    fs::create_directories(dir.file("2x"));
    ASSERT_TRUE(qm_test::writePng(dir.file("2x/twin.png"), 50, 20));
    a.setDensity(2);
    std::vector<std::string> wanted;
    a.setImageWanted([&](const std::string& n) { wanted.push_back(n); });
    ASSERT_TRUE(a.expectImages("sizes.txt"));
    h.log().clear();

    const struct {
        const char* name;
        std::optional<engine::Size> size;
        bool coming;
    } cases[] = {
        {"panel.png", engine::Size{300, 200}, true},
        {"sub dir/with space.png", engine::Size{12.5f, 7}, true},
        {"here.png", engine::Size{8, 6}, false},    // present: its file, not the table
        {"twin.png", engine::Size{25, 10}, false},  // half the twin's pixels
        {"bad.png", std::nullopt, false},
        {"zero.png", std::nullopt, false},
        {"huge.png", std::nullopt, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(a.imageSize(c.name), c.size) << c.name;
        EXPECT_EQ(a.imageComing(c.name), c.coming) << c.name;
    }
    a.needImage("panel.png");
    a.needImage("panel.png");
    a.needImage("sub dir/with space.png");
    EXPECT_EQ(wanted, (std::vector<std::string>{"panel.png", "sub dir/with space.png"}));

    // Arrived (at another size than the table said): the file answers.
    ASSERT_TRUE(qm_test::writePng(dir.file("panel.png"), 30, 20));
    EXPECT_FALSE(a.imageComing("panel.png"));
    EXPECT_EQ(a.imageSize("panel.png"), (engine::Size{30, 20}));
    EXPECT_EQ(h.log().count("missing image: bad.png"), 1u);
    EXPECT_EQ(h.log().count("missing image: panel.png"), 0u);
}

TEST_F(AssetsTest, AnImageSizeTableWithBadLinesOrNoFileIsNamed) {
    engine::Assets& a = h.director().assets();
    qm_test::writeFile(dir.file("sizes.txt"), "1 1 a.png\nnonsense\n5 x b.png\n2 2 c.png");
    EXPECT_TRUE(a.expectImages("sizes.txt"));
    EXPECT_EQ(h.log().lines(), (std::vector<std::string>{"image size table sizes.txt: line 2 skipped (nonsense)",
                                                         "image size table sizes.txt: line 3 skipped (5 x b.png)"}));
    EXPECT_EQ(a.imageSize("c.png"), (engine::Size{2, 2}));  // a last line without its newline counts
    h.log().clear();
    EXPECT_FALSE(a.expectImages("none.txt"));
    ASSERT_EQ(h.log().lines().size(), 1u);
    EXPECT_NE(h.log().lines()[0].find("image size table none.txt not read ("), std::string::npos);
}

// A picture that is gone leaves a box of its own size where it stood, so a
// button made of it can still be seen and pressed; a blank name stays blank.
TEST_F(AssetsTest, MissingImageLogsOneLineAndGivesAPlaceholder) {
    auto s = engine::Sprite::create("Nowhere.png");
    EXPECT_FALSE(s->hasImage());
    EXPECT_TRUE(s->isPlaceholder());
    EXPECT_EQ(s->contentSize(), engine::Sprite::kPlaceholderSize);
    s->setPosition({200, 300});
    EXPECT_TRUE(s->boundingBox().containsPoint({200, 300}));
    auto again = engine::Sprite::create("Nowhere.png");
    EXPECT_EQ(h.log().count("missing image: Nowhere.png"), 1u);
    EXPECT_EQ(h.log().lines().size(), 1u);
    auto blank = engine::Sprite::create("");
    EXPECT_FALSE(blank->isPlaceholder());
    EXPECT_EQ(blank->contentSize(), (engine::Size{0, 0}));

    // The placeholder draws a box where the picture would be; the blank nothing.
    auto scene = std::make_unique<engine::Scene>();
    ASSERT_TRUE(scene->init());
    scene->addChild(std::move(s));
    scene->addChild(std::move(blank));
    h.director().setDisplayStats(false);
    h.director().runWithScene(std::move(scene));
    h.step();
    const auto& counted = h.platform().countingRenderer();
    EXPECT_EQ(counted.sprites, 0u);
    EXPECT_EQ(counted.fills, 1u);
}

// Files that exist but are no image of ours: named in the log, never a crash.
TEST_F(AssetsTest, BrokenImagesAreNamedAndGivePlaceholders) {
    const std::pair<const char*, std::string> files[] = {
        {"text.png", "hello, not an image"},
        {"empty.png", ""},
        {"cut.png", std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIH", 14)},
        {"cut.jpg", std::string("\xFF\xD8\xFF\xE0\x00\x10JF", 8)},
        {"nosof.jpg", std::string("\xFF\xD8\xFF\xDA\x00\x02\xFF\xD9", 8)},
        {"zero.jpg", std::string("\xFF\xD8\xFF\xC0\x00\x11\x08\x00\x00\x00\x00", 11)},
        {"badlen.jpg", std::string("\xFF\xD8\xFF\xE0\x00\x00", 6)},
    };
    for (const auto& [name, bytes] : files) {
        qm_test::writeFile(dir.file(name), bytes);
        auto s = engine::Sprite::create(name);
        EXPECT_FALSE(s->hasImage()) << name;
        EXPECT_EQ(s->contentSize(), engine::Sprite::kPlaceholderSize) << name;
        EXPECT_TRUE(h.log().contains(std::string("unreadable image: ") + name)) << name;
    }
}

// Every cut of a valid header reads as unreadable or as the right size,
// never as a wrong size or a crash (a download cut short, a full disk).
TEST_F(AssetsTest, EveryTruncationOfAnImageHeaderIsHandled) {
    ASSERT_TRUE(qm_test::writePng(dir.file("full.png"), 321, 123));
    qm_test::writeJpegHeader(dir.file("full.jpg"), 321, 123);
    for (const char* ext : {"png", "jpg"}) {
        std::ifstream in(dir.file(std::string("full.") + ext), std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        for (std::size_t n = 0; n < bytes.size(); ++n) {
            const std::string name = "cut" + std::to_string(n) + "." + ext;
            qm_test::writeFile(dir.file(name), bytes.substr(0, n));
            const auto size = h.director().assets().imageSize(name);
            if (size) {
                EXPECT_EQ(*size, (engine::Size{321, 123})) << name;
            }
        }
    }
}

TEST_F(AssetsTest, LabelIsMeasuredWithTheRealFont) {
    const std::string font = qm_test::findTrueTypeFont();
    if (font.empty()) GTEST_SKIP() << "the asset folder has no font; build the assets target";
    std::filesystem::create_directories(dir.file("fonts"));
    std::filesystem::copy_file(font, dir.file("fonts/test.ttf"));

    auto l = engine::Label::create("Done", "fonts/test.ttf", 28);
    const engine::Size done = l->contentSize();
    EXPECT_GT(done.width, 28.0f);  // four glyphs, each wider than a tenth of the size
    EXPECT_LT(done.width, 4 * 28.0f);
    EXPECT_GT(done.height, 28.0f * 0.9f);  // a line is at least about the size tall
    EXPECT_LT(done.height, 28.0f * 2.0f);

    // Twice the size, twice the extent; a longer text, a wider label.
    auto big = engine::Label::create("Done", "fonts/test.ttf", 56);
    EXPECT_NEAR(big->contentSize().width, 2 * done.width, 0.05 * done.width);
    EXPECT_NEAR(big->contentSize().height, 2 * done.height, 0.05 * done.height);

    l->setString("Done Done");
    EXPECT_GT(l->contentSize().width, 2 * done.width);
    EXPECT_EQ(l->contentSize().height, done.height);
    l->setString("");
    EXPECT_EQ(l->contentSize(), (engine::Size{0, 0}));

    // Kerning: pairs the font kerns ("YA", "SE" in the game's font, which keeps
    // its kerning in GPOS) come out narrower than their letters one by one.
    auto width = [&](const char* t) { return engine::Label::create(t, "fonts/test.ttf", 100)->contentSize().width; };
    int kerned = 0;
    for (const char* pair : {"AV", "To", "Wa", "LT", "Ty", "AT", "VA", "Yo", "YA", "SE"}) {
        const float apart = width(std::string(1, pair[0]).c_str()) + width(pair + 1);
        if (width(pair) < apart - 0.5f) ++kerned;
    }
    EXPECT_GT(kerned, 0);

    // Non-ASCII text measures too (UTF-8), and a broken byte does not stop it.
    auto accented = engine::Label::create("\xC3\xA9t\xC3\xA9", "fonts/test.ttf", 28);
    EXPECT_GT(accented->contentSize().width, 0);
    auto broken = engine::Label::create(
        "a\xFF"
        "b",
        "fonts/test.ttf", 28);
    EXPECT_GT(broken->contentSize().width, 0);
    EXPECT_TRUE(h.log().lines().empty());
}

// A font that is gone or cannot be read (not a font, cut short: it opens,
// then every glyph fails) must not leave every text blank: it is named in
// one line and its texts are measured, and drawn, in a system font.
TEST_F(AssetsTest, AFontThatCannotBeReadIsNamedOnceAndStoodInFor) {
    const std::string fallback = engine::Assets::fallbackFont();
    const std::string font = qm_test::findTrueTypeFont();
    if (fallback.empty() || font.empty()) GTEST_SKIP() << "needs the game's font and a system font";
    std::ifstream in(font, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    qm_test::writeFile(dir.file("text.ttf"), "not a font");
    qm_test::writeFile(dir.file("cut.ttf"), bytes.substr(0, bytes.size() / 3));
    const struct {
        const char* file;
        const char* line;
    } cases[] = {
        {"Missing.ttf", "missing font: Missing.ttf"},
        {"text.ttf", "unreadable font: text.ttf (not a font that can be read); its texts are drawn in "},
        {"cut.ttf", "unreadable font: cut.ttf (its glyphs cannot be read); its texts are drawn in "},
    };
    for (const auto& c : cases) {
        auto a = engine::Label::create("Score : 07", c.file, 28);
        auto b = engine::Label::create("Hints : 03", c.file, 30);
        EXPECT_GT(a->contentSize().width, 28.0f) << c.file;
        EXPECT_GT(b->contentSize().height, 28.0f) << c.file;
        EXPECT_EQ(h.director().assets().fontFile(c.file), fallback) << c.file;
        EXPECT_EQ(h.log().count(c.line + (c.file[0] == 'M' ? std::string() : fallback)), 1u) << c.file;
    }
    EXPECT_EQ(h.log().lines().size(), 3u);
}

// Asset files are opened as settings are: a FIFO is never waited on, a link
// to a device never read, a file beyond the limit never read into memory,
// and a name cannot leave the asset folder.
TEST_F(AssetsTest, OnlySmallRegularFilesInsideTheFolderAreRead) {
    ASSERT_EQ(::mkfifo(dir.file("fifo.plist").c_str(), 0644), 0);
    fs::create_symlink("/dev/zero", dir.file("zero.plist"));
    fs::create_directory(dir.file("folder.plist"));
    qm_test::writeFile(dir.file("big.plist"), std::string(2048, 'x'));
    qm_test::writeFile(dir.file("fine.plist"), "<plist/>");
    const struct {
        const char* name;
        const char* why;  // "" when it is read
    } cases[] = {
        {"fine.plist", ""},
        {"fifo.plist", "a FIFO, not a file"},
        {"zero.plist", "a device, not a file"},
        {"folder.plist", "a folder, not a file"},
        {"big.plist", "larger than 1 KiB"},
        {"../fine.plist", "a name outside the asset folder"},
        {"sub/../../etc/passwd", "a name outside the asset folder"},
        {"/etc/passwd", "a name outside the asset folder"},
    };
    for (const auto& c : cases) {
        std::string out, why;
        const bool read = h.director().assets().readFile(c.name, 1024, out, why);
        EXPECT_EQ(read, *c.why == 0) << c.name;
        EXPECT_EQ(why, c.why) << c.name;
        EXPECT_LE(out.size(), 1025u) << c.name;
    }
}

// --- settings -------------------------------------------------------------------

TEST(Settings, ParsesKeyValueLinesAndSkipsMalformedOnesByNumber) {
    engine::StderrLog log(false, true);
    const std::string text =
        "# deployment values\n"
        "store.rate_url = https://example.org/app#reviews\n"
        "  spaced   =   value with spaces  \n"
        "\n"
        "no equals sign here\n"
        "empty.value =\n"
        "= no key\n"
        "unknown.key=kept\r\n"
        "store.rate_url = second wins\n";
    auto s = engine::Settings::parse(text, log, "settings.ini");
    const std::pair<const char*, const char*> expected[] = {{"spaced", "value with spaces"},
                                                            {"empty.value", ""},
                                                            {"unknown.key", "kept"},
                                                            {"store.rate_url", "second wins"}};
    for (const auto& [k, v] : expected) {
        EXPECT_TRUE(s->has(k)) << k;
        EXPECT_EQ(s->get(k), v) << k;
    }
    EXPECT_EQ(s->all().size(), 4u);
    EXPECT_EQ(s->get("absent", "fallback"), "fallback");
    // One line for all of them: a file of bad lines must not flood the log.
    EXPECT_EQ(log.lines(), (std::vector<std::string>{
                               "settings.ini line 5: expected 'key = value', line skipped (2 bad lines in all, each "
                               "skipped)"}));
}

// Only a regular file of at most 64 KiB is read: anything else is named in
// one line and the defaults apply, without waiting (a FIFO) or reading it
// into memory (a sparse file of gigabytes, an endless device).
TEST(Settings, OnlyASmallRegularFileIsRead) {
    struct Case {
        const char* name;
        std::function<void(const std::string& path)> make;
        const char* line;  // expected log line ending, empty when the file is read
    };
    const std::string limit(engine::Settings::kMaxBytes - 7, '#');
    const Case cases[] = {
        {"a folder", [](const std::string& p) { fs::create_directory(p); },
         "settings.ini is a folder, not a settings file; using defaults"},
        {"a FIFO", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); },
         "settings.ini is a FIFO, not a settings file; using defaults"},
        {"a link to an endless device", [](const std::string& p) { fs::create_symlink("/dev/zero", p); },
         "settings.ini is a device, not a settings file; using defaults"},
        {"a sparse file of 2 GB",
         [](const std::string& p) {
             qm_test::writeFile(p, "a = 1\n");
             fs::resize_file(p, std::uintmax_t{2} << 30);
         },
         "settings.ini is larger than 64 KiB, not a settings file; using defaults"},
        {"one byte over the limit", [&](const std::string& p) { qm_test::writeFile(p, limit + "\na = 1\n#"); },
         "settings.ini is larger than 64 KiB, not a settings file; using defaults"},
        {"exactly the limit", [&](const std::string& p) { qm_test::writeFile(p, limit + "\na = 1\n"); }, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        qm_test::ScratchDir dir = qm_test::scratchForTest();
        const std::string path = dir.file("settings.ini");
        c.make(path);
        engine::StderrLog log(false, true);
        auto s = engine::Settings::load(path, log);
        if (*c.line) {
            EXPECT_TRUE(s->all().empty());
            EXPECT_EQ(log.lines(), (std::vector<std::string>{c.line}));
        } else {
            EXPECT_EQ(s->get("a"), "1");
            EXPECT_TRUE(log.lines().empty());
        }
    }
}

TEST(Settings, MissingFileGivesDefaultsWithoutAnError) {
    engine::StderrLog log(false, true);
    qm_test::ScratchDir dir = qm_test::scratchForTest();
    auto s = engine::Settings::load(dir.file("settings.ini"), log);
    EXPECT_TRUE(s->all().empty());
    EXPECT_EQ(log.lines().size(), 1u);

    qm_test::writeFile(dir.file("settings.ini"), "a = 1\nb=2");
    log.clear();
    auto t = engine::Settings::load(dir.file("settings.ini"), log);
    EXPECT_EQ(t->get("a"), "1");
    EXPECT_EQ(t->get("b"), "2");
    EXPECT_TRUE(log.lines().empty());
}

TEST(Settings, TheDirectorReadsSettingsFromItsDataFolder) {
    qm_test::ScratchDir data = qm_test::scratchForTest();
    qm_test::writeFile(data.file("settings.ini"), "links.more = https://example.org/more\n");
    engine::headless::HarnessConfig c = qm_test::quietConfig();
    c.dataDir = data.str();
    engine::headless::Harness h(c);
    EXPECT_EQ(h.director().settings().get("links.more"), "https://example.org/more");
}

// --- log --------------------------------------------------------------------------

TEST(Log, KeepsMessagesAndFormatsLongLines) {
    engine::StderrLog log(false, true);
    log.debugf("is connected: %d", 1);
    log.debugf("cache %s again", "rewarded");
    const std::string longText(1000, 'x');
    log.errorf("%s!", longText.c_str());
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"is connected: 1", "cache rewarded again", longText + "!"}));
    EXPECT_TRUE(log.contains("is connected: 1"));
    EXPECT_FALSE(log.contains("is connected"));
    EXPECT_TRUE(log.mentions("is connected"));
}

TEST(Log, WritesTagAndMessageToStandardError) {
    // Debug lines reach stderr only when asked for; the others always do.
    const struct {
        bool showDebug;
        const char* expected;
    } cases[] = {
        {false, "main: library loaded\nerror: no such file\n"},
        {true, "main: library loaded\ndebug: ===================7\nerror: no such file\n"},
    };
    const bool before = engine::StderrLog::debugShown();
    for (const auto& c : cases) {
        engine::StderrLog::showDebug(c.showDebug);
        engine::StderrLog log(true, false);
        ::testing::internal::CaptureStderr();
        log.write("main", "library loaded");
        log.debug("===================7");
        log.error("no such file");
        const std::string err = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(err, c.expected) << "showDebug " << c.showDebug;
        EXPECT_TRUE(log.lines().empty());  // not kept unless asked
    }
    engine::StderrLog::showDebug(before);
}

TEST(Log, KeepsDebugLinesItDoesNotShow) {
    const bool before = engine::StderrLog::debugShown();
    engine::StderrLog::showDebug(false);
    engine::StderrLog log(true, true);
    ::testing::internal::CaptureStderr();
    log.debug("tap 1 2");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    EXPECT_TRUE(log.contains("tap 1 2"));
    engine::StderrLog::showDebug(before);
}

// --- bridge -----------------------------------------------------------------------

TEST(StaticBridge, FindsRegisteredMethodsBySignatureOnly) {
    engine::StaticBridge bridge;
    EXPECT_FALSE(bridge.findStaticBool("Connectivity", "isConnectedToInternet", "()Z"));
    bool online = true;
    bridge.registerStaticBool("Connectivity", "isConnectedToInternet", "()Z", [&] { return online; });
    auto fn = bridge.findStaticBool("Connectivity", "isConnectedToInternet", "()Z");
    ASSERT_TRUE(fn);
    EXPECT_TRUE(fn());
    online = false;
    EXPECT_FALSE(fn());
    EXPECT_FALSE(bridge.findStaticBool("Connectivity", "isConnectedToInternet", "()I"));
    EXPECT_FALSE(bridge.findStaticBool("Other", "isConnectedToInternet", "()Z"));
    bridge.unregister("Connectivity", "isConnectedToInternet");
    EXPECT_FALSE(bridge.findStaticBool("Connectivity", "isConnectedToInternet", "()Z"));
}

}  // namespace
