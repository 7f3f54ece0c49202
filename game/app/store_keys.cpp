/*
 * Appends the decimal level number, unpadded, to a fixed prefix: level 7 gives LVL_STAR7.
 */
#include "game/app/store_keys.hpp"

namespace Store_Key {
std::string Lvl_Star(int level) { return "LVL_STAR" + std::to_string(level); }
std::string Lvl_Completed(int level) { return "LVL_COMPLETED" + std::to_string(level); }
}  // namespace Store_Key
