/*
 * Copies saved integers over the starting values of the globals that mirror them. The launcher
 * calls it after First_Run_Init, so a first launch picks up the defaults just written, such as 3
 * normal hints.
 */
#include "game/app/load_globals.hpp"

#include "engine/scene/director.hpp"
#include "game/app/globals.hpp"
#include "game/app/store_keys.hpp"

void Load_Globals() {
    const engine::Store& store = engine::Director::instance().store();
    FINAL_SCORE = store.getInteger(Store_Key::SCORE);
    Normal_Hints = store.getInteger(Store_Key::NHINTS);
    Selected_Hints = store.getInteger(Store_Key::SHINTS);
    Flash_Hints = store.getInteger(Store_Key::FHINTS);
    Defalut_Level = store.getInteger(Store_Key::DEFAULT_LEVEL);
    MUSIC1 = store.getInteger(Store_Key::MUSIC1);
    MUSIC2 = store.getInteger(Store_Key::MUSIC2);
}
