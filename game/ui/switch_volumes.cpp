/*
 * Turns the two switch values into channel volumes. Apply_Switch_Volumes asks Switch_Volume about
 * each mirror and passes on only a value it gets, so an empty result leaves that channel
 * untouched.
 */
#include "game/ui/switch_volumes.hpp"

#include "engine/scene/director.hpp"
#include "game/app/globals.hpp"

std::optional<float> Switch_Volume(int value, Odd_Switch odd) {
    if (value == 1) return 1.0f;
    if (value == 0 || odd == Odd_Switch::Silences) return 0.0f;
    return std::nullopt;
}

void Set_Channel_Volume(Sound_Channel channel, float volume) {
    engine::Audio& audio = engine::Director::instance().audio();
    if (channel == Sound_Channel::Music)
        audio.setBackgroundMusicVolume(volume);
    else
        audio.setEffectsVolume(volume);
}

void Apply_Switch_Volumes(Odd_Switch odd) {
    // The condition tests the optional, not the float, so a volume of 0.0 is still applied.
    if (const auto music = Switch_Volume(MUSIC1, odd)) Set_Channel_Volume(Sound_Channel::Music, *music);
    if (const auto effects = Switch_Volume(MUSIC2, odd)) Set_Channel_Volume(Sound_Channel::Effects, *effects);
}
