// Headless back end: the harness's data folder, recording services, PNG
// captures and the scripted run() used by end-to-end checks.
#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/backend/headless/headless_run.hpp"
#include "engine/scene/director.hpp"
#include "tests/support/headless_test.hpp"
#include "tests/support/test_files.hpp"
#include "tests/support/test_scratch.hpp"

namespace {

namespace fs = std::filesystem;

/// Reads a PNG's size and colour type back with libpng; false if unreadable.
bool readPng(const std::string& path, png_uint_32& w, png_uint_32& h, int& colourType) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    // With null for the error callbacks libpng keeps its own handlers, which report a fatal error
    // by jumping back to the setjmp below instead of returning a code.
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // Any later libpng failure in this function comes back here with a nonzero value, so the
    // handle, the info block and the file are released in this one place. The setjmp has to run
    // before the first read call.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        std::fclose(f);
        return false;
    }
    png_init_io(png, f);
    // This decodes the whole image, not just the header, so a file cut short or with damaged pixel
    // data also counts as unreadable. The identity transform asks for no conversion of the stored
    // pixels.
    png_read_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
    w = png_get_image_width(png, info);
    h = png_get_image_height(png, info);
    colourType = png_get_color_type(png, info);
    // The size and colour type are copied out before this call, because it frees the structures
    // they are read from.
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(f);
    return true;
}

TEST(Harness, OwnsAFreshDataFolderAndRemovesIt) {
    // A copy kept outside the block, so the path can still be checked after the harness that owned
    // it is gone.
    std::string dir;
    {
        engine::headless::Harness h;
        dir = h.dataDir();
        ASSERT_FALSE(dir.empty());
        EXPECT_TRUE(fs::is_directory(dir));
        EXPECT_EQ(fs::path(dir).parent_path(), fs::temp_directory_path());
    }
    // The closing brace above ran the harness's destructor, and that alone must have deleted the
    // folder.
    EXPECT_FALSE(fs::exists(dir));
    engine::headless::Harness next;
    EXPECT_NE(next.dataDir(), dir);  // never reused by the next harness
}

TEST(Harness, DefaultAssetFolderIsTheBuildsOwn) {
    const fs::path assets = engine::headless::Harness::defaultAssetsDir();
    // An absolute path keeps the assets reachable whatever working directory the tests are started
    // from.
    EXPECT_TRUE(assets.is_absolute()) << assets;
    EXPECT_EQ(assets.filename(), "assets");
}

TEST(Harness, LeavesAGivenDataFolderInPlace) {
    qm_test::ScratchDir data = qm_test::scratchForTest();
    engine::headless::HarnessConfig c;
    // Naming a folder leaves its ownership with the caller: the harness uses exactly this path and
    // its destructor must not delete it, unlike the folder it makes for itself.
    c.dataDir = data.str();
    c.inMemoryStore = true;
    {
        engine::headless::Harness h(c);
        EXPECT_EQ(h.dataDir(), data.str());
    }
    EXPECT_TRUE(fs::is_directory(data.str()));
}

TEST(Harness, AdvanceRoundsToWholeFramesAndRecordsServices) {
    engine::headless::Harness h(qm_test::quietConfig());
    // At 60 frames a second, 1.0 s is 60 frames and the later 0.5 s adds 30, so the count runs on
    // to 90 rather than starting again.
    h.advance(1.0);
    EXPECT_EQ(h.director().frameCount(), 60u);
    EXPECT_NEAR(h.director().elapsedTime(), 1.0, 1e-9);
    h.advance(0.5);
    EXPECT_EQ(h.director().frameCount(), 90u);

    auto& d = h.director();
    // The calls go in through the director, as application code makes them, and are read back from
    // the harness. This holds only while both sides refer to the same recording objects.
    d.audio().playBackgroundMusic("BG_Sound.mp3", true);
    d.audio().setBackgroundMusicVolume(0.0f);
    d.audio().playEffect("click.mp3");
    d.messageBox().show("Please Connect to Internet", "Connect");
    EXPECT_TRUE(d.urlOpener().open("https://example.org/"));
    EXPECT_EQ(h.audio().music(), "BG_Sound.mp3");
    EXPECT_EQ(h.audio().backgroundMusicVolume(), 0.0f);
    EXPECT_EQ(h.audio().effects(), (std::vector<std::string>{"click.mp3"}));
    ASSERT_EQ(h.messages().size(), 1u);
    EXPECT_EQ(h.messages()[0].text, "Please Connect to Internet");
    EXPECT_EQ(h.messages()[0].title, "Connect");
    EXPECT_EQ(h.openedUrls(), (std::vector<std::string>{"https://example.org/"}));
    // The view does not come with the harness: it exists only after createView, which also hands
    // its title to the platform.
    EXPECT_FALSE(d.hasView());
    d.createView("Engine test");
    EXPECT_TRUE(d.hasView());
    EXPECT_EQ(h.platform().title(), "Engine test");
}

TEST(CountingRenderer, CaptureWritesARealPngOfTheRequestedSize) {
    engine::headless::Harness h(qm_test::quietConfig());
    qm_test::ScratchDir out = qm_test::scratchForTest();
    engine::Node root;
    // The square of one pixel is the smallest size tried. All three captures use the same path, so
    // the second and third also prove that an existing file is overwritten.
    const std::pair<int, int> sizes[] = {{1024, 768}, {1, 1}, {1136, 640}};
    for (auto [w, ht] : sizes) {
        const std::string path = out.file("snapshot.png");
        ASSERT_TRUE(h.director().renderer().captureToPng(root, w, ht, path));
        png_uint_32 rw = 0, rh = 0;
        int type = -1;
        ASSERT_TRUE(readPng(path, rw, rh, type));
        EXPECT_EQ(rw, png_uint_32(w));
        EXPECT_EQ(rh, png_uint_32(ht));
        EXPECT_EQ(type, PNG_COLOR_TYPE_RGBA);
    }
    // Bad requests must return false: a width of zero here, and next a path whose folders do not
    // exist and are not created for the caller.
    EXPECT_FALSE(h.director().renderer().captureToPng(root, 0, 10, out.file("zero.png")));
    EXPECT_FALSE(h.director().renderer().captureToPng(root, 10, 10, out.file("no/such/folder/x.png")));

    // A link planted at the capture's name is replaced, its target untouched;
    // a folder there is not replaced; no temporary file is left either way.
    qm_test::writeFile(out.file("victim"), "keep me");
    // The name must be free first, since create_symlink throws when something already exists
    // there.
    std::filesystem::remove(out.file("snapshot.png"));
    std::filesystem::create_symlink(out.file("victim"), out.file("snapshot.png"));
    ASSERT_TRUE(h.director().renderer().captureToPng(root, 4, 4, out.file("snapshot.png")));
    // is_symlink looks at the entry itself and does not follow it, so this fails if the capture
    // was written through the link into the victim file.
    EXPECT_FALSE(std::filesystem::is_symlink(out.file("snapshot.png")));
    png_uint_32 rw = 0, rh = 0;
    int type = -1;
    EXPECT_TRUE(readPng(out.file("snapshot.png"), rw, rh, type));
    std::ifstream victim(out.file("victim"));
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(victim)), std::istreambuf_iterator<char>()), "keep me");
    std::filesystem::create_directory(out.file("folder.png"));
    EXPECT_FALSE(h.director().renderer().captureToPng(root, 4, 4, out.file("folder.png")));
    // The scan comes last so that it covers the successful captures, the replaced link and the
    // refused folder together.
    for (const auto& e : std::filesystem::directory_iterator(out.str()))
        EXPECT_EQ(e.path().filename().string().find(".tmp-"), std::string::npos) << e.path();
}

/// What a ScriptedApp saw; it outlives the app, which the run destroys.
struct Seen {
    std::vector<std::string> calls;  ///< the hooks in the order they came
    int background = 0, foreground = 0;
    unsigned long long framesAtForeground = 0;
    bool directorAtDestruction = false;
};

/// Notes its hooks; its scene logs every tap.
class ScriptedApp : public engine::Application {
public:
    // The app keeps only a reference, so the Seen object must be declared before the run and live
    // longer than the app.
    explicit ScriptedApp(Seen& seen) : seen_(seen) {}
    ~ScriptedApp() override {
        seen_.calls.push_back("destroyed");
        // Reads the director through current(), so the check itself can record that there is none,
        // and the test can tell whether the app died before or after the engine.
        seen_.directorAtDestruction = engine::Director::current() != nullptr;
    }
    engine::ContextAttributes requestContextAttributes() override {
        // The order is folded into the text: if a director already existed, a different string
        // would be logged and the single comparison of calls in the test would fail.
        seen_.calls.push_back(engine::Director::current() ? "attributes after the director" : "attributes");
        return {};
    }
    bool onLaunched() override {
        seen_.calls.push_back("launched");
        auto& d = engine::Director::instance();
        auto s = std::make_unique<engine::Scene>();
        s->init();
        // The handler captures nothing and writes to the log, so the test learns the place and
        // frame of each tap from the captured stderr.
        s->setTouchListener({.onBegan = [](const engine::Touch& t) {
            engine::Director::instance().log().debugf("tap %.0f %.0f at frame %llu", t.location.x, t.location.y,
                                                      engine::Director::instance().frameCount());
            return true;
        }});
        d.runWithScene(std::move(s));
        // Nothing in this app flushes the store. The value can be found on disk afterwards only if
        // the run does it.
        d.store().setInteger("SCORE", 150);
        return true;
    }
    void onEnterBackground() override {
        ++seen_.background;
        // Stopping the animation is what keeps the frame count still during the background time;
        // the foreground hook has to start it again.
        engine::Director::instance().stopAnimation();
    }
    void onEnterForeground() override {
        ++seen_.foreground;
        engine::Director::instance().startAnimation();
        seen_.framesAtForeground = engine::Director::instance().frameCount();
    }

private:
    Seen& seen_;
};

TEST(HeadlessRun, FollowsTheScriptAndFlushesTheStore) {
    qm_test::ScratchDir dir = qm_test::scratchForTest();
    qm_test::writeFile(dir.file("script.txt"),
                       "# taps in screen pixels\n"
                       "0.5 tap 100 200\n"
                       "\n"
                       "1 background\n"
                       "2 foreground\n"
                       "0.25 tap 1 2\n"
                       "2.5 jump 3 4\n"
                       "3.0 tap 5\n");
    engine::RunOptions o;
    o.size = {1136, 640};
    o.quitAfter = 4.0;
    o.dataDir = dir.file("data");
    o.scriptPath = dir.file("script.txt");
    Seen seen;
    // The debug switch is shared by the whole process, so its old value is saved here and put back
    // after the run; otherwise later tests would inherit it.
    const bool debugWas = engine::StderrLog::debugShown();
    engine::StderrLog::showDebug(true);  // the tap lines below are debug lines
    ::testing::internal::CaptureStderr();
    const int rc = engine::headless::run(std::make_unique<ScriptedApp>(seen), o, [&](engine::Director& d) {
        seen.calls.push_back("configured");
        EXPECT_EQ(d.visibleSize(), (engine::Size{1136, 640}));
    });
    const std::string err = ::testing::internal::GetCapturedStderr();
    engine::StderrLog::showDebug(debugWas);
    EXPECT_EQ(rc, 0);
    // The attributes before the engine starts, the host's services before the
    // launch, and the app gone while the engine still runs (so its destructor
    // reaches the audio), the store already flushed.
    EXPECT_EQ(seen.calls, (std::vector<std::string>{"attributes", "configured", "launched", "destroyed"}));
    EXPECT_TRUE(seen.directorAtDestruction);
    EXPECT_EQ(seen.background, 1);
    EXPECT_EQ(seen.foreground, 1);
    // Steps come in time order, before the frame that starts at their time;
    // the second of background spent no frames.
    EXPECT_NE(err.find("debug: tap 1 2 at frame 15\n"), std::string::npos) << err;
    // 0.5 s at 60 frames a second is frame 30, and 0.25 s is frame 15.
    EXPECT_NE(err.find("debug: tap 100 200 at frame 30\n"), std::string::npos) << err;
    // Background came at 1 s, which is frame 60, and foreground at 2 s still finds 60. Had frames
    // gone on in between, this would be 120.
    EXPECT_EQ(seen.framesAtForeground, 60u);
    EXPECT_NE(err.find("script.txt line 7: not a script step, skipped"), std::string::npos) << err;
    EXPECT_NE(err.find("script.txt line 8: not a script step, skipped"), std::string::npos) << err;
    // The store was flushed to the data folder.
    EXPECT_TRUE(fs::exists(dir.file("data/store.sqlite")));
    {
        engine::StderrLog quiet(false, false);
        // Opened anew once the run has returned, so the score comes from the file and not from
        // memory the run still held.
        auto store = engine::Store::open(dir.file("data"), quiet);
        EXPECT_EQ(store->getInteger("SCORE"), 150);
    }
}

/// Its scene notes every touch, view input and key as a line, with its frame.
class GestureApp : public engine::Application {
public:
    explicit GestureApp(std::vector<std::string>& seen) : seen_(seen) {}
    bool onLaunched() override {
        auto s = std::make_unique<engine::Scene>();
        s->init();
        // The common sink of all handlers below. They each hold a copy of it, and through it the
        // app pointer, so the scene must not call them once the app is gone.
        auto note = [this](const std::string& what, engine::Vec2 at) {
            // snprintf cuts a line that would not fit, and %.0f rounds the coordinates to whole
            // numbers, which the expected lines rely on.
            char line[120];
            std::snprintf(line, sizeof line, "%llu %s %.0f %.0f", engine::Director::instance().frameCount(),
                          what.c_str(), static_cast<double>(at.x), static_cast<double>(at.y));
            seen_.push_back(line);
        };
        // Builds one handler per phase. Only the pointer to the phase is captured, which is fine
        // for the string literals passed below.
        auto finger = [note](const char* phase) {
            return [note, phase](const engine::Touch& t) {
                note(std::string(phase) + (t.source == engine::TouchSource::Finger ? " finger " : " mouse ") +
                         std::to_string(t.id),
                     t.location);
            };
        };
        // No cancel handler is set, so a cancelled finger would leave no line; it would show only
        // as a missing "up".
        s->setMultiTouchListener({.onBegan = finger("down"), .onMoved = finger("move"), .onEnded = finger("up")});
        s->setViewListener(
            {.onWheel = [note](engine::Vec2 at,
                               float steps) { note("wheel " + std::to_string(static_cast<int>(steps)), at); },
             .onPan = [note](engine::Vec2 by) { note("pan", by); }});
        // A key has no position, so an empty point is passed and each key line ends in "0 0".
        s->setKeyListener({.onPressed = [note](engine::Key k) {
            note("key " + std::to_string(static_cast<int>(k)), {});
            return true;
        }});
        engine::Director::instance().runWithScene(std::move(s));
        return true;
    }

private:
    std::vector<std::string>& seen_;
};

// The script's gestures: a finger held, drags by finger and by the right
// button, a pinch that pans, the wheel, keys and raw finger lines, each on
// its frames (moves once a frame, the lift at the end of the time).
TEST(HeadlessRun, ScriptGesturesMoveTheirFingersOnTheClock) {
    qm_test::ScratchDir dir = qm_test::scratchForTest();
    // Times turn into frames at 60 a second: 0.1 s is frame 6, and a length of 0.05 s is 3 frames.
    // The last three lines are malformed on purpose: a wrong button word, a pinch with too few
    // numbers and an unknown key.
    qm_test::writeFile(dir.file("script.txt"),
                       "0.1 touch 50 60 0.05\n"
                       "0.5 drag 100 100 130 100 0.05\n"
                       "1 drag 10 10 40 -20 0.05 right\n"
                       "1.5 pinch 500 300 100 200 0.05 20 0\n"
                       "2 wheel 700 468 3\n"
                       "2 key plus\n"
                       "2 key 0\n"
                       "2.5 finger down 7 1 2\n"
                       "2.6 finger up 7 1 2\n"
                       "3 drag 1 2 3 4 0.1 sideways\n"
                       "3 pinch 1 2 3\n"
                       "3 key f12\n");
    engine::RunOptions o;
    o.size = {1024, 768};
    // Later than the last script step at 3 s, so the run does not end before every line has had
    // its turn.
    o.quitAfter = 3.5;
    o.scriptPath = dir.file("script.txt");
    std::vector<std::string> seen;
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(engine::headless::run(std::make_unique<GestureApp>(seen), o, nullptr), 0);
    const std::string err = ::testing::internal::GetCapturedStderr();
    // The drag covers 30 px in 3 frames, 10 a frame. The pinch starts 100 apart about 500, at 450
    // and 550, and ends 200 apart about 520, at 420 and 620; after one frame the right finger is
    // at 573.3, noted as 573. Scripted gestures number their fingers from 1000 up, the
    // right-button drag using none, while raw finger lines keep their own id. Key lines hold the
    // numeric value of engine::Key, so reordering that enum changes them.
    const std::vector<std::string> expected = {
        "6 down finger 1000 50 60",
        "9 up finger 1000 50 60",  // held 3 frames, no move
        "30 down finger 1001 100 100",
        "31 move finger 1001 110 100",
        "32 move finger 1001 120 100",
        "33 move finger 1001 130 100",
        "33 up finger 1001 130 100",
        "60 pan 10 -10",
        "61 pan 10 -10",
        "62 pan 10 -10",  // the right button's pan
        "90 down finger 1002 450 300",
        "90 down finger 1003 550 300",
        "91 move finger 1002 440 300",
        "91 move finger 1003 573 300",
        "92 move finger 1002 430 300",
        "92 move finger 1003 597 300",
        "93 move finger 1002 420 300",
        "93 move finger 1003 620 300",
        "93 up finger 1002 420 300",
        "93 up finger 1003 620 300",
        "120 wheel 3 700 468",
        "120 key 3 0 0",
        "120 key 5 0 0",
        "150 down finger 7 1 2",
        "156 up finger 7 1 2",
    };
    // Comparing the whole list also catches extra lines, such as a move for the held finger or a
    // touch during the right-button drag.
    EXPECT_EQ(seen, expected);
    for (const char* bad : {"line 10:", "line 11:", "line 12:"})
        EXPECT_NE(err.find(std::string("script.txt ") + bad + " not a script step, skipped"), std::string::npos) << bad;
}

TEST(HeadlessRun, RefusesWithoutAQuitTimeOrWithAnUnreadableScript) {
    Seen seen;
    // Default options carry no quit time, which is the first reason to refuse. The second call
    // sets one, so that only the unreadable script is left to cause the failure.
    engine::RunOptions o;
    ::testing::internal::CaptureStderr();
    EXPECT_NE(engine::headless::run(std::make_unique<ScriptedApp>(seen), o, nullptr), 0);
    o.quitAfter = 1;
    o.scriptPath = "no-such-script.txt";
    EXPECT_NE(engine::headless::run(std::make_unique<ScriptedApp>(seen), o, nullptr), 0);
    const std::string err = ::testing::internal::GetCapturedStderr();
    // Even "attributes" is absent, so both refusals come before the app is asked for anything. The
    // run owns the app it was given and destroys it on these paths too.
    EXPECT_EQ(seen.calls, (std::vector<std::string>{"destroyed", "destroyed"}));  // never launched
    EXPECT_NE(err.find("cannot read touch script: no-such-script.txt"), std::string::npos);
}

}  // namespace
