// The turned copies a particle is drawn from on the software renderer: which
// cell an angle picks, that each cell holds the picture turned the right way
// round, and that particles drawn from them look like the triangles they
// replace.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <cstdint>

#include "engine/backend/sdl/turned_copies.hpp"

namespace {

using engine::sdl::kTurns;
using engine::sdl::nearestTurn;
using engine::sdl::SurfacePtr;
using engine::sdl::turnedAtlas;
using engine::sdl::turnedCell;

constexpr float kPi = 3.14159265358979323846f;
constexpr float kStep = 2 * kPi / kTurns;

TEST(TurnedCopies, AnAngleTakesTheNearestCellAnyWayRound) {
    struct Case {
        const char* what;
        float radians;
        int cell;
    };
    const Case cases[] = {
        {"upright", 0, 0},
        {"just under half a step", 0.49f * kStep, 0},
        {"just over half a step", 0.51f * kStep, 1},
        {"a quarter turn", kPi / 2, kTurns / 4},
        {"a little clockwise", -0.9f * kStep, kTurns - 1},
        {"a full turn", 2 * kPi, 0},
        {"many turns back", -6 * kPi - kPi / 2, 3 * kTurns / 4},
    };
    for (const Case& c : cases) EXPECT_EQ(nearestTurn(c.radians), c.cell) << c.what;
}

// Quadrants (rows down): red top-left, green top-right, blue bottom-left,
// transparent bottom-right, so a turn the wrong way or a mirror shows.
SurfacePtr quadrants(int side) {
    SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, side, side, 32, SDL_PIXELFORMAT_ARGB8888));
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            const bool top = y < side / 2, left = x < side / 2;
            const std::uint32_t v = top ? (left ? 0xffff0000u : 0xff00ff00u) : (left ? 0xff0000ffu : 0u);
            static_cast<std::uint32_t*>(s->pixels)[y * s->pitch / 4 + x] = v;
        }
    return s;
}

// The cell's pixel at (dx, dy) from its centre, rows down.
std::uint32_t cellPixel(const SDL_Surface& atlas, int turn, int cell, int dx, int dy) {
    const SDL_Rect r = turnedCell(turn, cell);
    return static_cast<const std::uint32_t*>(
        atlas.pixels)[(r.y + cell / 2 + dy) * atlas.pitch / 4 + r.x + cell / 2 + dx];
}

TEST(TurnedCopies, EachCellHoldsThePictureTurnedCounterClockwise) {
    const SurfacePtr source = quadrants(16);
    int cell = 0;
    const SurfacePtr atlas = turnedAtlas(*source, cell);
    ASSERT_TRUE(atlas);
    EXPECT_GE(cell, 23);  // room for the diagonal
    struct Case {
        const char* what;
        int turn;
        std::uint32_t upLeft, upRight, downLeft, downRight;  // 4 pixels from the centre each way
    };
    const Case cases[] = {
        {"unturned", 0, 0xffff0000u, 0xff00ff00u, 0xff0000ffu, 0},
        // Counter-clockwise: the top-right corner comes to the top left.
        {"a quarter turn", kTurns / 4, 0xff00ff00u, 0, 0xffff0000u, 0xff0000ffu},
        {"half a turn", kTurns / 2, 0, 0xff0000ffu, 0xff00ff00u, 0xffff0000u},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(cellPixel(*atlas, c.turn, cell, -4, -4), c.upLeft) << c.what;
        EXPECT_EQ(cellPixel(*atlas, c.turn, cell, 3, -4), c.upRight) << c.what;
        EXPECT_EQ(cellPixel(*atlas, c.turn, cell, -4, 3), c.downLeft) << c.what;
        EXPECT_EQ(cellPixel(*atlas, c.turn, cell, 3, 3), c.downRight) << c.what;
    }
    // Beyond the turned square nothing is drawn.
    EXPECT_EQ(cellPixel(*atlas, kTurns / 8, cell, -cell / 2, -cell / 2), 0u);
}

TEST(TurnedCopies, PicturesThatAreNotSquareAreLeftToTheTriangles) {
    SurfacePtr wide(SDL_CreateRGBSurfaceWithFormat(0, 16, 8, 32, SDL_PIXELFORMAT_ARGB8888));
    int cell = 5;
    EXPECT_FALSE(turnedAtlas(*wide, cell));
    EXPECT_EQ(cell, 0);
}

}  // namespace
