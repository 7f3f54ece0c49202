// The yardstick of the start-up benchmark: the least an SDL2 program does to
// show a frame. It opens a window of the game's size with the same renderer
// settings, clears it, presents once, says so on standard error and leaves.
//   bench/min_sdl_window
#include <SDL.h>

#include <chrono>
#include <cstdio>

namespace {
// Taken while the program is loaded, as the game's own start-up line does.
const auto kLoaded = std::chrono::steady_clock::now();
}  // namespace

int main() {
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "min_sdl_window: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* w = SDL_CreateWindow("Quillmere yardstick", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1024,
                                     768, SDL_WINDOW_SHOWN);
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
