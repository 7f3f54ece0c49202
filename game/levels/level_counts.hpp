#pragma once
// How the levels are grouped: five bunches of ten, fifty levels numbered
// 1..50, bunch b holding levels 10(b - 1) + 1 to 10b. Every screen, the
// store's keys and the catalogue count from here.
//
// ```cpp
//   for (int i = 1; i <= LEVELS_PER_BUNCH; ++i)  // the bunch's buttons
//       if (Bunch_Level(SEL_BUNCH, i) == SEL_LEVELS) return i;
//   SEL_LEVELS = Bunch_Level(SEL_BUNCH, 3);  // button 3 of the bunch
// ```

inline constexpr int BUNCH_COUNT = 5;
inline constexpr int LEVELS_PER_BUNCH = 10;
inline constexpr int LEVEL_COUNT = BUNCH_COUNT * LEVELS_PER_BUNCH;

/// Level number of button `button` (1..10) of bunch `bunch` (1..5).
constexpr int Bunch_Level(int bunch, int button) { return LEVELS_PER_BUNCH * (bunch - 1) + button; }

/// True for a bunch that exists (1..5).
constexpr bool Is_Bunch(int bunch) { return bunch >= 1 && bunch <= BUNCH_COUNT; }
