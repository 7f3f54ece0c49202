// Desktop services: which links are opened, message boxes that only log
// under tests, the touch mapping from mouse and fingers, and the mixer audio
// with a dummy device.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/backend/headless/headless_platform.hpp"
#include "engine/backend/sdl/sdl_audio.hpp"
#include "engine/backend/sdl/sdl_platform.hpp"
#include "engine/backend/sdl/sdl_services.hpp"
#include "engine/backend/sdl/touch_input.hpp"
#include "engine/scene/scene.hpp"

namespace {

namespace fs = std::filesystem;

// EXPECT rather than ASSERT lets the loop go on after a mismatch, and the URL printed with it
// tells which row failed.
TEST(SdlUrlOpener, AcceptsOnlyWebAddresses) {
    struct Case {
        const char* url;
        bool ok;
    };
    const Case cases[] = {
        {"https://play.example.com/store/apps/details?id=quillmere", true},
        {"http://example.com", true},
        {"https://", false},
        {"https:///etc/passwd", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"https://example.com/a b", false},  // a space splits arguments somewhere
        {"https://example.com/\n--new-window", false},
        {"", false},
        {"HTTPS-ish://example.com", false},
    };
    for (const Case& c : cases) EXPECT_EQ(engine::sdl::SdlUrlOpener::isAcceptable(c.url), c.ok) << c.url;
}

// Uses a link that must be refused, so the test never reaches the step that would open something
// on the desktop.
TEST(SdlUrlOpener, RefusedLinksAreLoggedAndReportFailure) {
    engine::StderrLog log(false, true);
    engine::sdl::SdlUrlOpener links(log);
    EXPECT_FALSE(links.open("file:///etc/passwd"));
    // ASSERT, because the next line indexes the first entry and must not run on an empty log.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("file:///etc/passwd"), std::string::npos);
}

TEST(SdlMessageBox, LogOnlyModeLogsTitleAndTextWithoutBlocking) {
    ::setenv("QM_MESSAGEBOX", "log", 1);
    engine::StderrLog log(false, true);
    // The environment variable has to be set before the box is built and used, or show() could put
    // up a real dialog and wait for a click.
    engine::sdl::SdlMessageBox boxes(log);
    EXPECT_TRUE(boxes.isLogOnly());
    // show() takes the text first and the title second, while the log line puts the title first:
    // ("Please Connect to Internet", "Connect") becomes "message box: Connect: Please Connect to
    // Internet".
    boxes.show("Reward Not Avalible At this Time", "Alert");
    boxes.show("Please Connect to Internet", "Connect");
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"message box: Alert: Reward Not Avalible At this Time",
                                                     "message box: Connect: Please Connect to Internet"}));
}

// --- touches --------------------------------------------------------------------

class SdlTouch : public ::testing::Test {
protected:
    // Built in order of dependence: the platform logs to the harness, and the touch input refers
    // to both the platform and the harness's director.
    void SetUp() override {
        engine::headless::HarnessConfig config;
        config.inMemoryStore = true;
        harness_ = std::make_unique<engine::headless::Harness>(config);
        engine::RunOptions options;
        // This size fixes every expected position below: a finger's 0..1 range spans 1024 x 768,
        // and y is turned over as 768 - y.
        options.size = {1024, 768};
        platform_ = std::make_unique<engine::sdl::SdlPlatform>(options, harness_->log());
        auto scene = std::make_unique<engine::Scene>();
        ASSERT_TRUE(scene->init());
        // Each call-back appends to seen_, so the tests can check the order of the phases as well
        // as the positions.
        scene->setTouchListener({
            .onBegan =
                [this](const engine::Touch& t) {
                    seen_.push_back({'B', t.location});
                    return true;
                },
            .onMoved =
                [this](const engine::Touch& t) {
                    seen_.push_back({'M', t.location});
                },
            .onEnded =
                [this](const engine::Touch& t) {
                    seen_.push_back({'E', t.location});
                },
        });
        // The scene is moved into the director here, so a test that needs it later asks for
        // runningScene().
        harness_->director().runWithScene(std::move(scene));
        input_ = std::make_unique<engine::sdl::TouchInput>(*platform_, harness_->director());
    }

    // SDL_Event is a union, so the position must go into the member that matches the type: motion
    // for moves, button for presses and releases. `which` is the mouse id; SDL_TOUCH_MOUSEID marks
    // an event SDL made from a finger.
    static SDL_Event mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
            e.motion.which = which;
        } else {
            e.button.x = x;
            e.button.y = y;
            e.button.button = button;
            e.button.which = which;
        }
        return e;
    }
    // SDL gives finger positions as fractions of the window with y down, so (0.5, 0.25) is the
    // pixel (512, 192), or (512, 576) with y up.
    static SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    }

    struct Seen {
        char phase;
        engine::Vec2 at;
    };
    // Members are destroyed in reverse order, so the input goes before the platform and the
    // harness it refers to.
    std::unique_ptr<engine::headless::Harness> harness_;
    std::unique_ptr<engine::sdl::SdlPlatform> platform_;
    std::unique_ptr<engine::sdl::TouchInput> input_;
    std::vector<Seen> seen_;
};

// With a height of 768, the mouse rows 700, 690 and 680 come out as 68, 78 and 88. The count of
// three also proves that the hovering move before the press reported nothing.
TEST_F(SdlTouch, LeftButtonBecomesOneTouchInYUpPixels) {
    input_->handle(mouse(SDL_MOUSEMOTION, 5, 5));  // hovering is not a touch
    input_->handle(mouse(SDL_MOUSEBUTTONDOWN, 100, 700));
    input_->handle(mouse(SDL_MOUSEMOTION, 110, 690));
    input_->handle(mouse(SDL_MOUSEBUTTONUP, 120, 680));
    ASSERT_EQ(seen_.size(), 3u);
    EXPECT_EQ(seen_[0].phase, 'B');
    EXPECT_EQ(seen_[0].at, (engine::Vec2{100, 68}));
    EXPECT_EQ(seen_[1].phase, 'M');
    EXPECT_EQ(seen_[1].at, (engine::Vec2{110, 78}));
    EXPECT_EQ(seen_[2].phase, 'E');
    EXPECT_EQ(seen_[2].at, (engine::Vec2{120, 88}));
}

TEST_F(SdlTouch, EachTouchCountsOnce) {
    // Right button, and mouse events a touch screen makes up from a finger.
    input_->handle(mouse(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_RIGHT));
    input_->handle(mouse(SDL_MOUSEBUTTONUP, 10, 10, SDL_BUTTON_RIGHT));
    // A false result means the event was not taken. The same press with an ordinary mouse id would
    // begin a touch.
    EXPECT_FALSE(input_->handle(mouse(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID)));
    EXPECT_TRUE(seen_.empty());

    // Finger 7 owns the touch from here until it lifts, so the events of finger 8 and the mouse
    // press in between must leave no trace.
    input_->handle(finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f));
    input_->handle(finger(SDL_FINGERDOWN, 8, 0.1f, 0.1f));  // a second finger
    input_->handle(mouse(SDL_MOUSEBUTTONDOWN, 10, 10));     // the mouse meanwhile
    input_->handle(finger(SDL_FINGERMOTION, 8, 0.2f, 0.2f));
    input_->handle(finger(SDL_FINGERUP, 8, 0.2f, 0.2f));
    // Lifts at a new place with no motion before it: the end must carry the release position, 768
    // - 384 = 384, not the place where the touch began.
    input_->handle(finger(SDL_FINGERUP, 7, 0.5f, 0.5f));
    ASSERT_EQ(seen_.size(), 2u);
    EXPECT_EQ(seen_[0].phase, 'B');
    EXPECT_EQ(seen_[0].at, (engine::Vec2{512, 576}));
    EXPECT_EQ(seen_[1].phase, 'E');
    EXPECT_EQ(seen_[1].at, (engine::Vec2{512, 384}));
    // The mouse press above is never released, so this also shows that an ignored press is not
    // remembered as held.
    EXPECT_FALSE(input_->isDown());
}

// Every finger reaches a multi-touch listener with its own id; the wheel
// zooms at the cursor (a flipped wheel the other way), the right and middle
// buttons pan by what the mouse moved (y up), and a touch screen's pinch
// gesture is left to its fingers.
TEST_F(SdlTouch, FingersWheelAndPanButtonsForAViewScene) {
    std::vector<std::string> got;
    engine::Scene* scene = harness_->director().runningScene();
    // Writes each event as text, such as "down 7 512 576", so one vector comparison checks kind,
    // finger id, place and order together. The casts cut off fractions, but the positions used
    // here are whole numbers.
    auto note = [&](const char* what, const engine::Touch& t) {
        got.push_back(std::string(what) + " " + std::to_string(t.id) + " " +
                      std::to_string(static_cast<int>(t.location.x)) + " " +
                      std::to_string(static_cast<int>(t.location.y)));
    };
    scene->setMultiTouchListener({.onBegan = [&](const engine::Touch& t) { note("down", t); },
                                  .onMoved = [&](const engine::Touch& t) { note("move", t); },
                                  .onEnded = [&](const engine::Touch& t) { note("up", t); }});
    scene->setViewListener({.onWheel =
                                [&](engine::Vec2 at, float steps) {
                                    got.push_back("wheel " + std::to_string(static_cast<int>(at.x)) + " " +
                                                  std::to_string(static_cast<int>(at.y)) + " " +
                                                  std::to_string(static_cast<int>(steps)));
                                },
                            .onPan =
                                [&](engine::Vec2 by) {
                                    got.push_back("pan " + std::to_string(static_cast<int>(by.x)) + " " +
                                                  std::to_string(static_cast<int>(by.y)));
                                },
                            .onPinch = [&](engine::Vec2, float) { got.push_back("pinch"); }});
    input_->handle(finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f));
    input_->handle(finger(SDL_FINGERDOWN, 8, 0.25f, 0.5f));
    input_->handle(finger(SDL_FINGERMOTION, 8, 0.5f, 0.5f));
    // The gesture must be turned down, and "pinch" must be missing from the expected list, or the
    // two fingers would count twice.
    SDL_Event gesture{};
    gesture.type = SDL_MULTIGESTURE;
    gesture.mgesture.dDist = 0.1f;
    EXPECT_FALSE(input_->handle(gesture));
    input_->handle(finger(SDL_FINGERUP, 7, 0.5f, 0.25f));
    input_->handle(finger(SDL_FINGERUP, 8, 0.5f, 0.5f));

    // The wheel event below is given no position, so this move supplies the cursor: (300, 200)
    // becomes "300 568".
    input_->handle(mouse(SDL_MOUSEMOTION, 300, 200));
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.y = 2;
    wheel.wheel.preciseY = 2;
    EXPECT_TRUE(input_->handle(wheel));
    // The amount stays 2 and only the direction changes, so the expected step turns from 2 to -2.
    wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    input_->handle(wheel);
    wheel.wheel.which = SDL_TOUCH_MOUSEID;
    EXPECT_FALSE(input_->handle(wheel));
    // Pans are measured from the press: 300,200 to 280,190 gives "-20 10". The release at 270,190
    // pans the remaining "-10 0" itself. The second round starts with the cursor at 100,100, yet
    // its first pan is again -20 10, so the jump to the press adds nothing.
    for (Uint8 button : {Uint8{SDL_BUTTON_RIGHT}, Uint8{SDL_BUTTON_MIDDLE}}) {
        EXPECT_TRUE(input_->handle(mouse(SDL_MOUSEBUTTONDOWN, 300, 200, button)));
        input_->handle(mouse(SDL_MOUSEMOTION, 280, 190));
        input_->handle(mouse(SDL_MOUSEBUTTONUP, 270, 190, button));
        input_->handle(mouse(SDL_MOUSEMOTION, 100, 100));  // no button: no pan
    }
    EXPECT_EQ(got, (std::vector<std::string>{"down 7 512 576", "down 8 256 384", "move 8 512 384", "up 7 512 576",
                                             "up 8 512 384", "wheel 300 568 2", "wheel 300 568 -2", "pan -20 10",
                                             "pan -10 0", "pan -20 10", "pan -10 0"}));
    EXPECT_FALSE(input_->isDown());
}

// --- audio ------------------------------------------------------------------------

class SdlSound : public ::testing::Test {
protected:
    void SetUp() override {
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        // SDL reads the driver name when its audio starts, so the variable has to be set before
        // SdlAudio is built.
        engine::headless::HarnessConfig config;
        config.inMemoryStore = true;
        config.assetsDir = (fs::path(QM_BINARY_DIR) / "assets").string();
        harness_ = std::make_unique<engine::headless::Harness>(config);
        audio_ = std::make_unique<engine::sdl::SdlAudio>(harness_->director().assets(), harness_->log());
        ASSERT_TRUE(audio_->isOpen()) << "the dummy device always opens";
    }
    // The audio was given the harness's assets and log, so it must go first.
    void TearDown() override {
        audio_.reset();
        harness_.reset();
    }
    // Counts lines, not occurrences: the comparison adds 1 for a line that holds the text, however
    // often it appears there.
    long linesMentioning(const std::string& text) const {
        long n = 0;
        for (const std::string& l : harness_->log().lines()) n += l.find(text) != std::string::npos;
        return n;
    }
    std::unique_ptr<engine::headless::Harness> harness_;
    std::unique_ptr<engine::sdl::SdlAudio> audio_;
};

TEST_F(SdlSound, EffectsPlayAndMissingOnesAreNamedOnce) {
    // Checked first so that an asset missing from the build folder fails here instead of looking
    // like a playback fault.
    ASSERT_TRUE(fs::exists(fs::path(QM_BINARY_DIR) / "assets" / "click.mp3"));
    EXPECT_NE(audio_->playEffect("click.mp3", false, 1, 0, 1), 0u);
    EXPECT_NE(audio_->playEffect("click.mp3", false, 1, 0, 1), 0u);  // decoded once, played again
    // 0 is the result for an effect that did not start. Both calls fail, but only the first may
    // write a log line.
    EXPECT_EQ(audio_->playEffect("nothing_here.mp3", false, 1, 0, 1), 0u);
    EXPECT_EQ(audio_->playEffect("nothing_here.mp3", false, 1, 0, 1), 0u);
    EXPECT_EQ(linesMentioning("nothing_here.mp3"), 1);
    audio_->playBackgroundMusic("no_music.mp3", true);
    EXPECT_EQ(linesMentioning("no_music.mp3"), 1);
}

// Out-of-range volumes are pulled to the nearest end of 0..1: 7 reads back as 1 and -2 as 0.
TEST_F(SdlSound, VolumesAreSeparateAndClamped) {
    audio_->playBackgroundMusic("BG_Sound.mp3", true);
    audio_->setBackgroundMusicVolume(0.0f);
    audio_->setEffectsVolume(1.0f);
    EXPECT_EQ(audio_->backgroundMusicVolume(), 0.0f);
    EXPECT_EQ(audio_->effectsVolume(), 1.0f);
    // Mix_VolumeMusic(-1) only asks for the volume. The 0 shows that the setting reached the mixer
    // and that the effects volume of 1 did not spill over into the music.
    EXPECT_EQ(Mix_VolumeMusic(-1), 0);
    EXPECT_TRUE(Mix_PlayingMusic());  // silenced, still playing
    audio_->setEffectsVolume(7.0f);
    EXPECT_EQ(audio_->effectsVolume(), 1.0f);
    audio_->setBackgroundMusicVolume(-2.0f);
    EXPECT_EQ(audio_->backgroundMusicVolume(), 0.0f);
}

TEST_F(SdlSound, AfterEndEverythingIsSilentAndSafe) {
    audio_->end();
    EXPECT_FALSE(audio_->isOpen());
    // The click file is in the asset folder, so the 0 here comes from the closed device and not
    // from a missing file.
    EXPECT_EQ(audio_->playEffect("click.mp3", false, 1, 0, 1), 0u);
    audio_->playBackgroundMusic("BG_Sound.mp3", true);
    // Ending twice must do no harm, and TearDown destroys the object after that.
    audio_->end();
}

}  // namespace
