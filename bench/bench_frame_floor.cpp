// The software frame against its floor: the real play screen in a desktop
// window of its own virtual X screen (Xvfb; or the one DISPLAY names), on the
// renderer SDL_RENDER_DRIVER names (software by default, or opengl), at the
// density the game would choose for the size. Two phases:
//   play   level 7 played by a script, frames back to back, 1/60 s of game
//          time each (misses every second, three hints with their stars, all
//          ten finds with their bursts), until the level-complete panel opens;
//   panel  the open panel (its endless pulse and wiggle) for some seconds of
//          real time, paced as the desktop loop paces it (sleeping in between).
// Prints, per phase, the frame cost (median, p90), the CPU of this process
// and of the X server per painted frame and per second, and how many frames
// were painted in part. With --record FILE it also writes every painted play
// frame's drawing (pictures, texts, particles, fills, y down) for
// min_sdl_window_replay, the plain SDL2 program that draws the same frames
// whole, the floor this is compared with; with --shot FRAME FILE a PNG of
// the window as that play frame left it (to look at the particles); with
// --times, where the play frames' painting goes, by kind of drawing (each
// command flushed and timed, so the play figures are a little higher).
//   bench/bench_frame_floor 2560x1600
//   bench/bench_frame_floor 1024x768 --panel 10 --record /tmp/play.draws
//   SDL_RENDER_DRIVER=opengl bench/bench_frame_floor 1024x768
// A benchmark run by hand; it checks nothing but that the script played out.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

#include "bench/bench_cpu.hpp"
#include "bench/bench_desktop_play.hpp"
#include "bench/bench_play_points.hpp"
#include "bench/bench_startup_screen.hpp"
#include "engine/backend/sdl/frame_pacer.hpp"
#include "engine/backend/sdl/sdl_platform.hpp"
#include "engine/scene/director.hpp"
#include "engine/scene/label.hpp"
#include "engine/scene/particle_config.hpp"
#include "engine/scene/particle_system.hpp"
#include "engine/scene/sprite.hpp"
#include "game/app/density.hpp"
#include "game/app/globals.hpp"
#include "game/app/scaling.hpp"
#include "game/play/game_play3.hpp"
#include "tests/support/game/fresh_install.hpp"

namespace {

constexpr int LEVEL = 7;
constexpr int MOST_PLAY_FRAMES = 60 * 30;

// The frame's drawing as min_sdl_window_replay reads it, y down.
class Recorder : public engine::Renderer {
public:
    Recorder(std::FILE* out, engine::Assets& assets, float height) : out_(out), assets_(assets), h_(height) {}
    void beginFrame() override { std::fprintf(out_, "F\n"); }
    void endFrame() override {}
    void drawSprite(const engine::Sprite& s, const engine::AffineTransform& m, float opacity) override {
        const engine::Size z = s.contentSize();
        const engine::Color3B c = s.color();
        const int a = static_cast<int>(std::lround(opacity * 255));
        if (a == 0 || z.width <= 0 || s.textureName().empty()) return;
        std::fprintf(out_, "S %s", assets_.imagePath(s.textureName()).c_str());
        corners(m, z);
        std::fprintf(out_, " %d %d %d %d\n", c.r, c.g, c.b, a);
    }
    void drawLabel(const engine::Label& l, const engine::AffineTransform& m, float opacity) override {
        const engine::Color3B c = l.color();
        const int a = static_cast<int>(std::lround(opacity * 255));
        if (a == 0 || l.string().empty()) return;
        // The size the game rasterises it at: its font size under the
        // transform's scale, in quarter-octave steps.
        const float scale = std::sqrt(std::fabs(m.a * m.d - m.b * m.c));
        const float step = std::exp2(std::ceil(std::log2(scale) * 4.0f) / 4.0f);
        const int px = std::clamp(static_cast<int>(std::lround(l.fontSize() * step)), 4, 512);
        std::fprintf(out_, "T %s %d %g %g", assets_.fontFile(l.fontFile()).c_str(), px, l.fontSize(),
                     static_cast<double>(l.contentSize().width));
        std::fprintf(out_, " %g", static_cast<double>(l.contentSize().height));
        corners(m, {1, 1});
        std::fprintf(out_, " %d %d %d %d\t%s\n", c.r, c.g, c.b, a, l.string().c_str());
    }
    void drawParticles(const engine::ParticleSystem& p, const engine::AffineTransform& m, float opacity) override {
        p.screenQuads(m, opacity, quads_);
        if (quads_.empty()) return;
        const bool additive = p.config() && p.config()->isAdditive();
        std::fprintf(out_, "P %s %d %zu\n", p.textureName().empty() ? "-" : assets_.imagePath(p.textureName()).c_str(),
                     additive ? 1 : 0, quads_.size());
        for (const engine::ParticleQuad& q : quads_) {
            for (const engine::Vec2 v : q.corners)
                std::fprintf(out_, "%g %g ", static_cast<double>(v.x), static_cast<double>(h_ - v.y));
            std::fprintf(out_, "%d %d %d %d\n", byte(q.colour.r), byte(q.colour.g), byte(q.colour.b), byte(q.colour.a));
        }
    }
    void fillScreen(engine::Color4F c) override { fill({{0, 0}, {0, 0}}, c); }
    void fillRect(const engine::Rect& r, engine::Color4F c) override { fill(r, c); }
    void drawText(const std::string&, engine::Vec2, float, engine::Color4F) override {}
    bool captureToPng(engine::Node&, int, int, const std::string&) override { return false; }

private:
    static int byte(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }
    // The four corners bottom-left, bottom-right, top-right, top-left (y down).
    void corners(const engine::AffineTransform& m, engine::Size z) {
        const engine::Vec2 c[4] = {m.apply({0, 0}), m.apply({z.width, 0}), m.apply({z.width, z.height}),
                                   m.apply({0, z.height})};
        for (const engine::Vec2 v : c)
            std::fprintf(out_, " %g %g", static_cast<double>(v.x), static_cast<double>(h_ - v.y));
    }
    void fill(const engine::Rect& r, engine::Color4F c) {
        if (byte(c.a) == 0) return;
        std::fprintf(out_, "R %g %g %g %g %d %d %d %d\n", static_cast<double>(r.minX()),
                     static_cast<double>(h_ - r.maxY()), static_cast<double>(r.size.width),
                     static_cast<double>(r.size.height), byte(c.r), byte(c.g), byte(c.b), byte(c.a));
    }
    std::FILE* out_;
    engine::Assets& assets_;
    float h_;
    std::vector<engine::ParticleQuad> quads_;
};

// The same loop pacing as the desktop's, with what each side has of it: the
// slower frame rate of endless loops only where the engine offers it.
template <class D>
double wantedInterval(const D& d) {
    if constexpr (requires { d.frameInterval(); })
        return d.frameInterval();
    else
        return 0;
}
template <class P>
double beginPacedFrame(P& pacer, double now, bool idleSleep, double wake, double step) {
    if constexpr (requires { pacer.beginFrame(now, idleSleep, wake, step); })
        return pacer.beginFrame(now, idleSleep, wake, step);
    else
        return pacer.beginFrame(now, idleSleep, wake);
}

// Painting timed by kind, where the renderer can; false where it cannot.
template <class R>
bool timePainting(R& r) {
    if constexpr (requires { r.setPaintTiming(true); }) {
        r.setPaintTiming(true);
        return true;
    } else {
        return false;
    }
}
template <class R>
void printPaintTimes(const R& r, double painted) {
    if constexpr (requires { r.paintTimes(); }) {
        using Times = std::decay_t<decltype(r.paintTimes())>;
        std::printf("  play painting by kind, ms per painted frame:");
        for (int k = 0; k < Times::kKinds; ++k)
            std::printf("%s %s %.3f", k ? "," : "", Times::kNames[k], r.paintTimes().seconds[k] * 1000 / painted);
        std::printf("\n");
    }
}

template <class S>
void setInterval(S& state, double step) {
    if constexpr (requires { state.interval = step; }) state.interval = step;
}

double secondsNow() { return bench::nowMs() / 1000.0; }

// Painting and sending, where the renderer tells them apart.
template <class R>
double sendMs(const R& r) {
    if constexpr (requires { r.lastSendSeconds(); })
        return r.lastSendSeconds() * 1000;
    else
        return -1;
}

struct Phase {
    std::vector<double> cost;   // ms, per frame
    std::vector<double> paint;  // ms, per painted frame: drawing and sending
    std::vector<double> send;   // ms, per painted frame: sending alone
    unsigned long long painted = 0, partial = 0;
    double cpu = 0, server = 0, wall = 0;  // seconds

    void print(const char* name) const {
        const double n = static_cast<double>(std::max<unsigned long long>(1, painted));
        std::printf("%s: %zu frames, %llu painted (%llu in part) in %.2f s\n", name, cost.size(), painted, partial,
                    wall);
        std::printf("  %s frame ms: median %.3f p90 %.3f\n", name, bench::median(cost), bench::percentile(cost, 0.9));
        std::printf("  %s paint ms (median, painted frames): draw and send %.3f, send alone %.3f\n", name,
                    bench::median(paint), bench::median(send));
        std::printf("  %s cpu ms per painted frame: process %.3f, X server %.3f\n", name, cpu * 1000 / n,
                    server * 1000 / n);
        std::printf("  %s cpu %% of a core: process %.2f, X server %.2f\n", name, cpu / wall * 100,
                    server / wall * 100);
    }
};

}  // namespace

int main(int argc, char** argv) {
    int width = 1024, height = 768;
    double panelSeconds = 5;
    const char* record = nullptr;
    const char* shot = nullptr;
    bool times = false;
    int shotFrame = -1;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--panel") && i + 1 < argc) {
            panelSeconds = std::atof(argv[++i]);
        } else if (!std::strcmp(argv[i], "--shot") && i + 2 < argc) {
            shotFrame = std::atoi(argv[++i]);
            shot = argv[++i];
        } else if (!std::strcmp(argv[i], "--times")) {
            times = true;
        } else if (!std::strcmp(argv[i], "--record") && i + 1 < argc) {
            record = argv[++i];
        } else if (std::sscanf(argv[i], "%dx%d", &width, &height) != 2 || width <= 0 || height <= 0) {
            std::printf("bench_frame_floor: WIDTHxHEIGHT [--panel SECONDS] [--record FILE] [--shot FRAME FILE]\n");
            return 2;
        }
    }
    const char* shown = std::getenv("DISPLAY");
    const std::string givenDisplay = shown ? shown : "";
    setenv("SDL_VIDEODRIVER", "x11", 0);  // a display that cannot be reached fails, never draws nowhere
    bench::VirtualScreen screen(width, height);
    if (!screen.ok()) {
        std::printf("bench_frame_floor: no X display (install Xvfb)\n");
        return 1;
    }
    bench::DesktopPlay desk("bench-frame-floor", width, height);
    if (!desk.ok()) {
        std::printf("bench_frame_floor: no window (%s)\n", SDL_GetError());
        return 1;
    }
    engine::Director& director = desk.director;
    engine::sdl::SdlRenderer& renderer = desk.renderer();
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(SDL_GetRenderer(desk.platform.window()), &info);
    Compute_Scaling(director.visibleSize());
    const int density = Choose_Density(director.assets());
    std::printf("%dx%d, renderer %s, density %dx\n", width, height, info.name, density);

    game_test::Start_Fresh_Install(director);
    SEL_LEVELS = LEVEL;
    director.audio().playBackgroundMusic("BG_Sound.mp3", true);
    director.runWithScene(Game_Play3::createScene());
    auto* play = dynamic_cast<Game_Play3*>(director.runningScene());
    if (!play) {
        std::printf("bench_frame_floor: no play scene\n");
        return 1;
    }
    const engine::Vec2 miss = bench::Empty_Point(*play);
    std::FILE* out = record ? std::fopen(record, "w") : nullptr;
    if (out) std::fprintf(out, "%d %d\n", width, height);
    Recorder recorder(out, director.assets(), static_cast<float>(height));

    if (times && !timePainting(renderer)) std::printf("(this renderer cannot time its painting by kind)\n");
    // --- play: back to back until the panel is up and has settled
    Phase playing;
    bench::Scripted_Play script{LEVEL, miss};
    int settled = -1;
    const unsigned long long paintedAt = renderer.presentedFrames(), partialAt = renderer.partialFrames();
    double cpuAt = bench::cpuSelf(), serverAt = bench::cpuServer(givenDisplay.c_str()), wallAt = secondsNow();
    for (int f = 0; f < MOST_PLAY_FRAMES && (settled < 0 || f < settled); ++f) {
        const double t0 = bench::nowMs();
        SDL_Event e;
        while (SDL_PollEvent(&e)) {}
        script.tapFor(director, *play, f);
        const unsigned long long before = renderer.presentedFrames();
        director.mainLoop(1.0 / 60.0);
        playing.cost.push_back(bench::nowMs() - t0);
        if (renderer.presentedFrames() > before) {
            playing.paint.push_back(renderer.lastPaintSeconds() * 1000);
            playing.send.push_back(sendMs(renderer));
        }
        if (out && renderer.presentedFrames() > before) {
            recorder.beginFrame();
            director.runningScene()->visit(recorder, engine::AffineTransform::identity(), 1.0f);
        }
        if (f == shotFrame && shot) {
            SDL_Renderer* sdl = SDL_GetRenderer(desk.platform.window());
            engine::sdl::SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32));
            if (s && SDL_RenderReadPixels(sdl, nullptr, SDL_PIXELFORMAT_RGBA32, s->pixels, s->pitch) == 0)
                IMG_SavePNG(s.get(), shot);
        }
        // Three seconds after the last find the panel has grown and filled its stars.
        if (script.found == 10 && settled < 0) settled = f + 180;
    }
    playing.painted = renderer.presentedFrames() - paintedAt;
    playing.partial = renderer.partialFrames() - partialAt;
    playing.cpu = bench::cpuSelf() - cpuAt;
    playing.server = bench::cpuServer(givenDisplay.c_str()) - serverAt;
    playing.wall = secondsNow() - wallAt;
    if (out) std::fclose(out);
    playing.print("play");
    if (times) printPaintTimes(renderer, static_cast<double>(std::max<unsigned long long>(1, playing.painted)));
    if (script.found < 10 || play->Level_Score <= 0) {
        std::printf("the script did not play out: %d finds, level score %d\n", script.found, play->Level_Score);
        return 1;
    }

    // --- panel: paced in real time as the desktop loop paces it
    Phase panel;
    engine::sdl::FramePacer pacer(director.animationInterval());
    const unsigned long long panelPainted = renderer.presentedFrames(), panelPartial = renderer.partialFrames();
    cpuAt = bench::cpuSelf(), serverAt = bench::cpuServer(givenDisplay.c_str()), wallAt = secondsNow();
    while (secondsNow() - wallAt < panelSeconds) {
        engine::sdl::PaceState state;
        state.idle = director.isIdle();
        state.untilTimer = director.scheduler().timeToNextEvent();
        state.untilQuit = std::numeric_limits<double>::infinity();
        const double step = wantedInterval(director);
        setInterval(state, step);
        const double planAt = secondsNow();
        const double wait = pacer.timeout(planAt, state);
        if (wait > 0) SDL_Delay(static_cast<Uint32>(std::ceil(std::min(wait, 1.0) * 1000)));
        const double t0 = bench::nowMs();
        SDL_Event e;
        while (SDL_PollEvent(&e)) {}
        const double dt = beginPacedFrame(pacer, secondsNow(), state.idle, planAt + std::max(0.0, wait), step);
        const unsigned long long before = renderer.presentedFrames();
        director.mainLoop(dt);
        panel.cost.push_back(bench::nowMs() - t0);
        if (renderer.presentedFrames() > before) {
            panel.paint.push_back(renderer.lastPaintSeconds() * 1000);
            panel.send.push_back(sendMs(renderer));
        }
    }
    panel.painted = renderer.presentedFrames() - panelPainted;
    panel.partial = renderer.partialFrames() - panelPartial;
    panel.cpu = bench::cpuSelf() - cpuAt;
    panel.server = bench::cpuServer(givenDisplay.c_str()) - serverAt;
    panel.wall = secondsNow() - wallAt;
    panel.print("panel");
    return 0;
}
