#pragma once
// Texture density: which set of pictures this run draws from, chosen once
// at launch from the scaling globals (after Compute_Scaling, before the
// first scene), or forced by --density.
//
// ```cpp
//   Forced_Density = 2;              // main(), from --density; 0: choose
//   Choose_Density(D().assets());    // the launcher, once
// ```
//
// The double set (assets/2x, see engine::Assets) pays where the pictures
// are drawn well above their 1x pixels: up to a scale of 1.3 a 1x picture
// stretched keeps over 80 % of the ideal raster's edge contrast, for a
// quarter of the pixels to decode and hold; above, it goes soft fast
// (bench/bench_density_sharpness --sweep, docs/ARCHITECTURE.md "Texture density").
namespace engine {
class Assets;
}

/// The scale above which the 2x set is drawn.
inline constexpr float DENSITY_2X_ABOVE = 1.3f;

/// --density: 1 or 2; 0 lets the scaling decide.
extern int Forced_Density;

/// 2 when the largest scale a picture is drawn at (SCALE_XY for most, the
/// larger of SCALE_X and SCALE_Y for the full-screen ones) is above
/// DENSITY_2X_ABOVE, else 1; Forced_Density when it is set.
int Pick_Density();

/// Picks the density and hands it to the assets; returns it.
int Choose_Density(engine::Assets& assets);
