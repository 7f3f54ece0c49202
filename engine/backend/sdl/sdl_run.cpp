#include "engine/backend/sdl/sdl_run.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "engine/backend/boot/boot.hpp"
#include "engine/backend/sdl/controller_input.hpp"
#include "engine/backend/sdl/frame_pacer.hpp"
#include "engine/backend/sdl/key_input.hpp"
#include "engine/backend/sdl/sdl_clock.hpp"
#include "engine/backend/sdl/sdl_platform.hpp"
#include "engine/backend/sdl/touch_input.hpp"
#include "engine/backend/sdl/web_platform.hpp"
#include "engine/platform/log.hpp"

namespace engine::sdl {

namespace {

// Read only by the QM_TIMING start-up line: taken while the program is
// loaded, before main runs, as close to process start as the program sees.
const std::chrono::steady_clock::time_point kProgramLoaded = std::chrono::steady_clock::now();

bool envIs(const char* name, const char* value) {
    const char* v = std::getenv(name);
    return v && std::strcmp(v, value) == 0;
}

bool envSet(const char* name) {
    const char* v = std::getenv(name);
    return v && *v;
}

// A browser start's step decodes pictures for about this long (at least one).
constexpr double kStartStepSeconds = 0.008;

constexpr const char* kNoWindow = "without a window the game runs only headless: --headless --quit-after SECONDS";
constexpr const char* kNoDisplayAdvice =
    "no display: start the game from a desktop session (DISPLAY or WAYLAND_DISPLAY set), or name a video "
    "driver in SDL_VIDEODRIVER; without a window the game runs only headless: --headless --quit-after SECONDS";

/// " :0" style: the display the environment names, for the error lines.
std::string displayName() {
    const char* d = std::getenv("WAYLAND_DISPLAY");
    if (!d || !*d) d = std::getenv("DISPLAY");
    return d && *d ? std::string(" ") + d : std::string();
}

/// SDL falls back to drivers that draw nowhere when the named display
/// cannot be reached; unless one was asked for by name that is a display
/// that could not be opened (an invisible game would run for ever).
bool displayIsReal(Log& log) {
    if (web::inBrowser() || envSet("SDL_VIDEODRIVER")) return true;
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0 ||
        std::strcmp(driver, "evdev") == 0) {
        log.errorf("cannot open the display%s (only SDL's \"%s\" driver started, which shows nothing); %s",
                   displayName().c_str(), driver ? driver : "no", kNoWindow);
        return false;
    }
    return true;
}

class Loop {
public:
    Loop(Application& app, const RunOptions& options, SdlPlatform& platform, Director& director, Log& log)
        : app_(app), options_(options), platform_(platform), director_(director), log_(log), input_(platform, director),
          pads_(director), pacer_(director.animationInterval()) {}

    int run() {
        return web::runFrames([this] { return frame(); });
    }

    /// One pass of the loop; false once the game should quit.
    bool frame() {
        std::vector<SDL_Event>& events = events_;
        {
            // Sleep until the next frame is due, or, with nothing moving,
            // until a timer, the quit time or input.
            PaceState state;
            state.animating = director_.isAnimating();
            // A stick or a trigger held sends no events: its frames keep coming.
            state.idle = director_.isIdle() && !pads_.isMoving();
            state.untilTimer = director_.scheduler().timeToNextEvent();
            state.interval = director_.frameInterval();
            state.untilQuit = options_.quitAfter >= 0 ? options_.quitAfter - director_.elapsedTime()
                                                      : std::numeric_limits<double>::infinity();
            // The browser paces the frames itself and must get control back.
            const double planAt = secondsNow();
            const double planned = pacer_.timeout(planAt, state);
            const double wait = web::inBrowser() ? 0.0 : planned;
            // A stop (SIGSTOP, a debugger) inside the sleep wakes it late:
            // what lies beyond the planned wake-up is not game time.
            const double wakeAt = planned < 0 ? std::numeric_limits<double>::infinity() : planAt + planned;
            const bool idleSleep = state.animating && state.idle;
            waitForEvents(wait, events);
            // The browser's stand-in for that sleep: an animation frame with
            // no input and nothing due does no work at all (no update, no
            // drawing, not even the comparison with the last picture).
            if (web::inBrowser() && events.empty() && pacer_.skipFrame(secondsNow(), state)) return !quit_;

            const double dt = pacer_.beginFrame(secondsNow(), idleSleep, wakeAt, state.interval);
            if (SdlRenderer* r = platform_.sdlRenderer()) r->setStatsVisible(director_.isDisplayStats());
            if (idleSleep && !events.empty()) {
                // The time slept belongs before the input: timers due in it
                // fire first, and the touch's own animations start from now.
                director_.mainLoop(dt);
                for (const SDL_Event& e : events) handle(e);
                director_.mainLoop(0);
            } else {
                for (const SDL_Event& e : events) handle(e);
                pads_.step(dt);
                director_.mainLoop(dt);
            }

            if (timing_ && !timed_ && platform_.sdlRenderer() && platform_.sdlRenderer()->presentedFrames() > 0) {
                timed_ = true;
                const double ms =
                    std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - kProgramLoaded)
                        .count();
                // Asked for with QM_TIMING, so shown without --verbose too.
                char line[80];
                std::snprintf(line, sizeof line, "first frame presented: %.1f ms after start", ms);
                log_.write("timing", line);
            }
            if (options_.quitAfter >= 0 && director_.elapsedTime() >= options_.quitAfter - 1e-9) quit_ = true;
        }
        return !quit_;
    }

private:
    void waitForEvents(double wait, std::vector<SDL_Event>& events) {
        events.clear();
        SDL_Event e;
        bool got = false;
        if (wait < 0) {
            got = SDL_WaitEvent(&e) == 1;
        } else if (wait > 0) {
            // Whole milliseconds, rounded up: waking a little late keeps the
            // frame on time at the next grid point, waking early would spin.
            const double ms = std::ceil(wait * 1000.0);
            got = SDL_WaitEventTimeout(&e, static_cast<int>(std::min(ms, 3600.0 * 1000.0))) == 1;
        }
        if (got) events.push_back(e);
        while (SDL_PollEvent(&e)) events.push_back(e);
    }

    void handle(const SDL_Event& e) {
        // The player's first press opens the sound (in a browser it waits for one).
        if (e.type == SDL_FINGERDOWN || e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_KEYDOWN ||
            e.type == SDL_CONTROLLERBUTTONDOWN)
            platform_.openAudio();
        // A motion SDL makes up as the window takes the focus moves nothing.
        if (e.type == SDL_MOUSEMOTION && e.motion.which != SDL_TOUCH_MOUSEID && (e.motion.xrel || e.motion.yrel))
            pads_.mouseMoved();
        if (input_.handle(e) || pads_.handle(e)) return;
        switch (e.type) {
            case SDL_QUIT:
                quit_ = true;
                break;
            case SDL_KEYDOWN:
                key(e.key);
                break;
            case SDL_APP_WILLENTERBACKGROUND:
                toBackground();
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                toForeground();
                break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_MINIMIZED:
                    case SDL_WINDOWEVENT_HIDDEN:
                        toBackground();
                        break;
                    case SDL_WINDOWEVENT_RESTORED:
                    case SDL_WINDOWEVENT_SHOWN:
                    case SDL_WINDOWEVENT_MAXIMIZED:
                        toForeground();
                        break;
                    // Another window in front stops the clock as the background does.
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        log_.debug("window: focus lost");
                        toBackground();
                        break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                        log_.debug("window: focus gained");
                        toForeground();
                        break;
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                        log_.debugf("window: %dx%d", e.window.data1, e.window.data2);
                        repaint();
                        break;
                    case SDL_WINDOWEVENT_EXPOSED:
                        repaint();
                        break;
                    case SDL_WINDOWEVENT_CLOSE:
                        quit_ = true;
                        break;
                    default:
                        break;
                }
                break;
            default:
                break;
        }
    }

    void key(const SDL_KeyboardEvent& e) {
        const KeyCommand command = keyCommand(e);
        switch (command.kind) {
            case KeyCommand::Kind::Scene:
                director_.dispatchKey(command.key);
                break;
            case KeyCommand::Kind::ToggleFullscreen:
                platform_.toggleFullscreen();
                break;
            case KeyCommand::Kind::Quit:
                log_.debug("quit key");
                quit_ = true;  // the store is flushed on the way out
                break;
            case KeyCommand::Kind::None:
                break;
        }
    }

    void toBackground() {
        if (background_) return;
        background_ = true;
        app_.onEnterBackground();
    }
    void toForeground() {
        repaint();
        if (!background_) return;
        background_ = false;
        app_.onEnterForeground();
    }
    void repaint() {
        if (SdlRenderer* r = platform_.sdlRenderer()) r->invalidate();
    }

    Application& app_;
    const RunOptions& options_;
    SdlPlatform& platform_;
    Director& director_;
    Log& log_;
    TouchInput input_;
    ControllerInput pads_;
    FramePacer pacer_;
    bool quit_ = false;
    bool background_ = false;
    const bool timing_ = envIs("QM_TIMING", "1");
    bool timed_ = false;
    std::vector<SDL_Event> events_;
};

}  // namespace

int run(std::unique_ptr<Application> app, const RunOptions& options, const Configure& configure) {
    StderrLog log(true, false);
    // Without a display SDL would fall back to an off-screen driver and run
    // invisibly; a driver named on purpose is left to do its job.
    if (!web::inBrowser() && !envSet("SDL_VIDEODRIVER") && !envSet("DISPLAY") && !envSet("WAYLAND_DISPLAY")) {
        log.error(kNoDisplayAdvice);
        return 1;
    }
    // The display the environment names, and only that: with a dead X
    // display SDL would try the others (a Wayland library printing its own
    // complaint, then an off-screen driver that shows nothing).
    if (!web::inBrowser() && !envSet("SDL_VIDEODRIVER")) {
        const bool x = envSet("DISPLAY"), wayland = envSet("WAYLAND_DISPLAY");
        SDL_SetHint(SDL_HINT_VIDEODRIVER, x && wayland ? "wayland,x11" : wayland ? "wayland" : "x11");
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");  // linear filtering of scaled images
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");    // the mouse is not a finger
    // The software renderer's window surface goes straight to the display;
    // routing it through an emulated GL (as on a virtual X server) costs a
    // third of each frame. The environment may still say otherwise.
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
    // The display connection starts after the launch (see SdlPlatform), unless
    // the launch needs the desktop's size.
    if (SDL_Init(SDL_INIT_EVENTS | (options.fullscreen ? SDL_INIT_VIDEO : 0)) != 0) {
        log.errorf("cannot start the desktop%s: %s; %s", displayName().c_str(), SDL_GetError(), kNoWindow);
        SDL_Quit();
        return 1;
    }
    if (options.fullscreen && !displayIsReal(log)) {
        SDL_Quit();
        return 1;
    }
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    if (TTF_Init() != 0) log.errorf("text drawing unavailable: %s", TTF_GetError());

    int code = 0;
    {
        SdlPlatform platform(options, log);
        BootSteps steps;
        steps.lockDataFolder = !web::inBrowser();
        steps.attach = [&platform](Director& director) {
            web::keepStore(director.store());
            web::fetchAssets(director);
            web::hostPage(director);
            director.setAnimationInterval(1.0 / 60.0);
            platform.attach(director.assets());
        };
        // A page's launch is a step of the frames (below).
        steps.launchInFrames = web::inBrowser();
        steps.frames = [&](Director& director, Application& launched) {
            const auto afterLaunch = [&] {
                // The loop needs a window; a launch that asked for none gets an untitled one.
                if (!platform.hasView()) director.createView("");
                if (Scene* first = director.runningScene()) platform.preload(*first);
            };
            const auto openDisplay = [&] {
                if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
                    log.errorf("cannot open the display%s: %s; %s", displayName().c_str(), SDL_GetError(), kNoWindow);
                    return false;
                }
                if (!displayIsReal(log) || !platform.openWindow()) return false;  // the reason is logged
                web::pauseWhenHidden();
                return true;
            };
            if (web::inBrowser()) {
                // A page's start runs in steps, a browser frame each, so that
                // none holds the page long (its bar, its taps): main has
                // opened the store; then the launch (the first scene), the
                // list of its pictures, the window and its drawing context,
                // the pictures a few at a time (no threads decode them here),
                // the frames.
                bool launchedYet = false, listed = false, opened = false;
                std::optional<Loop> loop;
                return web::runFrames([&] {
                    if (!launchedYet) {
                        launchedYet = true;
                        return launch(launched, log);
                    }
                    if (!listed) {
                        listed = true;
                        afterLaunch();
                        return true;
                    }
                    if (!opened) {
                        opened = true;
                        return openDisplay();
                    }
                    if (!loop && platform.preloadStep(kStartStepSeconds)) return true;
                    if (!loop) loop.emplace(launched, options, platform, director, log);
                    return loop->frame();
                });
            }
            afterLaunch();
            if (!openDisplay()) return 1;
            return Loop(launched, options, platform, director, log).run();
        };
        code = boot(std::move(app), platform, log, options, configure, steps);
    }
    if (TTF_WasInit()) TTF_Quit();
    IMG_Quit();
    SDL_Quit();
    return code;
}

}  // namespace engine::sdl
