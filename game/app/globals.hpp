#pragma once
// Process-wide game state: the screen-scaling globals (written once at
// launch) and the mirrors of stored keys plus the choices that live only
// while the app runs. Plain variables, main thread only.

// Screen scaling, from the visible size at launch.
extern float SCALE_X;   // visible width / 1024
extern float SCALE_Y;   // visible height / 768
extern float SCALE_XY;  // (SCALE_X + SCALE_Y) * 0.5
extern bool is_Iphone;  // width / height > 1.4: a wide screen

// The player's wish for less motion (game/app/motion_setting.hpp), read at
// launch: panels and found items fade, the hint and the finds get still marks.
extern bool is_Reduced_Motion;

// Mirrors of stored keys (the store stays the authority).
extern int FINAL_SCORE;
extern int Normal_Hints;
extern int Selected_Hints;
extern int Flash_Hints;
extern int Defalut_Level;
extern int MUSIC1;
extern int MUSIC2;

// Choices and hand-overs between scenes; not stored.
extern int SEL_BUNCH;
extern int SEL_LEVELS;
extern bool is_Reward_comp;
extern int is_HINTS_TYPE1;

/// Puts every global back to its before-launch value (tests start clean).
void Reset_Globals();
