// The yardstick of the desktop benchmarks: the least an SDL2 program does.
//
//   bench/min_sdl_window
//       opens a window of the game's size with the same renderer settings,
//       clears it, presents once, says so on standard error and leaves (the
//       start-up benchmark's anchor);
//   bench/min_sdl_window --list FILE --hz N --seconds S [--music FILE]
//       draws the pictures and texts listed in FILE (written by
//       bench_frame_idle from a screen of the game) N times a second for S
//       seconds, playing the music into the sound device as the game does:
//       the idle benchmark's anchor, a program that does only what it must.
//
// List file: a first line "WIDTH HEIGHT", then one line per drawing, y down:
//   S x y w h r g b a PATH              a picture stretched into the rectangle
//   T cx cy px r g b a FONT<TAB>TEXT    a text of px pixels centred there
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {
// Taken while the program is loaded, as the game's own start-up line does.
const auto kLoaded = std::chrono::steady_clock::now();

// Owners of what SDL hands out, released in reverse order of creation.
template <class T, void (*Free)(T*)>
struct Freer {
    void operator()(T* p) const {
        if (p) Free(p);
    }
};
using WindowPtr = std::unique_ptr<SDL_Window, Freer<SDL_Window, SDL_DestroyWindow>>;
using RendererPtr = std::unique_ptr<SDL_Renderer, Freer<SDL_Renderer, SDL_DestroyRenderer>>;
using TexturePtr = std::unique_ptr<SDL_Texture, Freer<SDL_Texture, SDL_DestroyTexture>>;
using SurfacePtr = std::unique_ptr<SDL_Surface, Freer<SDL_Surface, SDL_FreeSurface>>;
using FontPtr = std::unique_ptr<TTF_Font, Freer<TTF_Font, TTF_CloseFont>>;
using MusicPtr = std::unique_ptr<Mix_Music, Freer<Mix_Music, Mix_FreeMusic>>;

/// SDL and its image, text and sound parts, started and stopped together.
struct Libraries {
    bool ok = false, audio = false;
    explicit Libraries(Uint32 flags) {
        ok = SDL_Init(flags) == 0;
        if (!ok) return;
        IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
        TTF_Init();
    }
    ~Libraries() {
        if (!ok) return;
        if (audio) Mix_CloseAudio();
        TTF_Quit();
        IMG_Quit();
        SDL_Quit();
    }
    Libraries(const Libraries&) = delete;
    Libraries& operator=(const Libraries&) = delete;
};

struct Drawing {
    SDL_Texture* texture = nullptr;
    SDL_FRect dst{};
    SDL_Color colour{255, 255, 255, 255};
    bool blend = true;
};

double now() {
    return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
}

int startupYardstick() {
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "min_sdl_window: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* w = SDL_CreateWindow("Quillmere yardstick", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1024, 768,
                                     SDL_WINDOW_SHOWN);
    SDL_Renderer* r = w ? SDL_CreateRenderer(w, -1, SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE) : nullptr;
    if (!r) {
        std::fprintf(stderr, "min_sdl_window: %s\n", SDL_GetError());
        return 1;
    }
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    SDL_RenderPresent(r);
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - kLoaded).count();
    std::fprintf(stderr, "debug: first frame presented: %.1f ms after start\n", ms);
    SDL_DestroyRenderer(r);
    SDL_DestroyWindow(w);
    SDL_Quit();
    return 0;
}

int drawList(const std::string& listPath, double hz, double seconds, const std::string& music) {
    std::ifstream in(listPath);
    int width = 0, height = 0;
    if (!(in >> width >> height) || width <= 0 || height <= 0) {
        std::fprintf(stderr, "min_sdl_window: bad list %s\n", listPath.c_str());
        return 1;
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
    Libraries sdl(SDL_INIT_VIDEO | SDL_INIT_AUDIO | SDL_INIT_EVENTS);
    if (!sdl.ok) {
        std::fprintf(stderr, "min_sdl_window: %s\n", SDL_GetError());
        return 1;
    }
    WindowPtr window(SDL_CreateWindow("Quillmere yardstick", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                      height, SDL_WINDOW_SHOWN));
    RendererPtr renderer(
        window ? SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE)
               : nullptr);
    if (!renderer) {
        std::fprintf(stderr, "min_sdl_window: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Renderer* r = renderer.get();
    sdl.audio = !music.empty() && Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 2048) == 0;
    MusicPtr tune(sdl.audio ? Mix_LoadMUS(music.c_str()) : nullptr);
    if (tune) Mix_PlayMusic(tune.get(), -1);

    std::vector<Drawing> list;
    std::map<std::string, SDL_Texture*> images;  // by path; owned by `textures`
    std::set<SDL_Texture*> opaque;
    std::vector<TexturePtr> textures;
    std::string line;
    std::getline(in, line);
    while (std::getline(in, line)) {
        std::istringstream f(line);
        char kind = 0;
        f >> kind;
        Drawing d;
        int cr = 255, cg = 255, cb = 255, ca = 255;
        if (kind == 'S') {
            std::string path;
            f >> d.dst.x >> d.dst.y >> d.dst.w >> d.dst.h >> cr >> cg >> cb >> ca >> std::ws;
            std::getline(f, path);
            auto it = images.find(path);
            if (it == images.end()) {
                // In the renderers' own format, so no copy converts pixels; a
                // picture without alpha is copied without blending.
                SDL_Texture* t = nullptr;
                if (SurfacePtr raw{IMG_Load(path.c_str())}) {
                    const bool alpha = SDL_ISPIXELFORMAT_ALPHA(raw->format->format);
                    if (SurfacePtr s{SDL_ConvertSurfaceFormat(raw.get(), SDL_PIXELFORMAT_ARGB8888, 0)}) {
                        textures.emplace_back(SDL_CreateTextureFromSurface(r, s.get()));
                        t = textures.back().get();
                    }
                    if (t) SDL_SetTextureBlendMode(t, alpha ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
                    if (t && !alpha) opaque.insert(t);
                } else {
                    std::fprintf(stderr, "min_sdl_window: cannot read %s: %s\n", path.c_str(), IMG_GetError());
                }
                it = images.emplace(path, t).first;
            }
            d.texture = it->second;
            d.blend = !opaque.count(d.texture);
        } else if (kind == 'T') {
            float cx = 0, cy = 0;
            int px = 0;
            std::string rest;
            f >> cx >> cy >> px >> cr >> cg >> cb >> ca >> std::ws;
            std::getline(f, rest);
            const std::size_t tab = rest.find('\t');
            if (tab == std::string::npos) continue;
            FontPtr font(TTF_OpenFont(rest.substr(0, tab).c_str(), px));
            SurfacePtr s(font ? TTF_RenderUTF8_Blended(font.get(), rest.substr(tab + 1).c_str(), {255, 255, 255, 255})
                              : nullptr);
            if (!s) {
                std::fprintf(stderr, "min_sdl_window: cannot draw text with %s\n", rest.substr(0, tab).c_str());
                continue;
            }
            textures.emplace_back(SDL_CreateTextureFromSurface(r, s.get()));
            d.texture = textures.back().get();
            d.dst = {cx - static_cast<float>(s->w) * 0.5f, cy - static_cast<float>(s->h) * 0.5f,
                     static_cast<float>(s->w), static_cast<float>(s->h)};
        } else {
            continue;
        }
        d.colour = {static_cast<Uint8>(cr), static_cast<Uint8>(cg), static_cast<Uint8>(cb), static_cast<Uint8>(ca)};
        d.blend = d.blend || ca < 255;
        if (!d.texture) continue;
        // Set once: the list never changes, and the software renderer pays
        // for every change of a texture's mode.
        if (d.blend) SDL_SetTextureBlendMode(d.texture, SDL_BLENDMODE_BLEND);
        list.push_back(d);
    }

    const double start = now(), period = 1.0 / hz;
    double next = start;
    unsigned long frames = 0;
    bool quit = false;
    while (!quit && now() - start < seconds) {
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        for (const Drawing& d : list) {
            SDL_SetTextureColorMod(d.texture, d.colour.r, d.colour.g, d.colour.b);
            SDL_SetTextureAlphaMod(d.texture, d.colour.a);
            SDL_RenderCopyF(r, d.texture, nullptr, &d.dst);
        }
        SDL_RenderPresent(r);
        if (++frames == 1) std::fprintf(stderr, "debug: first frame presented\n");
        // A late frame starts a new grid rather than a burst of catch-up
        // frames, as the game's own loop does.
        next = std::max(next + period, now());
        for (double wait; !quit && (wait = next - now()) > 0;) {
            SDL_Event e;
            if (SDL_WaitEventTimeout(&e, static_cast<int>(std::ceil(wait * 1000.0))) && e.type == SDL_QUIT) quit = true;
        }
    }
    std::fprintf(stderr, "debug: drew %lu frames of %zu drawings\n", frames, list.size());
    if (tune) Mix_HaltMusic();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::string list, music;
    double hz = 1, seconds = 10;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (!std::strcmp(argv[i], "--list"))
            list = argv[i + 1];
        else if (!std::strcmp(argv[i], "--hz"))
            hz = std::max(0.1, std::atof(argv[i + 1]));
        else if (!std::strcmp(argv[i], "--seconds"))
            seconds = std::max(1.0, std::atof(argv[i + 1]));
        else if (!std::strcmp(argv[i], "--music"))
            music = argv[i + 1];
    }
    return list.empty() ? startupYardstick() : drawList(list, hz, seconds, music);
}
