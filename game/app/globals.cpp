/*
 * Holds the storage behind the process-wide game state; each variable starts at the value
 * Reset_Globals restores, so the two lists have to change together.
 */
#include "game/app/globals.hpp"

float SCALE_X = 0;
float SCALE_Y = 0;
float SCALE_XY = 0;
bool is_Iphone = false;

bool is_Reduced_Motion = false;

int FINAL_SCORE = 0;
int Normal_Hints = 0;
int Selected_Hints = 0;
int Flash_Hints = 0;
int Defalut_Level = 1;
int MUSIC1 = 1;
int MUSIC2 = 1;

int SEL_BUNCH = 1;
int SEL_LEVELS = 1;
bool is_Reward_comp = false;
int is_HINTS_TYPE1 = 0;

// Resets memory only: the stored keys keep their values.
void Reset_Globals() {
    SCALE_X = SCALE_Y = SCALE_XY = 0;
    is_Iphone = false;
    is_Reduced_Motion = false;
    FINAL_SCORE = Normal_Hints = Selected_Hints = Flash_Hints = 0;
    Defalut_Level = 1;
    MUSIC1 = MUSIC2 = 1;
    SEL_BUNCH = SEL_LEVELS = 1;
    is_Reward_comp = false;
    is_HINTS_TYPE1 = 0;
}
