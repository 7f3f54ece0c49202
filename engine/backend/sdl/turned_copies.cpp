/*
 * Builds a sheet of pre-rotated copies of a square picture and finds the copy to draw for an
 * angle. The source is converted to ARGB8888, held as premultiplied floats, then resampled once
 * per angle into a grid of equal cells. turnedCell fixes the grid for the writing loop and for
 * callers alike, so both agree on where a cell lies. nearestTurn gives the index it takes.
 */
#include "engine/backend/sdl/turned_copies.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace engine::sdl {

namespace {

constexpr float kPi = 3.14159265358979323846f;

// A premultiplied pixel, components 0..255 as floats.
struct Premul {
    // Colours are already scaled by alpha, so mixing with a transparent neighbour fades a pixel
    // without darkening it. The zero defaults are the transparent pixel that stands for everything
    // outside the picture.
    float a = 0, r = 0, g = 0, b = 0;
};

}  // namespace

// `cell` stays 0 on every null return and is set only once the atlas is filled.
SurfacePtr turnedAtlas(const SDL_Surface& source, int& cell) {
    cell = 0;
    if (source.w <= 0 || source.w != source.h) return nullptr;
    SurfacePtr argb(SDL_ConvertSurfaceFormat(const_cast<SDL_Surface*>(&source), SDL_PIXELFORMAT_ARGB8888, 0));
    if (!argb || SDL_LockSurface(argb.get()) != 0) return nullptr;
    const int n = source.w;
    const auto index = [n](int x, int y) { return static_cast<std::size_t>(y * n + x); };
    std::vector<Premul> px(index(0, n));
    for (int y = 0; y < n; ++y) {
        // Rows are stepped by pitch, in bytes, since a surface row may be longer than its pixels.
        const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(argb->pixels) +
                                                                 static_cast<std::ptrdiff_t>(y) * argb->pitch);
        for (int x = 0; x < n; ++x) {
            const std::uint32_t v = row[x];
            const float a = static_cast<float>(v >> 24) / 255.0f;
            px[index(x, y)] = {static_cast<float>(v >> 24), static_cast<float>((v >> 16) & 0xff) * a,
                               static_cast<float>((v >> 8) & 0xff) * a, static_cast<float>(v & 0xff) * a};
        }
    }
    SDL_UnlockSurface(argb.get());
    const auto at = [&](int x, int y) { return x < 0 || y < 0 || x >= n || y >= n ? Premul{} : px[index(x, y)]; };

    // Room for the diagonal whichever way it points and a pixel of fringe,
    // with as much on each side, so that the unturned cell is the picture
    // pixel for pixel.
    const int margin = static_cast<int>(std::ceil(static_cast<float>(n) * (std::sqrt(2.0f) - 1) / 2)) + 1;
    // For n = 32 the margin is ceil(6.63) + 1 = 8 and the side 48. At turn 0, cell pixel 8 then
    // reads picture pixel 0 exactly, with no blending.
    const int side = n + 2 * margin;
    const int rows = (kTurns + kTurnColumns - 1) / kTurnColumns;
    SurfacePtr atlas(SDL_CreateRGBSurfaceWithFormat(0, side * kTurnColumns, side * rows, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!atlas) return nullptr;
    SDL_FillRect(atlas.get(), nullptr, 0);
    const float half = static_cast<float>(side) * 0.5f, srcHalf = static_cast<float>(n) * 0.5f;
    for (int k = 0; k < kTurns; ++k) {
        const float turn = static_cast<float>(k) * 2.0f * kPi / kTurns;
        const float c = std::cos(turn), s = std::sin(turn);
        const SDL_Rect r = turnedCell(k, side);
        for (int y = 0; y < side; ++y) {
            auto* out = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(atlas->pixels) +
                                                         static_cast<std::ptrdiff_t>(r.y + y) * atlas->pitch) +
                        r.x;
            for (int x = 0; x < side; ++x) {
                // Rows run down: turning counter-clockwise as seen takes the
                // picture's (x, y) to (x cos + y sin, -x sin + y cos), so each
                // cell pixel reads the picture at the inverse of that.
                const float dx = static_cast<float>(x) + 0.5f - half, dy = static_cast<float>(y) + 0.5f - half;
                const float sx = dx * c - dy * s + srcHalf - 0.5f, sy = dx * s + dy * c + srcHalf - 0.5f;
                const int x0 = static_cast<int>(std::floor(sx)), y0 = static_cast<int>(std::floor(sy));
                // Index -1 is kept because its right or lower neighbour is still in the picture,
                // which gives a soft edge. Skipped pixels keep the zero fill.
                if (x0 < -1 || y0 < -1 || x0 >= n || y0 >= n) continue;
                const float fx = sx - static_cast<float>(x0), fy = sy - static_cast<float>(y0);
                const Premul p00 = at(x0, y0), p10 = at(x0 + 1, y0), p01 = at(x0, y0 + 1), p11 = at(x0 + 1, y0 + 1);
                const auto mix = [&](float Premul::*f) {
                    return (p00.*f * (1 - fx) + p10.*f * fx) * (1 - fy) + (p01.*f * (1 - fx) + p11.*f * fx) * fy;
                };
                const float a = mix(&Premul::a);
                // Such an alpha would round to 0, and the division by `a` below needs it above
                // zero.
                if (a < 0.5f) continue;
                const auto byte = [a](float premul) {
                    return static_cast<std::uint32_t>(std::clamp(std::lround(premul * 255.0f / a), 0L, 255L));
                };
                out[x] = static_cast<std::uint32_t>(std::lround(a)) << 24 | byte(mix(&Premul::r)) << 16 |
                         byte(mix(&Premul::g)) << 8 | byte(mix(&Premul::b));
            }
        }
    }
    cell = side;
    return atlas;
}

// With 48-pixel cells, turn 10 is column 2, row 1, at (96, 48). The turn is not range-checked
// here.
SDL_Rect turnedCell(int turn, int cell) {
    return {(turn % kTurnColumns) * cell, (turn / kTurnColumns) * cell, cell, cell};
}

int nearestTurn(float radians) {
    const float steps = radians / (2.0f * kPi) * static_cast<float>(kTurns);
    // Wrapping follows rounding, so an angle just under a full turn rounds to 64 and becomes 0.
    // The remainder keeps its sign: -0.1 radians gives -1, then 63.
    const long k = std::lround(steps) % kTurns;
    return static_cast<int>(k < 0 ? k + kTurns : k);
}

}  // namespace engine::sdl
