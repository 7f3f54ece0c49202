#pragma once
// The store keys the game uses: its only saved data. Names are kept exactly
// as players' existing stores have them ("ISFristTime" included).
#include <string>

namespace Store_Key {
inline constexpr const char* IS_FIRST_TIME = "ISFristTime";
inline constexpr const char* SCORE = "SCORE";
inline constexpr const char* NHINTS = "NHINTS";
inline constexpr const char* SHINTS = "SHINTS";
inline constexpr const char* FHINTS = "FHINTS";
inline constexpr const char* MUSIC1 = "MUSIC1";
inline constexpr const char* MUSIC2 = "MUSIC2";
inline constexpr const char* DEFAULT_LEVEL = "DEFAULT_LEVEL";
/// "LVL_STAR%d", level 1..50: best stars 0..3.
std::string Lvl_Star(int level);
/// "LVL_COMPLETED%d", level 0..50: completed in sequence.
std::string Lvl_Completed(int level);
}  // namespace Store_Key
