#pragma once
// Audio: looping background music plus one-shot effects, separate volumes.
//
// ```cpp
//   engine::Audio& audio = engine::Director::instance().audio();
//   audio.playBackgroundMusic("BG_Sound.mp3", /*loop=*/true);
//   audio.setBackgroundMusicVolume(0.0f);   // keeps playing, silently
//   audio.playEffect("click.mp3");          // no loop, pitch 1, pan 0, gain 1
// ```
//
// Back ends implement it; the headless one records every call. A missing file
// logs one line naming it and stays silent.
#include <string>

namespace engine {

class Audio {
public:
    virtual ~Audio() = default;
    virtual void playBackgroundMusic(const std::string& file, bool loop) = 0;
    virtual void stopBackgroundMusic() = 0;
    /// 0..1.
    virtual void setBackgroundMusicVolume(float volume) = 0;
    virtual float backgroundMusicVolume() const = 0;
    /// 0..1.
    virtual void setEffectsVolume(float volume) = 0;
    virtual float effectsVolume() const = 0;
    /// Returns an effect id (0 when nothing plays).
    virtual unsigned playEffect(const std::string& file, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                                float gain = 1.0f) = 0;
    /// Releases the device; later calls do nothing.
    virtual void end() = 0;
};

}  // namespace engine
