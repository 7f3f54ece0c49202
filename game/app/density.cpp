#include "game/app/density.hpp"

#include <algorithm>

#include "engine/platform/assets.hpp"
#include "game/app/globals.hpp"

int Forced_Density = 0;

int Pick_Density() {
    if (Forced_Density == 1 || Forced_Density == 2) return Forced_Density;
    // SCALE_XY lies between the other two, so the full-screen pictures
    // decide: one set serves the whole run.
    const float largest = std::max({SCALE_XY, SCALE_X, SCALE_Y});
    return largest > DENSITY_2X_ABOVE ? 2 : 1;
}

int Choose_Density(engine::Assets& assets) {
    const int density = Pick_Density();
    assets.setDensity(density);
    return density;
}
