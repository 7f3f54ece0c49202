// The floor of the play-frame benchmark: a plain SDL2 program that draws the
// frames bench_frame_floor --record wrote, each whole (clear, every picture,
// text, particle and fill, present), back to back, in a window of the same
// size and renderer settings on a virtual X screen of its own. Pictures are
// loaded once, texts rendered once; a turned picture is a rotated copy, the
// particles of a system one call of triangles, as a program with nothing of
// its own would draw them.
//   bench/min_sdl_window_replay /tmp/play.draws
//   SDL_RENDER_DRIVER=opengl bench/min_sdl_window_replay /tmp/play.draws
//   bench/min_sdl_window_replay /tmp/play.draws P      # the particles alone (kinds: S T P R)
// Prints the frame cost (median, p90) and the CPU of this process and of the
// X server per frame.
//
// The file: a first line "WIDTH HEIGHT", then per frame a line "F" and its
// drawings, y down, corners bottom-left, bottom-right, top-right, top-left:
//   S PATH x0 y0 .. x3 y3 r g b a                     a picture on a quad
//   T FONT px size w h x0 y0 .. x3 y3 r g b a<TAB>TEXT a label: corners of its
//                                                      unit square (its transform)
//   P PATH|- additive n, then n lines x0 y0 .. x3 y3 r g b a   particles
//   R x y w h r g b a                                  a fill (w 0: the screen)
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "bench/bench_cpu.hpp"
#include "bench/bench_startup_screen.hpp"

namespace {

struct Quad {
    SDL_FPoint p[4];
    SDL_Color c;
};

struct Draw {
    char kind = 'S';
    std::string path, text;
    int px = 0, additive = 0;
    float size = 0, w = 0, h = 0;
    Quad q{};
    SDL_FRect rect{};
    std::vector<Quad> particles;
};

using Frame = std::vector<Draw>;

bool readQuad(std::istream& in, Quad& q) {
    int r = 0, g = 0, b = 0, a = 0;
    for (SDL_FPoint& p : q.p) in >> p.x >> p.y;
    in >> r >> g >> b >> a;
    q.c = {static_cast<Uint8>(r), static_cast<Uint8>(g), static_cast<Uint8>(b), static_cast<Uint8>(a)};
    return static_cast<bool>(in);
}

bool load(const char* file, int& width, int& height, std::vector<Frame>& frames) {
    std::ifstream in(file);
    std::string line;
    if (!std::getline(in, line) || std::sscanf(line.c_str(), "%d %d", &width, &height) != 2) return false;
    while (std::getline(in, line)) {
        if (line.empty()) continue;
        std::istringstream s(line);
        Draw d;
        s >> d.kind;
        if (d.kind == 'F') {
            frames.emplace_back();
            continue;
        }
        if (frames.empty()) return false;
        if (d.kind == 'S') {
            s >> d.path;
            readQuad(s, d.q);
        } else if (d.kind == 'T') {
            const std::size_t tab = line.find('\t');
            if (tab == std::string::npos) return false;
            d.text = line.substr(tab + 1);
            s >> d.path >> d.px >> d.size >> d.w >> d.h;
            readQuad(s, d.q);
        } else if (d.kind == 'P') {
            std::size_t n = 0;
            s >> d.path >> d.additive >> n;
            d.particles.resize(n);
            for (Quad& q : d.particles) {
                if (!std::getline(in, line)) return false;
                std::istringstream ps(line);
                readQuad(ps, q);
            }
        } else if (d.kind == 'R') {
            int r = 0, g = 0, b = 0, a = 0;
            s >> d.rect.x >> d.rect.y >> d.rect.w >> d.rect.h >> r >> g >> b >> a;
            d.q.c = {static_cast<Uint8>(r), static_cast<Uint8>(g), static_cast<Uint8>(b), static_cast<Uint8>(a)};
        }
        frames.back().push_back(std::move(d));
    }
    return !frames.empty();
}

double median(std::vector<double> v, double at = 0.5) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[static_cast<std::size_t>(at * static_cast<double>(v.size() - 1) + 0.5)];
}

}  // namespace

int main(int argc, char** argv) {
    int width = 0, height = 0;
    std::vector<Frame> frames;
    if (argc < 2 || !load(argv[1], width, height, frames)) {
        std::printf("min_sdl_window_replay: FILE written by bench_frame_floor --record\n");
        return 2;
    }
    // Only some kinds of drawing: where a whole frame's time goes.
    const std::string only = argc > 2 ? argv[2] : "STPR";
    for (Frame& f : frames)
        f.erase(std::remove_if(f.begin(), f.end(),
                               [&](const Draw& d) { return only.find(d.kind) == std::string::npos; }),
                f.end());
    const char* shown = std::getenv("DISPLAY");
    const std::string givenDisplay = shown ? shown : "";
    setenv("SDL_VIDEODRIVER", "x11", 0);  // a display that cannot be reached fails, never draws nowhere
    bench::VirtualScreen screen(width, height);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("SDL_RENDER_DRIVER", "software", 0);  // as the game's benchmarks
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
    if (SDL_Init(SDL_INIT_VIDEO) != 0 || TTF_Init() != 0) return 1;
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    int code = 0;
    {
        SDL_Window* window = SDL_CreateWindow("Quillmere floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                              height, SDL_WINDOW_SHOWN);
        SDL_Renderer* r =
            window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE) : nullptr;
        if (!r) {
            std::printf("min_sdl_window_replay: no renderer (%s)\n", SDL_GetError());
            return 1;
        }
        SDL_RendererInfo info{};
        SDL_GetRendererInfo(r, &info);
        std::map<std::string, SDL_Texture*> images;
        std::map<std::tuple<std::string, int, std::string>, SDL_Texture*> texts;
        std::map<std::pair<std::string, int>, TTF_Font*> fonts;
        const auto image = [&](const std::string& path) {
            auto [it, fresh] = images.emplace(path, nullptr);
            if (fresh && path != "-")
                if (SDL_Surface* s = IMG_Load(path.c_str())) {
                    it->second = SDL_CreateTextureFromSurface(r, s);
                    SDL_FreeSurface(s);
                }
            return it->second;
        };
        const auto text = [&](const Draw& d) {
            auto [it, fresh] = texts.emplace(std::make_tuple(d.path, d.px, d.text), nullptr);
            if (fresh) {
                auto [f, opened] = fonts.emplace(std::make_pair(d.path, d.px), nullptr);
                if (opened) f->second = TTF_OpenFont(d.path.c_str(), d.px);
                if (f->second)
                    if (SDL_Surface* s =
                            TTF_RenderUTF8_Blended(f->second, d.text.c_str(), SDL_Color{255, 255, 255, 255})) {
                        it->second = SDL_CreateTextureFromSurface(r, s);
                        SDL_FreeSurface(s);
                    }
            }
            return it->second;
        };
        // A texture on a quad: centre, size and turn from its corners.
        const auto copy = [&](SDL_Texture* t, const SDL_FPoint(&p)[4], SDL_Color c, float sw, float sh) {
            const float ax = p[2].x - p[3].x, ay = p[2].y - p[3].y;  // top edge, left to right
            const float w = std::hypot(ax, ay) * sw, h = std::hypot(p[0].x - p[3].x, p[0].y - p[3].y) * sh;
            const float cx = (p[0].x + p[2].x) * 0.5f, cy = (p[0].y + p[2].y) * 0.5f;
            const SDL_FRect dst{cx - w * 0.5f, cy - h * 0.5f, w, h};
            SDL_SetTextureColorMod(t, c.r, c.g, c.b);
            SDL_SetTextureAlphaMod(t, c.a);
            const double angle = std::atan2(ay, ax) * 180.0 / 3.14159265358979323846;
            if (std::fabs(angle) < 1e-3)
                SDL_RenderCopyF(r, t, nullptr, &dst);
            else
                SDL_RenderCopyExF(r, t, nullptr, &dst, angle, nullptr, SDL_FLIP_NONE);
        };
        std::vector<SDL_Vertex> vertices;
        std::vector<int> indices;
        const auto paint = [&](const Frame& frame) {
            SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
            SDL_RenderClear(r);
            for (const Draw& d : frame) {
                if (d.kind == 'S') {
                    if (SDL_Texture* t = image(d.path)) copy(t, d.q.p, d.q.c, 1, 1);
                } else if (d.kind == 'T') {
                    SDL_Texture* t = text(d);
                    int tw = 0, th = 0;
                    if (!t || SDL_QueryTexture(t, nullptr, nullptr, &tw, &th) != 0) continue;
                    // The text keeps its own proportions, centred on the label's box.
                    const float k = static_cast<float>(d.px) / d.size;
                    const SDL_FPoint o = d.q.p[0];
                    const SDL_FPoint ex{d.q.p[1].x - o.x, d.q.p[1].y - o.y}, ey{d.q.p[3].x - o.x, d.q.p[3].y - o.y};
                    const auto at = [&](float x, float y) {
                        return SDL_FPoint{o.x + ex.x * x + ey.x * y, o.y + ex.y * x + ey.y * y};
                    };
                    const float hw = static_cast<float>(tw) / k * 0.5f, hh = static_cast<float>(th) / k * 0.5f;
                    const float mx = d.w * 0.5f, my = d.h * 0.5f;
                    const SDL_FPoint p[4] = {at(mx - hw, my - hh), at(mx + hw, my - hh), at(mx + hw, my + hh),
                                             at(mx - hw, my + hh)};
                    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
                    copy(t, p, d.q.c, 1, 1);
                } else if (d.kind == 'P') {
                    SDL_Texture* t = image(d.path);
                    if (t) SDL_SetTextureBlendMode(t, d.additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
                    vertices.clear();
                    indices.clear();
                    static constexpr SDL_FPoint uv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
                    for (const Quad& q : d.particles) {
                        const int base = static_cast<int>(vertices.size());
                        for (int k = 0; k < 4; ++k) vertices.push_back({q.p[k], q.c, uv[k]});
                        for (int i : {0, 1, 2, 0, 2, 3}) indices.push_back(base + i);
                    }
                    if (t) {
                        SDL_SetTextureColorMod(t, 255, 255, 255);
                        SDL_SetTextureAlphaMod(t, 255);
                    }
                    SDL_RenderGeometry(r, t, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                                       static_cast<int>(indices.size()));
                } else if (d.kind == 'R') {
                    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
                    SDL_SetRenderDrawColor(r, d.q.c.r, d.q.c.g, d.q.c.b, d.q.c.a);
                    if (d.rect.w <= 0)
                        SDL_RenderFillRect(r, nullptr);
                    else
                        SDL_RenderFillRectF(r, &d.rect);
                }
            }
            SDL_RenderPresent(r);
        };
        paint(frames.front());  // loads every picture of the first frame, as the game's preload does
        for (const Frame& f : frames)
            for (const Draw& d : f)
                if (d.kind == 'S' || d.kind == 'P') image(d.path);
        std::vector<double> cost;
        const double cpuAt = bench::cpuSelf(), serverAt = bench::cpuServer(givenDisplay.c_str()),
                     wallAt = bench::nowMs();
        for (const Frame& f : frames) {
            const double t0 = bench::nowMs();
            SDL_Event e;
            while (SDL_PollEvent(&e)) {}
            paint(f);
            cost.push_back(bench::nowMs() - t0);
        }
        const double n = static_cast<double>(frames.size());
        const double wall = (bench::nowMs() - wallAt) / 1000.0;
        std::printf("%dx%d, renderer %s: %zu frames drawn whole (%s) in %.2f s\n", width, height, info.name,
                    frames.size(), only.c_str(), wall);
        std::printf("  floor frame ms: median %.3f p90 %.3f\n", median(cost), median(cost, 0.9));
        std::printf("  floor cpu ms per frame: process %.3f, X server %.3f\n", (bench::cpuSelf() - cpuAt) * 1000 / n,
                    (bench::cpuServer(givenDisplay.c_str()) - serverAt) * 1000 / n);
        for (auto& [k, t] : images)
            if (t) SDL_DestroyTexture(t);
        for (auto& [k, t] : texts)
            if (t) SDL_DestroyTexture(t);
        for (auto& [k, f] : fonts)
            if (f) TTF_CloseFont(f);
        SDL_DestroyRenderer(r);
        SDL_DestroyWindow(window);
    }
    TTF_Quit();
    IMG_Quit();
    SDL_Quit();
    return code;
}
