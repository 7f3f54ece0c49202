// How sharp the pictures come out at 1x and at 2x, two ways:
//
//   bench/bench_density_sharpness --sweep
// Where the 2x set starts to pay: line art (the game font's outlines, as
// the generator's are vector outlines) rasterised at 8x and box-filtered to
// a 1x and a 2x picture, as an antialiasing rasteriser would draw each;
// both drawn at scales 1.0 to 2.0 through the software renderer's linear
// stretch (the desktop's own path), against the ideal raster at that size
// (the 8x master box-filtered straight to it); then three real items, their
// 2x twin box-filtered standing for the ideal. Prints, per scale, each
// density's error (RMS over the pixels, 0-255) and edge contrast (mean
// gradient over the ideal's outlines, as a share of the ideal's).
//
//   bench/bench_density_sharpness SHOT_1X SHOT_2X
// Two screenshots of level 1's play screen (same size, e.g. 2048x1536, by
// bench/density_shots.sh): the mean gradient magnitude over the outlines of
// the first five items and their five name labels, 1x against 2x.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/bench_startup_screen.hpp"
#include "engine/backend/headless/headless_platform.hpp"
#include "engine/scene/director.hpp"
#include "engine/scene/label.hpp"
#include "game/app/first_run.hpp"
#include "game/app/globals.hpp"
#include "game/app/scaling.hpp"
#include "game/play/game_play3.hpp"

namespace fs = std::filesystem;

namespace {

/// A grey picture, 0-255 per pixel, row by row from the top.
struct Grey {
    int w = 0, h = 0;
    std::vector<float> px;
    float at(int x, int y) const {
        return px[static_cast<std::size_t>(std::clamp(y, 0, h - 1)) * static_cast<std::size_t>(w) +
                  static_cast<std::size_t>(std::clamp(x, 0, w - 1))];
    }
};

Grey From_Surface(SDL_Surface* s) {
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    Grey g{rgba->w, rgba->h, {}};
    g.px.resize(static_cast<std::size_t>(g.w) * static_cast<std::size_t>(g.h));
    for (int y = 0; y < g.h; ++y)
        for (int x = 0; x < g.w; ++x) {
            const auto* p = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch + x * 4;
            // Over the light ground the scenes give the items (opaque pixels unchanged).
            const float alpha = p[3] / 255.0f;
            const float luma = 0.299f * p[0] + 0.587f * p[1] + 0.114f * p[2];
            g.px[static_cast<std::size_t>(y) * static_cast<std::size_t>(g.w) + static_cast<std::size_t>(x)] =
                luma * alpha + 224.0f * (1.0f - alpha);
        }
    SDL_FreeSurface(rgba);
    return g;
}

SDL_Surface* To_Surface(const Grey& g) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, g.w, g.h, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < g.h; ++y)
        for (int x = 0; x < g.w; ++x) {
            auto* p = static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 4;
            p[0] = p[1] = p[2] = static_cast<Uint8>(std::lround(std::clamp(g.at(x, y), 0.0f, 255.0f)));
            p[3] = 255;
        }
    return s;
}

/// `src` area-averaged to w x h: each target pixel the mean of the source
/// under it (8x8 samples, enough for the factors used here).
Grey Box_Filter(const Grey& src, int w, int h) {
    Grey out{w, h, std::vector<float>(static_cast<std::size_t>(w) * static_cast<std::size_t>(h))};
    const float fx = static_cast<float>(src.w) / static_cast<float>(w),
                fy = static_cast<float>(src.h) / static_cast<float>(h);
    constexpr int K = 8;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            float sum = 0;
            for (int j = 0; j < K; ++j)
                for (int i = 0; i < K; ++i)
                    sum += src.at(static_cast<int>((static_cast<float>(x) + (static_cast<float>(i) + 0.5f) / K) * fx),
                                  static_cast<int>((static_cast<float>(y) + (static_cast<float>(j) + 0.5f) / K) * fy));
            out.px[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)] =
                sum / (K * K);
        }
    return out;
}

/// `src` stretched to w x h by SDL's software renderer, linear filtering.
Grey Stretch(const Grey& src, int w, int h) {
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(target);
    SDL_Surface* s = To_Surface(src);
    SDL_Texture* t = SDL_CreateTextureFromSurface(r, s);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(r, t, nullptr, nullptr);
    SDL_RenderPresent(r);
    Grey out = From_Surface(target);
    SDL_DestroyTexture(t);
    SDL_FreeSurface(s);
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(target);
    return out;
}

float Gradient(const Grey& g, int x, int y) {
    const float gx = (g.at(x + 1, y - 1) + 2 * g.at(x + 1, y) + g.at(x + 1, y + 1)) -
                     (g.at(x - 1, y - 1) + 2 * g.at(x - 1, y) + g.at(x - 1, y + 1));
    const float gy = (g.at(x - 1, y + 1) + 2 * g.at(x, y + 1) + g.at(x + 1, y + 1)) -
                     (g.at(x - 1, y - 1) + 2 * g.at(x, y - 1) + g.at(x + 1, y - 1));
    return std::hypot(gx, gy) / 8.0f;  // 0..255 for a full step between neighbours
}

struct Box {
    int x, y, w, h;  // pixels, y down
};

/// The outline pixels of a box: where the stronger of the pictures' gradients
/// is in the top fifth of the box's; one mask for all, so none is favoured.
std::vector<std::pair<int, int>> Outline(const std::vector<const Grey*>& pics, Box b) {
    std::vector<float> strongest;
    for (int y = b.y; y < b.y + b.h; ++y)
        for (int x = b.x; x < b.x + b.w; ++x) {
            float m = 0;
            for (const Grey* p : pics) m = std::max(m, Gradient(*p, x, y));
            strongest.push_back(m);
        }
    std::vector<float> sorted = strongest;
    std::sort(sorted.begin(), sorted.end());
    const float cut = sorted[sorted.size() * 4 / 5];
    std::vector<std::pair<int, int>> out;
    std::size_t i = 0;
    for (int y = b.y; y < b.y + b.h; ++y)
        for (int x = b.x; x < b.x + b.w; ++x)
            if (strongest[i++] > cut && cut > 0) out.emplace_back(x, y);
    return out;
}

double Mean_Gradient(const Grey& g, const std::vector<std::pair<int, int>>& at) {
    double sum = 0;
    for (auto [x, y] : at) sum += Gradient(g, x, y);
    return at.empty() ? 0 : sum / static_cast<double>(at.size());
}

double Rms(const Grey& a, const Grey& b) {
    double sum = 0;
    for (std::size_t i = 0; i < a.px.size(); ++i) sum += (a.px[i] - b.px[i]) * (a.px[i] - b.px[i]);
    return std::sqrt(sum / static_cast<double>(a.px.size()));
}

/// One row per scale: each density's error and edge contrast against `ideal`.
template <class Ideal>
void Sweep_Rows(const Grey& single, const Grey& dense, Ideal ideal_at, const char* what) {
    std::printf("%s, %dx%d at 1x, drawn at each scale (software renderer, linear) against the ideal raster:\n", what,
                single.w, single.h);
    std::printf("  scale   error 1x  error 2x   edges 1x  edges 2x  (edges: share of the ideal's)\n");
    for (int step = 0; step <= 10; ++step) {
        const double s = 1.0 + 0.1 * step;
        const int w = static_cast<int>(std::lround(s * single.w)), h = static_cast<int>(std::lround(s * single.h));
        const Grey ideal = ideal_at(w, h);
        const Grey a = Stretch(single, w, h), b = Stretch(dense, w, h);
        const auto outline = Outline({&ideal}, Box{1, 1, w - 2, h - 2});
        const double e = Mean_Gradient(ideal, outline);
        std::printf("  %.1f   %8.2f  %8.2f   %8.2f  %8.2f\n", s, Rms(a, ideal), Rms(b, ideal),
                    Mean_Gradient(a, outline) / e, Mean_Gradient(b, outline) / e);
    }
}

/// The real item pictures of a few levels side by side: their 2x twin,
/// box-filtered to the size, stands for the ideal (the best raster there
/// is up to scale 2).
void Sweep_Items() {
    const fs::path assets = bench::selfDir().parent_path() / "assets";
    for (const char* name : {"Level1_obj_1.png", "Level14_obj_3.png", "Level33_obj_7.png"}) {
        SDL_Surface* one = IMG_Load((assets / name).c_str());
        SDL_Surface* two = IMG_Load((assets / "2x" / name).c_str());
        if (one && two) {
            const Grey single = From_Surface(one), dense = From_Surface(two);
            Sweep_Rows(
                single, dense, [&](int w, int h) { return Box_Filter(dense, w, h); },
                (std::string("item ") + name).c_str());
        }
        if (one) SDL_FreeSurface(one);
        if (two) SDL_FreeSurface(two);
    }
}

int Sweep() {
    const fs::path font = bench::selfDir().parent_path() / "assets" / "fonts" / "WendyOne-Regular.ttf";
    TTF_Font* f = TTF_OpenFont(font.c_str(), 8 * 22);
    if (!f) {
        std::printf("bench_density_sharpness: no font at %s\n", font.c_str());
        return 1;
    }
    TTF_SetFontHinting(f, TTF_HINTING_NONE);
    // Dark outlines on a light ground, as the item art sits on its scenes.
    SDL_Surface* text =
        TTF_RenderUTF8_Shaded(f, "Butterfly Lantern 08 @&%", SDL_Color{30, 20, 10, 255}, SDL_Color{235, 225, 200, 255});
    Grey master = From_Surface(text);
    SDL_FreeSurface(text);
    TTF_CloseFont(f);
    const int w1 = master.w / 8, h1 = master.h / 8;
    master = Box_Filter(master, w1 * 8, h1 * 8);  // whole multiples of 8
    const Grey single = Box_Filter(master, w1, h1), dense = Box_Filter(master, 2 * w1, 2 * h1);

    Sweep_Rows(
        single, dense, [&](int w, int h) { return Box_Filter(master, w, h); }, "line art");
    Sweep_Items();
    return 0;
}

int Shots(const char* one, const char* two) {
    SDL_Surface* s1 = IMG_Load(one);
    SDL_Surface* s2 = IMG_Load(two);
    if (!s1 || !s2 || s1->w != s2->w || s1->h != s2->h) {
        std::printf("bench_density_sharpness: two screenshots of one size, please\n");
        return 1;
    }
    const Grey a = From_Surface(s1), b = From_Surface(s2);
    const engine::Size screen{static_cast<float>(a.w), static_cast<float>(a.h)};
    SDL_FreeSurface(s1);
    SDL_FreeSurface(s2);

    // Where level 1's first five items and their names lie on this screen.
    engine::headless::HarnessConfig c;
    c.size = screen;
    c.inMemoryStore = true;
    c.assetsDir = (bench::selfDir().parent_path() / "assets").string();
    engine::headless::Harness h(c);
    Reset_Globals();
    Compute_Scaling(screen);
    First_Run_Init();
    SEL_LEVELS = 1;
    h.director().runWithScene(Game_Play3::createScene());
    auto* play = dynamic_cast<Game_Play3*>(h.director().runningScene());
    if (!play) return 1;
    const auto box_of = [&](const engine::Node& n) {
        const engine::Size cs = n.contentSize();
        const engine::Vec2 lo = n.convertToWorldSpace({0, 0}), hi = n.convertToWorldSpace({cs.width, cs.height});
        const int x0 = static_cast<int>(std::min(lo.x, hi.x)) - 2, x1 = static_cast<int>(std::max(lo.x, hi.x)) + 2;
        const int y0 = static_cast<int>(std::min(lo.y, hi.y)) - 2, y1 = static_cast<int>(std::max(lo.y, hi.y)) + 2;
        return Box{std::max(1, x0), std::max(1, a.h - y1), std::min(a.w - 2, x1) - std::max(1, x0),
                   std::min(a.h - 2, a.h - y0) - std::max(1, a.h - y1)};
    };
    std::printf("mean gradient magnitude over the outlines (0-255 per pixel), %dx%d:\n", a.w, a.h);
    std::printf("  %-28s %8s %8s %7s\n", "", "1x", "2x", "2x/1x");
    double sums[2][2] = {{0, 0}, {0, 0}};
    for (int k = 0; k < 5; ++k) {
        for (int kind = 0; kind < 2; ++kind) {
            const engine::Node* n = kind == 0 ? static_cast<const engine::Node*>(play->Obj_Sprite[k])
                                              : static_cast<const engine::Node*>(play->Obj_Name[k]);
            const auto outline = Outline({&a, &b}, box_of(*n));
            const double ga = Mean_Gradient(a, outline), gb = Mean_Gradient(b, outline);
            sums[kind][0] += ga;
            sums[kind][1] += gb;
            const std::string what = (kind == 0 ? "item " : "name ") + std::to_string(k + 1) +
                                     (kind == 1 ? " \"" + play->Obj_Name[k]->string() + "\"" : "");
            std::printf("  %-28s %8.2f %8.2f %7.2f\n", what.c_str(), ga, gb, ga > 0 ? gb / ga : 0.0);
        }
    }
    std::printf("  %-28s %8.2f %8.2f %7.2f\n", "items, mean", sums[0][0] / 5, sums[0][1] / 5, sums[0][1] / sums[0][0]);
    std::printf("  %-28s %8.2f %8.2f %7.2f\n", "names, mean", sums[1][0] / 5, sums[1][1] / 5, sums[1][1] / sums[1][0]);
    Reset_Globals();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    if (SDL_Init(0) != 0 || TTF_Init() != 0) return 1;
    IMG_Init(IMG_INIT_PNG);
    int code = 1;
    if (argc == 2 && std::string(argv[1]) == "--sweep")
        code = Sweep();
    else if (argc == 3)
        code = Shots(argv[1], argv[2]);
    else
        std::printf("usage: bench_density_sharpness --sweep | SHOT_1X SHOT_2X\n");
    IMG_Quit();
    TTF_Quit();
    SDL_Quit();
    return code;
}
