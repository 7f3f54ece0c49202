/*
 * Flips a sound setting and keeps picture, global mirror, channel volume and stored value in step.
 * Toggle reloads the mirror and hands over to Flip, which decides from the mirror alone.
 */
#include "game/ui/sound_switch.hpp"

#include "engine/scene/director.hpp"
#include "game/app/globals.hpp"
#include "game/app/store_keys.hpp"

const char* Sound_Switch::Image() const { return *mirror == 1 ? images.on : images.off; }

void Sound_Switch::Toggle() const {
    *mirror = engine::Director::instance().store().getInteger(key);
    Flip();
}

void Sound_Switch::Flip() const {
    engine::Store& store = engine::Director::instance().store();
    // Saved first because the mirror is overwritten before the volume is chosen.
    const bool was_on = *mirror == 1;
    sprite->setTexture(was_on ? images.off : images.on);
    *mirror = was_on ? 0 : 1;
    Set_Channel_Volume(channel, was_on ? 0.0f : 1.0f);
    store.setInteger(key, *mirror);
    store.flush();
    *mirror = store.getInteger(key);
}

Sound_Switch Music_Switch(Switch_Images images, engine::Sprite* sprite) {
    return {sprite, Store_Key::MUSIC1, &MUSIC1, Sound_Channel::Music, images};
}

Sound_Switch Effects_Switch(Switch_Images images, engine::Sprite* sprite) {
    return {sprite, Store_Key::MUSIC2, &MUSIC2, Sound_Channel::Effects, images};
}
