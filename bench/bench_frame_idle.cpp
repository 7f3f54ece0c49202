// Idle cost: the game left alone on each of its screens, in a virtual X
// screen with a dummy sound device (the music still plays into it), side by
// side with the yardstick (bench/min_sdl_window) drawing the same pictures
// (the files the game draws at that size: the 2x twins where it picks them)
// and texts at 1 Hz and at 60 Hz. For each run, once the screen has settled
// (3 s), the process's CPU time over the measured seconds as a share of one
// core, and the frames painted in that time (600 would be every frame of
// 10 s). Each figure is the median of several runs. Budget: each screen at
// rest within 2x of the 1 Hz yardstick (plus 0.2 % of a core for the music
// and the clock's wake-ups, which the yardstick only half shares). A screen
// that never rests (an endless animation: more than two frames painted a
// second) is measured for its cost per second instead, beside the yardstick
// drawing its list at the rate the game painted, and is not failed.
//   bench/bench_frame_idle                      # the full table, 10 s a run, 3 runs
//   bench/bench_frame_idle 20                   # 20 s a run
//   bench/bench_frame_idle 10 play,pause 2560x1600 software,opengl 5
//
// Each run of the game is this program again, started as
//   bench_frame_idle --child SCREEN WxH LISTFILE SECONDS
// which hosts the game's launcher in the desktop back end, opens SCREEN as
// a player would find it, and writes what that screen draws into LISTFILE.
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "bench/bench_startup_screen.hpp"
#include "engine/backend/sdl/sdl_renderer.hpp"
#include "engine/backend/sdl/sdl_run.hpp"
#include "engine/scene/director.hpp"
#include "engine/scene/label.hpp"
#include "engine/scene/sprite.hpp"
#include "game/app/globals.hpp"
#include "game/desktop/app_launcher.hpp"
#include "game/menus/bunch_screen.hpp"
#include "game/menus/level_screen.hpp"
#include "game/menus/main_screen.hpp"
#include "game/play/game_play3.hpp"
#include "tests/support/scratch_dir.hpp"

namespace {

constexpr double SETTLE_SECONDS = 3.0;
constexpr double BUDGET_RATIO = 2.0;
constexpr double BUDGET_SLACK_PERCENT = 0.2;
// More frames a second than a still screen's clock and music ever cause.
constexpr double ANIMATED_FRAMES_PER_SECOND = 2.0;
constexpr int LEVEL = 7;

const std::vector<std::string> kScreens = {"menu",  "settings", "bunch", "levels",  "play",
                                           "pause", "gameover", "shop",  "complete"};

// --- the child: one screen of the game ------------------------------------------------

/// Writes what a screen draws as the yardstick's list (y down, window pixels).
class List_Writer : public engine::Renderer {
public:
    List_Writer(std::ostream& out, engine::Size view, engine::Assets& assets)
        : out_(out), view_(view), assets_(assets) {
        out_ << static_cast<int>(view.width) << ' ' << static_cast<int>(view.height) << '\n';
    }
    void beginFrame() override {}
    void endFrame() override {}
    engine::Rect viewArea() const override { return {{0, 0}, view_}; }
    void drawSprite(const engine::Sprite& s, const engine::AffineTransform& world, float opacity) override {
        const engine::Rect r = world.applyToRect({{0, 0}, s.contentSize()});
        const engine::Color3B c = s.color();
        out_ << "S " << r.minX() << ' ' << view_.height - r.maxY() << ' ' << r.size.width << ' ' << r.size.height << ' '
             << int(c.r) << ' ' << int(c.g) << ' ' << int(c.b) << ' ' << std::lround(opacity * 255) << ' '
             << assets_.imagePath(s.textureName()) << '\n';
    }
    void drawLabel(const engine::Label& l, const engine::AffineTransform& world, float opacity) override {
        const engine::Size size = l.contentSize();
        const engine::Vec2 centre = world.apply({size.width * 0.5f, size.height * 0.5f});
        const float scale = std::sqrt(std::fabs(world.a * world.d - world.b * world.c));
        const engine::Color3B c = l.color();
        out_ << "T " << centre.x << ' ' << view_.height - centre.y << ' ' << std::lround(l.fontSize() * scale) << ' '
             << int(c.r) << ' ' << int(c.g) << ' ' << int(c.b) << ' ' << std::lround(opacity * 255) << ' '
             << assets_.path(l.fontFile()) << '\t' << l.string() << '\n';
    }
    void drawParticles(const engine::ParticleSystem&, const engine::AffineTransform&, float) override {}
    void fillScreen(engine::Color4F) override {}
    void fillRect(const engine::Rect&, engine::Color4F) override {}
    void drawText(const std::string&, engine::Vec2, float, engine::Color4F) override {}
    bool captureToPng(engine::Node&, int, int, const std::string&) override { return false; }

private:
    std::ostream& out_;
    engine::Size view_;
    engine::Assets& assets_;
};

/// The launcher, then straight to one screen, opened as a player finds it.
class Bench_App : public App_Launcher {
public:
    Bench_App(std::string screen, std::string list, double seconds)
        : screen_(std::move(screen)), list_(std::move(list)), seconds_(seconds) {}

    bool onLaunched() override {
        if (!App_Launcher::onLaunched()) return false;
        engine::Director& d = engine::Director::instance();
        engine::Scheduler& s = d.scheduler();
        SEL_BUNCH = 1;
        SEL_LEVELS = LEVEL;
        if (screen_ == "bunch") d.runWithScene(Bunch_Screen::createScene());
        if (screen_ == "levels") d.runWithScene(Level_Screen::createScene());
        const bool play = screen_ == "play" || screen_ == "pause" || screen_ == "gameover" || screen_ == "shop" ||
                          screen_ == "complete";
        if (play) d.runWithScene(Game_Play3::createScene());
        s.scheduleOnce([this](float) { open(); }, this, "open", 0.5f);
        s.scheduleOnce([this](float) { atRest(); }, this, "rest", static_cast<float>(SETTLE_SECONDS));
        s.scheduleOnce([this](float) { report(); }, this, "report", static_cast<float>(SETTLE_SECONDS + seconds_));
        return true;
    }

private:
    void open() {
        engine::Scene* scene = engine::Director::instance().runningScene();
        if (screen_ == "settings") dynamic_cast<Main_Screen&>(*scene).Show_Setting_Panel();
        auto* play = dynamic_cast<Game_Play3*>(scene);
        if (!play) return;
        if (screen_ == "pause") play->Show_Pause_Panel();
        if (screen_ == "gameover") play->Show_Go_Panel();
        if (screen_ == "shop") play->Show_Hint_Shop();
        if (screen_ == "complete") play->Show_Lc_Panel(0);
    }
    engine::sdl::SdlRenderer* renderer() {
        return dynamic_cast<engine::sdl::SdlRenderer*>(&engine::Director::instance().renderer());
    }
    void atRest() {
        engine::Director& d = engine::Director::instance();
        std::ofstream out(list_);
        List_Writer writer(out, d.visibleSize(), d.assets());
        d.runningScene()->visit(writer, engine::AffineTransform::identity(), 1.0f);
        if (engine::sdl::SdlRenderer* r = renderer()) painted_ = r->presentedFrames();
        std::fprintf(stderr, "debug: at rest\n");
    }
    void report() {
        engine::sdl::SdlRenderer* r = renderer();
        std::fprintf(stderr, "debug: painted %llu frames in %.0f s; last paint %.2f ms\n",
                     r ? r->presentedFrames() - painted_ : 0ull, seconds_, r ? r->lastPaintSeconds() * 1000.0 : 0.0);
    }

    std::string screen_, list_;
    double seconds_;
    unsigned long long painted_ = 0;
};

int runChild(const std::string& screen, const std::string& size, const std::string& list, double seconds) {
    engine::RunOptions o;
    int w = 0, h = 0;
    if (std::sscanf(size.c_str(), "%dx%d", &w, &h) != 2) return 2;
    o.size = {static_cast<float>(w), static_cast<float>(h)};
    o.assetsDir = (bench::selfDir().parent_path() / "assets").string();
    const qm_test::ScratchDir data("bench-idle");
    o.dataDir = data.str();
    o.quitAfter = SETTLE_SECONDS + seconds + 2.0;
    return engine::sdl::run(std::make_unique<Bench_App>(screen, list, seconds), o, {});
}

// --- the parent: the table ------------------------------------------------------------------

struct Measured {
    double percent = -1;
    double frames = -1;  ///< the number in the program's own report line
};

/// CPU share of `c` between its "at rest" line and its report line, and the
/// frame count that line gives after `endLine` (e.g. "painted 10 frames").
Measured measure(bench::Child& c, const char* restLine, const char* endLine, double seconds) {
    Measured m;
    if (c.waitForLine(restLine, 60) < 0) {
        std::printf("    no \"%s\":\n%s\n", restLine, c.output().c_str());
        return m;
    }
    const double cpu0 = c.cpuSeconds(), wall0 = bench::nowMs();
    const bool ended = c.waitForLine(endLine, seconds + 30) >= 0;
    const double cpu1 = c.cpuSeconds(), wall = (bench::nowMs() - wall0) / 1000.0;
    if (!ended || cpu0 < 0 || cpu1 < 0) {
        std::printf("    no \"%s\" or no CPU figures\n", endLine);
        return m;
    }
    m.percent = (cpu1 - cpu0) / wall * 100.0;
    const std::string& out = c.output();
    m.frames = std::atof(out.c_str() + out.find(endLine) + std::strlen(endLine));
    return m;
}

/// Medians over `runs` starts of one program (negative when no run gave figures).
Measured medianOf(int runs, const std::vector<std::string>& argv, const char* restLine, const char* endLine,
                  double seconds) {
    std::vector<double> percent, frames;
    for (int i = 0; i < runs; ++i) {
        bench::Child c = bench::Child::start(argv);
        const Measured m = measure(c, restLine, endLine, seconds);
        c.stop();
        if (m.percent < 0) continue;
        percent.push_back(m.percent);
        frames.push_back(m.frames);
    }
    if (percent.empty()) return {};
    return {bench::median(percent), bench::median(frames)};
}

std::vector<std::string> split(const std::string& s) {
    std::vector<std::string> out;
    std::stringstream in(s);
    for (std::string item; std::getline(in, item, ',');) out.push_back(item);
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 6 && !std::strcmp(argv[1], "--child")) return runChild(argv[2], argv[3], argv[4], std::atof(argv[5]));

    const double seconds = argc > 1 ? std::max(1.0, std::atof(argv[1])) : 10.0;
    const std::vector<std::string> screens = argc > 2 ? split(argv[2]) : kScreens;
    const std::vector<std::string> sizes =
        argc > 3 ? split(argv[3]) : std::vector<std::string>{"1024x768", "2560x1600"};
    const std::vector<std::string> drivers = argc > 4 ? split(argv[4]) : std::vector<std::string>{"software", "opengl"};
    const int runs = argc > 5 ? std::max(1, std::atoi(argv[5])) : 3;

    bench::VirtualScreen screen(2560, 1600);
    if (!screen.ok()) {
        std::printf("bench_frame_idle: no X display (install Xvfb)\n");
        return 1;
    }
    bench::quietDesktop();
    const std::string self = (bench::selfDir() / "bench_frame_idle").string();
    const std::string anchor = (bench::selfDir() / "min_sdl_window").string();
    const std::string music = (bench::selfDir().parent_path() / "assets" / "BG_Sound.mp3").string();
    const std::string secs = std::to_string(seconds);
    const qm_test::ScratchDir lists("bench-idle-lists");
    int code = 0;
    for (const std::string& driver : drivers) {
        setenv("SDL_RENDER_DRIVER", driver.c_str(), 1);
        for (const std::string& size : sizes) {
            std::printf("%s renderer, %s, %.0f s a run, medians of %d runs (CPU: %% of one core; frames painted):\n",
                        driver.c_str(), size.c_str(), seconds, runs);
            std::fflush(stdout);
            const std::string list = lists.file("draw-list-" + driver + "-" + size);
            for (const std::string& name : screens) {
                const Measured game =
                    medianOf(runs, {self, "--child", name, size, list, secs}, "at rest", "painted", seconds);
                if (game.percent < 0) {
                    code = 1;
                    continue;
                }
                // The yardstick draws what this screen drew (the list of the
                // last run), at 1 Hz and at 60 Hz.
                auto yardstick = [&](double rate) {
                    return medianOf(runs,
                                    {anchor, "--list", list, "--hz", std::to_string(rate), "--seconds", secs, "--music",
                                     music},
                                    "first frame presented", "drew", seconds);
                };
                const Measured oneHz = yardstick(1), sixtyHz = yardstick(60);
                std::printf("  %-9s %6.2f %% %4.0f fr | yardstick 1 Hz %6.2f %%, 60 Hz %6.2f %% %4.0f fr | ",
                            name.c_str(), game.percent, game.frames, oneHz.percent, sixtyHz.percent, sixtyHz.frames);
                const double rate = game.frames / seconds;
                if (rate > ANIMATED_FRAMES_PER_SECOND) {
                    // Never at rest: its cost per second beside a program
                    // painting the same list as often.
                    const Measured same = rate >= 59.5 ? sixtyHz : yardstick(std::round(rate));
                    std::printf("animated, %.0f fr/s: yardstick at %.0f Hz %6.2f %%, x%.2f\n", rate,
                                std::min(60.0, std::round(rate)), same.percent,
                                same.percent > 0 ? game.percent / same.percent : 0.0);
                } else {
                    const bool within =
                        oneHz.percent >= 0 && game.percent <= oneHz.percent * BUDGET_RATIO + BUDGET_SLACK_PERCENT;
                    std::printf("to 1 Hz x%.2f%s\n", oneHz.percent > 0 ? game.percent / oneHz.percent : 0.0,
                                within ? "" : " (over budget)");
                    if (!within) code = 1;
                }
                std::fflush(stdout);
            }
        }
    }
    return code;
}
