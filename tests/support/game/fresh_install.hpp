#pragma once
// A fresh install as the game sees it: the globals at their launch values,
// the scaling for the director's screen and the first-run store written.
// The game's fixtures start from it, and so do the benchmarks that open a
// menu or a level from nothing (header only: they have no test framework).
//
//   engine::headless::Harness h;
//   game_test::Start_Fresh_Install(h.director());
#include "engine/scene/director.hpp"
#include "game/app/first_run.hpp"
#include "game/app/globals.hpp"
#include "game/app/scaling.hpp"

namespace game_test {

inline void Start_Fresh_Install(engine::Director& director) {
    Reset_Globals();
    Compute_Scaling(director.visibleSize());
    First_Run_Init();
}

}  // namespace game_test
