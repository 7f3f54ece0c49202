#pragma once
// SdlAudio: background music and sound effects through SDL_mixer.
//
// ```cpp
//   engine::Director& director = engine::Director::instance();
//   engine::sdl::SdlAudio audio(director.assets(), director.log());  // opens the device, or stays silent
//   audio.playBackgroundMusic("BG_Sound.mp3", true);
//   audio.playEffect("click.mp3", false, 1.0f, 0.0f, 1.0f);  // an override repeats no defaults
// ```
//
// Music loops on the mixer's music channel; effects play on mixing channels,
// each file decoded once and kept. The music volume and the effects volume
// are separate. Without a sound device (or with SDL_AUDIODRIVER=dummy) it
// plays into nothing; a missing or unreadable file is logged once by name and
// stays silent. Pitch is not supported by the mixer and is ignored.
//
// Made with `openNow` false (a browser, which sounds nothing before the
// player's first tap anyway), the device opens only when open() is called:
// music asked for before then starts at that moment, effects before then
// are not heard.
#include <SDL_mixer.h>

#include <map>
#include <string>

#include "engine/audio/audio.hpp"

namespace engine {
class Assets;
class Log;
}  // namespace engine

namespace engine::sdl {

class SdlAudio : public Audio {
public:
    SdlAudio(Assets& assets, Log& log, bool openNow = true);
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    void playBackgroundMusic(const std::string& file, bool loop) override;
    void stopBackgroundMusic() override;
    void setBackgroundMusicVolume(float volume) override;
    float backgroundMusicVolume() const override { return musicVolume_; }
    void setEffectsVolume(float volume) override;
    float effectsVolume() const override { return effectsVolume_; }
    unsigned playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) override;
    void end() override;

    /// True while a device is open (possibly the dummy one).
    bool isOpen() const { return open_; }
    /// Opens the device when it was not opened yet (once; a failure stays silent).
    void open();

private:
    Mix_Chunk* chunk(const std::string& file);

    Assets& assets_;
    Log& log_;
    bool open_ = false;
    bool tried_ = false;      ///< open() ran, whatever came of it
    bool musicLoops_ = true;  ///< the music asked for before the device opened
    float musicVolume_ = 1, effectsVolume_ = 1;
    Mix_Music* music_ = nullptr;
    std::string musicFile_;
    std::map<std::string, Mix_Chunk*> chunks_;  ///< nullptr: missing, reported once
};

}  // namespace engine::sdl
