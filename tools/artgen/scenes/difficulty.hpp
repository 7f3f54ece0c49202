#pragma once
// How hard a level is meant to be, one figure from which the scene, its
// clutter, its items' sizes and their placement take their settings:
// bunch 1 calm (fewer and larger things, more contrast around the items,
// daylight), bunch 5 hard (denser piles, neighbours of the item's own
// colour, more evening and night). Each bunch rises through its ten
// levels and starts a little below where the one before ended, so a new
// place begins gently.
//
//   Level_Difficulty(1);    // 0
//   Level_Difficulty(10);   // 0.24
//   Level_Difficulty(50);   // 1
//   Lerp_Difficulty(7, 200, 120);   // 200 at 0 .. 120 at 1
#include <algorithm>

inline constexpr double DIFFICULTY_BUNCH_STEP = 0.19;  // from one bunch's first level to the next's
inline constexpr double DIFFICULTY_IN_BUNCH = 0.24;    // from a bunch's first level to its tenth

/// 0 (level 1) .. 1 (level 50).
inline double Level_Difficulty(int level) {
    const int n = std::clamp(level, 1, 50) - 1;
    return std::clamp(DIFFICULTY_BUNCH_STEP * (n / 10) + DIFFICULTY_IN_BUNCH * (n % 10) / 9.0, 0.0, 1.0);
}

/// `calm` at difficulty 0 moving to `hard` at 1.
inline double Lerp_Difficulty(int level, double calm, double hard) {
    return calm + (hard - calm) * Level_Difficulty(level);
}
