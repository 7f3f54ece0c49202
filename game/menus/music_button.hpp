#pragma once
// The music on/off button of the bunch and level selections.
#include "engine/scene/sprite.hpp"

/// "Main_Sound_on.png" when MUSIC1 is 1, else "Main_Sound_off.png".
const char* Music_Button_Image();
/// Flips MUSIC1: image, global, music volume, stored value, flush, read back.
void Flip_Music_Button(engine::Sprite* button);
