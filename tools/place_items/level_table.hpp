#pragma once
// The authored content the placement tool starts from: the ten display
// names of every level in item order, and the positions that were authored
// by hand (levels 1 and 2, and three whole-number spots). Everything else is
// placed by the tool.
//
//   Level_Names[6][0];                 // "RedApple" (level 7, item 1)
//   Find_Authored_Position(7, 6);      // {"35", "339", whole}
#include <optional>

inline constexpr int TABLE_LEVELS = 50;
inline constexpr int TABLE_ITEMS = 10;

/// Display names, exactly as shown to the player; [level - 1][k - 1].
extern const char* const Level_Names[TABLE_LEVELS][TABLE_ITEMS];

/// A hand-authored position, kept as its source text so it is written back
/// unchanged.
struct Authored_Position {
    const char* X;
    const char* Y;
    bool Whole_Number;
};

/// The authored position of item k (1..10) of a level (1..50), if any.
std::optional<Authored_Position> Find_Authored_Position(int level, int k);
