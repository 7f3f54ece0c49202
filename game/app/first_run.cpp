#include "game/app/first_run.hpp"

#include "engine/scene/director.hpp"
#include "game/app/store_keys.hpp"
#include "game/levels/level_counts.hpp"

void First_Run_Init() { First_Run_Init(engine::Director::instance().store()); }

void First_Run_Init(engine::Store& store) {
    // The flag goes first; the single flush at the end makes the batch land
    // together, so a store never says "done" with half the defaults missing.
    store.setBool(Store_Key::IS_FIRST_TIME, true);

    store.setInteger(Store_Key::SCORE, 0);
    store.setInteger(Store_Key::NHINTS, 3);
    store.setInteger(Store_Key::SHINTS, 0);
    store.setInteger(Store_Key::FHINTS, 0);

    store.setInteger(Store_Key::MUSIC1, 1);
    store.setInteger(Store_Key::MUSIC2, 1);

    store.setInteger(Store_Key::DEFAULT_LEVEL, 1);

    for (int level = 1; level <= LEVEL_COUNT; ++level) store.setInteger(Store_Key::Lvl_Star(level), 0);
    for (int level = 0; level <= LEVEL_COUNT; ++level) store.setBool(Store_Key::Lvl_Completed(level), false);
    // Level 1 can only be recorded as completed once the level before it is.
    store.setBool(Store_Key::Lvl_Completed(0), true);

    store.flush();
}
