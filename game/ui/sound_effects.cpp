/*
 * Plays one-shot effects through the director's audio; click_Sound refreshes the MUSIC2 global
 * first, so later checks of it see the stored value.
 */
#include "game/ui/sound_effects.hpp"

#include "engine/scene/director.hpp"
#include "game/app/globals.hpp"
#include "game/app/store_keys.hpp"

void Play_Effect(const char* file) { engine::Director::instance().audio().playEffect(file, false, 1.0f, 0.0f, 1.0f); }

void click_Sound() {
    MUSIC2 = engine::Director::instance().store().getInteger(Store_Key::MUSIC2);
    if (MUSIC2 == 1) Play_Effect("click.mp3");
}
