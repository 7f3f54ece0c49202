/*
 * Keeps a button's picture, the MUSIC1 global, the audible volume and the stored setting in step
 * through each flip.
 */
#include "game/menus/music_button.hpp"

#include "engine/scene/director.hpp"
#include "game/app/globals.hpp"
#include "game/app/store_keys.hpp"

const char* Music_Button_Image() {
    return MUSIC1 == 1 ? "Main_Sound_on.png" : "Main_Sound_off.png";
}

void Flip_Music_Button(engine::Sprite* button) {
    auto& d = engine::Director::instance();
    // Values other than 1 count as off, as in Music_Button_Image, so a stored 5 flips to 1.
    if (MUSIC1 == 1) {
        button->setTexture("Main_Sound_off.png");
        MUSIC1 = 0;
        d.audio().setBackgroundMusicVolume(0.0f);
    } else {
        button->setTexture("Main_Sound_on.png");
        MUSIC1 = 1;
        d.audio().setBackgroundMusicVolume(1.0f);
    }
    d.store().setInteger(Store_Key::MUSIC1, MUSIC1);
    d.store().flush();
    MUSIC1 = d.store().getInteger(Store_Key::MUSIC1);
}
